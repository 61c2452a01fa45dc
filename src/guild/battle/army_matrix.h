#pragma once

#include <array>
#include <functional>
#include <map>

#include "data/records/army_member_info_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/body_layer.h"
#include "ui/package/package_cell.h"

class KvLayerArmyMatrixApater;

/// The guild-battle squad grid: nine cells in three rows of three. A tap on a cell and a drag from one cell onto
/// another go to the adapter; the grid keeps no squad of its own and shows whatever map the adapter is given.
class KvLayerArmyMatrix : public KvBodyLayer {
 public:
  static constexpr int Slots = 9;
  enum Tag { TAG_HELP = 1001, TAG_FIGHT = 1002 };
  /// The event that `cellTouch` reports for a drop on another cell.
  static constexpr int TouchSwap = 2;

  KvLayerArmyMatrix();
  ~KvLayerArmyMatrix() override;
  static KvLayerArmyMatrix* create();

  bool initDefault() override;
  void setAdapter(KvLayerArmyMatrixApater* adapter);
  KvLayerArmyMatrixApater* getAdapter() const { return adapter_; }
  /// Stands over everything else in `parent`, at `point`.
  void show(engine::Node* parent, engine::Vec2 point);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  bool beginDrag(const engine::Touch& touch);
  void moveDrag(const engine::Touch& touch);
  void endDrag(const engine::Touch& touch);
  void cancelDrag(const engine::Touch& touch);

  /// Where slot `slot` stands in the content panel.
  static engine::Vec2 cellPosition(int slot);
  KvPackageCell* getCell(int slot) const;
  engine::Text* getTimesText() const { return times_; }
  void setTimesText(const std::string& value);
  engine::Button* getFightButton() const { return fight_; }
  engine::Button* getHelpButton() const { return help_; }

 private:
  void initCellLayout();
  void initTouch();
  void showRules();
  /// The first visible, unlocked cell under a point of the content panel, or null.
  KvPackageCell* cellAt(engine::Vec2 point, bool visibleOnly) const;

  std::array<engine::Ref<KvPackageCell>, Slots> cells_;
  engine::Vec2 touchStart_;
  engine::Ref<KvPackageCell> pressed_;
  engine::Ref<KvPackageCell> dragCell_;
  engine::Ref<KvLayerArmyMatrixApater> adapter_;
  engine::Ref<engine::Text> times_;
  engine::Ref<engine::Button> fight_;
  engine::Ref<engine::Button> help_;
  engine::Ref<engine::Node> touchNode_;
};

/// Feeds the squad grid with the squad map and passes its taps and drags on to the callbacks the battle screen
/// installs.
class KvLayerArmyMatrixApater : public engine::Node {
 public:
  using SquadMap = std::map<unsigned, engine::Ref<KvArmyMemberInfoObject>>;
  using ClickCallback = std::function<void(KvPackageCell* cell)>;
  using TouchCallback = std::function<void(long from, long to, int event)>;

  static KvLayerArmyMatrixApater* create();

  void setContext(KvLayerArmyMatrix* grid);
  KvLayerArmyMatrix* getContext() const { return grid_.get(); }
  void setClick(bool enable, ClickCallback callback);
  void setTouch(bool enable, TouchCallback callback);
  void cellClick(KvPackageCell* cell);
  void cellTouch(long from, long to, int event);
  /// "今日剩余次数%u" on the grid.
  void changeTimes(unsigned times);
  void changeData(const SquadMap& map);
  const SquadMap& getData() const { return squad_; }
  /// Puts the squad into the grid's cells.
  void getView();

 private:
  engine::WeakRef<KvLayerArmyMatrix> grid_;
  ClickCallback click_;
  TouchCallback touch_;
  SquadMap squad_;
};

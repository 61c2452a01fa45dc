#pragma once

#include <string>
#include <vector>

#include "data/records/base_item.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/files/json.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/layer_base.h"

class KvControllerInterface;
#include "ui/package/package_cell.h"
#include "ui/package/package_cell_mgr.h"

/// The screen part on which the player equips, removes, sells and rearranges items by dragging them between the
/// package (a paged grid below, optionally with a second grid of hired heroes behind a tab) and the body (slots that
/// a subclass builds above). Every finished gesture is reported through a virtual operation that the subclass answers
/// with a request; after a good reply it calls `equipDone`, `unequipDone` or `sellDone`, which move the items.
class KvPackageLayer : public KvLayerBase {
 public:
  enum ButtonTag {
    TagLastPage = 5001,
    TagNextPage = 5002,
    TagOwnTab = 5003,
    TagHiredTab = 5004,
    TagEnlarge = 5005,
    TagSell = 5006,
    TagBatchSell = 5007,
  };
  /// Touches below this height or above `TopLimit` belong to what lies under the layer.
  static constexpr float BottomLimit = 16;
  static constexpr float TopLimit = 960 - 180;
  /// A press that moves no further than this is still a tap.
  static constexpr float TapDistance = 20;

  using Cells = std::vector<engine::Ref<KvPackageCell>>;

  static KvPackageLayer* createWithContentSize(engine::Size size);
  KvPackageLayer();
  ~KvPackageLayer() override;

  bool initWithSize(engine::Size size);
  /// 640 × 700.
  bool initDefault();

  // What subclasses fill in

  virtual void msell(const KvPackageCellMgr::Colors& /*colors*/) {}
  virtual void createBodyContent() {}
  virtual void createPackageContent() { initPackageUI(); }
  virtual void setPackageNumber(int number);
  virtual void setPackageData(int cells, const ItemList& records, const KvPackageCellMgr::Filter& filter,
                              KvPackageCell::CellType type, KvPackageCell::CellExtraType extraType);
  virtual void setPackageExtraData(int cells, const ItemList& records, const KvPackageCellMgr::Filter& filter,
                                   KvPackageCell::CellType type, KvPackageCell::CellExtraType extraType);
  virtual void setBodyContentData(const ItemList& /*records*/) {}
  /// The items with the row they belong to, such as an arena rival's.
  virtual void setBodyContentData(const ItemList& /*items*/, const engine::JsonView& /*row*/) {}
  /// Slots count from 1: slot k is body cell k − 1.
  virtual void equip(KvServerBaseItemInfo* /*packageItem*/, KvServerBaseItemInfo* /*bodyItem*/, int /*bodySlot*/) {}
  virtual void equip(KvPackageCell* /*packageCell*/, KvPackageCell* /*bodyCell*/) {}
  virtual void unEquip(KvServerBaseItemInfo* /*bodyItem*/, int /*bodySlot*/) {}
  virtual void unEquip(KvPackageCell* /*bodyCell*/) {}
  virtual void sell(KvServerBaseItemInfo* /*item*/) {}
  virtual void sell(KvPackageCell* /*cell*/) {}
  virtual void showHintFromPackage(KvPackageCell* /*cell*/) {}
  virtual void showHintFromBody(KvPackageCell* /*cell*/) {}
  virtual void lockedCellTouched(KvPackageCell* /*cell*/) {}
  virtual void hideHint() {}
  /// `fromSlot` is -1 when the source is not a body cell.
  virtual void switchCellInMartrix(KvServerBaseItemInfo* /*from*/, KvServerBaseItemInfo* /*to*/, int /*fromSlot*/,
                                   int /*toSlot*/) {}
  virtual void switchCellInPackage(KvServerBaseItemInfo* /*a*/, KvServerBaseItemInfo* /*b*/) {}
  virtual void equipDone();
  virtual void unequipDone();
  virtual void sellDone(int coins);
  virtual void cardEvolveDone(engine::Object* /*object*/) {}
  virtual void cardCompoundDone(engine::Object* /*object*/) {}
  virtual void roleEvolvedDone(engine::Object* /*object*/) {}

  // The touch handlers

  virtual bool beginDrag(const engine::Touch& touch);
  virtual void moveDrag(const engine::Touch& touch);
  virtual void endDrag(const engine::Touch& touch);
  virtual void cancelDrag(const engine::Touch& touch);
  /// A gesture cut short by leaving the stage ends there, so that it cannot hold off the touches after a return.
  void exitStage() override;

  // Paging and the cells

  void updateIndicator();
  void switchToMyPackage();
  void switchToMyEmployPackage();
  /// Exchanges the items of two cells, both popping, when `a` holds one.
  void switchCell(KvPackageCell* a, KvPackageCell* b);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  void setController(KvControllerInterface* controller) { controller_ = controller; }
  KvControllerInterface* getController() const { return controller_; }
  KvPackageCellMgr* getPackageMgr() const { return ownGrid_; }
  KvPackageCellMgr* getExtraPackageMgr() const { return secondGrid_; }
  KvPackageCellMgr* getActivePackageMgr() const { return activeGrid_.get(); }
  Cells getBodyCells() const { return bodyCells_; }
  int getPackageNumber() const { return packageNumber_; }

  KvPackageCell* getSourceCell() const { return source_; }
  KvPackageCell* getTargetCell() const { return target_; }
  KvPackageCell* getDragCopy() const { return dragCopy_; }
  engine::Label* getPageLabel() const { return pageLabel_; }
  engine::Text* getPackageText() const { return packageText_; }
  engine::Button* getButton(ButtonTag tag) const;

 protected:
  void initCommon();
  void initTouch();
  void initPackageUI();
  void addBodyCell(KvPackageCell* cell) { bodyCells_.push_back(cell); }

  Cells bodyCells_;

 private:
  engine::Button* addButton(std::string_view normal, std::string_view pressed, int tag, engine::Vec2 position);
  void makeDragCopy(KvPackageCell* source, int tag);
  KvPackageCell* gridCellAt(engine::Vec2 point) const;
  /// The first showing body cell containing `point`, with its index.
  KvPackageCell* bodyCellAt(engine::Vec2 point, int* index) const;
  int bodySlotOf(const KvPackageCell* cell) const;
  void dropFromPackage(const engine::Touch& touch, engine::Vec2 point);
  void dropFromBody(engine::Vec2 point);
  void openCardDetail();
  void endGesture();
  void highlightTabs(bool own);
  /// Whether the cell, wherever it stands in the layer, contains a point of the layer.
  bool cellContains(const KvPackageCell* cell, engine::Vec2 point) const;

  engine::Ref<engine::Label> pageLabel_;
  engine::Ref<engine::Button> lastPageButton_, nextPageButton_, sellButton_, enlargeButton_, batchSellButton_, ownTab_,
      hiredTab_;
  engine::Ref<KvPackageCell> dragCopy_;
  engine::Vec2 touchDown_;
  bool tap_ = false;
  bool dragPending_ = false;
  bool dragging_ = false;
  bool fromPackage_ = false;
  int packageNumber_ = 1;
  /// The finger of the running gesture; others are ignored until it ends.
  int gestureTouch_ = -1;
  engine::Ref<engine::ImageView> packageBackground_;
  engine::Ref<KvPackageCell> source_;
  engine::Ref<KvPackageCell> target_;
  engine::WeakRef<KvPackageCellMgr> activeGrid_;
  engine::Ref<KvPackageCellMgr> ownGrid_, secondGrid_;
  KvControllerInterface* controller_ = nullptr;
  engine::Ref<engine::Text> packageText_;
};

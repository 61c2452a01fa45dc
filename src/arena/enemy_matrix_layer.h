#pragma once

#include "data/records/base_item.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/files/json.h"
#include "platform/engine/input/touch.h"
#include "ui/package/package_layer.h"

/// An arena rival's formation on a 3 × 3 grid, read only: touching the rival hero asks the arena screen for the
/// equipment view (event 364), touching a card asks for that card's detail (event 107).
class KvEnemyMatrixLayer : public KvPackageLayer {
 public:
  static constexpr int SlotCount = 9;

  /// Null when the base layer cannot be made.
  static KvEnemyMatrixLayer* createWithContentSize(engine::Size size);
  KvEnemyMatrixLayer();
  ~KvEnemyMatrixLayer() override;

  bool initWithSize(engine::Size size);

  using KvPackageLayer::setBodyContentData;
  void createBodyContent() override;
  /// Empties the nine cells, then places each element of the formation list by its "pos" (1 to 9); the rival hero
  /// takes job, colour and level from the rival row.
  void setBodyContentData(const ItemList& items, const engine::JsonView& row) override;

  bool beginDrag(const engine::Touch& touch) override;
  void moveDrag(const engine::Touch& touch) override;
  void endDrag(const engine::Touch& touch) override;
  void cancelDrag(const engine::Touch& touch) override;

  /// Slot 1 to 9; null outside.
  KvPackageCell* getSlotCell(int slot) const;
  engine::Sprite* getBackground() const { return background_; }
  KvPackageCell* getTouchedCell() const { return touched_; }

 private:
  engine::Ref<engine::Sprite> background_;
  engine::Ref<KvPackageCell> touched_;
};

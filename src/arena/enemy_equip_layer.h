#pragma once

#include "data/records/base_item.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/files/json.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "ui/package/package_layer.h"

/// An arena rival hero's worn equipment in six slots, with the hero's totals, picture and skills, read only:
/// pressing a slot shows that item's detail until the touch ends.
class KvEnemyEquipLayer : public KvPackageLayer {
 public:
  static constexpr int SlotCount = 6;

  /// Null when the base layer cannot be made.
  static KvEnemyEquipLayer* createWithContentSize(engine::Size size);
  KvEnemyEquipLayer();
  ~KvEnemyEquipLayer() override;

  bool initWithSize(engine::Size size);

  using KvPackageLayer::setBodyContentData;
  void createBodyContent() override;
  /// Empties the six cells, places each equipment item in its slot (1 to 6) and shows the rival hero of the row with
  /// his totals (detail plus the worn items' bonuses), picture and skills.
  void setBodyContentData(const ItemList& items, const engine::JsonView& row) override;

  bool beginDrag(const engine::Touch& touch) override;
  void moveDrag(const engine::Touch& touch) override;
  void endDrag(const engine::Touch& touch) override;
  void cancelDrag(const engine::Touch& touch) override;

  /// Slot 1 to 6; null outside.
  KvPackageCell* getSlotCell(int slot) const;
  engine::Sprite* getBackground() const { return background_; }
  engine::ImageView* getHeroPicture() const { return heroPicture_; }
  engine::Widget* getInfoLayout() const { return info_; }
  /// Null before the first fill with a known hero.
  engine::Label* getDescription() const { return description_; }
  KvPackageCell* getTouchedCell() const { return touched_; }

 private:
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::ImageView> heroPicture_;
  engine::Ref<engine::Widget> info_;
  engine::Ref<engine::Text> level_, life_, attack_, defence_;
  engine::Ref<engine::Label> description_;
  engine::Ref<KvPackageCell> touched_;
};

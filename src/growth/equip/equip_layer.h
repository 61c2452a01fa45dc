#pragma once

#include "data/records/base_item.h"
#include "ui/package/package_layer.h"

class KvEquipBody;

/// The equipment screen's drag-and-drop part: six body slots (cloth, trousers, helmet on the left; shoes, bracer,
/// weapon on the right) above the equipment package. Each gesture becomes an event of the screen's current state;
/// the role's values shown on the screen follow "Role_Info_Update" while the hero is shown.
class KvEquipLayer : public KvPackageLayer {
 public:
  static constexpr int SlotCount = 6;

  static KvEquipLayer* createWithContentSize(engine::Size size);
  KvEquipLayer();
  ~KvEquipLayer() override;

  void setContext(KvEquipBody* screen);
  /// Null once the screen has gone.
  KvEquipBody* getContext() const;

  using KvPackageLayer::equip;
  using KvPackageLayer::sell;
  using KvPackageLayer::setBodyContentData;
  using KvPackageLayer::unEquip;

  void createBodyContent() override;
  /// Empties the six slots, then puts each item with a record into the slot of its position, for that wearer job.
  void setBodyContentData(const ItemList& items, int job);
  /// Shows each non-zero value as a green "+n" or a red "-n"; a 0 leaves its hint as it is.
  void showHintByValue(int hp, int atk, int def);
  /// "Role_Info_Update": the hero's life, attack and defence, while the hero is shown.
  void refreshRoleInfo(engine::Object* object);

  void sell(KvPackageCell* cell) override;
  void msell(const KvPackageCellMgr::Colors& colours) override;
  void showHintFromBody(KvPackageCell* cell) override;
  void showHintFromPackage(KvPackageCell* cell) override;
  void equip(KvPackageCell* source, KvPackageCell* target) override;
  void unEquip(KvPackageCell* cell) override;
  void hideHint() override;
  /// Leaves touches on the portrait and the tabs to the buttons.
  bool beginDrag(const engine::Touch& touch) override;

  /// Slot 1 to 6; null outside.
  KvPackageCell* getSlotCell(int slot) const;

 private:
  void raise(int event, KvPackageCell* cell);

  KvEquipBody* screen_ = nullptr;
  engine::WeakRef<engine::Node> screenLife_;
};

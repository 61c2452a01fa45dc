#pragma once

#include <cstdint>
#include <string>

#include "data/records/role_info.h"
#include "ui/package/package_layer.h"

/// The formation: nine slots in a 3 × 3 matrix above two grids, the owned cards and the hired heroes. The player drags
/// a card or hired hero into a slot, back into a grid, or onto another slot, sells a card on the sell button or by
/// colour, and buys locked slots open. Each change is a request (183 move, 184 unlock, 261 sale); the cells change only
/// once the server has accepted it. Leaving the screen writes the formation, the cards and the hired heroes back into
/// the data manager.
class KvBuZhenLayer : public KvPackageLayer {
 public:
  static constexpr int SlotCount = 9;

  static KvBuZhenLayer* createWithContentSize(engine::Size size);
  KvBuZhenLayer();
  ~KvBuZhenLayer() override;

  /// The write-back of the formation, the cards and the hired heroes.
  void exitStage() override;

  using KvPackageLayer::equip;
  using KvPackageLayer::sell;
  using KvPackageLayer::unEquip;

  void msell(const KvPackageCellMgr::Colors& colours) override;
  void createBodyContent() override;
  void setBodyContentData(const ItemList& entries) override;
  void equip(KvServerBaseItemInfo* item, KvServerBaseItemInfo* slotItem, int slot) override;
  void unEquip(KvServerBaseItemInfo* item, int slot) override;
  void sell(KvServerBaseItemInfo* item) override;
  void lockedCellTouched(KvPackageCell* cell) override;
  void switchCellInMartrix(KvServerBaseItemInfo* item, KvServerBaseItemInfo* other, int from, int to) override;
  void equipDone() override;
  void unequipDone() override;
  void cardEvolveDone(engine::Object* object) override;
  void cardCompoundDone(engine::Object* object) override;

  void switchDone();
  /// Offers the touched locked slot for its price.
  void checkLock();

  void equipCB(int messageId, std::string text);
  void unEquipCB(int messageId, std::string text);
  void switchCellInMartrixCB(int messageId, std::string text);
  void sellCB(int messageId, std::string text);
  void checkLockCB(int messageId, std::string text);

  /// Slot 1 to 9; null outside.
  KvPackageCell* getSlotCell(int slot) const;
  int getSalePrice() const { return salePrice_; }
  int getUnlockPrice() const { return unlockPrice_; }

 private:
  /// Sends 183 for the cells of the gesture, which are kept until the reply.
  void requestMove(KvServerBaseItemInfo* item, int type, int from, int to,
                   void (KvBuZhenLayer::*handler)(int, std::string));
  /// Whether a move must wait because the card package is full; then the player is asked to make room.
  bool refuseWhilePackageFull();
  /// Puts an item back into the first empty cell of its grid, showing that grid at that cell's page.
  void returnToGrid(KvServerBaseItemInfo* item);
  /// A slot refusal's toast; during the tutorial it also ends the tour, whose next step will not come.
  static void refuse(const std::string& message);
  void redrawCells(bool takeNewRecords);
  void writeBack();

  /// Gold of the card being sold.
  std::int32_t salePrice_ = 0;
  /// Gems of the slot being opened.
  std::int32_t unlockPrice_ = 0;
  engine::Ref<KvPackageCell> touched_;
  engine::Ref<KvPackageCell> target_;
  engine::Ref<KvPackageCell> lockCell_;
  int lockEye_ = 0;
  /// The role record of the data manager that filled the layer; another one means it was rebuilt since.
  engine::WeakRef<KvRoleInfo> filledFor_;
};

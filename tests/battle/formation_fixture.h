#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/app_fixture.h"
#include "battle/formation/buzhen_body.h"
#include "battle/formation/buzhen_layer.h"
#include "battle/formation/matrix_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/files/json.h"

namespace korve::test {

/// The formation body on an empty scene, at the hub's body anchor, over a data manager that already holds the
/// formation, the cards and the hired heroes (so nothing is asked of the server). Slot 1 is open, the hero stands in
/// slot 2, slot 3 is locked (level 20, 50 gems), card 14 stands in slot 4 and hired hero 31 in slot 5; the package
/// holds cards 11 to 13 and hired hero 32.
class FormationTest : public AppTest {
 protected:
  static constexpr const char* kUnlocks =
      R"({"3":{"color":0,"level":20,"price":50},"6":{"color":4,"level":0,"price":100},)"
      R"("7":{"color":6,"level":20,"price":100},"9":{"color":0,"level":0,"price":2000}})";

  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = data().getMyRoleInfo();
    role->setMyCardTotalPackageSize(50);
    role->setMyJob(2);
    role->setMycolor(3);
    role->setMyHeroLevel(30);
    role->setMyGem(880);
    role->setMatrixUnLock(*engine::JsonView::parse(kUnlocks));
    ItemList cards;
    for (std::uint64_t id = 11; id <= 14; ++id) cards.emplace_back(item(ItemType::Card, id, int(id) - 10));
    data().setTotalCards(cards);
    data().setTotalEmployers({item(ItemType::HiredHero, 31, 1), item(ItemType::HiredHero, 32, 1)});
    ItemList matrix;
    for (int pos = 1; pos <= 9; ++pos) {
      KvServerBaseItemInfo* entry = KvServerBaseItemInfo::create();
      entry->setItemServerPos(pos);
      if (pos == 2) {
        entry->setItemServerType(ItemType::OwnHero);
        entry->setItemServerID(0);
        entry->setItemServerJob(2);
      } else if (pos == 4 || pos == 5) {
        entry->setItemServerType(pos == 4 ? ItemType::Card : ItemType::HiredHero);
        entry->setItemServerID(pos == 4 ? 14 : 31);
      } else {
        const bool locked = pos == 3 || pos >= 6;
        entry->setItemServerState(locked ? ItemState::LockedSlot : ItemState::OpenSlot);
        entry->setItemServerID(static_cast<std::uint64_t>(locked ? -2 : -1));
      }
      matrix.emplace_back(entry);
    }
    data().setMatrixInfo(matrix);
    data().setDataCachedType(KvDataMgr::CachedCards | KvDataMgr::CachedEmployers | KvDataMgr::CachedMatrix);
  }
  void TearDown() override {
    if (body_) body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
    for (int id : {msg::FormationChange, msg::UnlockSlot, msg::SellCard, msg::SellCards, msg::Cards, msg::HiredHeroes,
                   msg::Formation})
      KvNetworkMgr::getInstance()->unRegisterHandler(id);
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvServerBaseItemInfo* item(ItemType type, std::uint64_t id, int localId, ItemState state = ItemState::Idle) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(type);
    made->setItemServerID(id);
    made->setItemLocalID(localId);
    made->setItemServerState(state);
    made->setItemServerRank(1);
    made->setItemServerJob(1);
    made->setItemServerColor(2);
    return made;
  }

  /// Opens the screen; the cached lists build it at once.
  KvBuZhenLayer* open() {
    body_ = KvBuZhenBody::create();
    body_->setPosition({0, 100});
    scene()->addChild(body_);
    driver_.step(2);
    return layer();
  }
  KvBuZhenLayer* layer() const { return body_ ? body_->getLayer() : nullptr; }
  /// Closes the screen: the body leaves the scene and is gone.
  void close() {
    body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
  }

  static std::uint64_t idIn(KvPackageCell* cell) {
    return cell && cell->getServerItem() ? cell->getServerItem()->getItemServerID() : 0;
  }
  KvPackageCell* gridCellOf(KvPackageCellMgr* grid, std::uint64_t id) const {
    for (const auto& cell : grid->getCells())
      if (idIn(cell) == id) return cell;
    return nullptr;
  }
  engine::Vec2 slot(int n) const { return Driver::centreOf(*layer()->getSlotCell(n)); }
  engine::Vec2 ownCell(int index) const {
    return Driver::centreOf(*layer()->getPackageMgr()->getCellByIndexInCurPage(index));
  }

  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  /// Hands the client a reply to a pending request, as the link would.
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }

  engine::Ref<KvBuZhenBody> body_;
};

}  // namespace korve::test

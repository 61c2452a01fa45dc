#include "growth/equip/move_equips_pop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "support/frame_server.h"
#include "ui/controller/request.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

/// Card 11 wears items 101 and 102, card 12 wears item 103, card 13 is bare; the equipment package holds `stored`
/// of its 10 cells.
class MoveEquips : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    data().getMyRoleInfo()->setMyEquipTotalPackageSize(kPackageSize);
    data().setEquipsOnBody({equip(101), equip(102), equip(103)});
    store(6);
    cards_ = {card(11, {101, 102}), card(12, {103}), card(13, {})};
  }
  void TearDown() override {
    popup_ = nullptr;
    driver_.step();
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::MoveEquips);
    AppTest::TearDown();
  }

  static constexpr int kPackageSize = 10;
  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvServerBaseItemInfo* equip(std::uint64_t id) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Equipment);
    made->setItemServerID(id);
    made->setItemLocalID(3);
    return made;
  }
  static KvServerBaseItemInfo* card(std::uint64_t id, std::vector<std::uint64_t> worn) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(2);
    made->setEquipments(std::move(worn));
    return made;
  }
  static void store(int count) {
    ItemList stored;
    for (int i = 0; i < count; ++i) stored.emplace_back(equip(500 + std::uint64_t(i)));
    data().setequipsOnPackage(stored);
  }
  static std::vector<std::uint64_t> idsOf(const ItemList& items) {
    std::vector<std::uint64_t> ids;
    for (const auto& item : items) ids.push_back(item->getItemServerID());
    return ids;
  }
  static bool pending() { return KvNetworkMgr::getInstance()->hasHandler(msg::MoveEquips); }

  /// Shows the popup for the cards; the result of `show`.
  int showFor(const ItemList& cards) {
    popup_ = KvMoveEquipsPop::create();
    const int shown = popup_->setRemoveCards(cards)->show();
    driver_.step();
    return shown;
  }
  bool onScene() const { return popup_ && popup_->getParent() == scene(); }
  void tap(engine::Button* button) {
    driver_.tap(Driver::centreOf(*button));
    driver_.step();
  }
  void reply(const std::string& text) {
    KvNetworkMgr::getInstance()->send(msg::MoveEquips, text);
    driver_.step();
  }
  int heard(KvSound::SFX sound) const {
    const std::string file = KvSound::getInstance()->sfxFile(sound);
    int count = 0;
    for (const std::string& played : driver_.sounds()) count += played == file;
    return count;
  }

  ItemList cards_;
  engine::Ref<KvMoveEquipsPop> popup_;
};

TEST_F(MoveEquips, BareCardsGoOnAtOnceWithoutPopupOrRequest) {
  EXPECT_EQ(showFor({cards_[2]}), 0);
  EXPECT_EQ(showFor({}), 0);
  EXPECT_FALSE(onScene());
  EXPECT_FALSE(pending());
}

TEST_F(MoveEquips, ThePackagesFreeCellsDecideBetweenTheOneStepAndTheRoomMessage) {
  struct Case {
    int stored;
    std::string message;
    bool sends;
  };
  // Three items and exactly three free cells is not room enough.
  const Case cases[] = {
      {6, "卡牌拥有装备,一键卸载!", true},
      {7, "消耗的卡牌拥有3装备,装备背包还有3格子,请手动卸载或者购买背包!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store(c.stored);
    ASSERT_EQ(showFor({cards_[0], cards_[1], cards_[2]}), 1);
    EXPECT_EQ(popup_->getNeedPackageSize(), 3);
    ASSERT_TRUE(onScene());
    EXPECT_EQ(popup_->getMessageLabel()->getText(), c.message);
    tap(popup_->getOkButton());
    EXPECT_EQ(pending(), c.sends);
    EXPECT_EQ(onScene(), c.sends);
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::MoveEquips);
    if (popup_->getParent()) popup_->removeFromParent();
  }
}

TEST_F(MoveEquips, CancelClosesWithoutARequest) {
  ASSERT_EQ(showFor({cards_[0]}), 1);
  tap(popup_->getCancelButton());
  EXPECT_FALSE(onScene());
  EXPECT_FALSE(pending());
  EXPECT_EQ(cards_[0]->getEquipments().size(), 2u);
}

TEST_F(MoveEquips, OkAsksTheServerToStripTheCardsByTheirOwnIds) {
  FrameServer server;
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->startSocket("127.0.0.1", server.port());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server.connected() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    driver_.step();
  }
  ASSERT_TRUE(server.connected());
  ASSERT_EQ(showFor({cards_[0], cards_[2], cards_[1]}), 1);
  tap(popup_->getOkButton());
  EXPECT_TRUE(scene()->getChildByTag(tag::Loading));
  while (server.count(msg::MoveEquips) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  network->stopSocket();
  const std::optional<engine::JsonView> body = engine::JsonView::parse(server.last(msg::MoveEquips));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->dump(), R"({"PkgIdLst":[11,13,12]})");
}

TEST_F(MoveEquips, TheReplyMovesWhatCameOffAndOnlyAFullSuccessReadsAsOne) {
  struct Case {
    const char* name;
    std::string reply;
    /// What the cards 11 and 12 still wear and what the worn list still holds afterwards.
    std::vector<std::uint64_t> card11, card12, worn;
    std::string toast;
  };
  const std::string success = "卸载成功!";
  const Case cases[] = {
      {"all off", R"({"code":200,"failLst":[]})", {}, {}, {}, success},
      {"a bare card refused", R"({"code":200,"failLst":[13]})", {}, {}, {}, success},
      {"a worn card refused", R"({"code":200,"failLst":[12]})", {}, {103}, {103}, KvRequest::errorText(1)},
      {"all refused", R"({"code":200,"failLst":[11,12]})", {101, 102}, {103}, {101, 102, 103}, KvRequest::errorText(1)},
      {"an error code", R"({"code":463})", {101, 102}, {103}, {101, 102, 103}, KvRequest::errorText(463)},
      {"the code that is silent elsewhere",
       R"({"code":452})",
       {101, 102},
       {103},
       {101, 102, 103},
       KvRequest::errorText(452)},
      {"no JSON", "<html>", {101, 102}, {103}, {101, 102, 103}, KvRequest::errorText(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(showFor(cards_), 1);
    tap(popup_->getOkButton());
    ASSERT_TRUE(pending());
    const int before = heard(KvSound::SfxGetThing);
    reply(c.reply);
    EXPECT_EQ(cards_[0]->getEquipments(), c.card11);
    EXPECT_EQ(cards_[1]->getEquipments(), c.card12);
    EXPECT_EQ(idsOf(data().getEquipsOnBody()), c.worn);
    EXPECT_EQ(data().getequipsOnPackage().size(), 6 + 3 - c.worn.size());
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(heard(KvSound::SfxGetThing) - before, c.toast == success ? 1 : 0);
    EXPECT_FALSE(onScene());
    EXPECT_FALSE(pending());
    EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
    TearDown();
  }
}

TEST_F(MoveEquips, APopupThatGoesWithdrawsItsPendingHandlerAndALateReplyChangesNothing) {
  ASSERT_EQ(showFor({cards_[0]}), 1);
  tap(popup_->getOkButton());
  ASSERT_TRUE(pending());
  popup_->removeFromParent();
  popup_ = nullptr;
  driver_.step();
  EXPECT_FALSE(pending());
  EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
  reply(R"({"code":200,"failLst":[]})");
  EXPECT_EQ(cards_[0]->getEquipments().size(), 2u);
  EXPECT_EQ(data().getEquipsOnBody().size(), 3u);
}

}  // namespace
}  // namespace korve::test

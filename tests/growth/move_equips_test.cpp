/*
 * Checks how worn equipment is taken off cards, from the popup through the formation's sale to the
 * sandbox server's answer. The popup tests put cards and items into the shared data manager, tap
 * through the driver and hand replies straight to the network manager; one test uses a real socket
 * to read the request's body. A handler registered for the message counts as a request still
 * waiting for its reply, so handlers are withdrawn between tests and cases. The sandbox tests need
 * no client: they pass a request body to the reply object and compare its JSON with the role's
 * records.
 */
#include "growth/equip/move_equips_pop.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "battle/formation_fixture.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "game_replies.h"
#include "net/network_mgr.h"
#include "support/frame_server.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups_shots.h"
#include "ui/sound.h"
#include "world.h"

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
    // Six of ten cells taken leaves four free, one more than the three worn items need, so a test
    // that does not store another number gets the popup's one-step path.
    store(6);
    cards_ = {card(11, {101, 102}), card(12, {103}), card(13, {})};
  }
  // The popup's reference is dropped and a frame run before the base class tears down. The handler
  // sits in the network manager, not in the fixture, so it has to be withdrawn here or a later
  // pending() could still find it.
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
  // A card names its items by server id only. The item objects are in the list given to
  // setEquipsOnBody, so a test that changes what a card wears has to keep the two in step.
  static KvServerBaseItemInfo* card(std::uint64_t id, std::vector<std::uint64_t> worn) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(2);
    made->setEquipments(std::move(worn));
    return made;
  }
  // Replaces the whole package list. The ids start at 500, so they cannot clash with the worn
  // items 101 to 103.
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
  // Reads the registered handler as the sign of an open request, which lets most tests do without
  // a server.
  static bool pending() { return KvNetworkMgr::getInstance()->hasHandler(msg::MoveEquips); }

  /// Shows the popup for the cards; the result of `show`.
  int showFor(const ItemList& cards) {
    // The fixture's own reference keeps the popup readable after it has left the scene, so labels
    // and the parent can still be checked once a button has closed it.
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
  // Plays the server: the text goes to whatever handler is registered for the message, and one
  // frame runs so that the effects can be checked.
  void reply(const std::string& text) {
    KvNetworkMgr::getInstance()->send(msg::MoveEquips, text);
    driver_.step();
  }
  // Counts over everything the driver has recorded so far, so a caller that wants the sounds of
  // one action takes the difference of two calls.
  int heard(KvSound::SFX sound) const {
    const std::string file = KvSound::getInstance()->sfxFile(sound);
    int count = 0;
    for (const std::string& played : driver_.sounds()) count += played == file;
    return count;
  }

  ItemList cards_;
  engine::Ref<KvMoveEquipsPop> popup_;
};

// With nothing to take off, for a bare card as for an empty list, `show` returns 0 and the caller
// can go on with what it was doing.
TEST_F(MoveEquips, BareCardsGoOnAtOnceWithoutPopupOrRequest) {
  EXPECT_EQ(showFor({cards_[2]}), 0);
  EXPECT_EQ(showFor({}), 0);
  EXPECT_FALSE(onScene());
  EXPECT_FALSE(pending());
}

TEST_F(MoveEquips, ThePackagesFreeCellsDecideBetweenTheOneStepAndTheRoomMessage) {
  // With 6 stored, 4 of the 10 cells are free for 3 items: OK sends the request and the popup
  // stays up to wait for the reply. With 7 stored only 3 are free: OK sends nothing and just
  // closes the popup.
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
    saveShot(driver_, "move_equips_" + std::string(c.sends ? "one_step" : "no_room"));
    tap(popup_->getOkButton());
    EXPECT_EQ(pending(), c.sends);
    EXPECT_EQ(onScene(), c.sends);
    // No reply comes in this test, so the case that sends leaves its handler, the loading layer
    // and the popup behind. Without this cleanup the next case would find pending() true from the
    // start.
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::MoveEquips);
    KvLoading::remove(tag::Loading);
    // After the room message OK has already taken the popup off the scene, so it has no parent any
    // more.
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
  // One limit of five seconds covers both waits, the one for the connection and the one for the
  // message, so a link that never comes up fails the test instead of hanging it.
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
  // The list holds card ids, not item ids, in the order given to the popup rather than sorted, and
  // the bare card 13 is sent along with the others.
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
  // `failLst` names the cards that were not stripped. Card 13 wears nothing, so its refusal leaves
  // nothing on and still reads as success; a refused card 12 keeps item 103 while 101 and 102 come
  // off card 11. An error code or a text that is not JSON moves nothing at all.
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
    // Each case starts from fresh data by running the fixture's own set-up and tear-down around
    // it. The framework calls both as well, so they must bear being run twice in a row, as happens
    // before the first case and after the last.
    SetUp();
    ASSERT_EQ(showFor(cards_), 1);
    tap(popup_->getOkButton());
    ASSERT_TRUE(pending());
    const int before = heard(KvSound::SfxGetThing);
    reply(c.reply);
    EXPECT_EQ(cards_[0]->getEquipments(), c.card11);
    EXPECT_EQ(cards_[1]->getEquipments(), c.card12);
    EXPECT_EQ(idsOf(data().getEquipsOnBody()), c.worn);
    // The six stored items plus those that came off: with card 12 refused one item is still worn,
    // which gives 6 + 3 - 1 = 8.
    EXPECT_EQ(data().getequipsOnPackage().size(), 6 + 3 - c.worn.size());
    EXPECT_EQ(toastText(), c.toast);
    // The sound goes with the success toast only; a partial take-off moves items but stays silent.
    EXPECT_EQ(heard(KvSound::SfxGetThing) - before, c.toast == success ? 1 : 0);
    EXPECT_FALSE(onScene());
    EXPECT_FALSE(pending());
    // Whatever the reply says, the popup, its handler and the loading layer must all be gone, or
    // the player would be stuck behind them.
    EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
    TearDown();
  }
}

TEST_F(MoveEquips, APopupThatGoesWithdrawsItsPendingHandlerAndALateReplyChangesNothing) {
  ASSERT_EQ(showFor({cards_[0]}), 1);
  tap(popup_->getOkButton());
  ASSERT_TRUE(pending());
  popup_->removeFromParent();
  // Taking the popup off the scene is not enough to free it while the fixture still holds a
  // reference, so that one is given up too.
  popup_ = nullptr;
  driver_.step();
  EXPECT_FALSE(pending());
  EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
  // This reply would strip both items if a handler were still there; card 11 and the worn list
  // must stay as they were.
  reply(R"({"code":200,"failLst":[]})");
  EXPECT_EQ(cards_[0]->getEquipments().size(), 2u);
  EXPECT_EQ(data().getEquipsOnBody().size(), 3u);
}

/// The formation's sales of cards that wear equipment.
class FormationSale : public FormationTest {
 protected:
  void TearDown() override {
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::MoveEquips);
    FormationTest::TearDown();
  }
  // Null while no take-off popup is a child of the scene, which is how the tests tell that a sale
  // went straight to its price question.
  KvMoveEquipsPop* takeOff() const { return scene()->getChildByTag<KvMoveEquipsPop>(KvMoveEquipsPop::TAG_POPUP); }
};

TEST_F(FormationSale, ACardThatWearsEquipmentIsOfferedTheTakeOffInPlaceOfTheSale) {
  data().getMyRoleInfo()->setMyEquipTotalPackageSize(10);
  KvServerBaseItemInfo* worn = KvServerBaseItemInfo::create();
  worn->setItemServerType(ItemType::Equipment);
  worn->setItemServerID(101);
  data().setEquipsOnBody({engine::Ref<KvServerBaseItemInfo>(worn)});
  // The item is in the worn list and its id on the card, so the take-off has an object to move
  // into the package when the reply comes.
  data().getCard(12)->setEquipments({101});
  ASSERT_NE(open(), nullptr);

  layer()->sell(data().getCard(12));
  ASSERT_NE(takeOff(), nullptr);
  EXPECT_EQ(confirmation(), nullptr) << "the take-off question, not the price";
  EXPECT_EQ(takeOff()->getRemoveCards().size(), 1u);
  // Closing the question without an answer leaves card 12 dressed, so the sale by colour below
  // meets the same obstacle as the single sale.
  takeOff()->removeFromParent();
  driver_.step();

  // Cards 11 to 13 are of colour 2; only 12 wears anything, and the whole sale waits for the take-off.
  layer()->msell({2});
  ASSERT_NE(takeOff(), nullptr);
  EXPECT_EQ(takeOff()->getNeedPackageSize(), 1);
  EXPECT_FALSE(pending(msg::SellCards));
  driver_.tap(Driver::centreOf(*takeOff()->getOkButton()));
  driver_.step();
  reply(msg::MoveEquips, R"({"code":200,"failLst":[]})");
  EXPECT_TRUE(data().getCard(12)->getEquipments().empty());
  EXPECT_EQ(data().getequipsOnPackage().size(), 1u);

  // The same call as at the start now reaches the price question, because the take-off has left
  // the card bare.
  layer()->sell(data().getCard(12));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_NE(confirmation()->getMessage().find("卖掉"), std::string::npos);
}

/// The sandbox's answer to 108 for the veteran, whose first card is made to wear its fourth item.
class MoveEquipsReplies : public ::testing::Test {
 protected:
  // The worn state is recorded twice, as a flag on the item and as its id on the card, and both
  // are set here. The login is checked with EXPECT because the ASSERT macros return from the
  // function and cannot be used in a constructor.
  MoveEquipsReplies() {
    std::string token;
    EXPECT_EQ(world_.login("demo01", "demo01", token), sandbox::World::kOk);
    login_ = {"demo01", token, 1};
    sandbox::Role& r = role();
    r.equips[3].worn = true;
    r.cards[0].equips = {r.equips[3].pkgId};
  }
  // Asks the reply object directly, without a socket. A text that is not valid JSON fails the test
  // under the message's number.
  Json::Value ask(int id, const std::string& body) {
    Json::Value reply;
    std::istringstream in(replies_.answer(id, body, login_));
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, &errors)) << id;
    return reply;
  }
  sandbox::Role& role() { return *world_.role("demo01", 1); }
  // The card that wears the item, a second card of the role, and 999 as an id that the server must
  // report as unknown.
  std::string cardIds() {
    return "[" + std::to_string(role().cards[0].pkgId) + "," + std::to_string(role().cards[1].pkgId) + ",999]";
  }
  // Looks the item up in the server's own list of unused equipment, so the tests see what a client
  // would be told and not just the flag on the record.
  bool stored(std::uint64_t item) {
    Json::Value unused = ask(msg::Equipments, "{}")["data"]["unused"];
    return std::any_of(unused.begin(), unused.end(),
                       [item](const Json::Value& row) { return row["pkgId"].asUInt64() == item; });
  }

  sandbox::World world_{3, [] { return std::int64_t{1'800'000'000}; }};
  // Built from `world_`, so it has to stay declared after it: members are initialised in the order
  // of their declaration.
  sandbox::GameReplies replies_{world_, {}};
  sandbox::Login login_;
};

TEST_F(MoveEquipsReplies, TheWornItemsGoToThePackageAndUnknownCardsAreNamedBesideTheCode) {
  const std::uint64_t item = role().equips[3].pkgId;
  // Without this check the last expectation could hold for an item that had been in the package
  // all along.
  ASSERT_FALSE(stored(item));
  const Json::Value reply = ask(msg::MoveEquips, R"({"PkgIdLst":)" + cardIds() + "}");
  // One unknown card does not spoil the request: the code stays 200, the other cards are handled
  // and only 999 is listed.
  ASSERT_EQ(reply["code"].asInt(), 200);
  ASSERT_TRUE(reply["failLst"].isArray());
  ASSERT_EQ(reply["failLst"].size(), 1u);
  EXPECT_EQ(reply["failLst"][0].asUInt64(), 999u);
  EXPECT_TRUE(role().cards[0].equips.empty());
  EXPECT_FALSE(role().equips[3].worn);
  EXPECT_TRUE(stored(item));
}

TEST_F(MoveEquipsReplies, ACardWhoseItemsDoNotFitKeepsThem) {
  // The package is made exactly as large as the number of items already in it, so not even one
  // more fits.
  role().equipPkgTotal = int(
      std::count_if(role().equips.begin(), role().equips.end(), [](const sandbox::OwnedEquip& e) { return !e.worn; }));
  const Json::Value reply = ask(msg::MoveEquips, R"({"PkgIdLst":)" + cardIds() + "}");
  ASSERT_EQ(reply["code"].asInt(), 200);
  ASSERT_EQ(reply["failLst"].size(), 2u);
  EXPECT_EQ(reply["failLst"][0].asUInt64(), role().cards[0].pkgId);
  EXPECT_EQ(role().cards[0].equips.size(), 1u);
  EXPECT_TRUE(role().equips[3].worn);
  // A list of the wrong JSON type is refused as a whole with an error code, unlike a card that
  // cannot be stripped, which only lands in `failLst`.
  EXPECT_EQ(ask(msg::MoveEquips, R"({"PkgIdLst":"all"})")["code"].asInt(), sandbox::World::kBadRequest);
}

}  // namespace
}  // namespace korve::test

/*
 * Drives KvArenaController the way its screen does and checks what it sends, stores, charges and
 * shows. A test raises an event, reads the request body from the frame server with sent(), hands
 * in an answer with reply(), and then looks at the data manager's records, the recorder, and the
 * popups or layers in the scene. The records and the network manager are singletons, so each test
 * sets the values it depends on, and TearDown takes the handlers off again.
 */
#include "arena/arena_controller.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "battle/fight/battle_layer.h"
#include "battle_model.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/arena_info.h"
#include "data/records/daily_reset_info.h"
#include "game_replies.h"
#include "growth/detail/card_detail.h"
#include "net/network_mgr.h"
#include "support/frame_server.h"
#include "ui/controller/request.h"
#include "ui/global_timer.h"
#include "ui/text.h"
#include "world.h"

namespace korve::test {
namespace {

/// Keeps what the controller reports.
class Recorder : public KvMessageCB {
 public:
  // Ids are kept in order and with repeats, so comparing the whole vector also catches a report
  // that came twice or too early.
  void updateUI(int messageId, const std::string& /*text*/) override { results.push_back(messageId); }
  std::vector<int> results;
};

// The same rival as in the list of kEnterReply, which the entry test compares with it.
constexpr int kRival = 7;
/// A rival card's id above 2^32, as the sandbox gives them.
constexpr std::uint64_t kBigCard = (1ULL << 32) + 99;
constexpr const char* kEnterReply =
    R"({"code":200,"data":{"list":[{"rivalId":7,"ranking":7}],"times":2,"ranking":9,"receive":0,)"
    R"("award":{"gem":100,"coin":50000},"lblist":[{"rivalId":1,"ranking":1}]}})";

/// The controller with a recorder as its screen, linked to a game server that records what it is sent; replies are
/// handed to the network manager by the test.
class ArenaController : public AppTest {
 protected:
  // The connection has to stand before a test raises an event, since sent() reads what reached the
  // server. The 100 gems are the balance that the later sums start from, for example 100 - 10 =
  // 90.
  void SetUp() override {
    AppTest::SetUp();
    KvNetworkMgr::getInstance()->startSocket("127.0.0.1", server_.port());
    ASSERT_TRUE(driver_.stepUntil([this] { return server_.connected(); }));
    controller_ = KvArenaController::create();
    scene()->addChild(controller_);
    role().setMyGem(100);
  }
  // Stops the socket first, then removes the handlers of all six arena requests, because the
  // network manager outlives the test and a handler left behind would show up as pending in the
  // next one. The controller reference is dropped before the last frame and before the base class
  // tears down.
  void TearDown() override {
    KvNetworkMgr* network = KvNetworkMgr::getInstance();
    network->stopSocket();
    for (const int id : {360, 361, 362, 363, 364, 107}) network->unRegisterHandler(id);
    if (engine::Node* layer = scene()->getChildByTag(KvBattleLayer::kTag)) layer->removeFromParent();
    controller_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvArenaInfo& arena() { return *KvDataMgr::getInstance()->getMyArenaInfo(); }
  static KvDailyResetInfo& daily() { return *KvDataMgr::getInstance()->getMyDailyResetInfo(); }
  // A registered handler stands for a request still waiting for its reply, so false means either
  // that nothing was asked or that the answer has been dealt with.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }

  template <class... Args>
  void event(int id, Args... args) {
    // The arguments keep the type the caller writes: rivals go in as int and card ids as
    // std::uint64_t. That is why a small card id is spelled std::uint64_t{5} below.
    controller_->handEvent(id, &recorder_, args...);
    driver_.step();
  }
  /// The body of the `n`-th request of the id (from 1) once the server has it, or "<none>".
  std::string sent(int id, int n = 1) {
    // The request crosses a real socket, so this polls every 2 ms for up to 5 seconds. The count
    // runs from the start of the test, not from the last call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server_.count(id) < n && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_.count(id) < n ? "<none>" : server_.last(id);
  }
  void reply(int id, const std::string& text) {
    // Hands the text to the manager under the request's id without going through the server, so
    // the test alone decides when an answer arrives. The step then lets a frame run before the
    // checks.
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }
  /// A fight of the sandbox's model, as reply 361 carries it.
  static std::string fightReply() {
    // Uses a world of its own with a fixed clock, apart from the controller's data. The fight
    // comes from the model, so the battle layer gets data of the shape the sandbox really sends;
    // only the 300 coins are made up.
    sandbox::World world(1, [] { return std::int64_t{1'800'000'000}; });
    const sandbox::Role& veteran = *world.role("demo01", 7);
    sandbox::FightResult fight =
        sandbox::simulateFight(sandbox::ownSide(world, veteran), sandbox::stageDefenders(1), world.random());
    Json::Value reply;
    reply["code"] = 200;
    reply["data"]["fightData"] = fight.fightData;
    reply["data"]["dropout"]["coin"] = 300;
    return sandbox::GameReplies::compact(reply);
  }
  // Null while no fight is open, which is how the tests tell a dropped reply from one that was
  // played.
  KvBattleLayer* fightLayer() const { return scene()->getChildByTag<KvBattleLayer>(KvBattleLayer::kTag); }
  KvCardDetail* cardDetail() const {
    // The popup is found by its type among the scene's direct children; the first match is
    // returned, or null if there is none.
    for (engine::Node* child : scene()->getChildren())
      if (auto* popup = dynamic_cast<KvCardDetail*>(child)) return popup;
    return nullptr;
  }

  FrameServer server_;
  // A second owner beside the scene: taking the controller out of the scene does not destroy it
  // until this is cleared as well.
  engine::Ref<KvArenaController> controller_;
  Recorder recorder_;
};

TEST_F(ArenaController, TheEntryReplyFillsTheRecordAndASecondEntryAsksNothing) {
  // Fills the three rival caches beforehand, so that finding them empty later proves the entry
  // reply cleared them. Ranks move between entries, and old formations must not be shown for the
  // new list.
  arena().enemyMatrices[kRival] = {KvServerBaseItemInfo::create()};
  arena().enemyEquips[kRival] = {KvServerBaseItemInfo::create()};
  arena().cardEquips[kBigCard] = {KvServerBaseItemInfo::create()};
  arena().setMyFrozeTime(0);
  event(msg::ArenaEnter);
  EXPECT_EQ(sent(msg::ArenaEnter), "{}");
  // Nothing may be reported while the request is still on its way.
  EXPECT_TRUE(recorder_.results.empty());
  reply(msg::ArenaEnter, kEnterReply);

  EXPECT_EQ(recorder_.results, std::vector<int>{msg::ArenaEnter});
  EXPECT_EQ(daily().getMyArenaFreeTimes(), 2);
  EXPECT_EQ(arena().getMyRanking(), 9);
  EXPECT_EQ(arena().getMyReceive(), 0);
  // The reply starts the freeze at 180, up from the 0 set above, and the tick that the global
  // timer now runs is checked below.
  EXPECT_EQ(arena().getMyFrozeTime(), 180);
  EXPECT_EQ(arena().getMyRewardGem(), 100);
  EXPECT_EQ(arena().getMyRewardCoin(), 50000);
  EXPECT_EQ(arena().getMyEnemyData()[0]["rivalId"].asInt(), kRival);
  EXPECT_EQ(arena().getTopTenData()[0]["rivalId"].asInt(), 1);
  EXPECT_TRUE(arena().enemyMatrices.empty());
  EXPECT_TRUE(arena().enemyEquips.empty());
  EXPECT_TRUE(arena().cardEquips.empty());
  EXPECT_TRUE(KvGlobalTimer::getInstance()->isTickScheduled());
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(msg::ArenaEnter), "");
  // The 100 gems in the reply are only the reward on display. Crediting them here would give 200.
  EXPECT_EQ(role().getMyGem(), 100);

  event(msg::ArenaEnter);
  EXPECT_EQ(recorder_.results, (std::vector<int>{msg::ArenaEnter, msg::ArenaEnter}));
  // The second report came from the record: no handler waits and the server still counts one
  // request.
  EXPECT_FALSE(pending(msg::ArenaEnter));
  EXPECT_EQ(server_.count(msg::ArenaEnter), 1);
}

TEST_F(ArenaController, APaidRefreshChargesOnceWhenItsReplyComes) {
  // Free while not frozen: no question, no charge.
  arena().setMyFrozeTime(0);
  event(KvArenaController::EventRefresh);
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(sent(msg::ArenaEnter), R"({"pay":0})");
  reply(msg::ArenaEnter, kEnterReply);
  // The free refresh costs nothing, but its reply sets the freeze time again, which is why the
  // next refresh has to ask for payment.
  EXPECT_EQ(role().getMyGem(), 100);

  // Frozen: the price asked for, then too few gems refuse without a request.
  role().setMyGem(9);
  event(KvArenaController::EventRefresh);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "刷新冻结中，花费10宝石解冻?");
  // Accepting with 9 gems against a price of 10 ends in the hint. The balance is looked at after
  // the answer, and no handler is left behind.
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(toastText(), text("str_hint_nogem", ""));
  EXPECT_FALSE(pending(msg::ArenaEnter));

  // A refused paid refresh charges nothing, and neither does the next reply.
  role().setMyGem(100);
  event(KvArenaController::EventRefresh);
  ASSERT_TRUE(answer(true));
  // The second request of this test: the free refresh was the first, and the attempt with 9 gems
  // sent none.
  EXPECT_EQ(sent(msg::ArenaEnter, 2), R"({"pay":1})");
  // The charge waits for the reply, so the controller remembers that a paid refresh is under way.
  // The refusal has to clear that mark, or the next successful reply would be charged for it.
  EXPECT_TRUE(controller_->isPaidRefreshOutstanding());
  reply(msg::ArenaEnter, R"({"code":502})");
  EXPECT_FALSE(controller_->isPaidRefreshOutstanding());
  EXPECT_EQ(role().getMyGem(), 100);

  event(KvArenaController::EventRefresh);
  ASSERT_TRUE(answer(true));
  reply(msg::ArenaEnter, kEnterReply);
  // 100 - 10 = 90, taken when the reply arrives and not when the question is answered.
  EXPECT_EQ(role().getMyGem(), 90);
  // The refresh after a won fight is free.
  controller_->updateFightResult(1);
  driver_.step();
  // Fourth request: free refresh, refused refresh, paid refresh, and now the one after the win. It
  // goes out with pay 0 although the freeze is still set.
  EXPECT_EQ(sent(msg::ArenaEnter, 4), R"({"pay":0})");
  reply(msg::ArenaEnter, kEnterReply);
  // Still 90, so the paid mark of the previous refresh was used up by its own reply.
  EXPECT_EQ(role().getMyGem(), 90);
}

TEST_F(ArenaController, AFightAsksFirstAndPlaysOnlyWhileAFreeFightIsCounted) {
  daily().setMyArenaFreeTimes(0);
  event(msg::ArenaFight, kRival);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), text("str_hint_arena_notimes", ""));
  // Saying no leaves no request behind.
  ASSERT_TRUE(answer(false));
  EXPECT_FALSE(pending(msg::ArenaFight));

  daily().setMyArenaFreeTimes(2);
  event(msg::ArenaFight, kRival);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "今日还可挑战2次,确定挑战吗?");
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(sent(msg::ArenaFight), R"({"pay":0,"rivalId":7})");
  reply(msg::ArenaFight, fightReply());
  // The free fight is counted down on the reply, from 2 to 1, not when the request is sent.
  EXPECT_EQ(daily().getMyArenaFreeTimes(), 1);
  ASSERT_NE(fightLayer(), nullptr);
  EXPECT_EQ(fightLayer()->getBattleType(), KvBattleLayer::BATTLE_ARENA);
  EXPECT_FALSE(fightLayer()->getShouldUpdateStar());
  // Only the range is checked, so any city from 1 to 17 passes.
  EXPECT_GE(fightLayer()->getCity(), 1);
  EXPECT_LE(fightLayer()->getCity(), 17);
  // The layer has to go, or fightLayer() would find the old one in the next check.
  fightLayer()->removeFromParent();

  // A reply that finds no free fight counted is dropped.
  daily().setMyArenaFreeTimes(0);
  // Registered by hand because no event was raised here; without a handler the reply would not
  // reach the controller at all, and the test would prove nothing. The count must also stay at 0
  // and not drop to -1.
  KvNetworkMgr::getInstance()->registerHandler(msg::ArenaFight, controller_->replyHandler());
  reply(msg::ArenaFight, fightReply());
  EXPECT_EQ(fightLayer(), nullptr);
  EXPECT_EQ(daily().getMyArenaFreeTimes(), 0);

  // Only a win asks for the new ranking.
  controller_->updateFightResult(0);
  controller_->updateFightResult(2);
  driver_.step();
  EXPECT_FALSE(pending(msg::ArenaEnter));
}

TEST_F(ArenaController, TheDailyRewardIsAskedOnceAndCredited) {
  // A reward already taken stops the event before anything is sent.
  arena().setMyReceive(1);
  event(msg::ArenaReward);
  EXPECT_FALSE(pending(msg::ArenaReward));

  arena().setMyReceive(0);
  role().setMyMoney(1000);
  event(msg::ArenaReward);
  EXPECT_EQ(sent(msg::ArenaReward), "{}");
  reply(msg::ArenaReward, R"({"code":200,"data":{"award":{"gem":40,"coin":20000}}})");
  EXPECT_EQ(arena().getMyReceive(), 1);
  // The amounts come from the reply: 100 + 40 = 140 gems here, and 1000 + 20000 = 21000 coins
  // below.
  EXPECT_EQ(role().getMyGem(), 140);
  EXPECT_EQ(role().getMyMoney(), 21000u);
  EXPECT_EQ(recorder_.results, std::vector<int>{msg::ArenaReward});
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "已领取宝石40金币20000排名越高每天可领取的奖励越高!");
}

TEST_F(ArenaController, AFormationReplyBecomesSlotRecordsKeptByRival) {
  event(msg::RivalFormation, kRival);
  EXPECT_EQ(sent(msg::RivalFormation), R"({"rivalId":7})");
  // One entry for each case the conversion tells apart. With type 0 the id decides: 0 is the hero
  // himself, -1 an open slot, -2 a locked slot, and a positive id a card. Type 1 is a hired hero.
  // The card's id 4294967395 is 2^32 + 99, so cutting it to 32 bits would leave 99 and fail the
  // comparison with kBigCard.
  reply(msg::RivalFormation, R"({"code":200,"data":{"matrix":[)"
                             R"({"id":0,"type":0,"pos":2},)"
                             R"({"id":-1,"type":0,"pos":4},)"
                             R"({"id":-2,"type":0,"pos":9},)"
                             R"({"id":4294967395,"type":0,"pos":1,"cardId":13,"level":20,"tec":3},)"
                             R"({"id":55,"type":1,"pos":8,"nickname":"随从","job":3,"color":4,"level":12}]}})");
  EXPECT_EQ(recorder_.results, std::vector<int>{msg::RivalFormation});
  const ItemList formation = arena().getEnemyMatix(kRival);
  // Stops here if the size is wrong, since the lines below index up to 4. Slots without a card are
  // records too, so five entries give five.
  ASSERT_EQ(formation.size(), 5u);
  EXPECT_EQ(formation[0]->getItemServerType(), ItemType::OwnHero);
  EXPECT_EQ(formation[0]->getItemServerID(), 0u);
  EXPECT_EQ(formation[0]->getItemServerPos(), 2);
  EXPECT_EQ(formation[1]->getItemServerState(), ItemState::OpenSlot);
  EXPECT_EQ(formation[2]->getItemServerState(), ItemState::LockedSlot);
  EXPECT_EQ(formation[2]->getItemServerPos(), 9);
  const KvServerBaseItemInfo& card = *formation[3];
  EXPECT_EQ(card.getItemServerType(), ItemType::Card);
  EXPECT_EQ(card.getItemServerID(), kBigCard);
  EXPECT_EQ(card.getItemLocalID(), 13);
  EXPECT_EQ(card.getItemServerRank(), 20);
  EXPECT_EQ(card.getItemServerTec(), 3);
  const KvServerBaseItemInfo& hired = *formation[4];
  EXPECT_EQ(hired.getItemServerType(), ItemType::HiredHero);
  EXPECT_EQ(hired.getItemServerNickName(), "随从");
  EXPECT_EQ(hired.getItemServerJob(), 3);
  EXPECT_EQ(hired.getItemServerColor(), 4);
  EXPECT_EQ(hired.getItemServerRank(), 12);
  EXPECT_EQ(hired.getItemServerPos(), 8);

  // The hero's equipment, for the rival of the last formation.
  event(msg::RivalEquips);
  // The event names no rival, so the controller has to remember the one from the formation asked
  // for before. Equipment therefore cannot be asked for first.
  EXPECT_EQ(sent(msg::RivalEquips), R"({"rivalId":7})");
  reply(msg::RivalEquips, R"({"code":200,"data":{"dress":[{"equipId":40,"level":5}]}})");
  ASSERT_EQ(arena().enemyEquips[kRival].size(), 1u);
  EXPECT_EQ(arena().enemyEquips[kRival][0]->getItemLocalID(), 40);
  // The reply counts levels from 1 and the record from 0, so level 5 becomes rank 4.
  EXPECT_EQ(arena().enemyEquips[kRival][0]->getStrengthenRank(), 4);
  EXPECT_EQ(arena().enemyEquips[kRival][0]->getItemServerType(), ItemType::Equipment);

  // Both are known now: asking again answers at once.
  event(msg::RivalFormation, kRival);
  event(msg::RivalEquips);
  EXPECT_EQ(recorder_.results,
            (std::vector<int>{msg::RivalFormation, msg::RivalEquips, msg::RivalFormation, msg::RivalEquips}));
  EXPECT_FALSE(pending(msg::RivalFormation));
  EXPECT_FALSE(pending(msg::RivalEquips));
}

TEST_F(ArenaController, ARivalCardsEquipmentIsAskedOnceThenTheDetailOpensFromTheCache) {
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemServerType(ItemType::Card);
  card->setItemServerID(kBigCard);
  card->setItemLocalID(13);
  arena().enemyMatrices[kRival] = {card};
  // The formation is already cached, so this sends nothing; it only makes kRival the rival on
  // show. The report it causes is cleared so that the recorder starts empty.
  event(msg::RivalFormation, kRival);
  recorder_.results.clear();

  event(msg::WornEquips, kBigCard);
  EXPECT_EQ(sent(msg::WornEquips), R"({"pkgId":4294967395})");
  reply(msg::WornEquips, R"({"code":200,"data":[{"equipId":3,"pkgId":8589934600,"level":2}]})");
  const ItemList worn = arena().getCardEquip(kBigCard);
  ASSERT_EQ(worn.size(), 1u);
  // 8589934600 is 2^33 + 8, so equipment ids need the full 64 bits as well.
  EXPECT_EQ(worn[0]->getItemServerID(), 8589934600u);
  EXPECT_EQ(worn[0]->getStrengthenRank(), 1);
  // The flag is set on the very record placed in the formation, and the popup is opened with that
  // same pointer, not with a copy.
  EXPECT_TRUE(card->getEquipCached());
  ASSERT_NE(cardDetail(), nullptr);
  EXPECT_EQ(cardDetail()->getType(), CARD_DETAIL_ARENA);
  EXPECT_EQ(cardDetail()->getItemServerInfo(), card);
  // Closed so that the popup found after the second event can only be a new one.
  cardDetail()->removeFromParent();

  event(msg::WornEquips, kBigCard);
  EXPECT_NE(cardDetail(), nullptr);
  EXPECT_FALSE(pending(msg::WornEquips));
  EXPECT_EQ(server_.count(msg::WornEquips), 1);
  cardDetail()->removeFromParent();

  // A card the shown formation does not hold: its equipment is kept, nothing opens.
  event(msg::WornEquips, std::uint64_t{5});
  reply(msg::WornEquips, R"({"code":200,"data":[{"equipId":4,"pkgId":6,"level":1}]})");
  // The formation on show holds just kBigCard, so there is no record of card 5 to open a detail
  // for.
  EXPECT_EQ(arena().getCardEquip(5).size(), 1u);
  EXPECT_EQ(cardDetail(), nullptr);
}

TEST_F(ArenaController, ARefusedReplyLeavesTheRecordAndALateOneFindsNoController) {
  arena().setMyRanking(50);
  event(msg::ArenaEnter);
  reply(msg::ArenaEnter, R"({"code":503})");
  EXPECT_EQ(toastText(), KvRequest::errorText(503));
  EXPECT_EQ(arena().getMyRanking(), 50);
  // A refusal shows its toast but does not report to the screen, and the ranking keeps the 50 set
  // above.
  EXPECT_TRUE(recorder_.results.empty());

  event(msg::ArenaEnter);
  controller_->removeFromParent();
  // The scene has let go already; clearing the last reference destroys the controller while its
  // request is still open. The reply that follows must neither reach the dead object nor write
  // ranking 9 into the record.
  controller_ = nullptr;
  driver_.step();
  reply(msg::ArenaEnter, kEnterReply);
  EXPECT_EQ(arena().getMyRanking(), 50);
  EXPECT_TRUE(recorder_.results.empty());
}

}  // namespace
}  // namespace korve::test

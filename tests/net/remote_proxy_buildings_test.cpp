/*
 * Checks the guild's buildings (hall, temple, level-ups, log and store) through the proxy that the
 * game's facade owns. A test posts a V2M request as a screen would, reads the request body from a
 * FrameServer, injects the reply through the network manager and compares the notifications that
 * follow. Guild, member and most lists live in the shared cache, which decides whether a request
 * is needed at all. The fixture puts the guild and the member there and keeps references, so a
 * test can drop them from the cache in mid-request and still inspect them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_build_item_list_object.h"
#include "data/records/army_hall_log_list_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_log_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_store_item_list_object.h"
#include "data/records/daily_reset_info.h"
#include "data/records/role_info.h"
#include "data/records/temple_main_object.h"
#include "data/records/temple_reward_item_list_object.h"
#include "data/sentinels.h"
#include "framework/mediator.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "support/frame_server.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;

/// One delivered notification: its name and what the test needs of its content.
struct Seen {
  std::string name;
  int number = 0;                   // the int that errors and the VIP refusal point to
  engine::Ref<ValueBundle> bundle;  // for the names that carry one
  void* content = nullptr;          // as delivered
  std::string type;
};

/// Records every notification of the game while it is registered.
class Recorder : public KORVE::Mediator {
 public:
  // Subscribes to all the names the game has, so an unexpected notification makes an exact
  // comparison of names() fail.
  Recorder() : Mediator("BuildingsRecorder", {note::kAllNames.begin(), note::kAllNames.end()}) {}
  void handleNotification(const KORVE::INotification& n) override {
    // The test's own requests pass through here too. They are skipped before their content is
    // touched, as it may be a pointer to an int or a record and not a bundle.
    if (requests.contains(n.getNotificationName())) return;
    Seen seen{n.getNotificationName(), 0, nullptr, n.getContent(), n.getType()};
    const std::string& name = seen.name;
    // These two point to an int, which is copied out on delivery.
    if ((name == note::V2M_ServerMessage_Error || name == note::V2M_Army_Hall_Start_Build_VIPFAIL) &&
        n.getContent() != nullptr) {
      seen.number = *static_cast<const int*>(n.getContent());
    } else if (name != note::V2M_Army_Start_Store_Buy_CB && n.getContent() != nullptr) {
      seen.bundle = static_cast<ValueBundle*>(n.getContent());
    }
    all.push_back(seen);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Seen& seen : all) result.push_back(seen.name);
    return result;
  }
  // Returns the first match. The pointer leads into the vector, so it is valid only until the next
  // notification is recorded or the list is cleared.
  const Seen* find(const std::string& name) const {
    for (const Seen& seen : all)
      if (seen.name == name) return &seen;
    return nullptr;
  }
  std::vector<Seen> all;
  /// The names the test posts itself, which are not recorded.
  std::set<std::string> requests;
};

/// The proxy of the game's facade, linked to a game server that records what it is sent; the test hands the replies
/// to the network manager. The player is in a level-5 guild with 10000 contribution left, and has 5000 of his own.
class GuildBuildings : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvNetworkMgr::getInstance()->startSocket("127.0.0.1", server_.port());
    ASSERT_TRUE(driver_.stepUntil([this] { return server_.connected(); }));
    facade_ = KvApplicationFacade::getInstance();
    // The proxy already registered with the facade is used because the requests here go out as
    // notifications and have to reach it by that route.
    proxy_ = static_cast<KvRemoteProxy*>(facade_->retrieveProxy(KvApplicationModel::RemoteProxyName));
    ASSERT_NE(proxy_, nullptr);
    // The proxy lives longer than one test, so what earlier tests made it remember is dropped
    // before the records are set up.
    proxy_->cleanCache();
    recorder_ = engine::make<Recorder>();
    // Registered before the player's records are replaced, so anything posted from here on is
    // recorded.
    facade_->registerMediator(recorder_.get());

    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyMoney(100000);
    role->setMyGem(100);
    role->setMyCardTotalPackageSize(50);
    role->setMyEquipTotalPackageSize(50);
    data().setMyRoleInfo(role);
    army_ = KvArmyInfoObject::create();
    // The levels differ on purpose: the store at 4 is below the guild's 5 and can still rise, and
    // temple level 1 selects the first row of the rewards.
    army_->setArmyLevel(5);
    army_->setArmyStoreLevel(4);
    army_->setArmyTempleLevel(1);
    army_->setArmyBattleleLevel(1);
    // The guild's contribution and the member's are separate accounts with different amounts, so a
    // charge to the wrong one shows.
    army_->setArmyContributeLeft(10000);
    army_->setArmyContributeTotal(20000);
    cache().putObject(Keys::CacheKey_ArmyInfo, army_.get());
    member_ = KvArmyMemberInfoObject::create();
    member_->setArmyMemberContributeLeft(5000);
    member_->setArmyMemberContributeTotal(8000);
    cache().putObject(Keys::CacheKey_ArmyMyMemberInfo, member_.get());
  }
  void TearDown() override {
    KvNetworkMgr* network = KvNetworkMgr::getInstance();
    network->stopSocket();
    // The whole id range from the hall's options to the purchase, both ends included. Some tests
    // end with a request unanswered, and its handler would make pending() true in the next one.
    for (int id = msg::ArmyHallBuildItems; id <= msg::ArmyStoreBuy; ++id) network->unRegisterHandler(id);
    // Removed before the cache is cleaned and the last step is run, so nothing they cause reaches
    // the recorder.
    facade_->removeMediator("BuildingsRecorder");
    proxy_->cleanCache();
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvRoleInfo& role() { return *data().getMyRoleInfo(); }
  static KvCacheMgr& cache() { return *KvCacheMgr::getInstance(); }
  // True from the request until its reply has been handled, so a refusal can be checked at once
  // without waiting for the server.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  template <class T>
  static T* cached(const std::string& key) {
    // Null when the cached object is of another type.
    return dynamic_cast<T*>(cache().getObject(key));
  }

  void post(const char* name, void* content = nullptr) {
    // Entered before sending, since the recorder sees the request as well. The name stays in the
    // set for the rest of the test.
    recorder_->requests.insert(name);
    facade_->sendNotification(name, content, "");
    driver_.step();
  }
  /// The body of the `n`-th request of the id (from 1) once the server has it, or "<none>".
  std::string sent(int id, int n = 1) {
    // The request crosses a socket, so the server is polled for up to five seconds. The last body
    // is returned, which is the n-th as long as no later one has arrived.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server_.count(id) < n && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_.count(id) < n ? "<none>" : server_.last(id);
  }
  void reply(int id, const std::string& data, int code = 200) {
    // The data is pasted in as raw JSON. The code defaults to success; another one plays a refusal
    // by the server.
    KvNetworkMgr::getInstance()->send(id, R"({"code":)" + std::to_string(code) + R"(,"data":)" + data + "}");
    driver_.step();
  }
  /// The error codes posted so far.
  std::vector<int> errors() const {
    std::vector<int> codes;
    for (const Seen& seen : recorder_->all)
      if (seen.name == note::V2M_ServerMessage_Error) codes.push_back(seen.number);
    return codes;
  }

  FrameServer server_;
  KvApplicationFacade* facade_ = nullptr;
  KvRemoteProxy* proxy_ = nullptr;
  engine::Ref<Recorder> recorder_;
  engine::Ref<KvArmyInfoObject> army_;
  engine::Ref<KvArmyMemberInfoObject> member_;
};

// Option a needs neither gems nor VIP; option b has a price in both currencies and a VIP
// condition, so the build tests use it.
constexpr const char* kBuildOptions =
    R"([{"name":"a","memberContri":10,"armyContri":20,"coin":1000,"gem":0,"vipLevel":0},)"
    R"({"name":"b","memberContri":100,"armyContri":100,"coin":5000,"gem":10,"vipLevel":2}])";

TEST_F(GuildBuildings, TheHallLoadsItsLogThenItsOptionsAndAnswersFromTheCacheAfterwards) {
  post(note::V2M_Army_Start_Hall);
  EXPECT_EQ(sent(msg::ArmyHallEnter), "{}");
  reply(msg::ArmyHallEnter, R"({"log":[{"contri":100,"name":"A","color":3}],"done":1})");
  // Filled from the field done of the reply, and the reason a second build on the same day is
  // refused.
  EXPECT_EQ(army_->getArmyBuildedToday(), 1u);
  const auto* logs = cached<KvArmyHallLogListObject>(Keys::CacheKey_Hall_Logs);
  ASSERT_NE(logs, nullptr);
  ASSERT_EQ(logs->Items.size(), 1u);
  EXPECT_EQ(logs->Items[0]->getLogName(), "A");
  EXPECT_EQ(logs->Items[0]->getLogContri(), 100u);
  EXPECT_EQ(logs->Items[0]->getLogColor(), 3u);
  const Seen* hall = recorder_->find(note::V2M_Army_Start_Hall_CB);
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->bundle->hasKey(Keys::CacheKey_Hall_Logs));
  // The bundle carries the cached guild object, not a copy of it.
  EXPECT_EQ(hall->bundle->getObject(Keys::CacheKey_ArmyInfo), army_.get());

  // Then the options.
  EXPECT_EQ(sent(msg::ArmyHallBuildItems), "{}");
  reply(msg::ArmyHallBuildItems, kBuildOptions);
  const auto* options = cached<KvArmyBuildItemListObject>(Keys::CacheKey_Hall_BuildItems);
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->Items.size(), 2u);
  const KvArmyBuildItemObject& second = *options->Items[1];
  EXPECT_EQ(second.getBuildName(), "b");
  // The index is the place in the reply, counted from 0. It is what a build request later sends as
  // itemIdx.
  EXPECT_EQ(second.getBuildIndex(), 1u);
  EXPECT_EQ(second.getBuildCostCoin(), 5000u);
  EXPECT_EQ(second.getBuildCostGem(), 10u);
  EXPECT_EQ(second.getBuildVipLevelCondition(), 2u);
  EXPECT_EQ(second.getBuildMemberContri(), 100u);
  EXPECT_EQ(second.getBuildArmyContri(), 100u);
  EXPECT_EQ(recorder_->names().back(), note::V2M_Army_Hall_Get_BuildItems_CB);

  // Entering again asks nothing.
  recorder_->all.clear();
  post(note::V2M_Army_Start_Hall);
  EXPECT_FALSE(pending(msg::ArmyHallEnter));
  EXPECT_FALSE(pending(msg::ArmyHallBuildItems));
  // Both answers come out of one request now, in the same order as when the server supplied them.
  EXPECT_EQ(recorder_->names(),
            (std::vector<std::string>{note::V2M_Army_Start_Hall_CB, note::V2M_Army_Hall_Get_BuildItems_CB}));
}

TEST_F(GuildBuildings, AnEmptyHallLogKeepsTheCachedOneAndEmptyOptionsPostNothing) {
  // Holds one entry, so that it can be told from the empty list in the reply.
  const engine::Ref<KvArmyHallLogListObject> old = KvArmyHallLogListObject::create();
  old->Items.emplace_back(KvArmyHallLogObject::create());
  cache().putObject(Keys::CacheKey_Hall_Logs, old.get());
  proxy_->getHallBuildItems();  // the options are asked first, so the log is answered by the server below
  reply(msg::ArmyHallBuildItems, "[]");
  // An empty list is not cached, so a later visit can ask for the options again.
  EXPECT_FALSE(cache().hasKey(Keys::CacheKey_Hall_BuildItems));
  EXPECT_TRUE(recorder_->all.empty());

  // With the log cached the hall would not ask the server at all. It is taken out to get the
  // request sent and put back before the reply, which must then leave it alone.
  cache().removeKey(Keys::CacheKey_Hall_Logs);
  cache().removeKey(Keys::CacheKey_ArmyInfo);  // a push has dropped the guild meanwhile
  post(note::V2M_Army_Start_Hall);
  cache().putObject(Keys::CacheKey_Hall_Logs, old.get());
  reply(msg::ArmyHallEnter, R"({"log":[],"done":0})");
  EXPECT_EQ(cached<KvArmyHallLogListObject>(Keys::CacheKey_Hall_Logs), old);
  const Seen* hall = recorder_->find(note::V2M_Army_Start_Hall_CB);
  ASSERT_NE(hall, nullptr);
  // The screen is still answered, but the bundle leaves out both the log, which came empty, and
  // the guild, which is gone.
  EXPECT_FALSE(hall->bundle->hasKey(Keys::CacheKey_Hall_Logs));
  EXPECT_FALSE(hall->bundle->hasKey(Keys::CacheKey_ArmyInfo));
}

TEST_F(GuildBuildings, BuildingRefusesInOrderAndSendsNothing) {
  // A case fails its own check and, where possible, the later ones as well, so the reported reason
  // proves the order: VIP, built today, gold, gems.
  struct Case {
    const char* name;
    int vip;
    // Nonzero means that a build was already made today.
    std::uint32_t builtToday;
    std::uint64_t gold;
    int gems;
    const char* notification;
    // For the VIP refusal this is the level the option asks for, for an error its code.
    int number;
  };
  // Option "b": VIP 2, 5000 gold, 10 gems.
  const Case cases[] = {
      {"VIP too low, though built today", 1, 1, 0, 0, note::V2M_Army_Hall_Start_Build_VIPFAIL, 2},
      {"built today, though short of gold", 2, 1, 0, 0, note::V2M_ServerMessage_Error, proxy_error::ERR_BUILT_TODAY},
      {"short of gold", 2, 0, 4999, 0, note::V2M_ServerMessage_Error, proxy_error::ERR_GOLD_SHORT},
      {"short of gems", 2, 0, 5000, 9, note::V2M_ServerMessage_Error, proxy_error::ERR_GEM_SHORT},
  };
  const engine::Ref<KvArmyBuildItemObject> option = KvArmyBuildItemObject::create();
  option->setBuildCostCoin(5000);
  option->setBuildCostGem(10);
  option->setBuildVipLevelCondition(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->all.clear();
    role().setMyVipLevel(c.vip);
    // The third case is one coin short at 4999, and the fourth has exactly 5000, which is enough
    // and lets the gem check speak.
    role().setMyMoney(c.gold);
    role().setMyGem(c.gems);
    army_->setArmyBuildedToday(c.builtToday);
    post(note::V2M_Army_Hall_Start_Build, option.get());
    EXPECT_FALSE(pending(msg::ArmyHallBuild));
    ASSERT_NE(recorder_->find(c.notification), nullptr);
    EXPECT_EQ(recorder_->find(c.notification)->number, c.number);
  }
  // Without the guild in the cache nothing is checked or sent.
  recorder_->all.clear();
  // With VIP 2, 5000 gold and now 10 gems the option could be paid for, so the missing guild is
  // the only thing that stops it.
  role().setMyGem(10);
  cache().removeKey(Keys::CacheKey_ArmyInfo);
  post(note::V2M_Army_Hall_Start_Build, option.get());
  EXPECT_FALSE(pending(msg::ArmyHallBuild));
  EXPECT_TRUE(recorder_->all.empty());
}

TEST_F(GuildBuildings, ABuildPaysCreditsBothContributionsAndReloadsTheLogButNotTheOptions) {
  proxy_->getHallBuildItems();
  reply(msg::ArmyHallBuildItems, kBuildOptions);
  role().setMyVipLevel(2);
  // Held in a Ref because it is used across several steps after being taken from the cached list.
  const engine::Ref<KvArmyBuildItemObject> option =
      cached<KvArmyBuildItemListObject>(Keys::CacheKey_Hall_BuildItems)->Items[1];
  // An empty log put in the cache by hand, so that its removal after the build can be seen.
  cache().putObject(Keys::CacheKey_Hall_Logs, KvArmyHallLogListObject::create());
  recorder_->all.clear();

  post(note::V2M_Army_Hall_Start_Build, option.get());
  EXPECT_EQ(sent(msg::ArmyHallBuild), R"({"itemIdx":1})"
                                      "\n");
  // The reply has no data. The prices and gains come from the option that was sent: 100000 - 5000
  // gold, 100 - 10 gems, and 100 more contribution on each of the four counters.
  reply(msg::ArmyHallBuild, "null");
  EXPECT_EQ(role().getMyMoney(), 95000u);
  EXPECT_EQ(role().getMyGem(), 90);
  EXPECT_EQ(army_->getArmyContributeLeft(), 10100u);
  EXPECT_EQ(army_->getArmyContributeTotal(), 20100u);
  EXPECT_EQ(army_->getArmyBuildedToday(), 1u);
  EXPECT_EQ(member_->getArmyMemberContributeLeft(), 5100u);
  EXPECT_EQ(member_->getArmyMemberContributeTotal(), 8100u);
  // The cached log lacks the new build, so it is dropped and fetched again; the options have not
  // changed and stay.
  EXPECT_FALSE(cache().hasKey(Keys::CacheKey_Hall_Logs));
  EXPECT_EQ(recorder_->names(),
            (std::vector<std::string>{note::V2M_Army_ArmyInfo_Updated, note::V2M_Army_MyMemberInfo_Updated,
                                      note::V2M_Army_Hall_Start_Build_CB}));
  // The log is asked again; its reply is answered by the cached options, not by 484.
  EXPECT_EQ(sent(msg::ArmyHallEnter), "{}");
  reply(msg::ArmyHallEnter, R"({"log":[{"contri":100,"name":"me","color":1}],"done":1})");
  EXPECT_FALSE(pending(msg::ArmyHallBuildItems));
  // Still the one request from the start of the test.
  EXPECT_EQ(server_.count(msg::ArmyHallBuildItems), 1);
  EXPECT_EQ(recorder_->names().back(), note::V2M_Army_Hall_Get_BuildItems_CB);
}

TEST_F(GuildBuildings, EnteringTheTempleLoadsRewardsThenStateAndWorshipPaysTheCostBeforeTheCount) {
  role().setMyVipLevel(0);
  // Level 2 selects the second row of the rewards. The first row pays 1 coin and 1 energy, so a
  // wrong index would show in the gold.
  army_->setArmyTempleLevel(2);
  post(note::V2M_Army_Start_Temple);
  EXPECT_EQ(sent(msg::ArmyTempleRewards), "{}");
  // Card 772 occurs twice in the second row. The later entry replaces the earlier one, so the map
  // ends with 3 and not with the sum of 4.
  reply(msg::ArmyTempleRewards, R"([{"coin":1,"energy":1,"card":[]},)"
                                R"({"coin":3000,"energy":5,"card":[{"id":772,"num":1},{"id":740,"num":2},)"
                                R"({"id":772,"num":3}]}])");
  const auto* rewards = cached<KvTempleRewardItemListObject>(Keys::CacheKey_Temple_RewardItems);
  ASSERT_NE(rewards, nullptr);
  ASSERT_EQ(rewards->Items.size(), 2u);
  EXPECT_EQ(rewards->Items[1]->Cards, (std::map<unsigned, unsigned>{{740, 2}, {772, 3}}));
  EXPECT_TRUE(recorder_->all.empty()) << "the rewards alone post nothing";
  // The rewards are fetched first, then the temple's state. Only when both are there is the screen
  // answered.
  EXPECT_EQ(sent(msg::ArmyTempleEnter), "{}");
  reply(msg::ArmyTempleEnter, R"({"price":40,"factor":15,"times":2})");
  EXPECT_EQ(recorder_->names(), std::vector<std::string>{note::V2M_Army_Start_Temple_CB});
  auto* temple = cached<KvTempleMainObject>(Keys::CacheKey_Temple_Main);
  ASSERT_NE(temple, nullptr);
  EXPECT_EQ(recorder_->all[0].bundle->getObject(Keys::CacheKey_Temple_Main), temple);
  EXPECT_EQ(recorder_->all[0].bundle->getObject(Keys::CacheKey_ArmyInfo), army_.get());

  // Read before the worship, while two times are left. This is the amount that must be charged,
  // although the reply also lowers the count.
  const unsigned cost = temple->getTempleCostContribute();
  const std::uint64_t gold = role().getMyMoney();
  const int energy = role().getMyCurEnergy();
  recorder_->all.clear();
  post(note::V2M_Army_Temple_Worship);
  EXPECT_EQ(sent(msg::ArmyTempleWorship), "{}");
  // The reply names just the cards, with their bag ids. Gold and energy are taken from the cached
  // reward row of the temple's level.
  reply(msg::ArmyTempleWorship, R"({"card":[{"pkgId":9001,"cardId":772},{"pkgId":9002,"cardId":740}]})");
  EXPECT_NE(data().getCard(9001), nullptr);
  EXPECT_NE(data().getCard(9002), nullptr);
  EXPECT_EQ(role().getMyMoney(), gold + 3000);
  EXPECT_EQ(role().getMyCurEnergy(), energy + 5);
  // The worship is paid from the member's contribution, left and total alike.
  EXPECT_EQ(member_->getArmyMemberContributeLeft(), 5000u - cost);
  EXPECT_EQ(member_->getArmyMemberContributeTotal(), 8000u - cost);
  EXPECT_EQ(temple->getTempleLeftTimes(), 1u);
  // Both records are announced before the success, so a screen that reacts to the last one can
  // rely on the updated values.
  EXPECT_EQ(recorder_->names(),
            (std::vector<std::string>{note::V2M_Army_ArmyInfo_Updated, note::V2M_Army_MyMemberInfo_Updated,
                                      note::V2M_Army_Temple_Worship_CB_OK}));

  // Reopening the temple asks nothing; the rewards alone are also answered from the cache.
  recorder_->all.clear();
  post(note::V2M_Army_Start_Temple);
  post(note::V2M_Army_Temple_GetReward);
  EXPECT_FALSE(pending(msg::ArmyTempleRewards));
  EXPECT_EQ(recorder_->names(),
            (std::vector<std::string>{note::V2M_Army_Start_Temple_CB, note::V2M_Army_Temple_GetReward_CB}));
}

TEST_F(GuildBuildings, WorshipRefusesInOrder) {
  const engine::Ref<KvTempleRewardItemListObject> rewards = KvTempleRewardItemListObject::create();
  KvTempleRewardItemObject* reward = KvTempleRewardItemObject::create();
  // 2 + 1 makes three cards for the bag to take. This is the only row, which fits the fixture's
  // temple level of 1.
  reward->Cards = {{740, 2}, {741, 1}};
  rewards->Items.emplace_back(reward);
  const engine::Ref<KvTempleMainObject> temple = KvTempleMainObject::create();
  // With a price set the worship is not free, so a contribution of 0 falls short in the third
  // case.
  temple->setTempleCostContributePrice(40);
  cache().putObject(Keys::CacheKey_Temple_Main, temple.get());
  struct Case {
    const char* name;
    bool rewardsCached;
    int cardRoom;  // free places in the card bag
    std::uint32_t times;
    std::uint64_t contribution;
    const char* notification;  // null: sent
    int code;                  // of an error
  };
  // The checks run in the order bag, times, contribution. With three cards to come, three free
  // places are refused and four pass. The last case has no room at all, but without the reward
  // list the bag cannot be checked and the request goes out.
  const Case cases[] = {
      {"three cards do not fit", true, 3, 0, 0, note::V2M_ServerMessage_Error, proxy_error::ERR_CARD_PACKAGE_FULL},
      {"no times left, though contribution is enough", true, 4, 0, 5000, note::V2M_Army_Temple_Worship_CB_NoCondTimes,
       0},
      {"contribution short", true, 4, 1, 0, note::V2M_Army_Temple_Worship_CB_NoCondContri, 0},
      {"no reward list to check the bag against", false, 0, 1, 5000, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->all.clear();
    if (c.rewardsCached) {
      cache().putObject(Keys::CacheKey_Temple_RewardItems, rewards.get());
    } else {
      cache().removeKey(Keys::CacheKey_Temple_RewardItems);
    }
    // The room is added to the number of cards the player holds already, so the case does not
    // depend on what the account starts with.
    role().setMyCardTotalPackageSize(static_cast<int>(data().getTotalCards().size()) + c.cardRoom);
    temple->setTempleLeftTimes(c.times);
    member_->setArmyMemberContributeLeft(c.contribution);
    post(note::V2M_Army_Temple_Worship);
    // Only the last case sends. It has to stay last, because its unanswered handler would make
    // pending() true for a case after it.
    EXPECT_EQ(pending(msg::ArmyTempleWorship), c.notification == nullptr);
    if (c.notification != nullptr) {
      EXPECT_EQ(recorder_->names(), std::vector<std::string>{c.notification});
    }
    if (c.code != 0) {
      EXPECT_EQ(errors(), std::vector<int>{c.code});
    }
  }
}

TEST_F(GuildBuildings, WorshipIsNotSentForATempleLevelThatTheRewardsLack) {
  const engine::Ref<KvTempleRewardItemListObject> rewards = KvTempleRewardItemListObject::create();
  // A single row, while the temple is raised to level 2 below, so there is no reward to look up.
  // One time is left and the member has 5000 contribution, so no other check stops the request or
  // posts a reason.
  rewards->Items.emplace_back(KvTempleRewardItemObject::create());
  cache().putObject(Keys::CacheKey_Temple_RewardItems, rewards.get());
  const engine::Ref<KvTempleMainObject> temple = KvTempleMainObject::create();
  temple->setTempleLeftTimes(1);
  cache().putObject(Keys::CacheKey_Temple_Main, temple.get());
  army_->setArmyTempleLevel(2);
  post(note::V2M_Army_Temple_Worship);
  EXPECT_FALSE(pending(msg::ArmyTempleWorship));
  EXPECT_TRUE(recorder_->all.empty());
}

TEST_F(GuildBuildings, BuildingLevelsCostInSinglePrecisionAndStopAtTheHall) {
  struct Case {
    const char* name;
    // Doubles as the index into the two tables of accessors below.
    int what;
    std::uint32_t level;  // of that building before
    std::uint64_t cost;
  };
  // From level 1 a building costs its bare factor. The higher costs fit factor times level times
  // 1.2: the hall at 2 gives 3000 x 2 x 1.2 = 7200, the store at 4 gives 1500 x 4 x 1.2 = 7200. At
  // 7 the exact results would be 25200 and 12600, but the single-precision product ends just below
  // them and the fraction is cut, hence 25199 and 12599. Switching to double or integers could
  // change these prices.
  const Case cases[] = {
      {"hall from 1 costs its factor", note::V2M_ARMY_UPDATE_LEVEL_HALL, 1, 3000},
      {"hall from 2", note::V2M_ARMY_UPDATE_LEVEL_HALL, 2, 7200},
      {"hall from 7", note::V2M_ARMY_UPDATE_LEVEL_HALL, 7, 25199},
      {"store from 4", note::V2M_ARMY_UPDATE_LEVEL_STORE, 4, 7200},
      {"store from 7", note::V2M_ARMY_UPDATE_LEVEL_STORE, 7, 12599},
      {"temple from 7", note::V2M_ARMY_UPDATE_LEVEL_TEMPLE, 7, 12599},
      {"battle from 1", note::V2M_ARMY_UPDATE_LEVEL_BATTLE, 1, 2000},
  };
  using Level = std::uint32_t (KvArmyInfoObject::*)() const;
  using SetLevel = void (KvArmyInfoObject::*)(std::uint32_t);
  // Ordered as hall, store, temple, battle, which has to match the values of the level constants.
  const Level levels[] = {&KvArmyInfoObject::getArmyLevel, &KvArmyInfoObject::getArmyStoreLevel,
                          &KvArmyInfoObject::getArmyTempleLevel, &KvArmyInfoObject::getArmyBattleleLevel};
  const SetLevel setLevels[] = {&KvArmyInfoObject::setArmyLevel, &KvArmyInfoObject::setArmyStoreLevel,
                                &KvArmyInfoObject::setArmyTempleLevel, &KvArmyInfoObject::setArmyBattleleLevel};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->all.clear();
    // High enough that store, temple and battle are below the limit. For the hall the next line
    // overwrites it with the case's level.
    army_->setArmyLevel(9);
    ((*army_).*setLevels[c.what])(c.level);
    // Covers the dearest case, 25199, and is set anew so that the cases do not depend on each
    // other.
    army_->setArmyContributeLeft(30000);
    // The notification carries the address of this local; post runs the driver step before it goes
    // out of scope.
    int what = c.what;
    post(note::V2M_Army_Update_Level, &what);
    EXPECT_EQ(sent(msg::ArmyUpdateLevel, ++n), R"({"what":)" + std::to_string(c.what) + "}\n");
    reply(msg::ArmyUpdateLevel, "null");
    EXPECT_EQ(army_->getArmyContributeLeft(), 30000 - c.cost);
    EXPECT_EQ(((*army_).*levels[c.what])(), c.level + 1);
    // The guild is announced before the success. The member is not, since a level-up is paid from
    // the guild's contribution.
    EXPECT_EQ(recorder_->names(),
              (std::vector<std::string>{note::V2M_Army_ArmyInfo_Updated, note::V2M_Army_Update_Level_CB_OK}));
  }

  // A building at the guild's level is refused; the hall never is.
  for (const int what :
       {note::V2M_ARMY_UPDATE_LEVEL_STORE, note::V2M_ARMY_UPDATE_LEVEL_TEMPLE, note::V2M_ARMY_UPDATE_LEVEL_BATTLE}) {
    SCOPED_TRACE(what);
    recorder_->all.clear();
    // Guild and building stand at the same level, the lowest at which a building may not rise
    // further.
    army_->setArmyLevel(5);
    ((*army_).*setLevels[what])(5);
    int target = what;
    post(note::V2M_Army_Update_Level, &target);
    EXPECT_FALSE(pending(msg::ArmyUpdateLevel));
    EXPECT_EQ(recorder_->names(), std::vector<std::string>{note::V2M_Army_Update_Level_CB_LIMIT});
  }
}

TEST_F(GuildBuildings, TheLogPagesOnDropsRepeatsOfTheLastPageAndStopsAfterAnAllRepeatedPage) {
  post(note::V2M_Army_LogList);
  EXPECT_EQ(sent(msg::ArmyLogList), R"({"page":1})"
                                    "\n");
  // Twenty entries make a full page, so the next request moves on to page 2. The field c is itself
  // JSON, escaped inside a string, and has to be parsed a second time.
  std::string page = "[";
  for (int i = 1; i <= 20; ++i) {
    page += (i > 1 ? "," : "") + std::string(R"({"a":)") + std::to_string(i) +
            R"(,"b":4,"c":"{\"type\":0}","d":"t","e":"N)" + std::to_string(i) + R"(","f":2,"g":3})";
  }
  reply(msg::ArmyLogList, page + "]");
  auto* logs = cached<KvArmyLogListObject>(Keys::CacheKey_ArmyLogList);
  ASSERT_NE(logs, nullptr);
  ASSERT_EQ(logs->AllItems.size(), 20u);
  const KvArmyLogObject& first = *logs->AllItems[0];
  // Made from the entry's type 4, the nickname in e and the inner type 0, which means joining.
  EXPECT_EQ(first.getArmyLogContent(), "[N1][加入]军团");
  EXPECT_EQ(first.getArmyLogType(), KvArmyLogObject::LogJoinOrLeave);
  EXPECT_EQ(first.getArmyLogNickColor(), 2);
  EXPECT_EQ(first.getArmyLogJob(), 3);
  EXPECT_EQ(first.getArmyLogTime(), "t");
  EXPECT_EQ(recorder_->names().back(), note::V2M_Army_LogList_CB_Server);

  // The next page has two entries, one a repeat of the previous page (kept: only the last partial page counts).
  post(note::V2M_Army_LogList_More);
  EXPECT_EQ(sent(msg::ArmyLogList, 2), R"({"page":2})"
                                       "\n");
  // Two entries do not fill a page. The proxy remembers them as the partial page against which the
  // next reply is compared.
  reply(msg::ArmyLogList, R"([{"a":1,"b":1,"c":"{}","e":"x"},{"a":21,"b":1,"c":"{}","e":"x"}])");
  EXPECT_EQ(logs->AllItems.size(), 22u);
  EXPECT_EQ(logs->LastPage.size(), 2u);
  // A short page does not end the paging, as entries may be added to it; only a page without
  // anything new does.
  EXPECT_TRUE(logs->getMoreLogsInServer());

  // The partial page again: every entry is a repeat, so there is no more on the server.
  post(note::V2M_Army_LogList_More);
  // Page 2 again and not 3: with 22 entries the second page is not full yet.
  EXPECT_EQ(sent(msg::ArmyLogList, 3), R"({"page":2})"
                                       "\n");
  reply(msg::ArmyLogList, R"([{"a":21,"b":1,"c":"{}","e":"x"}])");
  // Entry 21 is in the remembered partial page, so it is dropped and the list keeps its length.
  EXPECT_EQ(logs->AllItems.size(), 22u);
  EXPECT_FALSE(logs->getMoreLogsInServer());
  post(note::V2M_Army_LogList_More);
  // Once the server is known to have no more, asking for more sends nothing.
  EXPECT_FALSE(pending(msg::ArmyLogList));

  recorder_->all.clear();
  post(note::V2M_Army_LogList);
  // A name of its own tells the screen that the list came from the cache and not from a fresh
  // reply.
  EXPECT_EQ(recorder_->names(), std::vector<std::string>{note::V2M_Army_LogList_CB_Cache});
}

TEST_F(GuildBuildings, AnEmptyFirstLogPageIsPostedButNotCached) {
  post(note::V2M_Army_LogList);
  reply(msg::ArmyLogList, "[]");
  // An empty list is left out of the cache, so opening the log again asks the server and can pick
  // up the first entries.
  EXPECT_FALSE(cache().hasKey(Keys::CacheKey_ArmyLogList));
  const Seen* seen = recorder_->find(note::V2M_Army_LogList_CB_Server);
  ASSERT_NE(seen, nullptr);
  const auto* logs = dynamic_cast<KvArmyLogListObject*>(seen->bundle->getObject(Keys::CacheKey_ArmyLogList));
  ASSERT_NE(logs, nullptr);
  EXPECT_TRUE(logs->AllItems.empty());
}

TEST_F(GuildBuildings, LogLinesFromTheirJson) {
  struct Case {
    const char* json;
    int type;
    const char* line;
  };
  // The index counts from 0 and is shown from 1, so 1 reads as level 2; 2147483647 must become
  // 2147483648 without overflowing an int. Missing numbers read as 0, and a card or building that
  // is not known leaves empty brackets. Type -1 marks a wrapped entry, whose real type and content
  // sit in logType and logContent. Unknown types and malformed JSON give a single space, never an
  // empty line or a failure.
  const Case cases[] = {
      {R"({"idx":1,"memberContri":100,"armyContri":200})", 1, "[A]使用[2级建设]获得个人贡献度100,增加军团建设度200"},
      {R"({"idx":2147483647})", 1, "[A]使用[2147483648级建设]获得个人贡献度0,增加军团建设度0"},
      {R"({"card":[772,99999],"coin":3000,"gem":2,"energy":5})", 2,
       "[A]参拜神庙获得3000金币,2宝石,5体力以及卡牌:[红石][]"},
      {R"({"type":2,"level":3})", 3, "[A]把[神殿]升级到3级"},
      {R"({"type":9,"level":3})", 3, "[A]把[]升级到3级"},
      {R"({"type":1})", 4, "[A][退出]军团"},
      {R"({"logType":4,"logContent":{"type":1}})", -1, "[A][退出]军团"},
      {R"({"logType":3,"logContent":{"type":0,"level":2}})", -1, "[A]把[大厅]升级到2级"},
      {R"({"type":1})", 5, " "},
      {"not json", 1, " "},
      {"[1,2]", 1, " "},
      {R"({"logType":4,"logContent":"x"})", -1, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(proxy_->parseLog(c.json, "A", c.type), c.line);
  }
  // A name is only ever filled in, never read as a pattern.
  EXPECT_EQ(proxy_->parseLog(R"({"type":0})", "%s%n%d", 4), "[%s%n%d][加入]军团");
  // Long enough to overrun a fixed formatting buffer; the line has to hold the whole name.
  const std::string longName(5000, 'x');
  EXPECT_EQ(proxy_->parseLog(R"({"type":0})", longName, 4), "[" + longName + "][加入]军团");
}

TEST_F(GuildBuildings, TheStoreListCopiesItsTableRowsAndIsPostedByKind) {
  struct Case {
    int kind;
    const char* notification;
  };
  // Counts requests over both rounds, since the second is number 2 of the same id.
  int n = 0;
  for (const Case c : {Case{0, note::V2M_Army_Start_Store_CB_Special}, Case{1, note::V2M_Army_Start_Store_CB_Normal}}) {
    SCOPED_TRACE(c.kind);
    recorder_->all.clear();
    int kind = c.kind;
    post(note::V2M_Army_Start_Store, &kind);
    EXPECT_EQ(sent(msg::ArmyStoreItems, ++n), R"({"kind":)" + std::to_string(c.kind) + "}\n");
    reply(msg::ArmyStoreItems, R"([{"a":900,"b":11,"c":2},{"a":901,"b":999,"c":1}])");
    // Stops the test on failure, because the checks after the loop read the first recorded entry.
    ASSERT_EQ(recorder_->names(), std::vector<std::string>{c.notification});
  }
  // The list travels in the bundle alone, so opening the store again asks the server again.
  EXPECT_FALSE(cache().hasKey(Keys::CacheKey_ArmyStoreList));
  // The recorder was cleared at the start of the second round, so this is the answer for kind 1.
  const ValueBundle& content = *recorder_->all[0].bundle;
  EXPECT_EQ(content.getObject(Keys::CacheKey_ArmyInfo), army_.get());
  const auto* items = dynamic_cast<KvArmyStoreItemListObject*>(content.getObject(Keys::CacheKey_ArmyStoreList));
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Items.size(), 2u);
  // Template 11 of the sample table: gold (type 2), 2 a day and 1 more per guild level, 10 contribution, store 1.
  const KvArmyStoreItemObject& gold = *items->Items[0];
  // The bag id and the times left come from the reply; name, number, price and limit come from the
  // table row the template id points to.
  EXPECT_EQ(gold.getItemPkgID(), 900u);
  EXPECT_EQ(gold.getItemLeftTimes(), 2u);
  EXPECT_EQ(gold.getItemType(), KvArmyStoreItemObject::Goods);
  EXPECT_EQ(gold.getItemNum(), 100u);
  EXPECT_EQ(gold.getItemName(), "金币");
  EXPECT_EQ(gold.getItemCostContribute(), 10u);
  EXPECT_EQ(gold.getItemLimit(), 1);
  // The daily 2 plus 1 for each of the guild's 5 levels makes 7. It is the guild's level that
  // counts, not the store's 4.
  EXPECT_EQ(gold.getItemTotalTimes(), 2u + 5u * 1u);
  // A template the table lacks still makes a row, with only the reply's values.
  const KvArmyStoreItemObject& unknown = *items->Items[1];
  EXPECT_EQ(unknown.getItemTemplateID(), 999);
  EXPECT_EQ(unknown.getItemPkgID(), 901u);
  EXPECT_EQ(unknown.getItemTotalTimes(), 0u);
}

/// A store offer as reply 492 makes it.
KvArmyStoreItemObject* offer(KvArmyStoreItemObject::ItemType type, std::uint32_t left = 2, std::uint32_t cost = 300,
                             int limit = 1) {
  // Returned as a plain pointer. Tests that look at the item after the reply keep it in a Ref.
  KvArmyStoreItemObject* item = KvArmyStoreItemObject::create();
  item->setItemPkgID(900);
  item->setItemType(type);
  item->setItemLeftTimes(left);
  item->setItemCostContribute(cost);
  item->setItemLimit(limit);
  return item;
}

TEST_F(GuildBuildings, StorePurchasesRefuseInOrder) {
  struct Case {
    const char* name;
    KvArmyStoreItemObject::ItemType type;
    int limit;
    std::uint32_t left;
    std::uint64_t contribution;
    int room;  // free places in the bag of the item's kind
    int code;
  };
  // The checks run in the order store level, times left, contribution, bag. The first case fails
  // all four and reports the level: the item needs 5 and the store is at 4. The second has a limit
  // of exactly 4, which passes. 299 is one short of the price of 300, and 300 is enough, which
  // leaves the bag as the last reason.
  const Case cases[] = {
      {"store level low, though nothing left", KvArmyStoreItemObject::Card, 5, 0, 0, 0,
       proxy_error::ERR_STORE_LEVEL_LOW},
      {"nothing left, though contribution short", KvArmyStoreItemObject::Card, 4, 0, 0, 0,
       proxy_error::ERR_NO_TIMES_TODAY},
      {"contribution short", KvArmyStoreItemObject::Card, 1, 1, 299, 0, proxy_error::ERR_CONTRIBUTION_SHORT},
      {"equipment bag full", KvArmyStoreItemObject::Equipment, 1, 1, 300, 0, proxy_error::ERR_EQUIP_PACKAGE_FULL},
      {"card bag full", KvArmyStoreItemObject::Card, 1, 1, 300, 0, proxy_error::ERR_CARD_PACKAGE_FULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->all.clear();
    member_->setArmyMemberContributeLeft(c.contribution);
    // Both bags are set to what they hold plus the room, so with room 0 they are exactly full.
    role().setMyCardTotalPackageSize(static_cast<int>(data().getTotalCards().size()) + c.room);
    role().setMyEquipTotalPackageSize(static_cast<int>(data().getequipsOnPackage().size()) + c.room);
    post(note::V2M_Army_Start_Store_Buy, offer(c.type, c.left, 300, c.limit));
    EXPECT_FALSE(pending(msg::ArmyStoreBuy));
    EXPECT_EQ(errors(), std::vector<int>{c.code});
  }
  // Goods need no room.
  post(note::V2M_Army_Start_Store_Buy, offer(KvArmyStoreItemObject::Goods));
  // The last case left exactly 300 contribution and both bags full, and the request still goes
  // out.
  EXPECT_EQ(sent(msg::ArmyStoreBuy), R"({"pkgId":900})"
                                     "\n");
}

TEST_F(GuildBuildings, APurchaseSpendsContributionGivesWhatTheItemIsAndCountsDown) {
  KvDailyResetInfo* daily = KvDailyResetInfo::create();
  data().setMyDailyResetInfo(daily);
  // The counters start from different values, so one raised in place of another would be noticed.
  daily->setMyEmployFreeTimes(0);
  daily->setMyArenaFreeTimes(1);
  daily->setDailyRandomCardTimes(2);
  // The mark for a count the server has not sent. Adding one would turn it into a number that
  // looks real.
  daily->setlotteryPayTimes(NotSent);
  daily->setskillPayTimes(4);
  // The draw screen's own copy of the count, kept in the cache beside the daily record; a purchase
  // has to raise it too.
  cache().putUInt(Keys::CacheKey_LotteryCoinTime, 2);
  struct Case {
    KvArmyStoreItemObject::ItemType type;
    const char* data;
  };
  // Cards and equipment arrive as rows with their bag ids. The other kinds have no data in the
  // reply, so their effect follows from the item's type alone.
  const Case cases[] = {
      {KvArmyStoreItemObject::Card, R"([{"pkgId":7001,"cardId":740}])"},
      {KvArmyStoreItemObject::Equipment, R"([{"pkgId":7002,"equipId":1}])"},
      {KvArmyStoreItemObject::Goods, "null"},
      {KvArmyStoreItemObject::FreeHire, "null"},
      {KvArmyStoreItemObject::FreeArenaFight, "null"},
      {KvArmyStoreItemObject::CardDraw, "null"},
      {KvArmyStoreItemObject::CoinDraw, "null"},
      {KvArmyStoreItemObject::SkillDraw, "null"},
  };
  // Eight purchases at 300 need 2400, so no case is refused for want of contribution.
  member_->setArmyMemberContributeLeft(10000);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    recorder_->all.clear();
    const std::uint64_t left = member_->getArmyMemberContributeLeft();
    const std::uint64_t total = member_->getArmyMemberContributeTotal();
    // The Ref keeps the item alive between the request and the reply, which changes it.
    const engine::Ref<KvArmyStoreItemObject> item = offer(c.type);
    post(note::V2M_Army_Start_Store_Buy, item.get());
    ASSERT_NE(sent(msg::ArmyStoreBuy, ++n), "<none>");
    reply(msg::ArmyStoreBuy, c.data);
    // Both of the member's numbers fall by the price in the reply handler, not when the request is
    // sent.
    EXPECT_EQ(member_->getArmyMemberContributeLeft(), left - 300);
    EXPECT_EQ(member_->getArmyMemberContributeTotal(), total - 300);
    EXPECT_EQ(item->getItemLeftTimes(), 1u);
    EXPECT_EQ(recorder_->names(),
              (std::vector<std::string>{note::V2M_Army_MyMemberInfo_Updated, note::V2M_Army_Start_Store_Buy_CB}));
    // The screen gets back the very object it asked to buy, already counted down from 2 to 1.
    EXPECT_EQ(recorder_->all.back().content, item.get());
  }
  EXPECT_NE(data().getCard(7001), nullptr);
  EXPECT_NE(data().getEquip(7002), nullptr);
  EXPECT_EQ(daily->getMyEmployFreeTimes(), 1);
  EXPECT_EQ(daily->getMyArenaFreeTimes(), 2);
  EXPECT_EQ(daily->getDailyRandomCardTimes(), 3);
  EXPECT_EQ(daily->getlotteryPayTimes(), NotSent) << "not sent yet, so not counted";
  EXPECT_EQ(daily->getskillPayTimes(), 5);
  EXPECT_EQ(cache().getUInt(Keys::CacheKey_LotteryCoinTime), 3u) << "the draw screen can use the bought draw";
}

TEST_F(GuildBuildings, ASoldOutPurchaseOnlyMarksTheItem) {
  member_->setArmyMemberContributeLeft(1000);
  const engine::Ref<KvArmyStoreItemObject> item = offer(KvArmyStoreItemObject::Goods);
  post(note::V2M_Army_Start_Store_Buy, item.get());
  reply(msg::ArmyStoreBuy, "null", proxy_error::STORE_SOLD_OUT);
  // The server says that nothing is left, so the item goes from 2 straight to 0. Nothing was
  // bought, so nothing is charged.
  EXPECT_EQ(item->getItemLeftTimes(), 0u);
  EXPECT_EQ(member_->getArmyMemberContributeLeft(), 1000u);
  EXPECT_EQ(errors(), std::vector<int>{proxy_error::STORE_SOLD_OUT});
  // The next tap is refused before anything is sent.
  recorder_->all.clear();
  post(note::V2M_Army_Start_Store_Buy, item.get());
  EXPECT_FALSE(pending(msg::ArmyStoreBuy));
  // The proxy's own code this time, not the server's: the count of 0 is enough to refuse.
  EXPECT_EQ(errors(), std::vector<int>{proxy_error::ERR_NO_TIMES_TODAY});
}

TEST_F(GuildBuildings, RepliesWhoseRecordsHaveGoneStillCreditTheHoldings) {
  // The temple worship is sent, then a push drops the guild and the member.
  const engine::Ref<KvTempleRewardItemListObject> rewards = KvTempleRewardItemListObject::create();
  KvTempleRewardItemObject* reward = KvTempleRewardItemObject::create();
  // The reward the guild's temple level would pay, so gold that stays the same shows it was
  // skipped for want of the guild.
  reward->setTempleRewardCoin(500);
  rewards->Items.emplace_back(reward);
  cache().putObject(Keys::CacheKey_Temple_RewardItems, rewards.get());
  const engine::Ref<KvTempleMainObject> temple = KvTempleMainObject::create();
  temple->setTempleLeftTimes(1);
  cache().putObject(Keys::CacheKey_Temple_Main, temple.get());
  post(note::V2M_Army_Temple_Worship);
  // The request has to be under way before the records go; without them it would not be sent.
  ASSERT_TRUE(pending(msg::ArmyTempleWorship));
  cache().removeKey(Keys::CacheKey_ArmyInfo);
  cache().removeKey(Keys::CacheKey_ArmyMyMemberInfo);
  const std::uint64_t gold = role().getMyMoney();
  reply(msg::ArmyTempleWorship, R"({"card":[{"pkgId":9100,"cardId":740}]})");
  // The cards are named in the reply itself, so they can be credited whether or not the guild is
  // cached.
  EXPECT_NE(data().getCard(9100), nullptr);
  EXPECT_EQ(role().getMyMoney(), gold) << "the reward of the guild's temple level is not known without the guild";
  EXPECT_EQ(temple->getTempleLeftTimes(), 0u);
  EXPECT_EQ(recorder_->names().back(), note::V2M_Army_Temple_Worship_CB_OK);

  // A level-up reply without the guild only says it is done.
  int hall = note::V2M_ARMY_UPDATE_LEVEL_HALL;
  // The hall has no limit to be compared with, so its request goes out even without the guild. The
  // store further down needs the guild's level and is not sent.
  post(note::V2M_Army_Update_Level, &hall);
  // Cleared between request and reply, so only what the reply posts is compared.
  recorder_->all.clear();
  reply(msg::ArmyUpdateLevel, "null");
  EXPECT_EQ(recorder_->names(), std::vector<std::string>{note::V2M_Army_Update_Level_CB_OK});

  // Nothing that needs the guild or the member is sent without them.
  recorder_->all.clear();
  int store = note::V2M_ARMY_UPDATE_LEVEL_STORE;
  post(note::V2M_Army_Update_Level, &store);
  post(note::V2M_Army_Temple_Worship);
  post(note::V2M_Army_Start_Store_Buy, offer(KvArmyStoreItemObject::Goods));
  // The worship and hall requests made earlier were answered and their handlers are gone, so a
  // true result could only come from the three posts above.
  for (const int id : {msg::ArmyUpdateLevel, msg::ArmyTempleWorship, msg::ArmyStoreBuy}) EXPECT_FALSE(pending(id));
  EXPECT_TRUE(recorder_->all.empty());
}

}  // namespace
}  // namespace korve::test

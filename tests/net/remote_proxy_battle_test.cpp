/*
 * Exercises the guild-battle half of the remote proxy from entering to the reward, calling its
 * methods directly. Requests travel over a real socket to a FrameServer, where their bodies are
 * read back, while replies are injected through the network manager and dispatched by one driver
 * step. Results show up as notifications in the Listener, as records in the shared cache and, for
 * a fight, as a layer in the scene. Calls build on each other: battleFBInfo picks the stage that
 * battleStart fights, and battleMatrix makes the formation that invitations, moves and the fight
 * then use.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "battle/fight/battle_layer.h"
#include "battle_model.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_fb_info_list_object.h"
#include "data/records/army_fb_main_object.h"
#include "data/records/army_fb_member_list_object.h"
#include "data/records/army_fb_member_matrix_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_member_info_object.h"
#include "framework/mediator.h"
#include "game_replies.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/widget.h"
#include "support/frame_server.h"
#include "ui/layers/loading.h"
#include "ui/value_bundle.h"
#include "world.h"

namespace korve::test {
namespace {

using Scheme = KvDataFormatScheme;
using Formation = KvArmyFBMemberMatrixObject;

constexpr std::uint64_t kPlayer = 1001;
// The largest signed 32-bit value marks a stage whose remaining attempts are unknown. It must
// never be counted down or shown as a number; the tests below check both.
constexpr std::uint32_t kNotFetched = 2147483647u;
constexpr int kStage = 346;

/// What the guild-battle screen would be told: each notification's name, with the number it points to where it
/// carries one, and the last bundle of each name.
class Listener : public KORVE::Mediator {
 public:
  static constexpr const char* kName = "GuildBattleListener";
  // The log holds nothing but these names, so the exact comparisons further down say nothing about
  // other notifications.
  Listener()
      : Mediator(kName, {note::V2M_Army_Start_Battle_CB, note::V2M_Army_Battle_FBInfo_CB,
                         note::V2M_Army_Battle_FBMemberList_CB, note::V2M_Army_Battle_GetMatrix_CB,
                         note::V2M_Army_Battle_Invite_CB, note::V2M_Army_Battle_UnInvite_CB,
                         note::V2M_Army_Battle_MatrixChangePos_CB, note::V2M_Army_MyMemberInfo_Updated,
                         note::V2M_Army_Battle_StartFight_CB, note::V2M_Army_Battle_FBGETREWARD_CB,
                         note::V2M_ServerMessage_Error}) {}
  static Listener* create() { return engine::make<Listener>(); }

  // The content is an untyped pointer, and the name alone tells what it points to: an int, an
  // unsigned long long or a bundle. A name added to the constructor with another kind of content
  // needs its own branch, or it would be cast to a bundle.
  void handleNotification(const KORVE::INotification& notification) override {
    const std::string name = notification.getNotificationName();
    void* content = notification.getContent();
    // Numbers are copied into the log on delivery, so the log does not depend on how long the
    // sender keeps them.
    if (name == note::V2M_Army_Battle_FBInfo_CB || name == note::V2M_ServerMessage_Error) {
      log.push_back(name + " " + std::to_string(*static_cast<int*>(content)));
    } else if (name == note::V2M_Army_Battle_FBGETREWARD_CB) {
      log.push_back(name + " " + std::to_string(*static_cast<unsigned long long*>(content)));
      // Read at the moment of the announcement, which is how a test can tell that the gold was
      // credited before it and not after.
      goldWhenRewarded = KvDataMgr::getInstance()->getMyRoleInfo()->getMyMoney();
    } else {
      log.push_back(name);
      // The reference keeps the bundle alive for checks after delivery. A later notification of
      // the same name replaces it.
      if (content != nullptr) bundles[name] = static_cast<ValueBundle*>(content);
    }
  }

  // Null when the name was not delivered with a bundle, when the key is missing or when the object
  // is of another type.
  template <class T>
  T* object(const std::string& name, const std::string& key) {
    const auto found = bundles.find(name);
    return found == bundles.end() ? nullptr : dynamic_cast<T*>(found->second->getObject(key));
  }

  std::vector<std::string> log;
  std::map<std::string, engine::Ref<ValueBundle>> bundles;
  std::uint64_t goldWhenRewarded = 0;
};

/// A proxy of the test's own, linked to a game server that records what it is sent; replies are handed to the
/// network manager by the test, and the player's guild records are put in the cache by hand.
class GuildBattleProxy : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The cache is shared by the whole process; a guild or formation left in it would change
    // limits and slots here.
    cache().clean();
    KvNetworkMgr::getInstance()->startSocket("127.0.0.1", server_.port());
    // Waits for the link first, so that requests made by the test have a server to go to.
    ASSERT_TRUE(driver_.stepUntil([this] { return server_.connected(); }));
    proxy_ = KvRemoteProxy::create();
    listener_ = Listener::create();
    KvApplicationFacade::getInstance()->registerMediator(listener_);
    KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
    // The formation's record of the player is built from these three values, which the formation
    // test reads back.
    role->setUserServerID(kPlayer);
    role->setMyJob(2);
    role->setMycolor(3);
  }
  void TearDown() override {
    KvApplicationFacade::getInstance()->removeMediator(Listener::kName);
    KvNetworkMgr* network = KvNetworkMgr::getInstance();
    network->stopSocket();
    // Covers the whole range from entering to the reward, both ends included. A request left
    // unanswered keeps its handler, and pending() would then be true in the next test.
    for (int id = msg::ArmyBattleEnter; id <= msg::ArmyBattleReward; ++id) network->unRegisterHandler(id);
    // A finished fight leaves its layer in the scene, where it would be found by a later test.
    if (engine::Node* layer = scene()->getChildByTag(KvBattleLayer::kTag)) layer->removeFromParent();
    cache().clean();
    proxy_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvCacheMgr& cache() { return *KvCacheMgr::getInstance(); }
  // A request registers a handler that goes away with its reply, so this tells at once whether one
  // was made, without waiting for the server.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }

  // Replaces the guild under its cache key and returns the cached object itself, so a test can
  // change its level and the proxy sees it. The owner id 900 comes back later as the members'
  // leader id.
  static KvArmyInfoObject* cacheGuild(std::uint32_t level, std::uint32_t battleLevel, std::uint64_t id = 7) {
    KvArmyInfoObject* guild = KvArmyInfoObject::create();
    guild->setArmyServerID(id);
    guild->setArmyLevel(level);
    guild->setArmyBattleleLevel(battleLevel);
    guild->setArmyOwnerID(900);
    cache().putObject(Scheme::CacheKey_ArmyInfo, guild);
    return guild;
  }
  // The contribution left decides whether a fight can be paid for; a fight lowers both numbers.
  static KvArmyMemberInfoObject* cacheMe(std::uint64_t contributionLeft, std::uint64_t contributionTotal = 300) {
    KvArmyMemberInfoObject* me = KvArmyMemberInfoObject::create();
    me->setArmyMemberServerID(kPlayer);
    me->setArmyMemberContributeLeft(contributionLeft);
    me->setArmyMemberContributeTotal(contributionTotal);
    cache().putObject(Scheme::CacheKey_ArmyMyMemberInfo, me);
    return me;
  }
  // Makes a new object on each call. Two records with the same id are how the tests show that
  // members are matched by role id and not by pointer.
  static engine::Ref<KvArmyMemberInfoObject> member(std::uint64_t id) {
    engine::Ref<KvArmyMemberInfoObject> record = KvArmyMemberInfoObject::create();
    record->setArmyMemberServerID(id);
    return record;
  }
  /// A guild-battle stage as the stage list holds it: 50 contribution a fight.
  static engine::Ref<KvStageInfo> stage(std::uint32_t total, std::uint32_t left) {
    engine::Ref<KvStageInfo> record = KvStageInfo::create();
    record->setStageID(kStage);
    record->setCostContribute(50);
    record->setTotalTimes(total);
    record->setLeftTimes(left);
    return record;
  }
  // Null while no formation is cached, so slots(), which dereferences the result, may be called
  // only after battleMatrix.
  static Formation* formation() {
    return dynamic_cast<Formation*>(
        cache().hasKey(Scheme::CacheKey_FBInvited) ? cache().getObject(Scheme::CacheKey_FBInvited) : nullptr);
  }
  /// The role ids by slot, 0 for an empty one.
  static std::vector<std::uint64_t> slots() {
    // The grid has nine slots, 0 to 8; at() throws if the proxy ever stores a slot outside them.
    std::vector<std::uint64_t> ids(9, 0);
    for (const auto& [slot, standing] : formation()->Slots) ids.at(slot) = standing->getArmyMemberServerID();
    return ids;
  }
  void move(std::uint32_t from, std::uint32_t to) {
    engine::Ref<ValueBundle> positions = ValueBundle::create();
    positions->putUInt(Scheme::CacheKey_FromPos, from);
    positions->putUInt(Scheme::CacheKey_ToPos, to);
    proxy_->battleChangePos(positions.get());
  }

  void reply(int id, const std::string& data) {
    // The data is pasted in as raw JSON, so a string value needs its own quotes. Sending only
    // queues the reply; the driver step delivers it.
    KvNetworkMgr::getInstance()->send(id, R"({"code":200,"data":)" + data + "}");
    driver_.step();
  }
  void enter(const std::string& data) {
    proxy_->battleEnter();
    reply(msg::ArmyBattleEnter, data);
  }
  /// The body of the `n`-th request of the id (from 1) once the server has it, or "<none>".
  std::string sent(int id, int n = 1) {
    // The body arrives on the server's side some time after the call, so it is polled for up to
    // five seconds. The last body is returned, which is the n-th as long as no later one has come.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server_.count(id) < n && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_.count(id) < n ? "<none>" : server_.last(id);
  }
  /// A fight of the sandbox's model, as reply 497 carries it.
  static std::string fightData() {
    // The clock is frozen, so the fight does not depend on the time of the run.
    sandbox::World world(1, [] { return std::int64_t{1'800'000'000}; });
    const sandbox::Role& veteran = *world.role("demo01", 7);
    sandbox::FightResult fight =
        sandbox::simulateFight(sandbox::ownSide(world, veteran), sandbox::stageDefenders(1), world.random());
    Json::Value data;
    data["fightData"] = fight.fightData;
    data["dropout"]["coin"] = 300;
    return sandbox::GameReplies::compact(data);
  }
  KvBattleLayer* fightLayer() const { return scene()->getChildByTag<KvBattleLayer>(KvBattleLayer::kTag); }
  std::vector<std::string>& log() { return listener_->log; }

  FrameServer server_;
  engine::Ref<KvRemoteProxy> proxy_;
  engine::Ref<Listener> listener_;
};

TEST_F(GuildBattleProxy, EnteringBuildsTheStagesOnceAndAsksAgainForThoseWhoseTotalChanged) {
  // Battle level 2 on top of the daily limit of 3 gives the total of 5 expected below.
  KvArmyInfoObject* guild = cacheGuild(1, 2);
  enter(R"({"times":3,"coin":500})");
  EXPECT_EQ(sent(msg::ArmyBattleEnter), "{}");

  const std::string entered = note::V2M_Army_Start_Battle_CB;
  const auto* assists = listener_->object<KvArmyFBMainObject>(entered, Scheme::CacheKey_FBMain);
  ASSERT_NE(assists, nullptr);
  EXPECT_EQ(assists->getFBAssistTimes(), 3u);
  EXPECT_EQ(assists->getFBAssistCoins(), 500u);
  EXPECT_EQ(listener_->object<KvArmyInfoObject>(entered, Scheme::CacheKey_ArmyInfo), guild);
  // Held in a Ref, so that comparing pointers after the next entries really tells the same list
  // from a new one.
  engine::Ref<KvArmyFBInfoListObject> stages =
      listener_->object<KvArmyFBInfoListObject>(entered, Scheme::CacheKey_FBListInfo);
  ASSERT_NE(stages, nullptr);
  // The sample table's guild-battle stages: a daily limit of 3, one more attempt per battle level.
  ASSERT_EQ(stages->Items.size(), 20u);
  for (std::size_t i = 0; i < stages->Items.size(); ++i) {
    EXPECT_EQ(stages->Items[i]->getStageID(), kStage + static_cast<int>(i));
    EXPECT_EQ(stages->Items[i]->getTotalTimes(), 5u);
    EXPECT_EQ(stages->Items[i]->getLeftTimes(), kNotFetched);
  }

  KvStageInfo* first = stages->Items[0];
  // Stands for a fetched count. It differs from both the total and the mark, so a reset or a
  // rebuild would be noticed.
  first->setLeftTimes(1);
  enter(R"({"times":3,"coin":500})");
  EXPECT_EQ(listener_->object<KvArmyFBInfoListObject>(entered, Scheme::CacheKey_FBListInfo), stages) << "built once";
  EXPECT_EQ(first->getLeftTimes(), 1u) << "an unchanged total keeps the fetched count";

  // The total goes from 3 + 2 to 3 + 3. A count fetched under the old total no longer fits, so the
  // stage falls back to not fetched.
  guild->setArmyBattleleLevel(3);
  enter(R"({"times":3,"coin":500})");
  EXPECT_EQ(first->getTotalTimes(), 6u);
  EXPECT_EQ(first->getLeftTimes(), kNotFetched);

  // Without the guild the stages stay as they are, and the bundle has no guild.
  cache().removeKey(Scheme::CacheKey_ArmyInfo);
  enter(R"({"times":1,"coin":0})");
  EXPECT_EQ(listener_->object<KvArmyInfoObject>(entered, Scheme::CacheKey_ArmyInfo), nullptr);
  EXPECT_EQ(listener_->object<KvArmyFBInfoListObject>(entered, Scheme::CacheKey_FBListInfo), stages);
  EXPECT_EQ(first->getTotalTimes(), 6u);
}

TEST_F(GuildBattleProxy, AStageIsAskedAboutOnceUntilMarkedNotFetchedAndItsAttemptsStopAtZero) {
  // Enough for two fights at 50, so nothing but the stage decides whether a request goes out.
  KvArmyMemberInfoObject* me = cacheMe(100);
  const engine::Ref<KvStageInfo> fought = stage(3, kNotFetched);
  proxy_->battleFBInfo(fought.get());
  EXPECT_EQ(sent(msg::ArmyBattleFBInfo), R"({"stageId":346})"
                                         "\n");
  // The reply tells the attempts used, not those left: 3 - 1 = 2.
  reply(msg::ArmyBattleFBInfo, R"({"recentTimes":1})");
  EXPECT_EQ(fought->getLeftTimes(), 2u);

  proxy_->battleFBInfo(fought.get());
  EXPECT_FALSE(pending(msg::ArmyBattleFBInfo)) << "answered from the stage";

  fought->setLeftTimes(kNotFetched);
  proxy_->battleFBInfo(fought.get());
  EXPECT_NE(sent(msg::ArmyBattleFBInfo, 2), "<none>");
  // Seven used of three would wrap around in unsigned arithmetic; the count has to stop at 0.
  reply(msg::ArmyBattleFBInfo, R"({"recentTimes":7})");
  EXPECT_EQ(fought->getLeftTimes(), 0u) << "more used than the total";

  // One short of the price of 50. The refusal comes before any request, although the stage is
  // marked not fetched.
  me->setArmyMemberContributeLeft(49);
  fought->setLeftTimes(kNotFetched);
  proxy_->battleFBInfo(fought.get());
  EXPECT_FALSE(pending(msg::ArmyBattleFBInfo));
  // A null stage is ignored: it adds neither a request nor an entry to the log checked below.
  proxy_->battleFBInfo(nullptr);

  const std::string answer = note::V2M_Army_Battle_FBInfo_CB;
  EXPECT_EQ(log(), (std::vector<std::string>{answer + " 2", answer + " 2", answer + " 0",
                                             std::string(note::V2M_ServerMessage_Error) + " " +
                                                 std::to_string(proxy_error::ERR_CONTRIBUTION_SHORT)}));
  EXPECT_EQ(server_.count(msg::ArmyBattleFBInfo), 2);
}

TEST_F(GuildBattleProxy, TheFormationHoldsThePlayerAndAsManyMembersAsTheGuildLevelAllows) {
  KvArmyInfoObject* guild = cacheGuild(1, 1);
  // The first call creates the formation, with the player alone in slot 0.
  proxy_->battleMatrix();
  const engine::Ref<Formation> made =
      listener_->object<Formation>(note::V2M_Army_Battle_GetMatrix_CB, Scheme::CacheKey_FBInvited);
  ASSERT_NE(made, nullptr);
  // No stage has been asked about yet, so there are no attempts to tell.
  EXPECT_FALSE(listener_->bundles[note::V2M_Army_Battle_GetMatrix_CB]->hasKey(Scheme::CacheKey_FBLeftTimes));
  ASSERT_EQ(made->Slots.size(), 1u);
  EXPECT_EQ(made->Slots.at(0)->getArmyMemberServerID(), kPlayer);
  EXPECT_EQ(made->Slots.at(0)->getArmyMemberJob(), 2u);
  EXPECT_EQ(made->Slots.at(0)->getArmyMemberColor(), 3u);

  // Level 1 fields two, the player included.
  const auto first = member(55);
  // The first invitation takes slot 1. The second meets the limit of two and ends in
  // ERR_TEAM_FULL, as the log at the end shows.
  proxy_->battleInvite(first.get());
  proxy_->battleInvite(member(66).get());
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 55, 0, 0, 0, 0, 0, 0, 0}));

  // Level 5 fields four; a member already standing does not join twice, whichever record names him.
  guild->setArmyLevel(5);
  proxy_->battleInvite(member(55).get());
  proxy_->battleInvite(member(66).get());
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 55, 66, 0, 0, 0, 0, 0, 0}));

  // The three moves in turn: 55 goes from slot 1 to the empty 7; the empty slot 3 trades places
  // with 66 in slot 2; slot 9 is outside the grid, so the player stays. The ignored move is still
  // announced.
  move(1, 7);
  move(3, 2);
  move(0, 9);
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 0, 0, 66, 0, 0, 0, 55, 0}));
  EXPECT_EQ(formation()->Slots.at(7), first) << "the member moves with his record";

  first->setArmyMemberInvited(true);
  // Another object with the id of the member standing in slot 7. Withdrawing it must empty the
  // slot and clear the mark on the record that stood there.
  const auto sameMember = member(55);
  proxy_->battleUnInvite(sameMember.get());
  // The player cannot be withdrawn from his own formation, but the answer is posted all the same.
  proxy_->battleUnInvite(member(kPlayer).get());
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 0, 0, 66, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(first->getArmyMemberInvited());

  proxy_->battleMatrix();
  EXPECT_EQ(listener_->object<Formation>(note::V2M_Army_Battle_GetMatrix_CB, Scheme::CacheKey_FBInvited), made);

  const std::string full =
      std::string(note::V2M_ServerMessage_Error) + " " + std::to_string(proxy_error::ERR_TEAM_FULL);
  const std::string invited = note::V2M_Army_Battle_Invite_CB;
  const std::string moved = note::V2M_Army_Battle_MatrixChangePos_CB;
  const std::string withdrawn = note::V2M_Army_Battle_UnInvite_CB;
  const std::string matrix = note::V2M_Army_Battle_GetMatrix_CB;
  // In order: the grid, 55 in, 66 refused, 55 again without effect, 66 in, three moves, two
  // withdrawals, the grid again. Calls that change nothing are announced too, apart from the
  // refusal, which is an error.
  EXPECT_EQ(log(), (std::vector<std::string>{matrix, invited, full, invited, invited, moved, moved, moved, withdrawn,
                                             withdrawn, matrix}));
}

TEST_F(GuildBattleProxy, TheFormationOfAnotherGuildStartsAgainWithThePlayerAlone) {
  cacheGuild(5, 1, 7);
  const engine::Ref<KvStageInfo> asked = stage(3, 2);
  cacheMe(100);
  // The stage already has a count, so this asks nothing of the server and merely makes it the
  // current stage. Its 2 attempts then travel with the grid.
  proxy_->battleFBInfo(asked.get());
  proxy_->battleMatrix();
  proxy_->battleInvite(member(55).get());
  EXPECT_EQ(listener_->bundles[note::V2M_Army_Battle_GetMatrix_CB]->getUInt(Scheme::CacheKey_FBLeftTimes), 2u);

  // Both levels stay the same and only the guild's id changes, so it is the id that makes the
  // formation start again.
  cacheGuild(5, 1, 8);
  proxy_->battleMatrix();
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GuildBattleProxy, TheGridIsToldNoAttemptsOfAStageMarkedNotFetchedByTheDailyReset) {
  cacheGuild(5, 1);
  const engine::Ref<KvStageInfo> asked = stage(3, 2);
  cacheMe(100);
  proxy_->battleFBInfo(asked.get());
  // The mark is set after the stage became the current one. The key must then be left out, or the
  // grid would show 2147483647 attempts.
  asked->setLeftTimes(kNotFetched);
  proxy_->battleMatrix();
  EXPECT_FALSE(listener_->bundles[note::V2M_Army_Battle_GetMatrix_CB]->hasKey(Scheme::CacheKey_FBLeftTimes));
}

TEST_F(GuildBattleProxy, TheMemberListFindsTheFormationsMembersAgainByRoleIdAndDropsThoseNoLongerListed) {
  cacheGuild(5, 1);
  proxy_->battleMatrix();
  // These two stand on bare records that carry just an id; the list that arrives later brings
  // complete ones.
  proxy_->battleInvite(member(55).get());
  proxy_->battleInvite(member(66).get());

  proxy_->battleMemberList();
  EXPECT_EQ(sent(msg::ArmyBattleMembers), "{}");
  // The list names 55 and 77 but not 66, who is standing in the formation. The second row leaves
  // most fields out.
  reply(msg::ArmyBattleMembers,
        R"([{"a":55,"b":56,"c":1200,"d":300,"e":200,"f":"捐献了金币","g":2,"h":"阿明","i":1,"j":4,"k":30,"l":6,"m":3},)"
        R"({"a":77,"b":77,"f":"","h":"小红"}])");
  const std::string listed = note::V2M_Army_Battle_FBMemberList_CB;
  const engine::Ref<KvArmyFBMemberListObject> members =
      listener_->object<KvArmyFBMemberListObject>(listed, Scheme::CacheKey_FBMemberListInfo);
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->Items.size(), 2u);
  const KvArmyMemberInfoObject& ming = *members->Items[0];
  // The contribution rank is the place in the list, counted from 1; the separate field m fills the
  // other ranking.
  EXPECT_EQ(ming.getArmyMemberContriRanking(), 1u);
  EXPECT_EQ(ming.getArmyMemberServerID(), 55u);
  EXPECT_EQ(ming.getArmyMemberMailID(), 56u);
  EXPECT_EQ(ming.getArmyMemberForce(), 1200u);
  EXPECT_EQ(ming.getArmyMemberContributeTotal(), 300u);
  EXPECT_EQ(ming.getArmyMemberContributeLeft(), 200u);
  EXPECT_EQ(ming.getArmyMemberLastLog(), "捐献了金币");
  EXPECT_EQ(ming.getArmyMemberLeftAssistTimes(), 2u);
  EXPECT_EQ(ming.getArmyMemberName(), "阿明");
  EXPECT_EQ(ming.getArmyMemberJob(), 1u);
  EXPECT_EQ(ming.getArmyMemberColor(), 4u);
  EXPECT_EQ(ming.getArmyMemberLevel(), 30u);
  EXPECT_EQ(ming.getArmyMemberSoulNum(), 6u);
  EXPECT_EQ(ming.getArmyMemberRanking(), 3u);
  // Taken from the cached guild's owner, since the reply has no such field.
  EXPECT_EQ(ming.getArmyMemberLeaderID(), 900u);
  EXPECT_EQ(members->Items[1]->getArmyMemberContriRanking(), 2u);

  // 66 is no longer listed and leaves his slot. The player is not in the list either, yet he
  // stays.
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 55, 0, 0, 0, 0, 0, 0, 0}));
  // The slot now holds the list's object, so a change made through the formation shows in the
  // member list as well.
  EXPECT_EQ(formation()->Slots.at(1), members->Items[0]);
  EXPECT_TRUE(ming.getArmyMemberInvited());
  EXPECT_FALSE(members->Items[1]->getArmyMemberInvited());

  // An empty list changes nothing and says nothing; the next request is answered from the cache.
  const std::size_t told = log().size();
  // With the list cached, battleMemberList would not send a request, so the handler for the empty
  // reply is registered by hand.
  KvNetworkMgr::getInstance()->registerHandler(msg::ArmyBattleMembers, proxy_.get(), &KvRemoteProxy::parseServerData);
  reply(msg::ArmyBattleMembers, "[]");
  EXPECT_FALSE(pending(msg::ArmyBattleMembers)) << "the reply was read";
  EXPECT_EQ(log().size(), told);
  proxy_->battleMemberList();
  EXPECT_EQ(listener_->object<KvArmyFBMemberListObject>(listed, Scheme::CacheKey_FBMemberListInfo), members);
  EXPECT_EQ(log().size(), told + 1);
  EXPECT_FALSE(pending(msg::ArmyBattleMembers));
}

TEST_F(GuildBattleProxy, AFightSendsTheFormationChargesContributionAndAssistsAndLeavesThePlayerAlone) {
  cacheGuild(1, 1);
  KvArmyMemberInfoObject* me = cacheMe(100, 300);
  const engine::Ref<KvStageInfo> fought = stage(3, 3);
  // Asks nothing, as the attempts are known, but tells the proxy which stage battleStart is to
  // fight.
  proxy_->battleFBInfo(fought.get());
  proxy_->battleMatrix();
  proxy_->battleMemberList();
  reply(msg::ArmyBattleMembers, R"([{"a":55,"b":55,"g":2,"h":"阿明"}])");
  const engine::Ref<KvArmyFBMemberListObject> members = listener_->object<KvArmyFBMemberListObject>(
      note::V2M_Army_Battle_FBMemberList_CB, Scheme::CacheKey_FBMemberListInfo);
  ASSERT_NE(members, nullptr);
  KvArmyMemberInfoObject* ming = members->Items.at(0);
  proxy_->battleInvite(ming);
  // Away from slot 1, so that the body below shows the position and not the order of joining.
  move(1, 7);
  ming->setArmyMemberInvited(true);

  proxy_->battleStart();
  // One entry per slot: 0 stands for the player himself, -1 for an empty slot, and any other
  // number is the member's role id.
  EXPECT_EQ(sent(msg::ArmyBattleFight), R"({"matrix":[0,-1,-1,-1,-1,-1,-1,55,-1],"stageId":346})");
  EXPECT_NE(scene()->getChildByTag(TAG_LOADING), nullptr);

  // Leaves only what the reply and the confirm button post for the comparison at the end.
  log().clear();
  reply(msg::ArmyBattleFight, fightData());
  // The fight takes one attempt, 3 to 2, and 50 contribution from both numbers, 100 to 50 and 300
  // to 250. The helper pays with one of his two assists.
  EXPECT_EQ(fought->getLeftTimes(), 2u);
  EXPECT_EQ(me->getArmyMemberContributeLeft(), 50u);
  EXPECT_EQ(me->getArmyMemberContributeTotal(), 250u);
  EXPECT_EQ(ming->getArmyMemberLeftAssistTimes(), 1u);
  EXPECT_FALSE(ming->getArmyMemberInvited());
  EXPECT_EQ(slots(), (std::vector<std::uint64_t>{kPlayer, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(
      listener_->object<KvArmyMemberInfoObject>(note::V2M_Army_MyMemberInfo_Updated, Scheme::CacheKey_ArmyMyMemberInfo),
      me);

  KvBattleLayer* layer = fightLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getBattleType(), KvBattleLayer::BATTLE_GUILD);
  EXPECT_FALSE(layer->getShouldUpdateStar());
  // Checked as a range, since any city from 1 to 17 will do.
  EXPECT_GE(layer->getCity(), 1);
  EXPECT_LE(layer->getCity(), 17);
  // The layer tells its buttons apart by tag, so a bare widget with the right tag stands in for
  // the real button.
  engine::Ref<engine::Widget> confirm = engine::Widget::create();
  confirm->setTag(KvBattleLayer::TAG_CONFIRM);
  layer->buttonTouchHandler(confirm.get(), engine::TouchEventType::Ended);
  EXPECT_EQ(log(),
            (std::vector<std::string>{note::V2M_Army_MyMemberInfo_Updated, note::V2M_Army_Battle_StartFight_CB}));
}

TEST_F(GuildBattleProxy, AFightIsRefusedLocallyWithoutContributionOrAttemptsAndCountsANotFetchedStageFromItsTotal) {
  KvArmyMemberInfoObject* me = cacheMe(100);
  const engine::Ref<KvStageInfo> fought = stage(3, 0);
  proxy_->battleFBInfo(fought.get());
  log().clear();
  // With no attempts left the refusal is no error: the count of 0 is posted again.
  proxy_->battleStart();
  me->setArmyMemberContributeLeft(10);
  // Attempts are available again, so only the contribution of 10 against a price of 50 can stop
  // this one.
  fought->setLeftTimes(2);
  proxy_->battleStart();
  EXPECT_FALSE(pending(msg::ArmyBattleFight));
  EXPECT_EQ(log(), (std::vector<std::string>{std::string(note::V2M_Army_Battle_FBInfo_CB) + " 0",
                                             std::string(note::V2M_ServerMessage_Error) + " " +
                                                 std::to_string(proxy_error::ERR_CONTRIBUTION_SHORT)}));

  // Without a formation the body names only the stage; the fight is still played.
  me->setArmyMemberContributeLeft(100);
  // The fight is allowed although the count is unknown. Afterwards the stage is counted from its
  // total, 3 - 1 = 2, and not from the mark.
  fought->setLeftTimes(kNotFetched);
  proxy_->battleStart();
  EXPECT_EQ(sent(msg::ArmyBattleFight), R"({"stageId":346})");
  reply(msg::ArmyBattleFight, fightData());
  EXPECT_EQ(fought->getLeftTimes(), 2u);
  EXPECT_NE(fightLayer(), nullptr);
}

TEST_F(GuildBattleProxy, TheAssistRewardIsCreditedBeforeItIsAnnounced) {
  KvDataMgr::getInstance()->getMyRoleInfo()->setMyMoney(1000);
  proxy_->battleReward();
  EXPECT_EQ(sent(msg::ArmyBattleReward), "{}");
  reply(msg::ArmyBattleReward, R"({"coin":12000})");
  EXPECT_EQ(log(), std::vector<std::string>{std::string(note::V2M_Army_Battle_FBGETREWARD_CB) + " 12000"});
  // 1000 + 12000, read inside the notification; 1000 here would mean that the announcement came
  // first.
  EXPECT_EQ(listener_->goldWhenRewarded, 13000u);
}

}  // namespace
}  // namespace korve::test

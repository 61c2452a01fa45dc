/*
 * Checks how the remote proxy turns requests, replies and cached records into notifications, apart
 * from the star-soul, draw and clock arithmetic. Requests start from a facade notification, from
 * getServer() or from the access struct, and a frame server records what really went out. Replies
 * are queued in the network manager and dispatched on the test's own thread, after which the
 * recorded notifications, the loading overlay and the waiting handler are compared. getCache() is
 * called directly to see which records it can answer with: it returns 0 when the caller has to ask
 * the server. Proxy, cache and manager are shared between tests, so SetUp and TearDown both empty
 * the cache.
 */
#include "net/remote_proxy.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_fb_info_list_object.h"
#include "data/records/army_fb_member_list_object.h"
#include "data/records/army_fb_member_matrix_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_member_list_object.h"
#include "data/records/army_store_item_object.h"
#include "data/records/role_info.h"
#include "data/records/soul_star_object.h"
#include "framework/recorder.h"
#include "net/network_mgr.h"
#include "net/wait_for.h"
#include "support/frame_server.h"
#include "ui/value_bundle.h"

/// The proxy's kept request context, for setting up a reply's situation without the request that made it.
struct KvRemoteProxyTestAccess {
  // The accessors return references to the proxy's own fields, so one function serves both to
  // plant a record and to read what the proxy has done with it.
  static engine::Ref<KvArmyStoreItemObject>& pendingStoreItem(KvRemoteProxy& proxy) { return proxy.pendingStoreItem_; }
  static engine::Ref<KvArmyInfoObject>& pendingArmy(KvRemoteProxy& proxy) { return proxy.pendingArmy_; }
  static engine::Ref<KvArmyMemberInfoObject>& pendingMember(KvRemoteProxy& proxy) { return proxy.pendingMember_; }
  static engine::Ref<KvStageInfo>& currentStage(KvRemoteProxy& proxy) { return proxy.currentStage_; }
  static void setNetwork(KvRemoteProxy& proxy, KvNetworkMgr* network) { proxy.networkMgr_ = network; }
  static void sendJson(KvRemoteProxy& proxy, int id, const std::string& json, bool loading) {
    proxy.sendJson(id, json, loading);
  }
};

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;
using Access = KvRemoteProxyTestAccess;

/// One notification as a mediator saw it.
struct Seen {
  std::string name;
  std::string type;
  // The bare pointer as it was posted. What it points to is read while it is delivered, through
  // `keys` or onSeen; afterwards the tests only compare the address or test it for null.
  void* content;
  /// The keys of a bundle content, when it was one of the bundles the test asked to read.
  std::vector<std::string> keys;
};

/// The application's facade with its proxy, linked to a game server of the test's own, and a mediator that records
/// every notification the proxy posts.
class RemoteProxy : public AppTest {
 protected:
  // The cache is emptied first, so that what is cached is decided by the test alone. Waiting for
  // the connection comes last, so that the first request of a test finds an open link.
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    proxy_->cleanCache();
    watch_ = Recorder::create("RemoteProxyWatch", kWatched, log_);
    watch_->onNotification = [this](const KORVE::INotification& notification) {
      Seen seen{notification.getNotificationName(), notification.getType(), notification.getContent(), {}};
      // A void pointer cannot tell whether it holds a bundle, and a wrong cast would be undefined
      // behaviour, so the test has to vouch for it through bundles_. The keys come out in the
      // order of kBundleKeys, whatever the order of insertion.
      if (bundles_ && seen.content != nullptr) {
        for (const std::string& key : kBundleKeys) {
          if (static_cast<ValueBundle*>(seen.content)->hasKey(key)) seen.keys.push_back(key);
        }
      }
      if (seen.name == note::V2M_ServerMessage_Error) errors_.push_back(*static_cast<int*>(seen.content));
      // Runs during the delivery, so a test can look at the content and at the state of that very
      // moment. It has to stay ahead of the move below, which empties `seen`.
      if (onSeen) onSeen(seen);
      seen_.push_back(std::move(seen));
    };
    KvApplicationFacade::getInstance()->registerMediator(watch_);
    manager()->startSocket("127.0.0.1", server_.port());
    ASSERT_TRUE(waitFor([this] { return server_.connected(); }));
  }
  // The mediator goes before the cache is emptied and the queue drained, so its callback, which
  // captures this fixture, hears none of that. The manager is put back because a test may have
  // taken it from the proxy, and the proxy outlives this fixture.
  void TearDown() override {
    KvApplicationFacade::getInstance()->removeMediator("RemoteProxyWatch");
    Access::setNetwork(*proxy_, manager());
    proxy_->cleanCache();
    manager()->stopSocket();
    while (manager()->pendingCount() > 0) manager()->dispatchResponseCallbacks();
    AppTest::TearDown();
  }

  static KvNetworkMgr* manager() { return KvNetworkMgr::getInstance(); }
  static KvCacheMgr* cache() { return KvCacheMgr::getInstance(); }
  static void post(const char* name, void* content = nullptr) {
    KvApplicationFacade::getInstance()->sendNotification(name, content, "");
  }

  /// Hands a reply over as the receive thread does, and dispatches it.
  static void reply(int messageId, const std::string& text) {
    // The text is the whole reply with its code, so refusals and unreadable texts can be given
    // too. send() only queues it; the handler runs in the dispatch.
    manager()->send(messageId, text);
    manager()->dispatchResponseCallbacks();
  }

  /// The ids the server has read so far, once a marker sent now has arrived behind them (without the marker).
  std::vector<int> sentSoFar() {
    // Frames of one connection arrive in the order they were sent, so once the marker is last,
    // every earlier request has been read. Each call takes a new number from 9000 up, which keeps
    // an old marker from ending the wait, and ids from 9000 on are filtered out: a server that
    // read 469, 9000 gives {469}. This is what makes an empty result proof that nothing was sent.
    const int marker = nextMarker_++;
    manager()->sendMessage("{}", marker);
    EXPECT_TRUE(waitFor([&] {
      const std::vector<int> ids = server_.ids();
      return !ids.empty() && ids.back() == marker;
    }));
    std::vector<int> ids;
    for (int id : server_.ids()) {
      if (id < 9000) ids.push_back(id);
    }
    return ids;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Seen& seen : seen_) result.push_back(seen.name);
    return result;
  }
  bool overlayShown() const { return scene()->getChildByTag(tag::Loading) != nullptr; }

  inline static const std::vector<std::string> kWatched = {
      note::V2M_ServerMessage_Error,    note::V2M_Army_Start_Store_Buy_CB,     note::V2M_LotterCoin_TimesCB,
      note::V2M_Soul_Enter_CB,          note::V2M_Army_ArmyInfo_Updated,       note::V2M_Army_MyMemberInfo_Updated,
      note::V2M_Army_GeArmyInfo_CB,     note::V2M_Army_ArmyList_Updated,       note::V2M_Army_Get_ApplyingMemberList_CB,
      note::V2M_Army_Get_MemberList_CB, note::V2M_Army_Hall_Get_BuildItems_CB, note::V2M_Army_Temple_GetReward_CB,
      note::V2M_Army_Start_Temple_CB,   note::V2M_Army_LogList_CB_Cache,       note::V2M_Army_Battle_FBMemberList_CB,
      note::V2M_Chat_SendWorldMsg_CB,
  };
  inline static const std::vector<std::string> kBundleKeys = {
      Keys::CacheKey_LotteryCoinTime,  Keys::CacheKey_SoulStar,         Keys::CacheKey_ArmyInfo,
      Keys::CacheKey_ArmyMyMemberInfo, Keys::CacheKey_MemberList,       Keys::CacheKey_ApplyingMemberList,
      Keys::CacheKey_Hall_BuildItems,  Keys::CacheKey_Temple_Main,      Keys::CacheKey_Temple_RewardItems,
      Keys::CacheKey_ArmyLogList,      Keys::CacheKey_FBMemberListInfo,
  };

  KvRemoteProxy* proxy_ = nullptr;
  FrameServer server_;
  int nextMarker_ = 9000;
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  Recorder* watch_ = nullptr;
  /// Whether the contents are read as bundles (only for notifications known to carry one).
  bool bundles_ = false;
  std::function<void(const Seen&)> onSeen;
  std::vector<Seen> seen_;
  std::vector<int> errors_;
};

// The return value tells the caller whether a request is still needed: 0 with nothing posted when
// the record is missing, otherwise not 0 with one notification posted before the call returns.
// Each case empties the cache first, so a record of the case before cannot answer for it.
TEST_F(RemoteProxy, CacheAnswersPostTheCachedRecordsAndReturnZeroWithoutThem) {
  struct Case {
    int id;
    const std::string* key;
    const char* notification;
    std::vector<std::string> carried;
  };
  const Case cases[] = {
      {msg::SoulStar, &Keys::CacheKey_SoulStar, note::V2M_Soul_Enter_CB, {Keys::CacheKey_SoulStar}},
      {msg::ArmyApplyingList,
       &Keys::CacheKey_ApplyingMemberList,
       note::V2M_Army_Get_ApplyingMemberList_CB,
       {Keys::CacheKey_ApplyingMemberList}},
      {msg::ArmyMemberList, &Keys::CacheKey_MemberList, note::V2M_Army_Get_MemberList_CB, {Keys::CacheKey_MemberList}},
      {msg::ArmyHallBuildItems,
       &Keys::CacheKey_Hall_BuildItems,
       note::V2M_Army_Hall_Get_BuildItems_CB,
       {Keys::CacheKey_Hall_BuildItems}},
      {msg::ArmyTempleRewards,
       &Keys::CacheKey_Temple_RewardItems,
       note::V2M_Army_Temple_GetReward_CB,
       {Keys::CacheKey_Temple_RewardItems}},
      // The guild is not cached here, so its key is left out of the bundle.
      {msg::ArmyTempleEnter, &Keys::CacheKey_Temple_Main, note::V2M_Army_Start_Temple_CB, {Keys::CacheKey_Temple_Main}},
      {msg::ArmyLogList, &Keys::CacheKey_ArmyLogList, note::V2M_Army_LogList_CB_Cache, {Keys::CacheKey_ArmyLogList}},
  };
  bundles_ = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    proxy_->cleanCache();
    seen_.clear();
    EXPECT_EQ(proxy_->getCache(c.id, nullptr), 0);
    EXPECT_TRUE(seen_.empty());

    // The same kind of record goes under every key, because only the presence of the key in the
    // bundle is compared here.
    cache()->putObject(*c.key, KvSoulStarObject::create());
    EXPECT_NE(proxy_->getCache(c.id, nullptr), 0);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].name, c.notification);
    EXPECT_EQ(seen_[0].type, "");
    EXPECT_EQ(seen_[0].keys, c.carried);
  }
  EXPECT_EQ(proxy_->getCache(msg::ArmyStoreItems, nullptr), 0) << "ids without a cache answer always go out";
  EXPECT_EQ(sentSoFar(), std::vector<int>{}) << "a cache answer sends nothing";
  EXPECT_FALSE(overlayShown());
}

// The order of the three notifications is part of what is checked: guild, then the player's own
// member record, then the callback, which carries nothing.
TEST_F(RemoteProxy, TheOwnGuildFromTheCacheComesInThreeNotificationsAndTheListWithEveryPage) {
  bundles_ = true;
  cache()->putObject(Keys::CacheKey_ArmyInfo, KvArmyInfoObject::create());
  EXPECT_NE(proxy_->getCache(msg::ArmyInfo, nullptr), 0);
  EXPECT_EQ(names(), (std::vector<std::string>{note::V2M_Army_ArmyInfo_Updated, note::V2M_Army_MyMemberInfo_Updated,
                                               note::V2M_Army_GeArmyInfo_CB}));
  EXPECT_EQ(seen_[0].keys, std::vector<std::string>{Keys::CacheKey_ArmyInfo});
  EXPECT_TRUE(seen_[1].keys.empty()) << "the player's member record is not cached: left out, never a null entry";
  EXPECT_EQ(seen_[2].content, nullptr);

  // The list notification carries a pointer to the entries and not a bundle, so reading it as one
  // has to be switched off before it is posted.
  bundles_ = false;
  seen_.clear();
  KvArmyListObject* list = KvArmyListObject::create();
  for (int i = 0; i < 3; ++i) list->AllItems.emplace_back(KvArmyInfoObject::create());
  // The last page holds just the third guild, so an answer built from it would bring one entry
  // where all three are expected.
  list->LastPage = {list->AllItems[2]};
  cache()->putObject(Keys::CacheKey_ArmyList, list);
  std::vector<KvArmyInfoObject*> delivered;
  onSeen = [&](const Seen& seen) {
    for (const auto& guild : *static_cast<KvArmyListObject::Entries*>(seen.content)) delivered.push_back(guild);
  };
  EXPECT_NE(proxy_->getCache(msg::ArmyList, nullptr), 0);
  EXPECT_EQ(names(), std::vector<std::string>{note::V2M_Army_ArmyList_Updated});
  EXPECT_EQ(delivered, (std::vector<KvArmyInfoObject*>{list->AllItems[0], list->AllItems[1], list->AllItems[2]}));
}

// Slots are matched to the list by role id and not by address. Id 12 in slot 0 marks the second
// listed member; id 13 in slot 3 is a different object, so the third member is marked and the slot
// is pointed at it; id 99 matches nobody, and its flag, set beforehand, is cleared. Id 11 stands
// in no slot and stays unmarked.
TEST_F(RemoteProxy, BattleMembersFromTheCacheMarkWhoStandsInTheFormationByRoleId) {
  auto member = [](std::uint64_t id) {
    KvArmyMemberInfoObject* record = KvArmyMemberInfoObject::create();
    record->setArmyMemberServerID(id);
    return record;
  };
  KvArmyFBMemberListObject* members = KvArmyFBMemberListObject::create();
  members->Items = {member(11), member(12), member(13)};
  KvArmyMemberInfoObject* gone = member(99);
  gone->setArmyMemberInvited(true);
  KvArmyFBMemberMatrixObject* formation = KvArmyFBMemberMatrixObject::create();
  formation->Slots[0] = members->Items[1];
  formation->Slots[3] = member(13);  // an older record of a member who is still listed
  formation->Slots[4] = gone;        // no longer among the cached members
  cache()->putObject(Keys::CacheKey_FBMemberListInfo, members);
  cache()->putObject(Keys::CacheKey_FBInvited, formation);

  EXPECT_NE(proxy_->getCache(msg::ArmyBattleMembers, nullptr), 0);
  EXPECT_EQ(names(), std::vector<std::string>{note::V2M_Army_Battle_FBMemberList_CB});
  EXPECT_TRUE(members->Items[1]->getArmyMemberInvited());
  EXPECT_TRUE(members->Items[2]->getArmyMemberInvited()) << "the same role id is the same member";
  EXPECT_EQ(formation->Slots[3], members->Items[2]) << "the slot holds the listed record, so it can be withdrawn";
  EXPECT_FALSE(members->Items[0]->getArmyMemberInvited()) << "only those in a slot are touched";
  EXPECT_FALSE(gone->getArmyMemberInvited());
}

// Whatever is not an object with code 200 counts as failed. A numeric code is passed on as it is,
// text that is no JSON object gives 1, and an object without a code gives 0. In each case the
// overlay and the handler must be gone afterwards, or the screen would stay covered.
TEST_F(RemoteProxy, AFailedReplyPostsOnlyTheErrorAndConsumesTheRequest) {
  struct Case {
    const char* text;
    int code;
  };
  const Case cases[] = {
      {R"({"code":712})", 712},
      {R"({"code":452,"data":{}})", 452},
      {"not json", 1},
      {"", 1},
      {"[200]", 1},           // parses, but is not an object
      {"200", 1},             // likewise
      {R"({"data":{}})", 0},  // no code reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    seen_.clear();
    errors_.clear();
    // With no fields the body is an empty object, which the check after the loop reads back at the
    // server.
    std::map<std::string, int> fields;
    proxy_->getServer(msg::ArmyChangePass, fields);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(manager()->hasHandler(msg::ArmyChangePass));
    reply(msg::ArmyChangePass, c.text);
    EXPECT_EQ(names(), std::vector<std::string>{note::V2M_ServerMessage_Error});
    EXPECT_EQ(errors_, std::vector<int>{c.code});
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(manager()->hasHandler(msg::ArmyChangePass));
  }
  EXPECT_EQ(server_.last(msg::ArmyChangePass), "{}");
}

// On code 794 the item's left times drop from 3 to 0 before the store is told, so a listener
// already reads 0, and the general error follows as a second notification. The type string is what
// marks the store callback as a refusal.
TEST_F(RemoteProxy, SoldOutMarksThePendingItemAndTellsTheStoreItWasRefused) {
  KvArmyStoreItemObject* item = KvArmyStoreItemObject::create();
  item->setItemLeftTimes(3);
  Access::pendingStoreItem(*proxy_) = item;
  std::uint32_t leftWhenPosted = 99;
  onSeen = [&](const Seen& seen) {
    if (seen.name == note::V2M_Army_Start_Store_Buy_CB) leftWhenPosted = item->getItemLeftTimes();
  };
  // Sent past the buying operation, so that the pending item is the one planted above, or none in
  // the second half.
  Access::sendJson(*proxy_, msg::ArmyStoreBuy, "{}", true);
  reply(msg::ArmyStoreBuy, R"({"code":794})");
  EXPECT_EQ(names(), (std::vector<std::string>{note::V2M_Army_Start_Store_Buy_CB, note::V2M_ServerMessage_Error}));
  EXPECT_EQ(seen_[0].content, item);
  EXPECT_EQ(seen_[0].type, KvRemoteProxy::StoreSoldOutType);
  EXPECT_EQ(leftWhenPosted, 0u);
  EXPECT_EQ(errors_, std::vector<int>{794});

  // Without a pending item the store still hears of the refusal, with no item.
  Access::pendingStoreItem(*proxy_) = nullptr;
  seen_.clear();
  Access::sendJson(*proxy_, msg::ArmyStoreBuy, "{}", true);
  reply(msg::ArmyStoreBuy, R"({"code":794})");
  ASSERT_EQ(names(), (std::vector<std::string>{note::V2M_Army_Start_Store_Buy_CB, note::V2M_ServerMessage_Error}));
  EXPECT_EQ(seen_[0].content, nullptr);
}

// A reply of code 200 whose id the proxy has no handling for posts none of the watched
// notifications, but it still has to take down the overlay and use up the handler as any other
// reply does.
TEST_F(RemoteProxy, AReplyOfAnUnlistedIdIsConsumedAndOtherwiseIgnored) {
  constexpr int unlisted = 469;
  Access::sendJson(*proxy_, unlisted, R"({"x":1})", true);
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(manager()->hasHandler(unlisted));
  reply(unlisted, R"({"code":200,"data":{"x":1}})");
  EXPECT_TRUE(seen_.empty());
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(manager()->hasHandler(unlisted));
  EXPECT_EQ(sentSoFar(), std::vector<int>{unlisted});
  EXPECT_EQ(server_.last(unlisted), R"({"x":1})");

  // Without the overlay when not asked for.
  Access::sendJson(*proxy_, unlisted, "{}", false);
  EXPECT_FALSE(overlayShown());
  // No reply follows this request, so its handler is taken away by hand and cannot wait on into
  // the next test.
  manager()->unRegisterHandler(unlisted);
}

// The overlay is asked for in the second call and must still not appear: with no request there is
// no reply to take it down again. No error is posted either.
TEST_F(RemoteProxy, WithoutANetworkManagerNothingIsSentOrShown) {
  Access::setNetwork(*proxy_, nullptr);
  std::map<std::string, std::string> fields{{"id", "7"}};
  proxy_->getServer(msg::ArmyApply, fields);
  Access::sendJson(*proxy_, msg::ArmyPassMember, "{}", true);
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(manager()->hasHandler(msg::ArmyApply));
  EXPECT_TRUE(seen_.empty());
  // The marker of sentSoFar() goes through the manager itself and not through the proxy, so an
  // empty list shows that neither call reached the socket.
  Access::setNetwork(*proxy_, manager());
  EXPECT_EQ(sentSoFar(), std::vector<int>{});
}

// Invalidation is selective, cleaning is not. The nine keys in `dropped` go, while the five in
// `kept` and the count of draws stay until V2M_Clean_Cache. A record added to the cache belongs in
// one of the two lists here.
TEST_F(RemoteProxy, InvalidationDropsTheNineGuildKeysEvenAfterTheCacheWasEmptied) {
  const std::string* dropped[] = {
      &Keys::CacheKey_ArmyMyMemberInfo, &Keys::CacheKey_ArmyList,           &Keys::CacheKey_ArmyInfo,
      &Keys::CacheKey_MemberList,       &Keys::CacheKey_ApplyingMemberList, &Keys::CacheKey_Hall_Logs,
      &Keys::CacheKey_Temple_Main,      &Keys::CacheKey_ArmyLogList,        &Keys::CacheKey_FBMemberListInfo,
  };
  const std::string* kept[] = {
      &Keys::CacheKey_Hall_BuildItems, &Keys::CacheKey_Temple_RewardItems, &Keys::CacheKey_SoulStar,
      &Keys::CacheKey_FBListInfo,      &Keys::CacheKey_FBInvited,
  };
  // Twice: as constructed, and after a restart at the login scene has emptied the cache ("V2M_Clean_Cache").
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Cleaning must not take the proxy's knowledge of which keys to drop along with the records,
    // so the second round expects the same result as the first.
    if (round == 1) post(note::V2M_Clean_Cache);
    for (const std::string* key : dropped) cache()->putObject(*key, KvArmyInfoObject::create());
    for (const std::string* key : kept) cache()->putObject(*key, KvArmyInfoObject::create());
    cache()->putUInt(Keys::CacheKey_LotteryCoinTime, 4);
    post(note::V2M_InvalidCache);
    for (const std::string* key : dropped) EXPECT_FALSE(cache()->hasKey(*key)) << *key;
    for (const std::string* key : kept) EXPECT_TRUE(cache()->hasKey(*key)) << *key;
    EXPECT_EQ(cache()->getUInt(Keys::CacheKey_LotteryCoinTime), 4u);
  }
  // So the next own-guild request goes out, while the star soul is still answered from the cache.
  EXPECT_EQ(proxy_->getCache(msg::ArmyInfo, nullptr), 0);
  EXPECT_NE(proxy_->getCache(msg::SoulStar, nullptr), 0);

  post(note::V2M_Clean_Cache);
  for (const std::string* key : kept) EXPECT_FALSE(cache()->hasKey(*key)) << *key;
  EXPECT_FALSE(cache()->hasKey(Keys::CacheKey_LotteryCoinTime));
}

// The proxy keeps its own counted references beside the cache. invalidCache() drops the cached
// guild but not the kept one, so the weak reference stays valid; cleanCache() lets go of all four
// kept records, and with that the guild is destroyed.
TEST_F(RemoteProxy, KeptRecordsOutliveTheCacheUntilItIsEmptied) {
  KvArmyInfoObject* army = KvArmyInfoObject::create();
  const engine::WeakRef<KvArmyInfoObject> watched = army;
  cache()->putObject(Keys::CacheKey_ArmyInfo, army);
  Access::pendingArmy(*proxy_) = army;
  Access::pendingMember(*proxy_) = KvArmyMemberInfoObject::create();
  Access::pendingStoreItem(*proxy_) = KvArmyStoreItemObject::create();
  Access::currentStage(*proxy_) = KvStageInfo::create();
  // With the frame pool drained, the cache and the proxy's field are the holders left, so the
  // checks below speak about those two. `army` must not be used once the guild is gone.
  engine::drainFramePool();

  proxy_->invalidCache();
  EXPECT_NE(watched.get(), nullptr) << "the kept guild is held while a reply may still need it";

  proxy_->cleanCache();
  EXPECT_EQ(Access::pendingArmy(*proxy_), nullptr);
  EXPECT_EQ(Access::pendingMember(*proxy_), nullptr);
  EXPECT_EQ(Access::pendingStoreItem(*proxy_), nullptr);
  EXPECT_EQ(Access::currentStage(*proxy_), nullptr);
  EXPECT_EQ(watched.get(), nullptr);
}

// The notification points to the new count of draws, which replaces the cached one. The guild's
// counter goes from 1 to 0, and each stage gets 2147483647, the largest signed 32-bit number,
// whether it held 2 like the first or was never set like the second.
TEST_F(RemoteProxy, TheDailyResetRefillsTheDrawsAndForgetsTodaysGuildCounters) {
  KvArmyInfoObject* army = KvArmyInfoObject::create();
  army->setArmyBuildedToday(1);
  cache()->putObject(Keys::CacheKey_ArmyInfo, army);
  KvArmyFBInfoListObject* stages = KvArmyFBInfoListObject::create();
  stages->Items = {KvStageInfo::create(), KvStageInfo::create()};
  stages->Items[0]->setLeftTimes(2);
  cache()->putObject(Keys::CacheKey_FBListInfo, stages);

  unsigned draws = 5;
  post(note::V2M_ServerMessage_24_Expired, &draws);
  EXPECT_TRUE(seen_.empty()) << "the reset posts nothing";
  EXPECT_EQ(army->getArmyBuildedToday(), 0u);
  for (const auto& stage : stages->Items) EXPECT_EQ(stage->getLeftTimes(), 2147483647u);

  std::uint32_t answered = 0;
  // Read while it is delivered, since the bundle need not outlive the posting. Starting from 0,
  // the 5 can only come from this answer.
  onSeen = [&](const Seen& seen) {
    answered = static_cast<ValueBundle*>(seen.content)->getUInt(Keys::CacheKey_LotteryCoinTime);
  };
  EXPECT_NE(proxy_->getCache(msg::LotteryCoinTimes, nullptr), 0);
  EXPECT_EQ(names(), std::vector<std::string>{note::V2M_LotterCoin_TimesCB});
  EXPECT_EQ(answered, 5u);

  // Without a guild or its stages only the draws change.
  proxy_->cleanCache();
  draws = 2;
  post(note::V2M_ServerMessage_24_Expired, &draws);
  EXPECT_EQ(cache()->getUInt(Keys::CacheKey_LotteryCoinTime), 2u);
}

// Each row names a notification, its content, the one request it must cause and the body. The
// pairing is not always the obvious one: V2M_Army_Start_Temple asks for the rewards, and
// V2M_Army_Search applies to the typed guild id.
TEST_F(RemoteProxy, EachRequestCommandSendsTheRequestOfItsOwnOperation) {
  KvDataMgr::getInstance()->getMyRoleInfo()->setMyHeroLevel(45);
  // The contents travel as void pointers, so the type of each variable has to be the one its
  // command reads: unsigned for the draws, int for the store kind, 64 bits for the guild id.
  unsigned draws = 3;
  int storeKind = 0;
  std::uint64_t typedGuild = 7;
  KvArmyInfoObject* listed = KvArmyInfoObject::create();
  listed->setArmyServerID(7);
  KvArmyMemberInfoObject* applicant = KvArmyMemberInfoObject::create();
  applicant->setArmyMemberServerID(31);
  const struct {
    const char* notification;
    void* content;
    int sent;
    const char* body;
  } cases[] = {
      {note::V2M_LotterCoin_Times, nullptr, msg::LotteryCoinTimes, "{}"},
      {note::V2M_LotterCoin_Start, &draws, msg::LotteryCoinDraw, R"({"pay":1,"times":3})"},
      {note::V2M_Army_GeArmyInfo, nullptr, msg::ArmyInfo, "{}"},
      {note::V2M_Army_Start_Hall, nullptr, msg::ArmyHallEnter, "{}"},
      {note::V2M_Army_Cancle, listed, msg::ArmyUnApply, R"({"armyId":7})"},
      {note::V2M_Army_List, nullptr, msg::ArmyList, R"({"page":1})"},
      {note::V2M_Army_List_More, nullptr, msg::ArmyList, R"({"page":1})"},
      {note::V2M_Army_Start_Battle, nullptr, msg::ArmyBattleEnter, "{}"},
      {note::V2M_Army_Start_Store, &storeKind, msg::ArmyStoreItems, R"({"kind":0})"},
      {note::V2M_Army_Start_Temple, nullptr, msg::ArmyTempleRewards, "{}"},
      {note::V2M_Army_Get_ApplyingMemberList, nullptr, msg::ArmyApplyingList, "{}"},
      {note::V2M_Army_Get_MemberList, nullptr, msg::ArmyMemberList, "{}"},
      {note::V2M_Army_ApplyingMemberList_Pass, applicant, msg::ArmyPassMember, R"({"pkgIdLst":[31]})"},
      {note::V2M_Army_ApplyingMemberList_Reject, applicant, msg::ArmyRejectMember, R"({"pkgIdLst":[31]})"},
      {note::V2M_Army_Start_Manager_Quit, nullptr, msg::ArmyQuit, "{}"},
      {note::V2M_Army_Temple_GetReward, nullptr, msg::ArmyTempleRewards, "{}"},
      {note::V2M_Army_LogList, nullptr, msg::ArmyLogList, R"({"page":1})"},
      {note::V2M_Army_LogList_More, nullptr, msg::ArmyLogList, R"({"page":1})"},
      {note::V2M_Get_SERVERTIMER, nullptr, msg::ServerTime, "{}"},
      {note::V2M_Soul_Enter, nullptr, msg::SoulStar, "{}"},
      {note::V2M_Army_Battle_FBGETREWARD, nullptr, msg::ArmyBattleReward, "{}"},
      {note::V2M_Army_Battle_FBMemberList, nullptr, msg::ArmyBattleMembers, "{}"},
      {note::V2M_Army_Search, &typedGuild, msg::ArmyApply, R"({"armyId":7})"},
  };
  // Earlier requests stay in the server's list, so each turn looks only at what lies behind
  // `before`. If three ids were read until now and four after the post, the fourth alone is
  // compared; two requests or none would fail.
  std::size_t before = sentSoFar().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notification);
    post(c.notification, c.content);
    const std::vector<int> ids = sentSoFar();
    EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(before), ids.end()), std::vector<int>{c.sent});
    std::string body = server_.last(c.sent);
    if (!body.empty() && body.back() == '\n') body.pop_back();
    EXPECT_EQ(body, c.body);
    before = ids.size();
    // A refused reply uses up the handler and caches nothing, so a later row with the same id
    // still goes out instead of being answered from the cache. That is also why the rows for more
    // entries ask for page 1 again.
    reply(c.sent, R"({"code":712})");
  }
}

// The callback is posted inside the command itself, with no content and without a request to wait
// for.
TEST_F(RemoteProxy, TheWorldMessageCommandAnswersAtOnceAndSendsNothing) {
  post(note::V2M_Chat_SendWorldMsg);
  EXPECT_EQ(names(), std::vector<std::string>{note::V2M_Chat_SendWorldMsg_CB});
  EXPECT_EQ(seen_[0].content, nullptr);
  EXPECT_EQ(sentSoFar(), std::vector<int>{});
}

}  // namespace
}  // namespace korve::test

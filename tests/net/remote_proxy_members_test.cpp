/*
 * Drives the guild calls of the remote proxy over a real socket and checks what each one leaves
 * behind: the requests the server reads, the notifications a mediator hears, and the records in
 * the cache and the player's role. The first fixture talks to a recording server that answers
 * nothing, so a test makes a call, looks at the request, then injects the reply itself and
 * dispatches it. The second fixture talks to the sandbox servers and waits for their real replies.
 * The network manager, cache and player data are singletons shared by the tests, so both fixtures
 * clear the cache at either end and remove leftover handlers when a test is over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/army_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_member_list_object.h"
#include "framework/recorder.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "net/sandbox_json.h"
#include "net/wait_for.h"
#include "support/frame_server.h"
#include "support/sandbox_servers.h"
#include "ui/value_bundle.h"
#include "world.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;

/// A notification as the guild screens would see it: its name and what its content held at the delivery.
struct Heard {
  std::string name;
  /// For a bundle, the cache keys it carries; for a guild list, the guild ids; for an error, the code; for a record,
  /// "record"; "null" without content.
  std::string content;
  // The raw content pointer, kept to compare identity only. The text in `content` is taken at
  // delivery, because the object behind the pointer may change or go away afterwards.
  void* pointer = nullptr;

  // Leaves `pointer` out, so an expected value built from a name and a text equals a delivered
  // one. A test that cares which object was posted has to compare `pointer` itself.
  bool operator==(const Heard& other) const { return name == other.name && content == other.content; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Heard`. Failed vector comparisons then show names and contents rather than raw bytes.
void PrintTo(const Heard& heard, std::ostream* out) { *out << heard.name << " [" << heard.content << "]"; }

/// The application's proxy, linked to a game server of the test's own that records what it is sent, and a mediator
/// that records what the proxy posts. Replies are handed to the network manager by the test. The player is a level-45
/// hero with the role id 9 and 100 gems.
class ProxyMembers : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    // A guild or list left in the cache by an earlier test would let the proxy answer from it, and
    // the request a test expects would never be sent.
    proxy_->cleanCache();
    // 45 is the lowest level that passes the proxy's level check. The role id 9 is also the
    // default owner in `guild()` and the owner in `kOwnGuild`, so the player leads the guild
    // unless a test says otherwise.
    role().setMyHeroLevel(45);
    role().setUserServerID(9);
    role().setMyGem(100);
    role().setMyJob(2);
    role().setMyHeroName("英雄");
    Recorder* watch = Recorder::create("ProxyMembersWatch", kWatched, log_);
    // The callback captures this fixture, so the mediator must be gone from the facade before the
    // fixture is destroyed; `TearDown` removes it first.
    watch->onNotification = [this](const KORVE::INotification& notification) { heard_.push_back(read(notification)); };
    KvApplicationFacade::getInstance()->registerMediator(watch);
    manager()->startSocket("127.0.0.1", server_.port());
    // Starting the socket does not mean the server has accepted it yet. The tests count requests
    // from the first one on, so none may start before the connection stands.
    ASSERT_TRUE(waitFor([this] { return server_.connected(); }));
  }
  void TearDown() override {
    KvApplicationFacade::getInstance()->removeMediator("ProxyMembersWatch");
    proxy_->cleanCache();
    // The socket is stopped before the queue is drained, so that no new reply can arrive while the
    // loop empties it.
    manager()->stopSocket();
    while (manager()->pendingCount() > 0) manager()->dispatchResponseCallbacks();
    // Several tests send a request and never answer it, which leaves its handler in the shared
    // manager. The loop relies on the guild message ids running without a gap from `ArmyInfo` to
    // `ArmyChangeNotice`.
    for (int id = msg::ArmyInfo; id <= msg::ArmyChangeNotice; ++id) manager()->unRegisterHandler(id);
    AppTest::TearDown();
  }

  static KvNetworkMgr* manager() { return KvNetworkMgr::getInstance(); }
  static KvCacheMgr* cache() { return KvCacheMgr::getInstance(); }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  bool overlayShown() const { return scene()->getChildByTag(tag::Loading) != nullptr; }

  /// A successful reply with this data, handed over as the receive thread does and dispatched.
  static void reply(int id, const std::string& data = "{}") {
    // `send` goes the incoming way here: it hands the manager a text as if the server had sent it,
    // while `sendMessage` goes out. The data is pasted in unquoted, so it must be valid JSON; the
    // default gives {"code":200,"data":{}}. Once the dispatch returns, the proxy's callback has
    // run and its effects can be checked.
    manager()->send(id, R"({"code":200,"data":)" + data + "}");
    manager()->dispatchResponseCallbacks();
  }

  /// Waits until a marker sent now has reached the server, so that every request before it has too.
  void flush() {
    // Each flush uses a new id, 9100, then 9101 and so on, so a marker from an earlier flush
    // cannot end the wait too soon. Ids from 9100 up are reserved for this, and `sent` filters
    // them out.
    const int marker = 9100 + static_cast<int>(markers_++);
    // The marker travels on the same connection as the requests, so once it is the last id read,
    // the requests made before it have been read as well. This is also what lets a test claim that
    // nothing was sent.
    manager()->sendMessage("{}", marker);
    EXPECT_TRUE(waitFor([&] {
      const std::vector<int> ids = server_.ids();
      return !ids.empty() && ids.back() == marker;
    }));
  }
  /// The ids of the requests the server has read since the last call.
  std::vector<int> sent() {
    flush();
    std::vector<int> ids;
    const std::vector<int> all = server_.ids();
    for (std::size_t i = seenIds_; i < all.size(); ++i) {
      if (all[i] < 9100) ids.push_back(all[i]);
    }
    // Moves past the marker too. Only `sent` advances this position; `body` does not, so a request
    // whose body was already checked still shows up in the next `sent`.
    seenIds_ = all.size();
    return ids;
  }
  /// The body of the last request of the id, without the line end.
  std::string body(int id) {
    flush();
    std::string text = server_.last(id);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  /// What the mediator heard since the last call.
  std::vector<Heard> heard() { return std::exchange(heard_, {}); }

  /// The player's guild, in the cache.
  static KvArmyInfoObject* guild(std::uint32_t level = 1, std::uint32_t members = 5, std::uint64_t owner = 9) {
    // The id 3, password "p" and notice "m" are the values that the password, dismissal and
    // manifesto tests compare with.
    KvArmyInfoObject* army = KvArmyInfoObject::create();
    army->setArmyServerID(3);
    army->setArmyLevel(level);
    army->setArmyMemberNumbers(members);
    army->setArmyOwnerID(owner);
    army->setArmyPassWord("p");
    army->setArmyNotice("m");
    // Replaces a guild cached earlier. The returned pointer is the cached record itself, so a test
    // can read from it what the proxy changed.
    cache()->putObject(Keys::CacheKey_ArmyInfo, army);
    return army;
  }
  /// Members or applicants with these role ids, in the cache under the key.
  static KvArmyMemberListObject* members(const std::string& key, const std::vector<std::uint64_t>& ids) {
    KvArmyMemberListObject* list = KvArmyMemberListObject::create();
    for (const std::uint64_t id : ids) {
      KvArmyMemberInfoObject* member = KvArmyMemberInfoObject::create();
      member->setArmyMemberServerID(id);
      list->Items.emplace_back(member);
    }
    cache()->putObject(key, list);
    return list;
  }
  /// A guild list page of guilds with the ids first to last.
  static std::string page(std::uint64_t first, std::uint64_t last, const std::string& applied = "[]") {
    // Builds the short-keyed entries the proxy parses: a is the guild id, b its name, c the
    // notice, d the level, e the force, f the member count, g the owner's name and h the owner's
    // level. `applied` is the JSON array of guild ids the player has applied to, sent as "rq". For
    // example, page(6, 8) lists G6, G7 and G8 with no applications.
    std::string entries;
    for (std::uint64_t id = first; id <= last; ++id) {
      if (!entries.empty()) entries += ",";
      entries += R"({"a":)" + std::to_string(id) + R"(,"b":"G)" + std::to_string(id) +
                 R"(","c":"c","d":2,"e":900,"f":7,"g":"L","h":50})";
    }
    return R"({"ls":[)" + entries + R"(],"rq":)" + applied + "}";
  }
  static KvArmyListObject* guildList() {
    // Null when no list is cached or when the key holds a record of another type.
    return dynamic_cast<KvArmyListObject*>(cache()->getObject(Keys::CacheKey_ArmyList));
  }

  /// A notification with a bundle of these keys, or another content as `Heard` writes it.
  static Heard bundle(const char* name, std::string content) { return {name, std::move(content)}; }
  static Heard bare(const char* name) { return {name, "null"}; }

  KvRemoteProxy* proxy_ = nullptr;
  FrameServer server_;

 private:
  // The content arrives as an untyped pointer, and only the notification's name tells its type. A
  // watched notification with another kind of content needs a branch of its own here, or the last
  // branch would cast it to a bundle.
  Heard read(const KORVE::INotification& notification) const {
    Heard heard{notification.getNotificationName(), "null", notification.getContent()};
    void* content = notification.getContent();
    if (content == nullptr) return heard;
    if (heard.name == note::V2M_ServerMessage_Error) {
      heard.content = std::to_string(*static_cast<int*>(content));
    } else if (heard.name == note::V2M_Army_ArmyList_Updated) {
      heard.content.clear();
      // Guilds 21 and 22 become "21,22". An empty list becomes an empty text, which differs from
      // the "null" of a notification without content; the paging test depends on that difference.
      for (const auto& army : *static_cast<KvArmyListObject::Entries*>(content)) {
        heard.content += (heard.content.empty() ? "" : ",") + std::to_string(army->getArmyServerID());
      }
    } else if (heard.name == note::V2M_Army_Apply_CB || heard.name == note::V2M_Army_Cancle_CB) {
      heard.content = "record";
    } else {
      heard.content.clear();
      // Keys come out in the order of `kBundleKeys`, whatever order the proxy stored them in. A
      // key missing from that table does not show in the text.
      for (const std::string& key : kBundleKeys) {
        if (static_cast<ValueBundle*>(content)->hasKey(key)) heard.content += (heard.content.empty() ? "" : ",") + key;
      }
    }
    return heard;
  }

  // The mediator hears only these names, so an empty `heard()` says nothing about a notification
  // that is not listed. A new one has to be added here before a test can expect it or rule it out.
  inline static const std::vector<std::string> kWatched = {
      note::V2M_ServerMessage_Error,
      note::V2M_Army_ArmyInfo_Updated,
      note::V2M_Army_MyMemberInfo_Updated,
      note::V2M_Army_GeArmyInfo_CB,
      note::V2M_Army_ArmyList_Updated,
      note::V2M_Army_Apply_CB,
      note::V2M_Army_Apply_CB_MAX,
      note::V2M_Army_Apply_CB_Level,
      note::V2M_Army_Cancle_CB,
      note::V2M_Army_Search_CB,
      note::V2M_Army_Get_ApplyingMemberList_CB,
      note::V2M_Army_ApplyingMemberList_Pass_CB,
      note::V2M_Army_ApplyingMemberList_Pass_CB_MAX,
      note::V2M_Army_ApplyingMemberList_Reject_CB,
      note::V2M_Army_Get_MemberList_CB,
      note::V2M_Army_Start_ManagerLeader_CB,
      note::V2M_Army_Start_ManagerMember_CB,
      note::V2M_Army_Start_Manager_Quit_CB,
      note::V2M_Army_Start_Manager_Dismiss_CB,
      note::V2M_Army_Start_Manager_Suc_CB,
  };
  inline static const std::vector<std::string> kBundleKeys = {
      Keys::CacheKey_ArmyInfo,
      Keys::CacheKey_ArmyMyMemberInfo,
      Keys::CacheKey_ApplyingMemberList,
      Keys::CacheKey_MemberList,
  };

  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  std::vector<Heard> heard_;
  std::size_t markers_ = 0;
  // The index in the server's id list of the first request that `sent` has not reported yet.
  std::size_t seenIds_ = 0;
};

// The total contribution of 5000000000 is above 4294967295, the largest 32-bit value, so the test
// that reads it back would notice a field cut to 32 bits.
constexpr const char* kOwnGuild =
    R"({"army":{"name":"A","ownerChrId":9,"templeLevel":2,"storeLevel":3,"contriTotal":5000000000,"contriLeft":700,)"
    R"("armyLevel":4,"manifesto":"m","fbLevel":1,"memberCnt":6,"password":"p","id":77,"hasRequest":2},)"
    R"("member":{"contriLeft":40,"contriTotal":90}})";

TEST_F(ProxyMembers, TheOwnGuildIsCachedFromItsReplyAndThenAnsweredFromTheCache) {
  proxy_->getArmyInfo();
  EXPECT_EQ(sent(), std::vector<int>{msg::ArmyInfo});
  EXPECT_EQ(body(msg::ArmyInfo), "{}");
  reply(msg::ArmyInfo, "{}");
  EXPECT_TRUE(heard().empty()) << "no guild: nothing posted";
  EXPECT_FALSE(cache()->hasKey(Keys::CacheKey_ArmyInfo));

  proxy_->getArmyInfo();
  EXPECT_EQ(sent(), std::vector<int>{msg::ArmyInfo}) << "nothing was cached";
  reply(msg::ArmyInfo, kOwnGuild);
  // The comparison covers the order as well: the guild, then the player's own member record, then
  // the bare signal that the call is done.
  const std::vector<Heard> expected = {bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo),
                                       bundle(note::V2M_Army_MyMemberInfo_Updated, Keys::CacheKey_ArmyMyMemberInfo),
                                       bare(note::V2M_Army_GeArmyInfo_CB)};
  EXPECT_EQ(heard(), expected);
  const auto* army = dynamic_cast<KvArmyInfoObject*>(cache()->getObject(Keys::CacheKey_ArmyInfo));
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->getArmyName(), "A");
  EXPECT_EQ(army->getArmyOwnerID(), 9u);
  EXPECT_EQ(army->getArmyTempleLevel(), 2u);
  EXPECT_EQ(army->getArmyStoreLevel(), 3u);
  EXPECT_EQ(army->getArmyContributeTotal(), 5000000000u);
  EXPECT_EQ(army->getArmyContributeLeft(), 700u);
  EXPECT_EQ(army->getArmyLevel(), 4u);
  EXPECT_EQ(army->getArmyNotice(), "m");
  EXPECT_EQ(army->getArmyBattleleLevel(), 1u);
  EXPECT_EQ(army->getArmyMemberNumbers(), 6u);
  EXPECT_EQ(army->getArmyPassWord(), "p");
  EXPECT_EQ(army->getArmyServerID(), 77u);
  EXPECT_EQ(army->getArmyRequestNum(), 2);
  const auto* me = dynamic_cast<KvArmyMemberInfoObject*>(cache()->getObject(Keys::CacheKey_ArmyMyMemberInfo));
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->getArmyMemberContributeLeft(), 40u);
  EXPECT_EQ(me->getArmyMemberContributeTotal(), 90u);
  // The reply carries no id for the member; the 9 is the player's own id from the role data.
  EXPECT_EQ(me->getArmyMemberServerID(), 9u);

  // The answer from the cache posts the same three notifications as the network reply, so a
  // listener cannot tell the two apart.
  proxy_->getArmyInfo();
  EXPECT_EQ(heard(), expected);
  EXPECT_EQ(sent(), std::vector<int>{}) << "answered from the cache";
}

TEST_F(ProxyMembers, FoundingAGuildChargesItsPriceAndMakesThePlayerItsLeader) {
  // The last argument is a signed change of the gems, not a price: with -30 the balance goes from
  // 100 to 70, and only when a reply brings a guild.
  proxy_->newArmy("A", "p", "m", -30);
  EXPECT_EQ(sent(), std::vector<int>{msg::ArmyNew});
  // Bodies are compared as exact text, with the keys in alphabetical order rather than in the
  // order of the arguments.
  EXPECT_EQ(body(msg::ArmyNew), R"({"manifesto":"m","name":"A","password":"p"})");
  EXPECT_TRUE(overlayShown());
  reply(msg::ArmyNew, "{}");
  EXPECT_TRUE(heard().empty()) << "refused: nothing posted";
  EXPECT_EQ(role().getMyGem(), 100) << "and nothing charged";

  proxy_->newArmy("A", "p", "m", -30);
  reply(msg::ArmyNew, kOwnGuild);
  EXPECT_EQ(role().getMyGem(), 70);
  // The guild id 77 and owner id 9 match the reply, which has no job or name for the owner; those
  // two equal the player's own values from `SetUp`.
  EXPECT_EQ(role().getArmyID(), 77u);
  EXPECT_EQ(role().getArmyOwnerID(), 9u);
  EXPECT_EQ(role().getArmyOwnerJob(), 2);
  EXPECT_EQ(role().getArmyOwnerName(), "英雄");
  EXPECT_EQ(heard(), (std::vector<Heard>{bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo),
                                         bundle(note::V2M_Army_MyMemberInfo_Updated, Keys::CacheKey_ArmyMyMemberInfo),
                                         bare(note::V2M_Army_GeArmyInfo_CB)}));
  EXPECT_TRUE(cache()->hasKey(Keys::CacheKey_ArmyInfo));
}

TEST_F(ProxyMembers, OnlyAHeroOfLevel45MayOpenTheListOrApply) {
  KvArmyInfoObject* listed = KvArmyInfoObject::create();
  listed->setArmyServerID(7);
  std::uint64_t typed = 8;
  const struct {
    const char* name;
    std::function<void()> request;
    int id;
  } requests[] = {
      {"list", [&] { proxy_->getArmyList(); }, msg::ArmyList},
      {"apply", [&] { proxy_->applyArmy(listed); }, msg::ArmyApply},
      {"search", [&] { proxy_->searchArmy(&typed); }, msg::ArmyApply},
  };
  for (const auto& r : requests) {
    SCOPED_TRACE(r.name);
    // A list is cached even for the list request. That request is still refused at level 44, which
    // shows that the level is checked before the cache is used.
    cache()->putObject(Keys::CacheKey_ArmyList, KvArmyListObject::create());
    role().setMyHeroLevel(44);
    r.request();
    EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Apply_CB_Level)});
    EXPECT_EQ(sent(), std::vector<int>{});

    cache()->removeKey(Keys::CacheKey_ArmyList);  // so that the list request goes out
    // Applying and searching share one message id, so this covers both. They run with a fresh list
    // in the cache, while the list request needs it gone.
    if (r.id == msg::ArmyApply) cache()->putObject(Keys::CacheKey_ArmyList, KvArmyListObject::create());
    role().setMyHeroLevel(45);
    r.request();
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(sent(), std::vector<int>{r.id});
    // No reply is given in this test, so the handler is dropped by hand before the next round
    // registers one, possibly for the same id.
    manager()->unRegisterHandler(r.id);
  }
  EXPECT_EQ(body(msg::ArmyList), R"({"page":1})");
  // The search ran after the apply and uses the same message id, so the last body holds the typed
  // 8 and not the listed 7.
  EXPECT_EQ(body(msg::ArmyApply), R"({"armyId":8})");

  // Three applications waiting: refused whatever the level.
  KvArmyListObject* list = KvArmyListObject::create();
  list->setApplyNumber(3);
  cache()->putObject(Keys::CacheKey_ArmyList, list);
  proxy_->applyArmy(listed);
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Apply_CB_MAX)});
  EXPECT_EQ(sent(), std::vector<int>{});
}

TEST_F(ProxyMembers, TheGuildListGrowsPageByPageUntilAPageBringsNoNewGuild) {
  proxy_->getArmyList();
  reply(msg::ArmyList, page(1, 20, "[4,19]"));
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_Army_ArmyList_Updated,
                                               "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20")});
  KvArmyListObject* list = guildList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->AllItems.size(), 20u);
  // The count is the length of "rq". The two ids in it also mark their guilds: 4 and 19 sit at the
  // indexes 3 and 18.
  EXPECT_EQ(list->getApplyNumber(), 2u);
  const KvArmyInfoObject& first = *list->AllItems[0];
  EXPECT_EQ(first.getArmyRankList(), 1u);
  EXPECT_EQ(first.getArmyName(), "G1");
  EXPECT_EQ(first.getArmyNotice(), "c");
  EXPECT_EQ(first.getArmyLevel(), 2u);
  EXPECT_EQ(first.getArmyForce(), 900u);
  EXPECT_EQ(first.getArmyMemberNumbers(), 7u);
  EXPECT_EQ(first.getArmyOwnerName(), "L");
  EXPECT_EQ(first.getArmyOwnerLevel(), 50u);
  EXPECT_FALSE(first.getArmyApplyed());
  EXPECT_TRUE(list->AllItems[3]->getArmyApplyed());
  EXPECT_TRUE(list->AllItems[18]->getArmyApplyed());

  proxy_->moreArmyList();
  // The page to ask for follows from the number of guilds held, in whole pages of 20: 20 / 20 + 1
  // = 2.
  EXPECT_EQ(body(msg::ArmyList), R"({"page":2})");
  // The second page repeats guild 20 first.
  reply(msg::ArmyList, page(20, 22));
  // Only guilds that are new to the list are posted. Guild 20 is known already, so it is neither
  // posted nor added a second time.
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_Army_ArmyList_Updated, "21,22")});
  ASSERT_EQ(list->AllItems.size(), 22u);
  // Index 20 holds guild 21, the second entry of the reply. The repeated guild 20 uses up the
  // first place of that page, so 21 gets the rank 20 + 1 + 1 = 22.
  EXPECT_EQ(list->AllItems[20]->getArmyRankList(), 22u) << "ranked by its place in the page, 20 × (20 / 20) + 1 + 1";
  // Each page that brings guilds sets the count anew from its own "rq". This one was empty, so the
  // 2 from the first page is replaced by 0.
  EXPECT_EQ(list->getApplyNumber(), 0u);
  EXPECT_TRUE(list->getMoreLogsInServer());

  proxy_->moreArmyList();
  // Page 2 again: 22 guilds hold one whole page, and 22 / 20 + 1 is 2 in integer division.
  EXPECT_EQ(body(msg::ArmyList), R"({"page":2})");
  reply(msg::ArmyList, R"({"ls":[],"rq":[]})");
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_ArmyList_Updated)});
  EXPECT_TRUE(list->getMoreLogsInServer()) << "an empty page leaves the flag";

  proxy_->moreArmyList();
  reply(msg::ArmyList, page(1, 3));
  // The page had entries but none of them new, so an empty list is posted rather than no content.
  // This case, and not an empty page, ends the paging by clearing the flag.
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_Army_ArmyList_Updated, "")});
  EXPECT_EQ(list->AllItems.size(), 22u);
  EXPECT_FALSE(list->getMoreLogsInServer());
  // This is the first `sent` of the test, so it covers all four list requests, including those
  // whose bodies were read before.
  EXPECT_EQ(sent(), (std::vector<int>{msg::ArmyList, msg::ArmyList, msg::ArmyList, msg::ArmyList}));

  proxy_->moreArmyList();
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(sent(), std::vector<int>{}) << "no more pages on the server";
  proxy_->getArmyList();
  EXPECT_EQ(heard().at(0).content.substr(0, 6), "1,2,3,") << "every page from the cache";
}

TEST_F(ProxyMembers, TheFirstGuildOfPageTwoRanks21) {
  proxy_->getArmyList();
  reply(msg::ArmyList, page(1, 20));
  proxy_->moreArmyList();
  reply(msg::ArmyList, page(21, 25));
  // With full pages the ranks run on without a gap: 20 × 1 + 0 + 1 = 21 for the first entry, and
  // 20 × 1 + 4 + 1 = 25 for the fifth.
  EXPECT_EQ(guildList()->AllItems[20]->getArmyRankList(), 21u);
  EXPECT_EQ(guildList()->AllItems[24]->getArmyRankList(), 25u);
}

TEST_F(ProxyMembers, ApplyingAndWithdrawingCountTheApplicationsAndMarkTheGuild) {
  proxy_->getArmyList();
  reply(msg::ArmyList, page(6, 8));
  // Drops the notification of the page, so that later checks see only what the applications post.
  heard();
  KvArmyListObject* list = guildList();
  KvArmyInfoObject* seven = list->AllItems[1];

  proxy_->applyArmy(seven);
  EXPECT_EQ(body(msg::ArmyApply), R"({"armyId":7})");
  // `reply` writes the code 200 into every message, so a refusal has to be handed over directly.
  manager()->send(msg::ArmyApply, R"({"code":682})");
  manager()->dispatchResponseCallbacks();
  EXPECT_FALSE(seven->getArmyApplyed()) << "a refusal changes nothing";
  EXPECT_EQ(list->getApplyNumber(), 0u);
  heard();

  proxy_->applyArmy(seven);
  reply(msg::ArmyApply);
  EXPECT_TRUE(seven->getArmyApplyed());
  EXPECT_EQ(list->getApplyNumber(), 1u);
  std::vector<Heard> got = heard();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Heard{note::V2M_Army_Apply_CB, "record"}));
  // Equality leaves the pointer out, so this checks separately that the listener receives the very
  // record in the list and not a copy.
  EXPECT_EQ(got[0].pointer, seven);

  proxy_->unApplyArmy(seven);
  EXPECT_EQ(body(msg::ArmyUnApply), R"({"armyId":7})");
  reply(msg::ArmyUnApply);
  EXPECT_FALSE(seven->getArmyApplyed());
  EXPECT_EQ(list->getApplyNumber(), 0u);
  got = heard();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, note::V2M_Army_Cancle_CB);
  EXPECT_EQ(got[0].pointer, seven);

  // A page reply may have set the count to 0 already: it does not wrap.
  proxy_->unApplyArmy(seven);
  reply(msg::ArmyUnApply);
  EXPECT_EQ(list->getApplyNumber(), 0u);

  // An application by a typed id is only acknowledged.
  heard();
  std::uint64_t typed = 55;
  proxy_->searchArmy(&typed);
  EXPECT_EQ(body(msg::ArmyApply), R"({"armyId":55})");
  reply(msg::ArmyApply);
  // The reply has the same id as that of a normal application. Which notification follows depends
  // on the call that made the request, and a search touches neither the count nor a guild in the
  // list.
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Search_CB)});
  EXPECT_EQ(list->getApplyNumber(), 0u);

  proxy_->unApplyArmy(nullptr);
  // Covers the whole test: the list, the refused and the accepted application, two withdrawals and
  // the search. The call with a null guild adds nothing.
  EXPECT_EQ(sent(), (std::vector<int>{msg::ArmyList, msg::ArmyApply, msg::ArmyApply, msg::ArmyUnApply, msg::ArmyUnApply,
                                      msg::ArmyApply}))
      << "a null guild is not withdrawn from";
}

// The keys here are a for the role id, b name, c job, d colour, e level, f force and g ranking.
// The same letters mean other things in a guild page and in the member list.
constexpr const char* kApplicants =
    R"([{"a":31,"b":"甲","c":1,"d":3,"e":50,"f":12000,"g":8},{"a":32,"b":"乙","c":2,"d":2,"e":46,"f":9000,"g":9}])";

TEST_F(ProxyMembers, ApplicantsUpdateTheWaitingCountAndAreCached) {
  KvArmyInfoObject* army = guild();
  proxy_->getApplyingList(1);
  EXPECT_EQ(sent(), std::vector<int>{msg::ArmyApplyingList});
  reply(msg::ArmyApplyingList, kApplicants);
  // The waiting count on the guild is set from the length of the reply, here 2, and announced
  // before the list itself.
  EXPECT_EQ(heard(), (std::vector<Heard>{
                         bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo),
                         bundle(note::V2M_Army_Get_ApplyingMemberList_CB, Keys::CacheKey_ApplyingMemberList),
                     }));
  EXPECT_EQ(army->getArmyRequestNum(), 2);
  const auto* list = dynamic_cast<KvArmyMemberListObject*>(cache()->getObject(Keys::CacheKey_ApplyingMemberList));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items.size(), 2u);
  const KvArmyMemberInfoObject& first = *list->Items[0];
  EXPECT_EQ(first.getArmyMemberServerID(), 31u);
  EXPECT_EQ(first.getArmyMemberName(), "甲");
  EXPECT_EQ(first.getArmyMemberJob(), 1u);
  EXPECT_EQ(first.getArmyMemberColor(), 3u);
  EXPECT_EQ(first.getArmyMemberLevel(), 50u);
  EXPECT_EQ(first.getArmyMemberForce(), 12000u);
  EXPECT_EQ(first.getArmyMemberRanking(), 8u);

  // The second call is answered from the cache. The guild's count has not changed, so only the
  // list is posted.
  proxy_->getApplyingList(1);
  EXPECT_EQ(heard(),
            std::vector<Heard>{bundle(note::V2M_Army_Get_ApplyingMemberList_CB, Keys::CacheKey_ApplyingMemberList)});
  EXPECT_EQ(sent(), std::vector<int>{});

  // Nobody waiting, and the guild dropped meanwhile: the list screen still hears of it.
  proxy_->cleanCache();
  proxy_->getApplyingList(1);
  reply(msg::ArmyApplyingList, "[]");
  // With no guild in the cache there is no count to update, so the guild notification is missing,
  // and an empty list is posted without content.
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Get_ApplyingMemberList_CB)});
}

TEST_F(ProxyMembers, AcceptingIsRefusedAtTheMemberCapOfTheGuildLevel) {
  // The refused rows fit a cap of 10 + 2 × (level - 1): 10 at level 1, 16 at level 4, 46 at level
  // 19 and 48 at level 20. The rows of one member less show that the last free place can still be
  // filled.
  const struct {
    std::uint32_t level, members;
    bool refused;
  } cases[] = {{1, 10, true},
               {4, 16, true},
               {4, 15, false},
               {19, 46, true},
               {20, 47, false},
               {20, 48, true},
               // The cap test is "equals".
               {4, 17, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.members));
    guild(c.level, c.members);
    KvArmyMemberListObject* applicants = members(Keys::CacheKey_ApplyingMemberList, {31});
    proxy_->passMember(applicants->Items[0]);
    if (c.refused) {
      // The proxy decides this from the cached guild alone, before a request is made.
      EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_ApplyingMemberList_Pass_CB_MAX)});
      EXPECT_EQ(sent(), std::vector<int>{});
    } else {
      EXPECT_TRUE(heard().empty());
      EXPECT_EQ(sent(), std::vector<int>{msg::ArmyPassMember});
      manager()->unRegisterHandler(msg::ArmyPassMember);
    }
  }
}

TEST_F(ProxyMembers, AnAcceptedApplicantLeavesTheListAndJoinsTheCount) {
  KvArmyInfoObject* army = guild(4, 6);
  army->setArmyRequestNum(2);
  KvArmyMemberListObject* applicants = members(Keys::CacheKey_ApplyingMemberList, {31, 32});
  // Cached only so that its removal can be seen after the reply.
  members(Keys::CacheKey_MemberList, {9});

  proxy_->passMember(applicants->Items[0]);
  // The id travels in an array even for a single applicant; rejecting uses the same form for one
  // or for many.
  EXPECT_EQ(body(msg::ArmyPassMember), R"({"pkgIdLst":[31]})");
  EXPECT_TRUE(overlayShown()) << "one acceptance at a time";
  reply(msg::ArmyPassMember);
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(heard(), (std::vector<Heard>{
                         bundle(note::V2M_Army_ApplyingMemberList_Pass_CB, Keys::CacheKey_ApplyingMemberList),
                         bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo),
                     }));
  ASSERT_EQ(applicants->Items.size(), 1u);
  EXPECT_EQ(applicants->Items[0]->getArmyMemberServerID(), 32u);
  EXPECT_FALSE(cache()->hasKey(Keys::CacheKey_MemberList)) << "fetched again with the newcomer";
  // Both numbers are adjusted on the cached guild when the reply comes: members from 6 to 7,
  // waiting applicants from 2 to 1.
  EXPECT_EQ(army->getArmyMemberNumbers(), 7u);
  EXPECT_EQ(army->getArmyRequestNum(), 1);

  // Without cached applicants or guild the reply only reports.
  proxy_->passMember(applicants->Items[0]);
  proxy_->cleanCache();
  reply(msg::ArmyPassMember);
  // The empty text stands for a bundle that is there but holds none of the known keys. A listener
  // has to check for the key before it takes the list out.
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_Army_ApplyingMemberList_Pass_CB, "")});
  proxy_->passMember(nullptr);
  EXPECT_EQ(sent(), (std::vector<int>{msg::ArmyPassMember, msg::ArmyPassMember}));
}

TEST_F(ProxyMembers, RejectedApplicantsLeaveTheListAndTheBadgeFollows) {
  KvArmyInfoObject* army = guild();
  army->setArmyRequestNum(3);
  KvArmyMemberListObject* applicants = members(Keys::CacheKey_ApplyingMemberList, {31, 32, 33});
  const std::vector<Heard> expected = {
      bundle(note::V2M_Army_ApplyingMemberList_Reject_CB, Keys::CacheKey_ApplyingMemberList),
      bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo),
  };

  // Takes the one in the middle, so the checks below show that 32 itself is removed and that 33
  // moves up to index 1.
  proxy_->rejectMember(applicants->Items[1]);
  EXPECT_EQ(body(msg::ArmyRejectMember), R"({"pkgIdLst":[32]})");
  EXPECT_TRUE(overlayShown());
  reply(msg::ArmyRejectMember);
  EXPECT_EQ(heard(), expected);
  ASSERT_EQ(applicants->Items.size(), 2u);
  EXPECT_EQ(applicants->Items[1]->getArmyMemberServerID(), 33u);
  EXPECT_EQ(army->getArmyRequestNum(), 2);

  // Uses the same message as a single rejection, with the ids of everyone still in the cached
  // list. The waiting count goes from 3 to 2 and then to 0 over the two replies.
  proxy_->rejectAllMember();
  EXPECT_EQ(body(msg::ArmyRejectMember), R"({"pkgIdLst":[31,33]})");
  reply(msg::ArmyRejectMember);
  EXPECT_EQ(heard(), expected);
  EXPECT_TRUE(applicants->Items.empty());
  EXPECT_EQ(army->getArmyRequestNum(), 0);

  // Nobody left, or no list at all: nothing to send.
  proxy_->rejectAllMember();
  cache()->removeKey(Keys::CacheKey_ApplyingMemberList);
  proxy_->rejectAllMember();
  proxy_->rejectMember(nullptr);
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(sent(), (std::vector<int>{msg::ArmyRejectMember, msg::ArmyRejectMember}));
}

TEST_F(ProxyMembers, MembersAreNumberedInOrderAndAnExpelledOneLeavesTheCount) {
  // The owner is 21 here, not the player. The leader id on each member comes from this cached
  // guild, since the member reply does not contain it.
  KvArmyInfoObject* army = guild(4, 3, 21);
  proxy_->getMemberList(1);
  EXPECT_EQ(sent(), std::vector<int>{msg::ArmyMemberList});
  // The keys are a for the role id, b mail id, c force, d total and e remaining contribution, f
  // last log, g name, h job, i colour, j level, k soul number and l ranking. The two forms of f,
  // "{}" and an empty text, both have to end up as a single space.
  reply(msg::ArmyMemberList,
        R"([{"a":21,"b":21,"c":3000,"d":500,"e":40,"f":"{}","g":"首领","h":1,"i":4,"j":60,"k":7,"l":3},)"
        R"({"a":22,"b":122,"c":2000,"d":400,"e":30,"f":"","g":"乙","h":2,"i":2,"j":50,"k":0,"l":12}])");
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_Army_Get_MemberList_CB, Keys::CacheKey_MemberList)});
  auto* list = dynamic_cast<KvArmyMemberListObject*>(cache()->getObject(Keys::CacheKey_MemberList));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items.size(), 2u);
  const KvArmyMemberInfoObject& leader = *list->Items[0];
  // The number is the place in the reply counted from 1, not a value sent by the server.
  EXPECT_EQ(leader.getArmyMemberContriRanking(), 1u);
  EXPECT_EQ(leader.getArmyMemberServerID(), 21u);
  EXPECT_EQ(leader.getArmyMemberMailID(), 21u);
  EXPECT_EQ(leader.getArmyMemberForce(), 3000u);
  EXPECT_EQ(leader.getArmyMemberContributeTotal(), 500u);
  EXPECT_EQ(leader.getArmyMemberContributeLeft(), 40u);
  EXPECT_EQ(leader.getArmyMemberLastLog(), " ");
  EXPECT_EQ(leader.getArmyMemberName(), "首领");
  EXPECT_EQ(leader.getArmyMemberJob(), 1u);
  EXPECT_EQ(leader.getArmyMemberColor(), 4u);
  EXPECT_EQ(leader.getArmyMemberLevel(), 60u);
  EXPECT_EQ(leader.getArmyMemberSoulNum(), 7u);
  EXPECT_EQ(leader.getArmyMemberRanking(), 3u);
  EXPECT_EQ(leader.getArmyMemberLeaderID(), 21u);
  EXPECT_EQ(list->Items[1]->getArmyMemberContriRanking(), 2u);
  EXPECT_EQ(list->Items[1]->getArmyMemberMailID(), 122u);
  EXPECT_EQ(list->Items[1]->getArmyMemberLastLog(), " ");

  proxy_->kickMember(static_cast<engine::Object*>(list->Items[1].get()));
  EXPECT_EQ(body(msg::ArmyKickMember), R"({"pkgId":22})");
  reply(msg::ArmyKickMember);
  EXPECT_EQ(heard(), (std::vector<Heard>{bundle(note::V2M_Army_Get_MemberList_CB, Keys::CacheKey_MemberList),
                                         bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo)}));
  ASSERT_EQ(list->Items.size(), 1u);
  // The count on the guild is lowered by one from its own value, 3 to 2. It is not taken from the
  // list, which now has one entry.
  EXPECT_EQ(army->getArmyMemberNumbers(), 2u);

  // Without a cached guild the leader is unknown.
  proxy_->cleanCache();
  proxy_->getMemberList(1);
  reply(msg::ArmyMemberList, R"([{"a":21,"g":"首领"}])");
  list = dynamic_cast<KvArmyMemberListObject*>(cache()->getObject(Keys::CacheKey_MemberList));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items.at(0)->getArmyMemberLeaderID(), 0u);
  heard();
  // Without this the second call would be answered from the list cached just above, and the empty
  // reply would not be tested.
  proxy_->cleanCache();
  proxy_->getMemberList(1);
  reply(msg::ArmyMemberList, "[]");
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Get_MemberList_CB)});
}

TEST_F(ProxyMembers, TheManagerPageDependsOnWhoLeadsTheGuild) {
  proxy_->startManager();
  EXPECT_TRUE(heard().empty()) << "no guild";
  guild(1, 5, 9);
  proxy_->startManager();
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Start_ManagerLeader_CB)});
  // Replaces the cached guild with one owned by 10. The player's id is 9, so the same call now
  // leads to the member page.
  guild(1, 5, 10);
  proxy_->startManager();
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Start_ManagerMember_CB)});
  EXPECT_EQ(sent(), std::vector<int>{});
}

TEST_F(ProxyMembers, LeavingOrDismissingEndsTheMembershipAndAWrongPasswordSendsNothing) {
  guild();
  role().setArmyID(3);
  std::string typed = "q";
  proxy_->dismiss(&typed);
  // The typed password is compared with the one on the cached guild, and the error is raised
  // locally without asking the server.
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_ServerMessage_Error, "712")});
  EXPECT_EQ(sent(), std::vector<int>{});

  typed = "p";
  proxy_->dismiss(&typed);
  EXPECT_EQ(body(msg::ArmyDismiss), R"({"pwd":"p"})");
  reply(msg::ArmyDismiss);
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Start_Manager_Dismiss_CB)});
  EXPECT_EQ(role().getArmyID(), 0u);
  EXPECT_TRUE(cache()->hasKey(Keys::CacheKey_ArmyInfo)) << "until the guild screens invalidate it";

  // Set again because the dismissal cleared it; otherwise the check after leaving would pass
  // without the reply doing anything.
  role().setArmyID(3);
  proxy_->quit(nullptr);
  EXPECT_EQ(body(msg::ArmyQuit), "{}");
  reply(msg::ArmyQuit);
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Start_Manager_Quit_CB)});
  EXPECT_EQ(role().getArmyID(), 0u);
}

TEST_F(ProxyMembers, ThePasswordAndManifestoChangeOnlyWhenTheyDiffer) {
  KvArmyInfoObject* army = guild();
  ValueBundle* passwords = ValueBundle::create();
  // "p1" is the old password as typed and "p2" the new one. The old one is checked first, against
  // the cached guild.
  passwords->putString("p1", "x");
  passwords->putString("p2", "n");
  proxy_->changePass(passwords);
  EXPECT_EQ(heard(), std::vector<Heard>{bundle(note::V2M_ServerMessage_Error, "712")});
  passwords->putString("p1", "p");
  // The old password is right now, but the new one equals it. That, a null bundle and an unchanged
  // notice are dropped silently: no error and no request.
  passwords->putString("p2", "p");
  proxy_->changePass(passwords);
  proxy_->changePass(nullptr);
  std::string notice = "m";
  proxy_->changeNotice(&notice);
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(sent(), std::vector<int>{});

  passwords->putString("p2", "n");
  proxy_->changePass(passwords);
  EXPECT_EQ(body(msg::ArmyChangePass), R"({"newPwd":"n","oldPwd":"p"})");
  reply(msg::ArmyChangePass);
  // The cached guild takes the new password when the reply arrives, so later checks of a typed
  // password use "n".
  EXPECT_EQ(army->getArmyPassWord(), "n");
  EXPECT_EQ(heard(), std::vector<Heard>{bare(note::V2M_Army_Start_Manager_Suc_CB)});

  notice = "招人";
  proxy_->changeNotice(&notice);
  EXPECT_EQ(body(msg::ArmyChangeNotice), R"({"manifesto":"招人"})");
  reply(msg::ArmyChangeNotice);
  EXPECT_EQ(army->getArmyNotice(), "招人");
  // The manifesto also announces the guild as updated, before the success signal; the password
  // change posts the success signal alone.
  EXPECT_EQ(heard(), (std::vector<Heard>{bundle(note::V2M_Army_ArmyInfo_Updated, Keys::CacheKey_ArmyInfo),
                                         bare(note::V2M_Army_Start_Manager_Suc_CB)}));
}

/// The proxy against the sandbox's guild server, signed in as the veteran, who has no guild yet.
class ProxyMembersSandbox : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    proxy_->cleanCache();
    const std::string token = parsed(servers_.auth("login", "demo01", "demo01"))["taken"].asString();
    KvNetworkMgr::getInstance()->startSocket("127.0.0.1", servers_.gamePort());
    const std::string enter = R"({"svrId":7,"taken":")" + token + R"("})";
    KvNetworkMgr::getInstance()->sendMessage(enter.c_str(), 101);
    // Waits for the stored reply to the enter message, so the guild requests start only after the
    // server has answered the sign-in.
    ASSERT_TRUE(waitFor([] { return !KvDataMgr::getInstance()->getMessageDataByID(101).empty(); }));
    {
      // The world is shared with the running servers, so it is read under its mutex. The block
      // releases the lock before the test makes further requests.
      const std::lock_guard lock(servers_.world().mutex());
      chrId_ = servers_.world().role("demo01", 7)->chrId;
    }
    KvRoleInfo& role = *KvDataMgr::getInstance()->getMyRoleInfo();
    role.setUserServerID(chrId_);
    // These values are set on the client side only. The proxy's level check and the gem charge
    // work on them, so founding for 300 leaves 1000 - 300 = 700.
    role.setMyGem(1000);
    role.setMyHeroLevel(60);
  }
  void TearDown() override {
    proxy_->cleanCache();
    KvNetworkMgr::getInstance()->stopSocket();
    while (KvNetworkMgr::getInstance()->pendingCount() > 0) KvNetworkMgr::getInstance()->dispatchResponseCallbacks();
    for (int id = msg::ArmyInfo; id <= msg::ArmyChangeNotice; ++id) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    AppTest::TearDown();
  }

  /// Waits for the reply of the request just made.
  static bool answered(int id) {
    // A handler stays registered until its reply has been handled, so its absence means the proxy
    // has finished. Call this only straight after a request: with none pending it is true at once.
    // It does not tell success from refusal, which the checks after it have to do.
    return waitFor([id] { return !KvNetworkMgr::getInstance()->hasHandler(id); });
  }
  template <class T>
  static T* cachedRecord(const std::string& key) {
    return dynamic_cast<T*>(KvCacheMgr::getInstance()->getObject(key));
  }

  SandboxServers servers_;
  KvRemoteProxy* proxy_ = nullptr;
  std::uint64_t chrId_ = 0;
};

// One continuous story: each step works on the guild, the records and the server state left by the
// one before. The `ASSERT` checks stop the test where going on would use a missing record.
TEST_F(ProxyMembersSandbox, TheVeteranFoundsAGuildAndDoesTheLeadersWork) {
  proxy_->getArmyInfo();
  ASSERT_TRUE(answered(msg::ArmyInfo));
  EXPECT_FALSE(KvCacheMgr::getInstance()->hasKey(Keys::CacheKey_ArmyInfo)) << "no guild yet";

  proxy_->newArmy("A", "p", "m", -300);
  ASSERT_TRUE(answered(msg::ArmyNew));
  KvRoleInfo& role = *KvDataMgr::getInstance()->getMyRoleInfo();
  EXPECT_EQ(role.getMyGem(), 700);
  KvArmyInfoObject* army = cachedRecord<KvArmyInfoObject>(Keys::CacheKey_ArmyInfo);
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->getArmyOwnerID(), chrId_);
  EXPECT_EQ(role.getArmyID(), army->getArmyServerID());
  EXPECT_EQ(army->getArmyMemberNumbers(), 1u);

  proxy_->getApplyingList(1);
  ASSERT_TRUE(answered(msg::ArmyApplyingList));
  auto* applicants = cachedRecord<KvArmyMemberListObject>(Keys::CacheKey_ApplyingMemberList);
  ASSERT_NE(applicants, nullptr);
  ASSERT_EQ(applicants->Items.size(), 3u);
  EXPECT_EQ(army->getArmyRequestNum(), 3);
  // The id is copied now because accepting removes this applicant from the list; it is needed
  // later to find the newcomer among the members.
  const std::uint64_t newcomer = applicants->Items[0]->getArmyMemberServerID();

  proxy_->passMember(applicants->Items[0]);
  ASSERT_TRUE(answered(msg::ArmyPassMember));
  EXPECT_EQ(applicants->Items.size(), 2u);
  EXPECT_EQ(army->getArmyMemberNumbers(), 2u);
  proxy_->rejectAllMember();
  ASSERT_TRUE(answered(msg::ArmyRejectMember));
  EXPECT_TRUE(applicants->Items.empty());
  // One of the three was accepted and the other two rejected, so the count has gone from 3 to 2 to
  // 0.
  EXPECT_EQ(army->getArmyRequestNum(), 0) << "the badge goes out";

  proxy_->getMemberList(1);
  ASSERT_TRUE(answered(msg::ArmyMemberList));
  auto* members = cachedRecord<KvArmyMemberListObject>(Keys::CacheKey_MemberList);
  ASSERT_NE(members, nullptr);
  // The acceptance changed the membership, and this list comes from the server: the founder first,
  // then the newcomer.
  ASSERT_EQ(members->Items.size(), 2u);
  EXPECT_EQ(members->Items[0]->getArmyMemberServerID(), chrId_);
  EXPECT_EQ(members->Items[1]->getArmyMemberServerID(), newcomer);
  EXPECT_EQ(members->Items[1]->getArmyMemberLeaderID(), chrId_);
  proxy_->kickMember(static_cast<engine::Object*>(members->Items[1].get()));
  ASSERT_TRUE(answered(msg::ArmyKickMember));
  EXPECT_EQ(members->Items.size(), 1u);
  EXPECT_EQ(army->getArmyMemberNumbers(), 1u);

  std::string notice = "新的宣言";
  proxy_->changeNotice(&notice);
  ASSERT_TRUE(answered(msg::ArmyChangeNotice));
  EXPECT_EQ(army->getArmyNotice(), "新的宣言");
  std::string typed = "p";
  proxy_->dismiss(&typed);
  ASSERT_TRUE(answered(msg::ArmyDismiss));
  EXPECT_EQ(role.getArmyID(), 0u);
  // Held to the end of the test body, so the servers cannot change the world while the guild is
  // looked up.
  const std::lock_guard lock(servers_.world().mutex());
  EXPECT_EQ(servers_.world().guildOf(chrId_), nullptr) << "the server dismissed it";
}

}  // namespace
}  // namespace korve::test

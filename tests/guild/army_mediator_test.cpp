/*
 * Runs the guild screen on a live scene and checks its labels, buttons, toasts, popups and cache
 * after taps, server replies and proxy notifications. Input comes in by two paths: answer() hands
 * JSON to a handler that a request has already registered, while post() skips the network and
 * sends a notification straight through the facade. open() joins them by building the layer and
 * answering its first request, and has to come before anything that touches the view or its
 * mediator. Cache, role and network handlers are shared by all tests, so SetUp and TearDown bring
 * them back to a known state.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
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
#include "data/records/army_log_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_member_list_object.h"
#include "data/records/role_info.h"
#include "guild/army_layer.h"
#include "guild/army_mediator.h"
#include "guild/lists/army_list_layer.h"
#include "guild/popups/manager_notice_pop.h"
#include "guild/popups/manager_pop.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "social/message_editor.h"
#include "ui/layers/body_layer.h"
#include "ui/layers/loading.h"
#include "ui/sound.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;
using Mediator = KvArmyMediator;

// The JSON replies below spell this same number out as `ownerChrId` when the player is to be the
// leader, so the two have to change together.
constexpr std::uint64_t kMe = 5001;
// TearDown drops the handlers of these requests, since a test may end with one unanswered. A test
// that leaves some other request open has to unregister it itself, as the one for the buildings
// does.
constexpr int kGuildRequests[] = {
    msg::ArmyInfo,         msg::ArmyList,          msg::ArmyApply,        msg::ArmyMemberList, msg::ArmyUpdateLevel,
    msg::ArmyApplyingList, msg::ArmyLogList,       msg::ArmyChangeNotice, msg::ArmyQuit,       msg::ArmyDismiss,
    msg::ArmyHallEnter,    msg::ArmyTempleRewards, msg::ArmyStoreItems,   msg::ServerTime};

/// The guild screen on a running scene, over the facade's proxy with an empty cache. Requests go out to no server;
/// the test answers them, or posts the proxy's notifications itself.
class ArmyScreen : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The result is not used. The call makes sure the facade is up before its proxy is fetched.
    KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    proxy_->cleanCache();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setUserServerID(kMe);
    role->setMyMoney(123456);
    role->setMyGem(789);
    // Level 50 is above the 45 that the refusal toast for applying names, so the search test can
    // get its application through.
    role->setMyHeroLevel(50);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
  }
  void TearDown() override {
    // Null when a test never opened the screen, as the one for typed ids does. The view goes
    // first, so that no screen is left on the scene while its handlers and cache are dropped.
    if (view_) view_->removeFromParent();
    view_ = nullptr;
    for (const int id : kGuildRequests) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    proxy_->cleanCache();
    driver_.step();
    AppTest::TearDown();
  }

  /// Opens the screen, answers its request for the guild (by default: no guild) and lets its entry animation end.
  void open(const std::string& reply = R"({"code":200,"data":{}})") {
    view_ = KvLayerArmy::create();
    ASSERT_NE(view_, nullptr);
    scene()->addChild(view_);
    // The request for the guild has to be out by the end of this frame, because answer() insists
    // on a waiting handler.
    driver_.step();
    answer(msg::ArmyInfo, reply);
    driver_.step(45);
  }
  // Valid only between open() and the closing of the screen, which takes the mediator off the
  // facade. The cast is unchecked.
  Mediator& mediator() const { return *static_cast<Mediator*>(view_->getMediator()); }
  template <class T = engine::Widget>
  T* find(const char* name) const {
    // Gives null for an unknown name. textOf() copes with that, but usable() and greyed() read
    // through the pointer and need a widget that exists.
    return view_->getSubWidget()->findWidget<T>(name);
  }
  std::string textOf(const char* name) const {
    const auto* label = find<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  // The content travels as a bare pointer, so it has to be of the type the receiver expects for
  // that name: a ValueBundle for guild, member and log records, but a KvArmyListObject::Entries
  // for the directory.
  static void post(const char* name, void* content = nullptr) {
    KvApplicationFacade::getInstance()->sendNotification(name, content);
  }
  /// Answers a request that went out, with the reply's JSON text.
  void answer(int id, const std::string& reply) {
    // Fails when no request of this id is waiting, so each answer() also checks that the request
    // went out. The assertion leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(id)) << id;
    KvNetworkMgr::getInstance()->send(id, reply);
    driver_.step();
  }
  /// Posts the guild record as the proxy does.
  static engine::Ref<KvArmyInfoObject> postGuild(const std::function<void(KvArmyInfoObject&)>& change) {
    // By default a guild at hall level 3, led by the player. The record goes to the view alone and
    // not into the cache, so a test whose proxy needs a guild puts one into KvCacheMgr itself.
    engine::Ref<KvArmyInfoObject> army = KvArmyInfoObject::create();
    army->setArmyName("青龙");
    army->setArmyServerID(77);
    army->setArmyLevel(3);
    army->setArmyMemberNumbers(4);
    army->setArmyOwnerID(kMe);
    army->setArmyNotice("明晚八点副本集合");
    // Runs after the defaults and before the post, so a test can override any of them.
    change(*army);
    ValueBundle* bundle = ValueBundle::create();
    bundle->putObject(Keys::CacheKey_ArmyInfo, army.get());
    post(note::V2M_Army_ArmyInfo_Updated, bundle);
    return army;
  }
  /// The management menu, opened again by its button when a touch elsewhere has closed it.
  KvArmyManagerPop* reopenedMenu() {
    // Gives the popup used before time to go, so that the search below does not find one that is
    // about to close.
    driver_.step(30);
    if (popup<KvArmyManagerPop>() == nullptr) {
      driver_.tap(Driver::centreOf(*find("bt_manager")));
      driver_.step();
    }
    return popup<KvArmyManagerPop>();
  }
  /// The popup of that kind on the running scene, or null.
  template <class T>
  T* popup() const {
    // Popups are direct children of the scene and not of the guild view, so find() cannot reach
    // them. The first match wins, and a subclass of T matches too.
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  // Not the opposite of greyed(): a button that takes no touch but keeps its colour is neither.
  // The building buttons are in that case checked by isTouchEnabled() alone.
  static bool usable(const engine::Widget* button) {
    return button->isTouchEnabled() && button->getColor().r == 255 && button->getColor().g == 255;
  }
  static bool greyed(const engine::Widget* button) {
    return !button->isTouchEnabled() && button->getColor().r == 100 && button->getColor().b == 100;
  }
  void shot(const std::string& name) {
    const char* folder = getenv("KORVE_SCREENSHOTS");
    if (folder == nullptr || *folder == 0) return;
    // One more frame, so that changes made since the last step are in the picture.
    driver_.step();
    EXPECT_TRUE(driver_.screenshot(std::string(folder) + "/" + name + ".png"));
  }

  // Borrowed from the facade and never released here.
  KvRemoteProxy* proxy_ = nullptr;
  // A counted reference, so a test can still ask the layer for its parent after the screen has
  // closed itself.
  engine::Ref<KvLayerArmy> view_;
};

TEST_F(ArmyScreen, WithoutAGuildTheNewPanelStaysAndTheBottomRowIsGreyed) {
  open();
  EXPECT_EQ(view_->getPosition(), (engine::Vec2{0, 0}));
  ASSERT_NE(mediator().getNewPanel(), nullptr);
  EXPECT_TRUE(mediator().getNewPanel()->isVisible());
  for (const char* name : {"bt_manager", "bt_member", "bt_action"}) EXPECT_TRUE(greyed(find(name))) << name;
  // The way out has to stay open even for a player without a guild.
  EXPECT_TRUE(usable(find("bt_back")));
  EXPECT_TRUE(find("iv_gonggao_bg")->isVisible());
  // The two backgrounds take turns: `iv_gonggao_bg` shows in the main view, `iv_person_bg` while a
  // list or a building lies over it.
  EXPECT_FALSE(find("iv_person_bg")->isVisible());
  EXPECT_NE(find("Panel_new"), nullptr);
  EXPECT_TRUE(greyed(find("bt_member")));
  shot("guild_no_guild");
}

TEST_F(ArmyScreen, TheGuildRecordRemovesThePanelAndFillsTheFigures) {
  // Both objects in the reply have a `contriLeft`. The guild's 4200 ends up in `tv_team`, the
  // member's 350 in the two personal labels, so mixing them up would fail below.
  open(
      R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":20,"memberCnt":31,"contriLeft":4200,)"
      R"("manifesto":"明晚八点副本集合","ownerChrId":9,"hasRequest":0},"member":{"contriLeft":350,"contriTotal":900}}})");
  EXPECT_EQ(mediator().getNewPanel(), nullptr);
  EXPECT_EQ(find("Panel_new"), nullptr);
  EXPECT_EQ(textOf("tv_name"), "青龙 Lv.20");
  // The 31 is the reply's `memberCnt`. The 48 is not in the reply; the screen adds it.
  EXPECT_EQ(textOf("tv_member"), "31/48");
  EXPECT_EQ(textOf("tv_team"), "4200");
  EXPECT_EQ(textOf("tv_id"), "77");
  EXPECT_EQ(textOf("tv_hint"), "明晚八点副本集合");
  EXPECT_EQ(textOf("tv_person"), "350");
  EXPECT_EQ(textOf("tv_person_build"), "350");
  EXPECT_EQ(textOf("tv_person_coin"), "123456");
  EXPECT_EQ(textOf("tv_person_gem"), "789");
  for (const char* name : {"bt_manager", "bt_member", "bt_action", "bt_back"}) EXPECT_TRUE(usable(find(name))) << name;
  shot("guild_main");

  // A bundle without the records leaves everything as it was.
  post(note::V2M_Army_ArmyInfo_Updated, ValueBundle::create());
  // A null body and a bundle without the expected record are separate cases, and the mediator has
  // to pass over both.
  post(note::V2M_Army_MyMemberInfo_Updated, nullptr);
  EXPECT_EQ(textOf("tv_name"), "青龙 Lv.20");
  EXPECT_EQ(textOf("tv_person"), "350");
}

TEST_F(ArmyScreen, TheLeaderSeesAnArrowOnEachBuildingWhoseUpgradeTheGuildCanPay) {
  open();
  struct Case {
    const char* name;
    std::uint64_t owner;
    std::uint32_t hall, temple, store, battle;
    std::uint64_t left;
    bool hallArrow, templeArrow, storeArrow, battleArrow;
  };
  // All cases run on one screen, so arrows carry over from case to case and their removal is
  // tested too. Between the first two cases the contribution drops from 25199 to 25198, which must
  // take away the hall's arrow and leave the other three. A cost equal to what is left counts as
  // payable, and at level 20 no sum brings an arrow.
  const Case cases[] = {
      // Hall level 7 costs 25199 in single precision; temple and store at 7 cost 12599, battle at 1 costs 2000.
      {"exactly affordable", kMe, 7, 7, 7, 1, 25199, true, true, true, true},
      {"one short of the hall", kMe, 7, 7, 7, 1, 25198, false, true, true, true},
      {"level 20 never", kMe, 20, 20, 7, 20, 1000000, false, false, true, false},
      {"level 19 still", kMe, 19, 1, 1, 2, 100000, true, true, true, true},
      {"too poor for all", kMe, 2, 2, 2, 2, 1499, false, false, false, false},
  };
  const char* buttons[] = {"bt_hall", "bt_temp", "bt_shop", "bt_battle"};
  // The button, tag and expected flag at the same index belong together, so all three arrays keep
  // the order hall, temple, store, battle.
  const int tags[] = {Mediator::TAG_ARROW_HALL, Mediator::TAG_ARROW_TEMPLE, Mediator::TAG_ARROW_STORE,
                      Mediator::TAG_ARROW_BATTLE};
  for (const Case& c : cases) {
    postGuild([&](KvArmyInfoObject& army) {
      army.setArmyOwnerID(c.owner);
      army.setArmyLevel(c.hall);
      army.setArmyTempleLevel(c.temple);
      army.setArmyStoreLevel(c.store);
      army.setArmyBattleleLevel(c.battle);
      army.setArmyContributeLeft(c.left);
    });
    const bool expected[] = {c.hallArrow, c.templeArrow, c.storeArrow, c.battleArrow};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(find(buttons[i])->getChildByTag(tags[i]) != nullptr, expected[i]) << c.name << " " << buttons[i];
    }
  }

  // The hall's arrow sits 100 below the middle of the hall, the others in the middle; repeated updates add none.
  postGuild([](KvArmyInfoObject& army) { army.setArmyContributeLeft(100000); });
  postGuild([](KvArmyInfoObject& army) { army.setArmyContributeLeft(100000); });
  auto* hall = find<engine::Button>("bt_hall");
  auto* temple = find<engine::Button>("bt_temp");
  const engine::Node* hallArrow = hall->getChildByTag(Mediator::TAG_ARROW_HALL);
  const engine::Node* templeArrow = temple->getChildByTag(Mediator::TAG_ARROW_TEMPLE);
  ASSERT_NE(hallArrow, nullptr);
  ASSERT_NE(templeArrow, nullptr);
  EXPECT_EQ(hallArrow->getPosition(),
            (engine::Vec2{hall->getContentSize().width / 2, hall->getContentSize().height / 2 - 100}));
  EXPECT_EQ(templeArrow->getPosition(), temple->getContentSize().center());
  int arrows = 0;
  // Counted by hand, because getChildByTag() returns a single node and would not reveal a second
  // arrow.
  for (const engine::Node* child : hall->getChildren()) arrows += child->getTag() == Mediator::TAG_ARROW_HALL;
  EXPECT_EQ(arrows, 1);
  shot("guild_arrows");

  // Another member's view of the same guild adds and removes no arrow.
  postGuild([](KvArmyInfoObject& army) {
    army.setArmyOwnerID(kMe + 1);
    army.setArmyContributeLeft(0);
  });
  // With the player as leader, 0 left would have removed this arrow, as in the case that is too
  // poor for all. For another owner the update leaves the arrows alone.
  EXPECT_NE(hall->getChildByTag(Mediator::TAG_ARROW_HALL), nullptr);
}

TEST_F(ArmyScreen, NoOtherMemberEverGetsArrows) {
  open();
  postGuild([](KvArmyInfoObject& army) {
    army.setArmyOwnerID(kMe + 1);
    army.setArmyContributeLeft(1000000);
  });
  for (const char* name : {"bt_hall", "bt_temp", "bt_shop", "bt_battle"}) {
    for (const engine::Node* child : find(name)->getChildren()) {
      // Any child that is not a text fails, so an arrow under an unexpected tag would be caught as
      // well.
      EXPECT_TRUE(dynamic_cast<const engine::Text*>(child) != nullptr) << name;
    }
  }
}

TEST_F(ArmyScreen, TappingAnArrowAsksToRaiseThatBuilding) {
  open();
  postGuild([](KvArmyInfoObject& army) { army.setArmyContributeLeft(100000); });
  // The proxy refuses a building that would pass the hall before it asks anything.
  proxy_->cleanCache();
  // The arrows come from the posted record, but the proxy judges by the cached one. There hall and
  // temple are both at 3, so a temple at 4 would pass the hall and is refused.
  engine::Ref<KvArmyInfoObject> cached = KvArmyInfoObject::create();
  cached->setArmyLevel(3);
  cached->setArmyTempleLevel(3);
  KvCacheMgr::getInstance()->putObject(Keys::CacheKey_ArmyInfo, cached.get());
  driver_.tap(Driver::centreOf(*find("bt_temp")->getChildByTag(Mediator::TAG_ARROW_TEMPLE)));
  EXPECT_EQ(toastText(), "等级不能超过大厅的等级，请先升级大厅的等级!");
  // No handler means that no request was sent: the refusal is made on the client.
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::ArmyUpdateLevel));

  const std::size_t sounds = driver_.sounds().size();
  driver_.tap(Driver::centreOf(*find("bt_hall")->getChildByTag(Mediator::TAG_ARROW_HALL)));
  answer(msg::ArmyUpdateLevel, R"({"code":200,"data":{}})");
  EXPECT_EQ(toastText(), "升级成功!");
  // The cache holds this same object, so the rise from 3 to 4 made after the reply can be read
  // through the local reference.
  EXPECT_EQ(cached->getArmyLevel(), 4u);
  // Only the sounds since the count was taken. The button's sound has to come before the one for
  // success, which waits for the reply.
  const std::vector<std::string> played(driver_.sounds().begin() + std::ptrdiff_t(sounds), driver_.sounds().end());
  EXPECT_EQ(played, (std::vector<std::string>{KvSound::getInstance()->sfxFile(KvSound::SfxButton06),
                                              KvSound::getInstance()->sfxFile(KvSound::SfxGetThing)}));
}

TEST_F(ArmyScreen, TheApplicantBadgeFollowsTheRequestCountWithoutStacking) {
  open();
  auto* members = find<engine::Button>("bt_member");
  const auto badges = [members] {
    int count = 0;
    for (const engine::Node* child : members->getChildren()) count += child->getTag() == Mediator::TAG_BADGE;
    return count;
  };
  // Two counts above zero in a row: the second update must not put another badge beside the first.
  // A count of 0 then removes it.
  postGuild([](KvArmyInfoObject& army) { army.setArmyRequestNum(1); });
  postGuild([](KvArmyInfoObject& army) { army.setArmyRequestNum(3); });
  EXPECT_EQ(badges(), 1);
  shot("guild_badge");
  postGuild([](KvArmyInfoObject& army) { army.setArmyRequestNum(0); });
  EXPECT_EQ(badges(), 0);
}

TEST_F(ArmyScreen, RefusalsAndResultsShowTheirToasts) {
  open();
  // All of these are posted without a body. For the directory that means there are no guilds, so
  // it shows a toast and, as checked after the loop, opens no view.
  const std::pair<const char*, const char*> cases[] = {
      {note::V2M_Army_Start_Manager_Suc_CB, "修改成功!"},
      {note::V2M_Army_ApplyingMemberList_Pass_CB_MAX, "军团已经满员!"},
      {note::V2M_Army_Update_Level_CB_LIMIT, "等级不能超过大厅的等级，请先升级大厅的等级!"},
      {note::V2M_Army_Update_Level_CB_OK, "升级成功!"},
      {note::V2M_Army_Apply_CB_MAX, "只能同时申请三个军团!"},
      {note::V2M_Army_Apply_CB_Level, "英雄达到45级才能申请!"},
      {note::V2M_Army_Search_CB, "申请成功等待审核!"},
      {note::V2M_Army_ArmyList_Updated, "没有军团存在!"},
  };
  for (const auto& [name, toast] : cases) {
    post(name);
    EXPECT_EQ(toastText(), toast) << name;
  }
  EXPECT_EQ(mediator().getArmyListView(), nullptr);
}

TEST_F(ArmyScreen, BackWithTheDirectoryOpenClosesOnlyTheDirectory) {
  open();
  // With a guild the bottom row is usable again once the directory closes. Without one it would
  // stay greyed and the check after the first tap would fail.
  postGuild([](KvArmyInfoObject&) {});
  KvArmyListObject::Entries guilds;
  for (std::uint32_t i = 1; i <= 3; ++i) {
    engine::Ref<KvArmyInfoObject> guild = KvArmyInfoObject::create();
    guild->setArmyRankList(i);
    guilds.push_back(guild);
  }
  // The address of a local vector is posted, so it has to stay in scope for as long as the
  // directory is open.
  post(note::V2M_Army_ArmyList_Updated, &guilds);
  ASSERT_NE(mediator().getArmyListView(), nullptr);
  EXPECT_TRUE(greyed(find("bt_member")));
  EXPECT_TRUE(usable(find("bt_back")));

  driver_.tap(Driver::centreOf(*find("bt_back")));
  EXPECT_EQ(mediator().getArmyListView(), nullptr);
  EXPECT_TRUE(view_->isOnStage());
  EXPECT_TRUE(usable(find("bt_member")));

  // Put in just before leaving, so that the check for an empty cache afterwards proves something.
  KvCacheMgr::getInstance()->putObject(Keys::CacheKey_ArmyInfo, KvArmyInfoObject::create());
  // The same button now leaves the guild, since no directory is open any more.
  driver_.tap(Driver::centreOf(*find("bt_back")));
  EXPECT_FALSE(view_->isOnStage());
  EXPECT_EQ(view_->getParent(), nullptr);
  // Leaving drops the guild's cache, so the next opening asks again.
  EXPECT_FALSE(KvCacheMgr::getInstance()->hasKey(Keys::CacheKey_ArmyInfo));
  EXPECT_EQ(KvApplicationFacade::getInstance()->retrieveMediator(Mediator::NAME), nullptr);
}

TEST_F(ArmyScreen, ExpulsionWithARequestInFlightClosesTheScreenCleanly) {
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":5001},"member":{}}})");
  // Sends the request for the members, which is left unanswered until the screen has gone.
  driver_.tap(Driver::centreOf(*find("bt_member")));
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::ArmyMemberList));
  // Push 10007 as the network manager delivers it.
  post(note::V2M_Army_Start_Manager_Dismiss_CB);
  EXPECT_EQ(view_->getParent(), nullptr);
  EXPECT_FALSE(KvCacheMgr::getInstance()->hasKey(Keys::CacheKey_ArmyInfo));
  // The reply comes after the screen has closed. Its handler is still registered, and it must
  // neither touch the removed view nor leave a loading layer on the scene.
  answer(msg::ArmyMemberList, R"({"code":200,"data":[{"a":1,"b":1,"g":"甲"}]})");
  driver_.step(5);
  EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
}

TEST_F(ArmyScreen, TypedGuildIdsAreReadFromTheirLeadingDigits) {
  // Parsing stops at the first character that is not a digit, and leading zeros drop out.
  // 4294967296 is one more than 32 bits can hold, so the id has to be kept in 64. Text with no
  // leading digit gives no value rather than 0.
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"12abc", 12}, {"0000000077", 77}, {"4294967296", 4294967296ULL}, {"abc", std::nullopt}, {"", std::nullopt},
  };
  // parseArmyId() is static, so this test needs no open screen.
  for (const auto& [typed, id] : cases) EXPECT_EQ(Mediator::parseArmyId(typed), id) << typed;
}

TEST_F(ArmyScreen, ListsOpenOverTheGuildViewAndTheSubExitRestoresTheMainView) {
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":5001},"member":{}}})");
  engine::Ref<KvArmyMemberListObject> members = KvArmyMemberListObject::create();
  for (std::uint64_t id : {kMe, kMe + 1}) {
    engine::Ref<KvArmyMemberInfoObject> member = KvArmyMemberInfoObject::create();
    member->setArmyMemberServerID(id);
    member->setArmyMemberMailID(id);
    member->setArmyMemberLeaderID(kMe);
    member->setArmyMemberColor(2);
    member->setArmyMemberJob(1);
    members->Items.push_back(member);
  }
  ValueBundle* bundle = ValueBundle::create();
  bundle->putObject(Keys::CacheKey_MemberList, members.get());
  post(note::V2M_Army_Get_MemberList_CB, bundle);
  // Held by reference, so its parent can still be read after the exit has removed it from the
  // view.
  const engine::Ref<KvLayerArmyList> list = mediator().getArmyListLayer();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getParent(), view_.get());
  EXPECT_EQ(list->getPosition(), (engine::Vec2{0, 90}));
  EXPECT_EQ(list->getListView()->getItemCount(), 2);
  EXPECT_TRUE(find("iv_person_bg")->isVisible());
  EXPECT_FALSE(find("iv_gonggao_bg")->isVisible());
  for (const char* name : {"bt_back", "bt_member", "bt_manager"}) EXPECT_TRUE(greyed(find(name))) << name;
  // The buildings are blocked as well while a list is open, or a tap could open a second screen
  // over it.
  EXPECT_FALSE(find("bt_hall")->isTouchEnabled());
  shot("guild_members");

  // The applicants replace the members in the same layer.
  ValueBundle* applicants = ValueBundle::create();
  applicants->putObject(Keys::CacheKey_ApplyingMemberList, KvArmyMemberListObject::create());
  post(note::V2M_Army_ApplyingMemberList_Reject_CB, applicants);
  EXPECT_EQ(mediator().getArmyListLayer(), list.get());
  // An empty applicant list is still a valid record: it clears the two member rows and keeps the
  // layer open. Only a missing record opens nothing.
  EXPECT_EQ(list->getListView()->getItemCount(), 0);

  post(note::V2M_Army_Sub_Exit_CB);
  EXPECT_EQ(mediator().getArmyListLayer(), nullptr);
  EXPECT_EQ(list->getParent(), nullptr);
  for (const char* name : {"bt_back", "bt_member", "bt_manager"}) EXPECT_TRUE(usable(find(name))) << name;
  EXPECT_TRUE(find("bt_hall")->isTouchEnabled());
  EXPECT_TRUE(find("iv_gonggao_bg")->isVisible());
}

TEST_F(ArmyScreen, TheLogShowsEveryCachedEntryButOnlyTheNewPageOfAReply) {
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":5001},"member":{}}})");
  engine::Ref<KvArmyLogListObject> logs = KvArmyLogListObject::create();
  for (int i = 0; i < 3; ++i) {
    engine::Ref<KvArmyLogObject> log = KvArmyLogObject::create();
    log->setArmyLogNickColor(1);
    log->setArmyLogJob(1);
    logs->AllItems.push_back(log);
  }
  // The last page is a part of the whole, here the third entry alone.
  logs->LastPage.assign(logs->AllItems.begin() + 2, logs->AllItems.end());
  ValueBundle* bundle = ValueBundle::create();
  bundle->putObject(Keys::CacheKey_ArmyLogList, logs.get());
  post(note::V2M_Army_LogList_CB_Cache, bundle);
  ASSERT_NE(mediator().getArmyListLayer(), nullptr);
  // The cached notification shows all 3 entries. The server's then appends just the last page,
  // making 3 + 1 = 4; taking all entries again would make 6.
  EXPECT_EQ(mediator().getArmyListLayer()->getListView()->getItemCount(), 3);
  post(note::V2M_Army_LogList_CB_Server, bundle);
  EXPECT_EQ(mediator().getArmyListLayer()->getListView()->getItemCount(), 4);
  // No list opens for a reply without the records.
  post(note::V2M_Army_Sub_Exit_CB);
  // With no body there is nothing to list, so the main view has to stay and its buttons must not
  // be greyed.
  post(note::V2M_Army_Get_MemberList_CB);
  post(note::V2M_Army_Get_ApplyingMemberList_CB);
  EXPECT_EQ(mediator().getArmyListLayer(), nullptr);
  EXPECT_TRUE(usable(find("bt_back")));
}

TEST_F(ArmyScreen, TheManagerMenuActsForTheLeaderAndForAMember) {
  // The password in the guild record is what the dismissal below is compared with, before anything
  // is sent.
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":5001,"password":"p"},)"
       R"("member":{}}})");
  driver_.tap(Driver::centreOf(*find("bt_manager")));
  KvArmyManagerPop* menu = popup<KvArmyManagerPop>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getManagerType(), KvArmyManagerPop::Leader);
  shot("guild_manager");

  // Dismissing with a wrong password is refused before any request.
  driver_.tap(Driver::centreOf(*menu->getButton(KvArmyManagerPop::TAG_DISMISS)));
  driver_.step();
  KvArmyManagerNoticePop* input = popup<KvArmyManagerNoticePop>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->getLayoutType(), KvArmyManagerNoticePop::Dismiss);
  // Anything other than the record's "p" will do here.
  input->getFirstBox()->setText("q");
  driver_.tap(Driver::centreOf(*input->getOkButton()));
  driver_.step();
  EXPECT_EQ(toastText(), "密码错误");
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::ArmyDismiss));

  // The notice goes to the proxy as typed.
  menu = reopenedMenu();
  ASSERT_NE(menu, nullptr);
  driver_.tap(Driver::centreOf(*menu->getButton(KvArmyManagerPop::TAG_NOTICE)));
  driver_.step();
  input = popup<KvArmyManagerNoticePop>();
  ASSERT_NE(input, nullptr);
  input->getNoticeBox()->setText("周末攻城");
  driver_.tap(Driver::centreOf(*input->getOkButton()));
  answer(msg::ArmyChangeNotice, R"({"code":200,"data":{}})");
  // The label changes without a new guild record being posted by the test; the reply to the notice
  // is enough.
  EXPECT_EQ(textOf("tv_hint"), "周末攻城");
  EXPECT_EQ(toastText(), "修改成功!");

  // The members button asks for the members and closes the menu.
  menu = reopenedMenu();
  ASSERT_NE(menu, nullptr);
  driver_.tap(Driver::centreOf(*menu->getButton(KvArmyManagerPop::TAG_MEMBERS)));
  driver_.step();
  EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::ArmyMemberList));
  EXPECT_EQ(popup<KvArmyManagerPop>(), nullptr);

  // A plain member can only quit, which closes the screen when the server agrees.
  answer(msg::ArmyMemberList, R"({"code":200,"data":[]})");
  // The notification decides which menu opens, not the guild's owner, so the member's menu can be
  // tested although the player leads this guild.
  post(note::V2M_Army_Start_ManagerMember_CB);
  menu = popup<KvArmyManagerPop>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getManagerType(), KvArmyManagerPop::Member);
  driver_.step();
  driver_.tap(Driver::centreOf(*menu->getButton(KvArmyManagerPop::TAG_QUIT)));
  answer(msg::ArmyQuit, R"({"code":200,"data":{}})");
  EXPECT_EQ(view_->getParent(), nullptr);
}

TEST_F(ArmyScreen, ASearchAppliesToTheTypedGuild) {
  open();
  driver_.tap(Driver::centreOf(*find("bt_search")));
  KvArmyManagerNoticePop* input = popup<KvArmyManagerNoticePop>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->getLayoutType(), KvArmyManagerNoticePop::SearchId);
  driver_.step();
  shot("guild_search");
  // Leading zeros are allowed in a typed id, so this means guild 77.
  input->getFirstBox()->setText("0077");
  driver_.tap(Driver::centreOf(*input->getOkButton()));
  answer(msg::ArmyApply, R"({"code":200,"data":{}})");
  EXPECT_EQ(toastText(), "申请成功等待审核!");
  EXPECT_EQ(popup<KvArmyManagerNoticePop>(), nullptr);
}

TEST_F(ArmyScreen, LeavingTakesTheScreensPopupsAlong) {
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":5001},"member":{}}})");
  post(note::V2M_Army_Start_ManagerLeader_CB);
  ASSERT_NE(popup<KvArmyManagerPop>(), nullptr);
  post(note::V2M_Army_Start_Manager_Dismiss_CB);
  // The popup hangs on the scene, so removing the guild view does not take it along by itself. The
  // frame lets its removal finish before the check.
  driver_.step();
  EXPECT_EQ(view_->getParent(), nullptr);
  EXPECT_EQ(popup<KvArmyManagerPop>(), nullptr);
}

// In UTF-8 the expected text fills the 40 bytes exactly: nine Chinese characters of 3 bytes make
// 27, and 13 ASCII characters make up the rest. A longer guild name or id would move the cut.
TEST_F(ArmyScreen, RecruitingOpensABroadcastWithTheGuildsNameAndId) {
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":5001},"member":{}}})");
  driver_.tap(Driver::centreOf(*find("bt_hire")));
  driver_.step();
  KvMessageEditor* editor = popup<KvMessageEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->getType(), KvMessageEditor::Broadcast);
  // The preset is cut within 40 bytes, at a whole character.
  EXPECT_EQ(editor->getContentBox()->getText(), "军团(青龙 Lv.2)ID(77)诚邀豪杰加");
}

TEST_F(ArmyScreen, EachBuildingOpensItsScreenOverTheGuildAndItsBackReturnsToTheMainView) {
  // The player is not the leader here, so no arrows lie on the buildings. An arrow in the middle
  // of a button would take the tap and ask for an upgrade instead of opening the screen.
  open(R"({"code":200,"data":{"army":{"id":77,"name":"青龙","armyLevel":2,"ownerChrId":9},"member":{}}})");
  const struct {
    const char* button;
    const char* layout;
    int request;
  } cases[] = {
      {"bt_hall", "zel_army_hall_1.json", msg::ArmyHallEnter},
      {"bt_temp", "zel_army_temple_1.json", msg::ArmyTempleRewards},
      {"bt_shop", "zel_army_store_1.json", msg::ArmyStoreItems},
      {"bt_battle", "zel_army_battle_1.json", msg::ArmyBattleEnter},
  };
  for (const auto& c : cases) {
    const std::size_t children = view_->getChildrenCount();
    driver_.tap(Driver::centreOf(*find(c.button)));
    ASSERT_EQ(view_->getChildrenCount(), children + 1) << c.button;
    // The body that has just been opened is the last child. The count checked before it shows that
    // exactly one was added.
    auto* body = dynamic_cast<KvBodyLayer*>(view_->getChildren().back());
    ASSERT_NE(body, nullptr) << c.button;
    // Keeps the body alive after its back button has removed it, so that getParent() can still be
    // asked.
    const engine::Ref<KvBodyLayer> keep(body);
    EXPECT_EQ(body->getLocalZOrder(), Mediator::SubScreenZ);
    EXPECT_EQ(body->getPosition(), (engine::Vec2{0, 90}));
    EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(c.request)) << c.button;
    EXPECT_TRUE(greyed(find("bt_back")));
    EXPECT_TRUE(find("iv_person_bg")->isVisible());
    EXPECT_FALSE(find("bt_hall")->isTouchEnabled());
    // The opening request gets no reply in this test, so its handler and the loading layer are
    // removed by hand before the back button is tapped. This has to follow the check that the
    // request went out.
    KvNetworkMgr::getInstance()->unRegisterHandler(c.request);
    KvLoading::remove(TAG_LOADING);
    driver_.step(30);
    if (std::string(c.button) == "bt_hall") shot("guild_hall");

    driver_.tap(Driver::centreOf(*body->getBackButton()));
    driver_.step();
    EXPECT_EQ(body->getParent(), nullptr) << c.button;
    // Each round has to end in the main view with its buttons working, because the next building
    // is opened from there.
    EXPECT_TRUE(usable(find("bt_back"))) << c.button;
    EXPECT_TRUE(find("bt_hall")->isTouchEnabled());
    EXPECT_TRUE(find("iv_gonggao_bg")->isVisible());
  }
}

}  // namespace
}  // namespace korve::test

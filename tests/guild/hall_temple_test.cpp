/*
 * Runs the guild hall and temple screens over the facade's proxy while the tests play the server.
 * A shared fixture seeds the guild, member and role records, puts the body on the scene and posts
 * the start notification; the hall and temple fixtures then answer the two opening requests in
 * JSON. After that a test taps a button, answers the request that is waiting and reads the
 * widgets, toasts and sounds. The records must be in place before a screen opens, and a request
 * can be answered only while its handler is registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_build_item_list_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/role_info.h"
#include "data/records/temple_main_object.h"
#include "framework/mediator.h"
#include "guild/hall/hall_mediator.h"
#include "guild/temple/temple_mediator.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/layers/body_layer.h"
#include "ui/sound.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;

/// Counts the guild screen's notice that a sub-screen has closed.
class ExitWatcher : public KORVE::Mediator {
 public:
  // Listens for one notification alone, so every call of the handler is an exit and the content
  // does not matter.
  ExitWatcher() : Mediator("HallTempleExitWatcher", {note::V2M_Army_Sub_Exit_CB}) {}
  void handleNotification(const KORVE::INotification& /*notification*/) override { ++exits; }
  int exits = 0;
};

/// A guild screen's building over the facade's proxy, which sends its requests to no server: the test answers them.
/// The player is in the level-7 guild "苍龙" (temple level 2, 12345 contribution left) with 500 of his own, at VIP 0
/// with 100000 gold and 100 gems.
class BuildingScreen : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    facade_ = KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    // Comes before the guild and member records are put into the cache below, so that cleaning
    // cannot touch them.
    proxy_->cleanCache();
    watcher_ = engine::make<ExitWatcher>();
    facade_->registerMediator(watcher_.get());
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyMoney(100000);
    role->setMyGem(100);
    role->setMyCardTotalPackageSize(50);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
    army_ = KvArmyInfoObject::create();
    army_->setArmyName("苍龙");
    army_->setArmyLevel(7);
    army_->setArmyTempleLevel(2);
    army_->setArmyContributeLeft(12345);
    // The cache is given the same object that the fixture holds. A test can therefore change army_
    // in place, and the screen shows the new value the next time it reads the record.
    KvCacheMgr::getInstance()->putObject(Keys::CacheKey_ArmyInfo, army_.get());
    member_ = KvArmyMemberInfoObject::create();
    // More than zero, so a worship is not refused for lack of contribution unless a test changes
    // it.
    member_->setArmyMemberContributeLeft(500);
    KvCacheMgr::getInstance()->putObject(Keys::CacheKey_ArmyMyMemberInfo, member_.get());
  }
  void TearDown() override {
    // Empty when open() was never reached or failed. After a test that closed the screen, the body
    // is still held here but has no parent any more.
    if (body_) body_->removeFromParent();
    body_ = nullptr;
    // Drops requests that a test left unanswered, since a leftover handler would make hasHandler()
    // true in the next test. The loop covers the ids from first to last, both included, so the
    // hall and temple ids have to lie within that range.
    for (int id = msg::ArmyHallBuildItems; id <= msg::ArmyTempleWorship; ++id) {
      KvNetworkMgr::getInstance()->unRegisterHandler(id);
    }
    facade_->removeMediator(watcher_->getMediatorName());
    proxy_->cleanCache();
    driver_.step();
    AppTest::TearDown();
  }

  // The start notification goes out last, when the body and its mediator are already on the scene
  // to react to it.
  void open(const char* layout, KORVE::IMediator* mediator, const char* start) {
    body_ = KvBodyLayer::create(layout, mediator, true);
    // In a helper a fatal assertion returns from the helper only; the calling test goes on to its
    // next line.
    ASSERT_NE(body_, nullptr);
    body_->setPosition({0, 90});
    scene()->addChild(body_, 1000);
    driver_.step();
    post(start);
  }
  // Steps a frame after sending, so the callers can read the screen straight away.
  void post(const char* name, void* content = nullptr) {
    facade_->sendNotification(name, content, "");
    driver_.step();
  }
  /// Answers the request in flight; false when none of the id is.
  bool reply(int id, const std::string& data) {
    // A registered handler is the sign that the client has sent this request and is waiting for
    // the answer.
    if (!KvNetworkMgr::getInstance()->hasHandler(id)) return false;
    // Wraps the data in a success answer: "{}" becomes {"code":200,"data":{}}. The caller has to
    // pass valid JSON, as nothing is escaped here.
    KvNetworkMgr::getInstance()->send(id, R"({"code":200,"data":)" + data + "}");
    driver_.step();
    return true;
  }
  template <class T = engine::Widget>
  T* find(const char* name) const {
    return body_->getSubWidget()->findWidget<T>(name);
  }
  std::string textOf(const char* name) const { return textIn(body_->getSubWidget(), name); }
  static std::string textIn(engine::Widget* parent, const char* name) {
    const auto* label = parent != nullptr ? parent->findWidget<engine::Text>(name) : nullptr;
    return label != nullptr ? label->getString() : "<none>";
  }
  // A row that is not a text keeps its place as "<not a text>", so the positions in the result
  // match the rows of the list.
  static std::vector<std::string> textsOf(const engine::ListView& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.getItems()) {
      const auto* label = dynamic_cast<const engine::Text*>(item.get());
      texts.push_back(label != nullptr ? label->getString() : "<not a text>");
    }
    return texts;
  }
  // Counts over all the sounds the driver has noted, so a test takes the number before an action
  // and compares it afterwards.
  int played(KvSound::SFX sfx) const {
    return static_cast<int>(
        std::count(driver_.sounds().begin(), driver_.sounds().end(), KvSound::getInstance()->sfxFile(sfx)));
  }
  void tapBack() { driver_.tap(Driver::centreOf(*body_->getBackButton())); }

  KORVE::IFacade* facade_ = nullptr;
  KvRemoteProxy* proxy_ = nullptr;
  engine::Ref<ExitWatcher> watcher_;
  engine::Ref<KvArmyInfoObject> army_;
  engine::Ref<KvArmyMemberInfoObject> member_;
  engine::Ref<KvBodyLayer> body_;
};

// Three options: gold, gems at VIP 3, and one that costs nothing.
constexpr char kOptions[] =
    R"([{"name":"初级建设","memberContri":10,"armyContri":20,"coin":1000,"gem":0,"vipLevel":0},)"
    R"({"name":"高级建设","memberContri":300,"armyContri":400,"coin":0,"gem":50,"vipLevel":3},)"
    R"({"name":"免费建设","memberContri":1,"armyContri":2,"coin":0,"gem":0,"vipLevel":0}])";

// Adds the hall's opening and shortcuts to its widgets. The shortcuts go through body_, so they
// are usable only after openAndAnswer().
class HallScreen : public BuildingScreen {
 protected:
  /// Opens the hall and answers its two requests: a log of two lines, then the three options.
  void openAndAnswer() {
    open("zel_army_hall_1.json", KvArmyHallMediator::create(), note::V2M_Army_Start_Hall);
    // Each assertion also proves that the screen sent the request, because reply() returns false
    // when nothing waits under the id.
    ASSERT_TRUE(reply(msg::ArmyHallEnter, R"({"done":0,"log":[{"contri":50,"name":"阿青","color":4},)"
                                          R"({"contri":7,"name":"小白","color":1}]})"));
    ASSERT_TRUE(reply(msg::ArmyHallBuildItems, kOptions));
  }
  engine::ListView& options() const { return *find<engine::ListView>("list_content"); }
  // Gives the panel inside the row that holds the option's texts and button, or null when the list
  // has no such row.
  engine::Widget* option(int index) const {
    engine::Widget* row = options().getItem(index);
    return row != nullptr ? row->findWidget("iv_bg") : nullptr;
  }
  // The cast is unchecked and holds because openAndAnswer() created the body with this kind of
  // mediator.
  KvArmyHallMediator& mediator() const { return *static_cast<KvArmyHallMediator*>(body_->getMediator()); }
};

TEST_F(HallScreen, ShowsTheGuildTheLogAndTheOptionsWithTheirCosts) {
  openAndAnswer();
  EXPECT_EQ(textOf("tv_name"), "苍龙 Lv.7");
  EXPECT_EQ(textOf("tv_total_build_value"), "12345");
  EXPECT_EQ(textOf("tv_need_build_value"), "25199");

  auto& log = *find<engine::ListView>("list_action");
  // Each log entry takes two rows, first the name and then the amount, so two entries make four
  // rows in the order of the reply.
  EXPECT_EQ(textsOf(log), (std::vector<std::string>{"阿青", "增加50点军团建设度", "小白", "增加7点军团建设度"}));
  const auto colourOf = [&log](int i) { return static_cast<engine::Text*>(log.getItem(i))->getTextColor(); };
  // The name is drawn in the colour whose id came with the entry, 4 for the first and 1 for the
  // second; the amount below it stays white.
  EXPECT_EQ(colourOf(0), getColorById(4));
  EXPECT_EQ(colourOf(2), getColorById(1));
  EXPECT_EQ(colourOf(1), engine::White);

  ASSERT_EQ(options().getItemCount(), 3);
  struct Row {
    const char* title;
    const char* icon;
    const char* cost;
    const char* guild;
    const char* own;
  };
  // The guild's gain comes from armyContri and the player's own from memberContri: the first
  // option has 20 and 10. The cost line names gold or gems, whichever amount is not zero.
  const Row rows[] = {{"初级建设", "icon_coin.png", "消耗1000金币", "增加20点军团建设度", "增加10点个人贡献度"},
                      {"高级建设", "icon_gem.png", "消耗50宝石", "增加400点军团建设度", "增加300点个人贡献度"},
                      // Costing nothing, the row shows no cost at all.
                      {"免费建设", "", " ", "增加2点军团建设度", "增加1点个人贡献度"}};
  for (int i = 0; i < 3; ++i) {
    engine::Widget* row = option(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textIn(row, "tv_title"), rows[i].title) << i;
    EXPECT_EQ(row->findWidget<engine::ImageView>("iv_item")->getPictureName(), rows[i].icon) << i;
    EXPECT_EQ(textIn(row, "tv_hint_1"), rows[i].cost) << i;
    EXPECT_EQ(textIn(row, "tv_hint_2"), rows[i].guild) << i;
    EXPECT_EQ(textIn(row, "tv_hint_3"), rows[i].own) << i;
  }
}

// The notification is posted by hand with the guild record alone, as a reply with an empty log
// would leave it. The list must then lose its four rows and not keep them.
TEST_F(HallScreen, AnEmptyLogStillShowsTheGuildAndClearsTheOldLines) {
  openAndAnswer();
  army_->setArmyLevel(1);
  // Reply 485 with an empty log brings no log list.
  ValueBundle* bundle = ValueBundle::create();
  bundle->putObject(Keys::CacheKey_ArmyInfo, army_.get());
  post(note::V2M_Army_Start_Hall_CB, bundle);
  EXPECT_EQ(textOf("tv_name"), "苍龙 Lv.1");
  // The figure follows the guild's level: 3000 at level 1, where level 7 gave 25199.
  EXPECT_EQ(textOf("tv_need_build_value"), "3000");
  EXPECT_EQ(find<engine::ListView>("list_action")->getItemCount(), 0);
}

TEST_F(HallScreen, TheOptionsAreBuiltOnce) {
  openAndAnswer();
  KvArmyBuildItemListObject* other = KvArmyBuildItemListObject::create();
  KvArmyBuildItemObject* later = KvArmyBuildItemObject::create();
  // A second list with a single, differently named option. Had the screen rebuilt its rows, there
  // would be one row with this title.
  later->setBuildName("别的");
  other->Items.emplace_back(later);
  ValueBundle* bundle = ValueBundle::create();
  bundle->putObject(Keys::CacheKey_Hall_BuildItems, other);
  post(note::V2M_Army_Hall_Get_BuildItems_CB, bundle);
  ASSERT_EQ(options().getItemCount(), 3);
  EXPECT_EQ(textIn(option(0), "tv_title"), "初级建设");
}

TEST_F(HallScreen, TheArrowsMoveTheOptionsInFifthsBetweenTheEnds) {
  openAndAnswer();
  // Returns the percentage the mediator is aiming for, read right after the tap, and not how far
  // the list has moved by then.
  const auto press = [this](const char* arrow) {
    driver_.tap(Driver::centreOf(*find(arrow)));
    return mediator().getScrollPercent();
  };
  // Five presses of 20 reach 100, and the sixth stays there, so the value is held at the end and
  // does not run past it.
  for (const float expected : {20.F, 40.F, 60.F, 80.F, 100.F, 100.F}) EXPECT_EQ(press("bt_right"), expected);
  // The list has moved to its right end.
  engine::ListView& list = options();
  // Gives the list enough frames to finish scrolling before its position is read.
  driver_.step(90);
  // At the right end the inner container is shifted left by what does not fit: a view 500 wide
  // over content 900 wide puts it at -400.
  EXPECT_FLOAT_EQ(list.getInnerContainerPosition().x, list.getContentSize().width - list.getInnerContainerSize().width);
  for (const float expected : {80.F, 60.F, 40.F, 20.F, 0.F, 0.F}) EXPECT_EQ(press("bt_left"), expected);
  driver_.step(90);
  EXPECT_FLOAT_EQ(list.getInnerContainerPosition().x, 0);
}

TEST_F(HallScreen, BuildingAsksForTheRowsOptionAndCelebratesTheAnswer) {
  openAndAnswer();
  // The gem option asks VIP 3.
  driver_.tap(Driver::centreOf(*option(1)->findWidget("bt_build")));
  EXPECT_EQ(toastText(), "VIP3才能使用此项目");
  // The refusal happens in the client, before any request. The option costs 50 gems and the player
  // has 100, so the VIP level is the only obstacle.
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::ArmyHallBuild));

  driver_.tap(Driver::centreOf(*option(0)->findWidget("bt_build")));
  // Taken after the tap and before the answer, so the difference is the sound of the success and
  // not one of the button.
  const int before = played(KvSound::SfxGetThing);
  ASSERT_TRUE(reply(msg::ArmyHallBuild, "{}"));
  EXPECT_EQ(toastText(), "建设成功!");
  EXPECT_EQ(played(KvSound::SfxGetThing), before + 1);
  // The answer names no amount, so the client itself subtracts the option's price: 100000 - 1000 =
  // 99000.
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyMoney(), 99000U);
}

TEST_F(HallScreen, BackClosesTheHallAndTellsTheGuildScreen) {
  openAndAnswer();
  const engine::Ref<KvBodyLayer> body = body_;
  tapBack();
  driver_.step();
  EXPECT_EQ(body->getParent(), nullptr);
  // Closing has to be announced exactly once, as the watcher counts every notice.
  EXPECT_EQ(watcher_->exits, 1);
  // The mediator leaves the facade together with its body, so it no longer receives notifications
  // after the screen has closed.
  EXPECT_EQ(facade_->retrieveMediator(KvArmyHallMediator::NAME), nullptr);
}

// Rewards of three temple levels: gold, energy and a card; two cards alone; gold and energy alone.
constexpr char kRewards[] = R"([{"coin":1000,"energy":6,"card":[{"id":741,"num":1}]},)"
                            R"({"coin":0,"energy":0,"card":[{"id":769,"num":2},{"id":740,"num":1}]},)"
                            R"({"coin":2000,"energy":7,"card":[]}])";

// Adds the temple's opening, access to its cached record and a way to read the amounts in the
// reward rows.
class TempleScreen : public BuildingScreen {
 protected:
  /// Opens the temple and answers its two requests: the rewards, then the state (price 40, factor 15, times 2).
  void openAndAnswer(const char* state = R"({"price":40,"factor":15,"times":2})") {
    open("zel_army_temple_1.json", KvArmyTempleMediator::create(), note::V2M_Army_Start_Temple);
    ASSERT_TRUE(reply(msg::ArmyTempleRewards, kRewards));
    ASSERT_TRUE(reply(msg::ArmyTempleEnter, state));
  }
  KvArmyTempleMediator& mediator() const { return *static_cast<KvArmyTempleMediator*>(body_->getMediator()); }
  // Reads the record from the cache, where the answer to the opening request puts it. The result
  // is null when there is none or when the object is of another type.
  static KvTempleMainObject* temple() {
    return dynamic_cast<KvTempleMainObject*>(KvCacheMgr::getInstance()->getObject(Keys::CacheKey_Temple_Main));
  }
  void tapButton(const char* name) { driver_.tap(Driver::centreOf(*find(name))); }
  /// The amounts shown under the pictures of a reward row, picture by picture.
  static std::vector<std::string> amountsOf(engine::Widget& row) {
    std::vector<std::string> amounts;
    for (const auto& slot : row.findWidget<engine::ListView>("tv_list")->getItems()) collectTexts(*slot, amounts);
    return amounts;
  }
  // Goes depth first: the node itself, then its children, then the plain nodes of a widget. The
  // order of the amounts found depends on this.
  static void collectTexts(engine::Node& node, std::vector<std::string>& texts) {
    if (auto* label = dynamic_cast<engine::Text*>(&node)) texts.push_back(label->getString());
    for (engine::Node* child : node.getChildren()) collectTexts(*child, texts);
    // A widget keeps its plain nodes apart from its children, so texts among them are reached only
    // through getNodes().
    if (auto* widget = dynamic_cast<engine::Widget*>(&node)) {
      for (engine::Node* plain : widget->getNodes()) collectTexts(*plain, texts);
    }
  }
};

TEST_F(TempleScreen, ShowsTheTempleAndTheWorshipsCost) {
  openAndAnswer();
  EXPECT_EQ(textOf("tv_rank"), "2");
  EXPECT_EQ(textOf("tv_total"), "12345");
  EXPECT_EQ(textOf("tv_need"), "3600");
  ASSERT_NE(temple(), nullptr);
  // Compared with the record's own computed cost and not with a literal, so this checks that
  // screen and record agree, whatever the price and factor give.
  EXPECT_EQ(textOf("tv_gem"), std::to_string(temple()->getTempleCostContribute()));
  EXPECT_EQ(textOf("tv_times"), "2");

  army_->setArmyTempleLevel(1);
  // No reply follows this second start: the guild's figures come from the cached record, and the
  // need drops from 3600 at level 2 to 1500 at level 1.
  post(note::V2M_Army_Start_Temple);
  EXPECT_EQ(textOf("tv_need"), "1500");
}

TEST_F(TempleScreen, TheRewardListShowsEachLevelsGoldEnergyAndCards) {
  openAndAnswer();
  tapButton("bt_reward");
  // The rewards were fetched when the temple opened, so the list appears without a further answer.
  engine::ListView* list = mediator().getRewardList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItemCount(), 3);
  // Rows start at 0 and levels at 1, so row 2 speaks of level 3.
  EXPECT_EQ(textIn(list->getItem(0), "tv_hint"), "1级神殿参拜奖励");
  EXPECT_EQ(textIn(list->getItem(2), "tv_hint"), "3级神殿参拜奖励");
  // The order is gold, energy, cards. An amount of zero gets no picture: the second level shows
  // its two cards alone, with 740 before 769 although the reply lists them the other way round.
  EXPECT_EQ(amountsOf(*list->getItem(0)), (std::vector<std::string>{"1000", "6", "1"}));
  // Cards only, in the order of their ids.
  EXPECT_EQ(amountsOf(*list->getItem(1)), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(amountsOf(*list->getItem(2)), (std::vector<std::string>{"2000", "7"}));
}

TEST_F(TempleScreen, BackClosesTheRewardsFirstThenTheTemple) {
  openAndAnswer();
  tapButton("bt_reward");
  // Holds the list beyond its closing, so its parent can still be checked after the back button
  // has taken it away.
  const engine::Ref<engine::ListView> list = mediator().getRewardList();
  ASSERT_NE(list, nullptr);
  const engine::Ref<KvBodyLayer> body = body_;
  tapBack();
  EXPECT_EQ(list->getParent(), nullptr);
  EXPECT_NE(body->getParent(), nullptr);
  EXPECT_EQ(watcher_->exits, 0);
  // Shown again, the rewards are a fresh list of the three levels.
  tapButton("bt_reward");
  ASSERT_NE(mediator().getRewardList(), nullptr);
  EXPECT_EQ(mediator().getRewardList()->getItemCount(), 3);
  // The same button works in two stages: the first tap closes the rewards, the second the temple,
  // and only the second is announced.
  tapBack();
  tapBack();
  driver_.step();
  EXPECT_EQ(body->getParent(), nullptr);
  EXPECT_EQ(watcher_->exits, 1);
}

TEST_F(TempleScreen, WorshipShowsTheNewCostAndTimesOrTheRefusal) {
  openAndAnswer();
  // Read before the worship, because the record in the cache changes with it.
  const unsigned firstCost = temple()->getTempleCostContribute();
  tapButton("bt_start");
  ASSERT_TRUE(reply(msg::ArmyTempleWorship, R"({"card":[]})"));
  EXPECT_EQ(toastText(), "参拜成功,获得神灵奖励!");
  // The answer brings only cards, so the client works out the rest itself: the times fall from 2
  // to 1, and the next cost rises by the factor of 15.
  EXPECT_EQ(textOf("tv_times"), "1");
  EXPECT_EQ(textOf("tv_gem"), std::to_string(firstCost + 15));

  struct Refusal {
    unsigned times;
    std::uint64_t contribution;
    const char* toast;
  };
  // Each case leaves just one reason to refuse, no times or no contribution, so the toast shows
  // which check answered.
  for (const Refusal& c :
       {Refusal{0, 500, "次数用完了,提升VIP等级可以获得额外的次数!"}, Refusal{1, 0, "没有贡献度了,去建设军团吧!"}}) {
    // Changes the cached record directly, without telling the screen, so the button has to read it
    // at the moment of the tap.
    temple()->setTempleLeftTimes(c.times);
    member_->setArmyMemberContributeLeft(c.contribution);
    tapButton("bt_start");
    EXPECT_EQ(toastText(), c.toast);
    // A refused worship must send nothing, so no handler may be waiting.
    EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::ArmyTempleWorship)) << c.toast;
  }
}

TEST_F(TempleScreen, WorshipWithoutTheTempleRecordKeepsTheFigures) {
  openAndAnswer();
  const std::string cost = textOf("tv_gem");
  const int before = played(KvSound::SfxGetThing);
  // The bundle is empty, so the screen gets no record to draw from. It still celebrates with toast
  // and sound but leaves the cost and the times as they were.
  post(note::V2M_Army_Temple_Worship_CB_OK, ValueBundle::create());
  EXPECT_EQ(toastText(), "参拜成功,获得神灵奖励!");
  EXPECT_EQ(played(KvSound::SfxGetThing), before + 1);
  EXPECT_EQ(textOf("tv_gem"), cost);
  EXPECT_EQ(textOf("tv_times"), "2");
}

}  // namespace
}  // namespace korve::test

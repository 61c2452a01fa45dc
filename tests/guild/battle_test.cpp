/*
 * Drives the guild battle screen, its member chooser and the squad grid with simulated touches and
 * posted notifications, then checks what they show and what they ask for. One fixture puts the
 * whole battle body on the scene next to a mediator that records its requests; the other shows the
 * grid alone with an adapter whose callbacks write strings into a list. The tests mostly play the
 * answering side themselves by posting the callback notifications, whose contents are bare
 * pointers. Facade, proxy and scene are reached from both setup and teardown, so what a test adds
 * there has to be taken away again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "battle/map/drop_pop.h"
#include "data/data_format_scheme.h"
#include "data/notification_names.h"
#include "data/records/army_fb_info_list_object.h"
#include "data/records/army_fb_main_object.h"
#include "data/records/army_fb_member_list_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/base_item.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "framework/mediator.h"
#include "guild/battle/army_matrix.h"
#include "guild/battle/battle_mediator.h"
#include "guild/lists/army_list_layer.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;
// The grid marks the member with this id as the player's own hero and others as hired, so the ids
// given to other members (31 to 33 and 55) must differ from it.
constexpr std::uint64_t kPlayer = 7;
// The tint expected on a locked stage, on a disabled collect button and on chooser rows of members
// who are used up or already invited.
constexpr engine::Color kGrey{100, 100, 100, 255};
// The tint a chooser row goes back to once its member is withdrawn.
constexpr engine::Color kWhite{255, 255, 255, 255};

// The defaults describe a member who can still be invited: member(31) is "m31" with three assists
// left. The colour 3 set here is read back later as the colour of the grid's item.
KvArmyMemberInfoObject* member(std::uint64_t id, std::uint32_t assists = 3, bool invited = false) {
  KvArmyMemberInfoObject* one = KvArmyMemberInfoObject::create();
  one->setArmyMemberServerID(id);
  one->setArmyMemberName("m" + std::to_string(id));
  one->setArmyMemberJob(2);
  one->setArmyMemberColor(3);
  one->setArmyMemberLeftAssistTimes(assists);
  one->setArmyMemberInvited(invited);
  return one;
}

/// Notes the guild-battle requests that the screens post.
class Recorder : public KORVE::Mediator {
 public:
  // A request under a name outside this list is not recorded, and count() would then give 0
  // whatever the screen sent. A test on a further request needs its name added here first.
  Recorder()
      : Mediator("BattleRecorder",
                 {note::V2M_Army_Battle_FBInfo, note::V2M_Army_Battle_FBGETREWARD, note::V2M_Army_Battle_GetMatrix,
                  note::V2M_Army_Battle_Invite, note::V2M_Army_Battle_UnInvite}) {}
  void handleNotification(const KORVE::INotification& notification) override {
    // Both vectors grow together, so one index describes one notification, and contents.back()
    // belongs to the latest request of any listed name.
    names.push_back(notification.getNotificationName());
    // Only the untyped pointer is kept. A test has to cast it to the type the sender posted and
    // read it while that object is still alive.
    contents.push_back(notification.getContent());
  }
  // Nothing clears the record during a test, so the counts are totals since SetUp and not since
  // the last tap.
  int count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
  std::vector<std::string> names;
  std::vector<void*> contents;
};

/// The battle body on the scene as the guild screen places it, over the facade's proxy with nothing cached.
class BattleScreen : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    facade_ = KvApplicationFacade::getInstance();
    // The proxy belongs to the facade and not to the fixture, so its cache is emptied on the way
    // in as well as on the way out.
    static_cast<KvRemoteProxy*>(kvRemoteProxy())->cleanCache();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setUserServerID(kPlayer);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
    recorder_ = engine::make<Recorder>();
    // Registered before the body is created, so a request sent while the body opens would be
    // recorded too.
    facade_->registerMediator(recorder_);
    body_ = KvBodyLayer::create("zel_army_battle_1.json", KvArmyBattleMediator::create(), true);
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown.
    ASSERT_NE(body_, nullptr);
    body_->setPosition({0, 90});
    scene()->addChild(body_, 1000);
    driver_.step();
  }
  void TearDown() override {
    // Removal goes by name, so this literal must match the one in the Recorder's constructor.
    facade_->removeMediator("BattleRecorder");
    // Walks a copy of the children, because removeFromParent() changes the list that getChildren()
    // exposes.
    for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren())) {
      if (dynamic_cast<KvBodyLayer*>(child) != nullptr) child->removeFromParent();
    }
    // Dropped before the step below, so the fixture's own reference does not keep the body alive
    // through it.
    body_ = nullptr;
    static_cast<KvRemoteProxy*>(kvRemoteProxy())->cleanCache();
    driver_.step();
    AppTest::TearDown();
  }

  // The checks after a post read the screen without stepping a frame, and some contents are
  // addresses of local variables. Both rely on the notification being handled before this call
  // returns.
  void post(const char* name, void* content) { facade_->sendNotification(name, content, ""); }
  /// Enters with a guild of battle level 2 and its contribution, the assists given and the stages' limit levels.
  void enter(std::uint64_t coins, const std::vector<std::uint32_t>& limits) {
    KvArmyInfoObject* guild = KvArmyInfoObject::create();
    guild->setArmyBattleleLevel(2);
    guild->setArmyContributeLeft(750);
    KvArmyFBMainObject* assists = KvArmyFBMainObject::create();
    assists->setFBAssistTimes(4);
    assists->setFBAssistCoins(coins);
    KvArmyFBInfoListObject* stages = KvArmyFBInfoListObject::create();
    // Stages are numbered from 346 in the order of their limits: enter(0, {2, 3}) gives stage 346
    // with limit 2 and stage 347 with limit 3, each costing 50.
    for (std::size_t i = 0; i < limits.size(); ++i) {
      KvStageInfo* stage = KvStageInfo::create();
      stage->setStageID(346 + static_cast<int>(i));
      stage->setStageName("第" + std::to_string(i + 1) + "关");
      stage->setCostContribute(50);
      stage->setLimitLevel(limits[i]);
      stages->Items.emplace_back(stage);
    }
    ValueBundle* bundle = ValueBundle::create();
    bundle->putObject(Keys::CacheKey_ArmyInfo, guild);
    bundle->putObject(Keys::CacheKey_FBMain, assists);
    bundle->putObject(Keys::CacheKey_FBListInfo, stages);
    post(note::V2M_Army_Start_Battle_CB, bundle);
  }
  // Searches below the body's own widget. The grid, the chooser and the popups are children of the
  // scene, so they have to be fetched with onScene().
  template <class T = engine::Widget>
  T* find(const char* name) const {
    return body_->getSubWidget()->findWidget<T>(name);
  }
  // The result of find() is used unchecked, so the name must belong to a text in the layout.
  std::string textOf(const char* name) const { return find<engine::Text>(name)->getString(); }
  engine::Widget* row(int index) const { return find<engine::ListView>("list_battle")->getItem(index); }
  // Looks at the scene's direct children only and returns the first match, or null when there is
  // none. It cannot tell one grid from two, so a test that cares has to count for itself.
  template <class T>
  T* onScene() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }

  KORVE::IFacade* facade_ = nullptr;
  engine::Ref<Recorder> recorder_;
  engine::Ref<KvBodyLayer> body_;
};

// The guild's battle level is 2, so limits 2 and 3 sit on either side of the border: an equal
// level opens the stage, one above locks it.
TEST_F(BattleScreen, AStageOpensAtItsLimitLevelAndIsLockedAboveIt) {
  enter(0, {2, 3});
  EXPECT_EQ(textOf("tv_level"), "2");
  EXPECT_EQ(textOf("tv_total"), "750");
  EXPECT_EQ(textOf("tv_assit"), "累计助攻4次");
  ASSERT_EQ(find<engine::ListView>("list_battle")->getItemCount(), 2);

  auto* open = row(0)->findWidget<engine::Button>("ZEL_Stage_Button");
  auto* locked = row(1)->findWidget<engine::Button>("ZEL_Stage_Button");
  // The same text widget serves both states: an open row states its price, a locked one the level
  // it needs.
  EXPECT_EQ(row(0)->findWidget<engine::Text>("ZEL_Stage_Item_Tili")->getString(), "贡献:50");
  EXPECT_TRUE(open->isTouchEnabled());
  EXPECT_EQ(row(1)->findWidget<engine::Text>("ZEL_Stage_Item_Tili")->getString(), "需要军团远征等级达到Lv3");
  EXPECT_FALSE(locked->isTouchEnabled());
  EXPECT_EQ(locked->getColor(), kGrey);

  // The locked button is tapped first, so a total of one request carrying stage 346 shows that
  // this tap sent nothing.
  driver_.tap(Driver::centreOf(*locked));
  driver_.tap(Driver::centreOf(*open));
  ASSERT_EQ(recorder_->count(note::V2M_Army_Battle_FBInfo), 1);
  EXPECT_EQ(static_cast<KvStageInfo*>(recorder_->contents.back())->getStageID(), 346);

  // The drop button previews the stage's drops and does not enter it.
  driver_.tap(Driver::centreOf(*open->findWidget("bt_drop")));
  driver_.step();
  auto* drops = onScene<KvDropPop>();
  ASSERT_NE(drops, nullptr);
  EXPECT_EQ(drops->getStageID(), 346);
  // The single request is still the one from the earlier tap. The drop button is found inside the
  // stage button, and its touch must not count for the parent as well.
  EXPECT_EQ(recorder_->count(note::V2M_Army_Battle_FBInfo), 1);
  // The popup hangs on the scene and not in the body, so removing the body would not take it away.
  drops->removeFromParent();
}

// Entering a second time updates the widgets in place, which is why the button pointer fetched
// after the first entry is still used after the second.
TEST_F(BattleScreen, AssistGoldCanBeCollectedOnlyWhenThereIsSome) {
  enter(0, {1});
  auto* get = find<engine::Button>("bt_get");
  EXPECT_FALSE(get->isTouchEnabled());
  EXPECT_EQ(get->getColor(), kGrey);

  enter(1500, {1});
  EXPECT_TRUE(get->isTouchEnabled());
  EXPECT_EQ(textOf("tv_coin"), "1500");
  driver_.tap(Driver::centreOf(*get));
  EXPECT_EQ(recorder_->count(note::V2M_Army_Battle_FBGETREWARD), 1);

  // The content is the address of this variable, so its type has to agree with what the receiver
  // reads through the pointer.
  unsigned long long coins = 1500;
  post(note::V2M_Army_Battle_FBGETREWARD_CB, &coins);
  EXPECT_EQ(toastText(), "获得金币1500");
  // Collecting clears the assist count of 4 as well as the gold, and the button is locked again
  // without a new entry.
  EXPECT_EQ(textOf("tv_assit"), "累计助攻0次");
  EXPECT_EQ(textOf("tv_coin"), "0");
  EXPECT_FALSE(get->isTouchEnabled());
  EXPECT_EQ(get->getColor(), kGrey);
}

// The answer's content points to an int holding the attempts left; zero is refused with a toast,
// and three opens the grid.
TEST_F(BattleScreen, NoAttemptsLeftRefusesTheGridAndAttemptsOpenIt) {
  int none = 0;
  post(note::V2M_Army_Battle_FBInfo_CB, &none);
  EXPECT_EQ(toastText(), "今天的次数为0!");
  EXPECT_EQ(onScene<KvLayerArmyMatrix>(), nullptr);

  int three = 3;
  post(note::V2M_Army_Battle_FBInfo_CB, &three);
  KvLayerArmyMatrix* grid = onScene<KvLayerArmyMatrix>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getPosition(), body_->getPosition());
  EXPECT_EQ(grid->getTimesText()->getString(), "今日剩余次数3");
  // The count covers both answers, so one request also means that the refused answer asked for no
  // squad.
  EXPECT_EQ(recorder_->count(note::V2M_Army_Battle_GetMatrix), 1);
  // The proxy answers with a new squad: the player alone in slot 0, as his own hero.
  ASSERT_NE(grid->getCell(0)->getServerItem(), nullptr);
  EXPECT_EQ(grid->getCell(0)->getServerItem()->getItemServerType(), ItemType::OwnHero);
}

// An invitation has two halves: the tap only sends the request, and the row changes when the
// answer arrives.
TEST_F(BattleScreen, TheChooserGreysMembersWithoutAssistsAndShowsWhoIsInvited) {
  KvArmyFBMemberListObject* members = KvArmyFBMemberListObject::create();
  // One member per case: 31 has three assists left, 32 has none, and 33 is already invited
  // although two are left.
  members->Items = {member(31), member(32, 0), member(33, 2, true)};
  ValueBundle* bundle = ValueBundle::create();
  bundle->putObject(Keys::CacheKey_FBMemberListInfo, members);
  post(note::V2M_Army_Battle_FBMemberList_CB, bundle);
  KvLayerArmyList* chooser = onScene<KvLayerArmyList>();
  ASSERT_NE(chooser, nullptr);
  engine::ListView* list = chooser->getListView();
  ASSERT_EQ(list->getItemCount(), 3);
  // Looks the button up afresh on each call, so the checks after an answer see the row as it is
  // then.
  const auto apply = [list](int index) { return list->getItem(index)->findWidget("bt_apply"); };

  EXPECT_TRUE(apply(0)->isVisible());
  // The tag tells the button's two roles apart: with 1007 a tap invites the member, with 1008 it
  // withdraws him.
  EXPECT_EQ(apply(0)->getTag(), 1007);
  EXPECT_FALSE(apply(1)->isVisible());
  EXPECT_FALSE(apply(1)->isTouchEnabled());
  EXPECT_EQ(list->getItem(1)->getColor(), kGrey);
  EXPECT_EQ(apply(2)->getTag(), 1008);
  EXPECT_FALSE(list->getItem(0)->findWidget("bt_mail")->isVisible());
  EXPECT_EQ(list->getItem(0)->findWidget<engine::Text>("tv_assist")->getString(), "3");

  driver_.tap(Driver::centreOf(*apply(0)));
  ASSERT_EQ(recorder_->count(note::V2M_Army_Battle_Invite), 1);
  EXPECT_EQ(static_cast<KvArmyMemberInfoObject*>(recorder_->contents.back())->getArmyMemberServerID(), 31u);
  // The answer carries no content, so the chooser itself has to remember which member the request
  // was about.
  post(note::V2M_Army_Battle_Invite_CB, nullptr);
  EXPECT_EQ(apply(0)->getTag(), 1008);
  // Grey alone does not mean blocked: this row is tinted like the one without assists, yet its
  // button still works, as the next tap shows.
  EXPECT_EQ(list->getItem(0)->getColor(), kGrey);

  // The same button now withdraws the member, and the answer turns it back.
  driver_.tap(Driver::centreOf(*apply(0)));
  ASSERT_EQ(recorder_->count(note::V2M_Army_Battle_UnInvite), 1);
  EXPECT_EQ(static_cast<KvArmyMemberInfoObject*>(recorder_->contents.back())->getArmyMemberServerID(), 31u);
  post(note::V2M_Army_Battle_UnInvite_CB, nullptr);
  EXPECT_EQ(apply(0)->getTag(), 1007);
  EXPECT_EQ(list->getItem(0)->getColor(), kWhite);
}

TEST_F(BattleScreen, WhileTheGridStandsTheStagesBehindItAreNotEnteredAndOnlyOneGridIsShown) {
  enter(0, {1, 1});
  int three = 3;
  post(note::V2M_Army_Battle_FBInfo_CB, &three);
  // This reference keeps the first grid alive after it is replaced, so its parent can still be
  // asked for further down.
  const engine::Ref<KvLayerArmyMatrix> grid = onScene<KvLayerArmyMatrix>();
  ASSERT_NE(grid, nullptr);

  // A point of the first stage row that no cell or button of the grid covers.
  auto* button = row(0)->findWidget<engine::Button>("ZEL_Stage_Button");
  // The box is in the parent's coordinates, while taps need world coordinates, hence the
  // conversion. The point lies 10 units in from the box's origin and halfway up.
  const engine::Rect box = button->getBoundingBox();
  const engine::Vec2 point =
      button->getParent()->convertToWorldSpace(box.origin + engine::Vec2{10, box.size.height / 2});
  // These assertions guard the premise of the test. If a cell or a button of the grid lay over the
  // point, it could take the tap itself, and the check below would say nothing about the rest of
  // the grid.
  for (int slot = 0; slot < KvLayerArmyMatrix::Slots; ++slot) {
    const KvPackageCell* cell = grid->getCell(slot);
    ASSERT_FALSE(cell->getBoundingBox().contains(cell->getParent()->convertToNodeSpace(point))) << slot;
  }
  // The casts give the three buttons one pointer type, which the braced list needs in order to be
  // deduced.
  for (const engine::Widget* control :
       {static_cast<engine::Widget*>(grid->getFightButton()), static_cast<engine::Widget*>(grid->getHelpButton()),
        static_cast<engine::Widget*>(grid->getBackButton())}) {
    ASSERT_FALSE(control->hitTest(point));
  }
  // The point must also hit the stage button, or the silence after the tap would prove nothing.
  ASSERT_TRUE(button->hitTest(point));

  driver_.tap(point);
  driver_.tap(Driver::centreOf(*button->findWidget("bt_drop")));
  driver_.step();
  EXPECT_EQ(recorder_->count(note::V2M_Army_Battle_FBInfo), 0);
  EXPECT_EQ(onScene<KvDropPop>(), nullptr);

  // A second answer replaces the grid rather than stacking another, and its adapter is the one kept.
  post(note::V2M_Army_Battle_FBInfo_CB, &three);
  int grids = 0;
  // Each comparison adds 0 or 1, so the sum is the number of grids on the scene.
  for (engine::Node* child : scene()->getChildren()) grids += dynamic_cast<KvLayerArmyMatrix*>(child) != nullptr;
  EXPECT_EQ(grids, 1);
  EXPECT_EQ(grid->getParent(), nullptr);
  auto* mediator = dynamic_cast<KvArmyBattleMediator*>(facade_->retrieveMediator(KvArmyBattleMediator::NAME));
  ASSERT_NE(mediator, nullptr);
  // The mediator has to reach the new grid through its adapter; with the old context, later
  // changes would go to a grid that is no longer shown.
  EXPECT_EQ(mediator->getMatrixAdapter()->getContext(), onScene<KvLayerArmyMatrix>());

  // With the grid gone the rows answer again.
  onScene<KvLayerArmyMatrix>()->removeFromParent();
  // The same point as before, so the only difference is that the grid is gone.
  driver_.tap(point);
  EXPECT_EQ(recorder_->count(note::V2M_Army_Battle_FBInfo), 1);
}

/// The squad grid alone, its adapter's callbacks noted.
class SquadGrid : public AppTest {
 protected:
  // The button goes onto the scene before the grid and so lies behind it. The adapter gets its
  // callbacks and is attached before the grid is shown.
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setUserServerID(kPlayer);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
    behind_ = engine::Button::create("btn_small.png");
    behind_->setPosition({60, 300});
    behind_->addTouchEventListener(behind_, [this](engine::Widget*, engine::TouchEventType type) {
      // Counts the end of a touch only, so one tap adds one and not one per phase.
      if (type == engine::TouchEventType::Ended) ++behindTaps_;
    });
    scene()->addChild(behind_);
    adapter_ = KvLayerArmyMatrixApater::create();
    // Writes "tap 4" for the cell in slot 4, which relies on the cells' tags being their slot
    // numbers.
    adapter_->setClick(true,
                       [this](KvPackageCell* cell) { events_.push_back("tap " + std::to_string(cell->getTag())); });
    // Writes "swap 0 8 2" for a drag from slot 0 to slot 8 that is reported with event 2.
    adapter_->setTouch(true, [this](long from, long to, int event) {
      events_.push_back("swap " + std::to_string(from) + " " + std::to_string(to) + " " + std::to_string(event));
    });
    grid_ = KvLayerArmyMatrix::create();
    ASSERT_NE(grid_, nullptr);
    grid_->setAdapter(adapter_);
    grid_->show(scene(), {0, 90});
    driver_.step();
  }
  void TearDown() override {
    // The test of the back button has already taken the grid off the scene, so this call can meet
    // a grid without a parent.
    grid_->removeFromParent();
    behind_->removeFromParent();
    driver_.step();
    AppTest::TearDown();
  }
  engine::Vec2 at(int slot) const { return Driver::centreOf(*grid_->getCell(slot)); }

  engine::Ref<engine::Button> behind_;
  int behindTaps_ = 0;
  engine::Ref<KvLayerArmyMatrixApater> adapter_;
  engine::Ref<KvLayerArmyMatrix> grid_;
  std::vector<std::string> events_;
};

// Every case must give at most one event, so a drag is never reported as a tap and a swap
// together.
TEST_F(SquadGrid, TouchesTapSwapOrPassThrough) {
  struct Case {
    const char* what;
    int from;
    engine::Vec2 by;  // from the centre of `from`
    int to;           // the slot whose centre the touch ends on, or -1 for `by`
    const char* event;
  };
  // The drag by {12, 12} is about 17 units long, ends on the cell it began on and still counts as
  // a tap. The one by {-140, 0} from slot 3 leaves the cells and reports nothing. Swapping needs
  // no hero in either slot.
  const std::vector<Case> cases = {
      {"a tap", 4, {0, 0}, -1, "tap 4"},
      {"a short drag stays a tap", 4, {12, 12}, -1, "tap 4"},
      {"onto another cell, both empty", 0, {}, 8, "swap 0 8 2"},
      {"onto the next cell", 2, {}, 1, "swap 2 1 2"},
      {"ending outside every cell", 3, {-140, 0}, -1, ""},
  };
  for (const Case& c : cases) {
    events_.clear();
    // A slot in `to` takes precedence over `by`: {0, {}, 8} ends on the centre of slot 8, while
    // {4, {12, 12}, -1} ends 12 units off the centre of slot 4 on both axes.
    const engine::Vec2 end = c.to >= 0 ? at(c.to) : at(c.from) + c.by;
    driver_.drag(at(c.from), end);
    driver_.step();
    EXPECT_EQ(events_.empty() ? "" : events_.back(), c.event) << c.what;
    EXPECT_LE(events_.size(), 1u) << c.what;
    // The cell the touch began on has to be visible afterwards, whatever the outcome.
    EXPECT_TRUE(grid_->getCell(c.from)->isVisible()) << c.what;
  }

  // Outside the cells the grid claims nothing: what lies behind it is still reached.
  events_.clear();
  driver_.tap(Driver::centreOf(*behind_));
  EXPECT_EQ(behindTaps_, 1);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SquadGrid, ThePlayerIsHisOwnHeroMembersAreHiredAndOtherSlotsEmpty) {
  // The map goes from slot to member. Id 55 is not the player's, so that member counts as hired.
  adapter_->changeData({{0, member(55)}, {4, member(kPlayer)}});
  EXPECT_EQ(grid_->getCell(0)->getServerItem()->getItemServerType(), ItemType::HiredHero);
  EXPECT_EQ(grid_->getCell(4)->getServerItem()->getItemServerType(), ItemType::OwnHero);
  EXPECT_EQ(grid_->getCell(4)->getServerItem()->getItemServerColor(), 3);
  for (const int slot : {1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(grid_->getCell(slot)->isEmpty()) << slot;

  // New data replaces the whole squad and is not merged into it: slots 0 and 4 are not named here
  // and become empty.
  adapter_->changeData({{8, member(kPlayer)}});
  EXPECT_TRUE(grid_->getCell(0)->isEmpty());
  EXPECT_TRUE(grid_->getCell(4)->isEmpty());
  EXPECT_FALSE(grid_->getCell(8)->isEmpty());
  adapter_->changeTimes(2);
  engine::Text* times = grid_->getTimesText();
  EXPECT_EQ(times->getString(), "今日剩余次数2");
  // Above the fight button by the height of the text it holds.
  const engine::Button* fight = grid_->getFightButton();
  // A text without height would let the position check pass without showing that the height was
  // taken into account.
  ASSERT_GT(times->getContentSize().height, 0);
  // Half of each height plus a gap of 20 separates the two positions: with the button at y 100 and
  // 60 high and a text 20 high, the text stands at 100 + 30 + 10 + 20 = 160.
  EXPECT_FLOAT_EQ(times->getPosition().y, fight->getPosition().y + fight->getContentSize().height / 2 +
                                              times->getContentSize().height / 2 + 20);
  EXPECT_FLOAT_EQ(times->getPosition().x, fight->getPosition().x);
}

TEST_F(SquadGrid, HelpShowsTheRulesAndBackClosesTheGrid) {
  driver_.tap(Driver::centreOf(*grid_->getHelpButton()));
  driver_.step();
  KvMultiTextPop* rules = nullptr;
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<KvMultiTextPop*>(child)) rules = found;
  }
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getTitle()->getString(), "提示");
  std::vector<std::string> lines;
  for (engine::Widget* item : rules->getList()->getItems()) {
    // Rows that are not texts are passed over, so the comparison fixes the wording and order of
    // the rules but not what stands between them.
    if (auto* line = dynamic_cast<engine::Text*>(item)) lines.push_back(line->getString());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1: 点击“＋”进入队员选择界面，每个军团成员每天允许助战3次!",
                       "2: 助战的队友在战斗胜利以后将获得金币奖励!",
                       "3: 1级军团允许添加一名队友到队伍中，军团等级越高，队伍能够容纳队友数越多!",
                   }));
  // Taken away before the next tap, so the popup cannot come between the touch and the back
  // button.
  rules->removeFromParent();
  EXPECT_TRUE(events_.empty());

  ASSERT_EQ(grid_->getBackButton()->getTag(), 30020);
  driver_.tap(Driver::centreOf(*grid_->getBackButton()));
  // No step comes in between: the grid has left the scene by the time the tap returns.
  EXPECT_EQ(grid_->getParent(), nullptr);
}

}  // namespace
}  // namespace korve::test

/*
 * Checks the campaign map: when activities are open, which rows each tab and city lists, and how
 * the map's states replace one another. Most tests open a map for a role with given progress, send
 * it events through dispatch as its buttons would, and then look at the current state object, the
 * list view and the registered network handlers. Progress and handlers live in singletons, so open
 * sets the progress before it creates the map and TearDown removes the handlers.
 */
#include "battle/map/battle_body.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "battle/map/battle_controller.h"
#include "battle/map/campaign_lists.h"
#include "battle/map/drop_pop.h"
#include "battle/map/stage_stars.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/image_view.h"
#include "ui/text.h"

namespace korve::test {
namespace {

KvActivityOpenData* window(int week, int startHour, int startMin, int endHour, int endMin) {
  KvActivityOpenData* open = KvActivityOpenData::create();
  open->setWeek(week);
  open->setStartHour(startHour);
  open->setStartMin(startMin);
  open->setEndHour(endHour);
  open->setEndMin(endMin);
  return open;
}

// A window's day 7 is weekday 0 for isOpen and openDays, as the Sunday cases and the expected
// "str_day_0" show. Both the start and the end minute count as open.
TEST(ActivityWindow, OpensFromItsStartToItsEndMinuteOnItsDay) {
  KvActivityInfo* row = KvActivityInfo::create();
  row->setActivityOpenData({window(5, 12, 0, 20, 30), window(7, 9, 15, 10, 0)});
  struct Case {
    int weekday, hour, minute;
    bool open;
  };
  // Hour and minute have to be compared as one time: 10:00 lies inside 9:15 to 10:00 although its
  // minute 0 is below the start minute 15. Weekday 4 at 13:00 fits the hours of the first window
  // but not its day.
  const Case cases[] = {
      {5, 12, 0, true},  {5, 20, 30, true}, {5, 20, 31, false}, {5, 11, 59, false},
      {4, 13, 0, false}, {0, 9, 15, true},  {0, 10, 0, true},   {0, 10, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(campaign_lists::isOpen(*row, c.weekday, c.hour, c.minute), c.open)
        << c.weekday << " " << c.hour << ":" << c.minute;
  }
  EXPECT_EQ(campaign_lists::openDays(*row), text("str_day_5", "week xxx") + "," + text("str_day_0", "week xxx"));
}

/// A state that asks to be replaced from within its own `execute` and notes whether it was destroyed meanwhile.
class ReplacingState : public BattleState {
 public:
  // Lives outside the state, so the test can still read it once the state is gone; it must outlive
  // the state, whose destructor writes to it.
  struct Notes {
    bool destroyed = false;
    bool destroyedDuringExecute = false;
  };
  ReplacingState(KvBattleBody* body, Notes* notes) : BattleState(body), notes_(notes) {}
  ~ReplacingState() override { notes_->destroyed = true; }
  void enter() override {}
  void exit() override {}
  void execute(BattleUIEvent, int) override {
    // Replaces the state whose method is running. The next line still reads the member notes_, so
    // it relies on the body keeping the old state until execute returns.
    body_->changeState(std::make_unique<NormalCityState>(body_));
    notes_->destroyedDuringExecute = notes_->destroyed;
  }

 private:
  Notes* notes_;
};

class CampaignMap : public AppTest {
 protected:
  void TearDown() override {
    // Handlers sit in a singleton, and tests here take hasHandler as the sign of a request, so
    // those a map may have registered are removed before the next test.
    for (int id : {340, 341, 342, 343, 345, 401}) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    AppTest::TearDown();
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  /// The map of a role whose progress is known, on the scene.
  KvBattleBody* open(int city, int stage) {
    role().setMyCity(city);
    role().setMyStage(stage);
    role().setMyEliteCity(1);
    // 276 follows 275, the last stage of the normal campaign, so the elite campaign stands at its
    // beginning.
    role().setMyEliteStage(276);
    KvBattleBody* body = KvBattleBody::create();
    scene()->addChild(body);
    return body;
  }
  static std::vector<int> tags(KvBattleBody& body, std::string_view button) {
    std::vector<int> found;
    for (const auto& item : body.getListview()->getItems()) {
      // Rows without the button, such as a city's footer, are skipped, so the result can be
      // shorter than the list. The tags keep the order of the rows.
      if (engine::Widget* widget = item->findWidget(button)) found.push_back(widget->getTag());
    }
    return found;
  }
  static std::string picture(engine::Widget* item, std::string_view name) {
    auto* image = item->findWidget<engine::ImageView>(name);
    // A missing picture gives a text that matches no file name, so the comparison fails with a
    // readable message instead of dereferencing null.
    return image ? image->getPictureName() : "<missing>";
  }
};

TEST_F(CampaignMap, TheCityListNeverPassesTheLastCity) {
  // City 40 lies beyond the 25 there are; the list has to stop at 25 all the same.
  KvBattleBody* body = open(40, 300);
  EXPECT_EQ(campaign_lists::cityCount(false), 25);
  const std::vector<int> cities = tags(*body, "ZEL_City_Button");
  ASSERT_EQ(cities.size(), 25u);
  EXPECT_EQ(cities.front(), 25) << "newest first";
  EXPECT_EQ(cities.back(), 1);
  // With the newest first, row 0 is city 25 and row 24 is city 1.
  EXPECT_EQ(picture(body->getListview()->getItem(0), "ZEL_City_State"), "font_battle_stage_not_done.png");
  EXPECT_EQ(picture(body->getListview()->getItem(24), "ZEL_City_State"), "font_battle_stage_done.png");
}

TEST_F(CampaignMap, ACityPassedShowsAllItsStagesDoneWithTheirStars) {
  // Cities hold eleven stages each here, so city 2 has stages 12 to 22, and a role at stage 30 in
  // city 3 has passed them all.
  KvBattleBody* body = open(3, 30);
  stage_stars::save(1, 3, true);  // the stars are known: no request
  stage_stars::save(20, 2, true);
  // The argument is the tag of the touched row, here city 2.
  body->dispatch(BattleState::ItemTouched, 2);
  ASSERT_NE(dynamic_cast<NormalCitySubState*>(body->getState()), nullptr);
  EXPECT_TRUE(body->getBackButton()->isVisible());
  const std::vector<int> stages = tags(*body, "ZEL_Stage_Button");
  ASSERT_EQ(stages.size(), 11u);
  EXPECT_EQ(stages.front(), 22);
  EXPECT_EQ(stages.back(), 12);
  EXPECT_EQ(body->getListview()->getItemCount(), 12) << "and the city's footer";
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(picture(body->getListview()->getItem(i), "ZEL_Stage_State"), "font_battle_stage_done.png") << i;
  }
  // Row 0 is stage 22, so row 2 is stage 20, saved above with two stars: the second star shows and
  // the third does not, yet the sweep is offered.
  engine::Widget* twenty = body->getListview()->getItem(2);
  EXPECT_TRUE(twenty->findWidget("Star_2")->isVisible());
  EXPECT_FALSE(twenty->findWidget("Star_3")->isVisible());
  EXPECT_TRUE(twenty->findWidget("bt_sweep")->isVisible());

  // Passes the controller's report straight to the map, without a fight.
  body->updateUI(KvBattleController::CityCompleted, "");
  EXPECT_NE(dynamic_cast<NormalCityState*>(body->getState()), nullptr) << "back to the cities";
  EXPECT_FALSE(body->getBackButton()->isVisible());
}

TEST_F(CampaignMap, ACityOrActivityWithoutItsRowShowsNothingAndAsksNothing) {
  KvBattleBody* body = open(3, 30);
  // No city has the number 99. The map must give an empty list, and the missing handler shows that
  // no request for the city's stages went out.
  body->dispatch(BattleState::ItemTouched, 99);
  EXPECT_EQ(body->getListview()->getItemCount(), 0);
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::CityStages));

  body->dispatch(BattleState::ActivityTab);
  ASSERT_NE(dynamic_cast<ActivityCityState*>(body->getState()), nullptr);
  body->dispatch(BattleState::ItemTouched, 99);
  EXPECT_EQ(body->getListview()->getItemCount(), 0);
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::CityStages));
}

TEST_F(CampaignMap, OnlyTheChosenTabStandsBrightAndIgnoresTouches) {
  KvBattleBody* body = open(3, 30);
  // Returns which tabs are highlighted, in button order. On the way it checks for each tab that it
  // takes touches exactly when it is drawn in the normal style.
  const auto bright = [body] {
    std::vector<bool> shown;
    for (engine::Button* tab : {body->getFirstButton(), body->getSecondButton(), body->getThirdButton()}) {
      EXPECT_EQ(tab->isTouchEnabled(), tab->getBrightStyle() == engine::Button::BrightStyle::Normal);
      shown.push_back(tab->getBrightStyle() == engine::Button::BrightStyle::Highlight);
    }
    return shown;
  };
  EXPECT_EQ(bright(), (std::vector<bool>{true, false, false}));
  body->dispatch(BattleState::EliteTab);
  EXPECT_EQ(bright(), (std::vector<bool>{false, true, false}));
  body->dispatch(BattleState::ActivityTab);
  EXPECT_EQ(bright(), (std::vector<bool>{false, false, true}));
}

TEST_F(CampaignMap, TheActivityTabRefreshesEveryMinuteOnlyWhileShown) {
  KvBattleBody* body = open(3, 30);
  body->dispatch(BattleState::ActivityTab);
  EXPECT_TRUE(body->isUpdating());
  // One row for each activity, open or not.
  EXPECT_EQ(body->getListview()->getItemCount(), KvDataMgr::getInstance()->getActivityNumber());
  body->dispatch(BattleState::EliteTab);
  EXPECT_FALSE(body->isUpdating());
  // Coming back has to start the updates again after the elite tab stopped them.
  body->dispatch(BattleState::ActivityTab);
  EXPECT_TRUE(body->isUpdating());
}

TEST_F(CampaignMap, AStateReplacedFromItsOwnExecuteLivesUntilItReturns) {
  KvBattleBody* body = open(3, 30);
  ReplacingState::Notes notes;
  body->changeState(std::make_unique<ReplacingState>(body, &notes));
  // Runs ReplacingState::execute, which swaps the state. By the time dispatch returns the old
  // state must be destroyed, so nothing points at the local notes any more.
  body->dispatch(BattleState::Back);
  EXPECT_FALSE(notes.destroyedDuringExecute);
  EXPECT_TRUE(notes.destroyed);
  EXPECT_NE(dynamic_cast<NormalCityState*>(body->getState()), nullptr);
}

TEST_F(CampaignMap, DuringTheTutorialTheSweepAndDropButtonsOnlyClick) {
  KvBattleBody* body = open(3, 30);
  stage_stars::save(1, 3, true);
  // Opens the stage list before the tutorial flag is raised, so the row and both of its buttons
  // are there to be tapped.
  body->dispatch(BattleState::ItemTouched, 2);
  driver_.step(90);
  gRookieGuideEnabled = true;
  engine::Widget* row = body->getListview()->getItem(0);
  ASSERT_NE(row, nullptr);
  driver_.tap(Driver::centreOf(*row->findWidget("bt_sweep")));
  driver_.tap(Driver::centreOf(*row->findWidget("bt_drop")));
  EXPECT_FALSE(body->getSweepFlag());
  EXPECT_EQ(confirmation(), nullptr);
  // The drop list would appear as a child of the scene, so each child is checked for its type.
  for (engine::Node* child : scene()->getChildren()) EXPECT_EQ(dynamic_cast<KvDropPop*>(child), nullptr);
}

}  // namespace
}  // namespace korve::test

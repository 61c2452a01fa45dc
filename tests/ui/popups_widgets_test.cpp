/*
 * Drives the pop-ups and the seek bar with simulated touches and checks what they show, what they
 * hand to their listeners and which touches they let through. A test builds a widget, puts it on
 * the fixture's scene, sends taps and drags in world coordinates through the Driver, then reads
 * the widget's state and the fixture's tap counter. Closing shows as a null parent, so a test that
 * closes a pop-up first takes a Ref to it; without one the raw pointer could dangle once the scene
 * lets go.
 */
#include <gtest/gtest.h>

#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/check_box.h"
#include "popups_shots.h"
#include "support/driver.h"
#include "ui/popups/cb_list.h"
#include "ui/popups/multi_sell_pop_up.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/popups/seekbar.h"
#include "ui/popups/slider_pop.h"

namespace korve::test {
namespace {

class PopupWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    scene_->addChild(engine::ColorLayer::create({40, 30, 70, 255}));
    beneath_ = engine::Button::create("btn_blue.png");
    beneath_->setPosition({320, 80});
    // Only a finished touch counts, so a press that is dragged away or cancelled leaves the
    // counter alone.
    beneath_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Ended) ++taps_;
    });
    scene_->addChild(beneath_);
    driver_.show(scene_);
  }

  Driver driver_;
  engine::Scene* scene_ = nullptr;
  engine::Button* beneath_ = nullptr;
  // Stays 0 while a dialog swallows touches; a pop-up that lets them through makes it rise.
  int taps_ = 0;
};

// An item that is not a Text becomes a null entry rather than being skipped, so positions here
// match those in the list.
std::vector<engine::Text*> linesOf(KvMultiTextPop& pop) {
  std::vector<engine::Text*> lines;
  for (engine::Widget* item : pop.getList()->getItems()) lines.push_back(dynamic_cast<engine::Text*>(item));
  return lines;
}

TEST_F(PopupWidgetTest, TheTextListShowsOddLinesAsHeadingsOnlyWhenAsked) {
  const std::map<int, std::string> notice = {{1, "活动公告"}, {2, "本周末登录即送体力"}, {3, "维护通知"}};
  struct Case {
    bool headings;
    std::vector<std::string> shown;
  };
  // With headings, the odd keys 1 and 3 each get a blank line in front, which turns three messages
  // into five lines. Without them the three messages stand alone in key order.
  for (const Case& c : {Case{true, {"   ", "活动公告", "本周末登录即送体力", "   ", "维护通知"}},
                        Case{false, {"活动公告", "本周末登录即送体力", "维护通知"}}}) {
    SCOPED_TRACE(c.headings);
    KvMultiTextPop* pop = KvMultiTextPop::create()
                              ->setBgLayoutSize({520, 600}, "")
                              ->setTitle("公告", 30, {255, 248, 231, 255})
                              ->setMsg(notice, 22, {255, 248, 231, 255}, c.headings);
    const engine::Ref<engine::Node> keptPop = pop;  // to be asked after it closes
    std::vector<std::string> shown;
    for (engine::Text* line : linesOf(*pop)) shown.push_back(line->getString());
    EXPECT_EQ(shown, c.shown);
    // Index 0 holds the blank spacer when headings are on, so the first real text is at 1.
    engine::Text* first = linesOf(*pop)[c.headings ? 1 : 0];
    // Comparing the result with the flag checks both ways: a heading must have this colour, and a
    // plain line must not.
    EXPECT_EQ(first->getTextColor() == (engine::Color{24, 245, 123, 255}), c.headings);
    EXPECT_EQ(first->getFontSize(), c.headings ? 26 : 22);
    if (c.headings) {
      pop->show();
      driver_.step(2);
      saveShot(driver_, "multi_text_pop");
      pop->removeFromParent();
    }
  }
}

TEST_F(PopupWidgetTest, TheTextListClosesByATouchEndingOutsideItOrByOkWithAFlightUpwards) {
  KvMultiTextPop* pop =
      KvMultiTextPop::create()->setBgLayoutSize({520, 600}, "")->setTitle("规则", 30, {255, 255, 255, 255});
  const engine::Ref<engine::Node> keptPop = pop;  // to be asked after it closes
  pop->setMsg({{0, "每日可挑战五次"}}, 22, {255, 255, 255, 255}, false)->show();
  driver_.tap({320, 480});
  EXPECT_EQ(pop->getParent(), scene_) << "a touch inside the panel closed it";
  // The touch begins inside the panel and ends below it. That is enough to close, so the end point
  // decides and not the start.
  driver_.drag({320, 480}, {320, 60});
  EXPECT_EQ(pop->getParent(), nullptr);

  KvMultiTextPop* shown =
      KvMultiTextPop::create()->setBgLayoutSize({520, 600}, "")->setTitle("规则", 30, {255, 255, 255, 255});

  const engine::Ref<engine::Node> keptShown = shown;  // to be asked after it closes
  shown->show();
  // This point lies outside the panel and on the button beneath, so one tap must both close the
  // pop-up and be counted.
  driver_.tap({320, 80});
  EXPECT_EQ(shown->getParent(), nullptr);
  EXPECT_EQ(taps_, 1) << "the touch should still reach the screen beneath";

  KvMultiTextPop* again =
      KvMultiTextPop::create()->setBgLayoutSize({520, 600}, "")->setTitle("规则", 30, {255, 255, 255, 255});

  const engine::Ref<engine::Node> keptAgain = again;  // to be asked after it closes
  again->show();
  // Read before the tap, since the flight changes it.
  const float y = again->getPosition().y;
  driver_.tap(Driver::centreOf(*again->getOkButton()));
  driver_.step(30);
  EXPECT_GT(again->getPosition().y, y + 400);
  // The pop-up leaves its parent only when the flight is over, so removal has to be waited for
  // instead of being checked straight after the tap.
  driver_.stepUntil([&] { return again->getParent() == nullptr; }, 20);
}

/// Rows of plain texts; OK counts.
class CountingAdapter : public KvListViewAdpater {
 public:
  // Indexes count from 0 and labels from 1, so index 0 reads "第1张卡".
  engine::Widget* getView(int index) override {
    return engine::Text::create("第" + std::to_string(index + 1) + "张卡", 24);
  }
  void onOkCB() override { ++oks; }
  int oks = 0;
};

TEST_F(PopupWidgetTest, TheChoiceListPagesThroughItsAdapterAndOkHandsOverToIt) {
  // The Ref keeps the adapter alive after the first list has closed, so that the second can use it
  // and its OK count carries over.
  const engine::Ref<CountingAdapter> adapter = engine::makeRef<CountingAdapter>();  // shared by two lists
  ItemList records;
  for (int i = 0; i < 14; ++i) records.emplace_back(KvServerBaseItemInfo::create());
  adapter->setData(records, 4, 4);
  KvCBList* list =
      KvCBList::create()->setBgLayoutSize({520, 640}, "")->setTitle("选择分解的卡牌", 28, {255, 255, 255, 255});
  const engine::Ref<engine::Node> keptList = list;  // to be asked after it closes
  list->setAdapter(adapter)->show();
  EXPECT_EQ(list->getList()->getItemCount(), 4);
  list->scrollCB(list->getList(), engine::ScrollEvent::BounceTop);
  EXPECT_EQ(list->getList()->getItemCount(), 4) << "only the bounce at the bottom adds rows";
  // One bounce takes the list from 4 rows to all 14 records, not to 8. The callback is called
  // directly, so no scrolling has to be simulated.
  list->scrollCB(list->getList(), engine::ScrollEvent::BounceBottom);
  EXPECT_EQ(list->getList()->getItemCount(), 14);
  driver_.step(2);
  saveShot(driver_, "cb_list");

  // Cancel closes the list just as OK does, but must not reach onOkCB.
  driver_.tap(Driver::centreOf(*list->getCancelButton()));
  EXPECT_EQ(adapter->oks, 0);
  EXPECT_EQ(list->getParent(), nullptr);

  KvCBList* second = KvCBList::create()->setBgLayoutSize({520, 640}, "")->setTitle("选择", 28, {255, 255, 255, 255});

  const engine::Ref<engine::Node> keptSecond = second;  // to be asked after it closes
  second->setAdapter(adapter)->show();
  driver_.tap(Driver::centreOf(*second->getOkButton()));
  // The count was still 0 after the first list, so this 1 comes from the second list's OK alone.
  EXPECT_EQ(adapter->oks, 1);
  EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(PopupWidgetTest, BatchSellHandsOverTheTickedColoursAndKeepsTouchesFromTheScreen) {
  std::vector<std::set<int>> sold;
  KvMultiSellPopUp* pop = KvMultiSellPopUp::create();
  const engine::Ref<engine::Node> keptPop = pop;  // to be asked after it closes
  ASSERT_NE(pop, nullptr);
  pop->setOnOkListener([&](const std::set<int>& colours) { sold.push_back(colours); })->show();
  engine::Widget* layout = pop->getLayout();
  const auto tapBox = [&](int colour) {
    driver_.tap(Driver::centreOf(*layout->findWidget("CB_" + std::to_string(colour))));
  };
  // A second tap on a box unticks it: 2 goes on, 5 on, 2 off, 6 on, which leaves 5 and 6.
  for (int colour : {2, 5, 2, 6}) tapBox(colour);
  EXPECT_EQ(pop->getChosenColours(), (std::set<int>{5, 6}));
  // The first tap lies on the button beneath and the second near a corner of the screen. Neither
  // closes the dialog, because its OK button still has to work further down.
  driver_.tap({320, 80});
  driver_.tap({10, 950});
  EXPECT_EQ(taps_, 0) << "a touch reached the screen beneath the dialog";
  driver_.step();
  saveShot(driver_, "multi_sell");
  driver_.tap(Driver::centreOf(*layout->findWidget("Button_Ok")));
  EXPECT_EQ(sold, (std::vector<std::set<int>>{{5, 6}}));
  EXPECT_EQ(pop->getParent(), nullptr);

  KvMultiSellPopUp* empty = KvMultiSellPopUp::create();

  const engine::Ref<engine::Node> keptEmpty = empty;  // to be asked after it closes
  // Writes to the same vector as the first dialog, so an unchanged size of 1 proves that this
  // listener was not called.
  empty->setOnOkListener([&](const std::set<int>& colours) { sold.push_back(colours); })->show();
  driver_.tap(Driver::centreOf(*empty->getLayout()->findWidget("Button_Ok")));
  EXPECT_EQ(sold.size(), 1u) << "OK with nothing ticked must not sell";
  EXPECT_EQ(empty->getParent(), nullptr);
}

TEST_F(PopupWidgetTest, TheSliderPicksFromOneToTheMaximumCuttingFractions) {
  struct Case {
    int maximum, percent, chosen;
  };
  // The number is maximum * percent / 100 with the fraction cut off, but at least 1. So 3 at 49
  // percent is 1.47 and gives 1, while 1 at 70 percent is 0.7 and is raised to 1, as is 10 at 0
  // percent.
  for (const Case& c : {Case{10, 0, 1}, Case{10, 50, 5}, Case{10, 100, 10}, Case{1, 70, 1}, Case{3, 49, 1}}) {
    SCOPED_TRACE(c.percent);
    KvSliderPop* pop = KvSliderPop::create();
    const engine::Ref<engine::Node> keptPop = pop;  // to be asked after it closes
    ASSERT_NE(pop, nullptr);
    pop->setMaxNumber(c.maximum);
    pop->getSlider()->setPercent(c.percent);
    // The percentage is set by code and not by a touch, so the test delivers the change event
    // itself.
    pop->sliderCB(pop->getSlider(), engine::Slider::Event::PercentChanged);
    EXPECT_EQ(pop->getChosenNumber(), c.chosen);
  }
}

TEST_F(PopupWidgetTest, TheSliderDialogIsDraggedToItsMaximumAndOkHandsItOver) {
  std::vector<int> picked;
  KvSliderPop* pop = KvSliderPop::create();
  const engine::Ref<engine::Node> keptPop = pop;  // to be asked after it closes
  ASSERT_NE(pop, nullptr);
  pop->setMessage("请选择购买数量")->setMaxNumber(10)->setOnOkListener([&](int n) { picked.push_back(n); })->show();
  // The chosen number, not the ends of the scale, which show "1" and "10" too.
  auto* chosen = pop->getLayout()->findWidget<engine::Text>("Hint_Number");
  ASSERT_NE(chosen, nullptr);
  // Before the slider is touched the choice is already the lowest allowed number, not 0.
  EXPECT_EQ(chosen->getString(), "1");
  engine::Slider* slider = pop->getSlider();
  const engine::Rect track = slider->getLocalBounds();
  // The track is measured in the slider's own space and has to be converted for the driver. The
  // drag ends 30 beyond the right end, which must give the maximum of 10 and no more.
  driver_.drag(Driver::centreOf(*slider), slider->convertToWorldSpace({track.right() + 30, track.center().y}));
  EXPECT_EQ(pop->getChosenNumber(), 10);
  EXPECT_EQ(chosen->getString(), "10");
  driver_.tap({320, 80});
  EXPECT_EQ(taps_, 0) << "a touch reached the screen beneath the dialog";
  driver_.step();
  saveShot(driver_, "slider_pop");
  driver_.tap(Driver::centreOf(*pop->getLayout()->findWidget("Button_Ok")));
  EXPECT_EQ(picked, std::vector<int>{10});
  EXPECT_EQ(pop->getParent(), nullptr);
}

TEST_F(PopupWidgetTest, TheSeekBarFollowsTouchesAndDragsPastItsEnds) {
  KvSeekbar* bar = KvSeekbar::create("check_off.png", "check_on.png", 4, 10);
  ASSERT_NE(bar, nullptr);
  // With the anchor at the corner, the position is the bar's lower left, which is where cellCentre
  // starts counting.
  bar->setAnchorPoint({0, 0});
  bar->setPosition({60, 600});
  scene_->addChild(bar);
  std::vector<unsigned> heard;
  bar->setListener([&](KvSeekbar*, unsigned value) { heard.push_back(value); });
  // Cells begin 52 apart, and the centre is 24 in from a cell's corner. Index 3 gives x = 60 + 156
  // + 24 = 240.
  const auto cellCentre = [&](int index) { return engine::Vec2{60 + index * 52.0f + 24, 624}; };

  // Indexes count from 0 but the value counts filled cells, so touching index 3 gives 4.
  driver_.tap(cellCentre(3));
  EXPECT_EQ(bar->getProcCurrent(), 4u);
  driver_.tap(cellCentre(3));
  EXPECT_EQ(heard, std::vector<unsigned>{4}) << "the same cell again must not tell the listener";
  driver_.step();
  saveShot(driver_, "seekbar");
  // Ten cells end before 60 + 10 * 52 = 580, so 630 is past the last one and the value stops at
  // 10.
  driver_.drag(cellCentre(5), {630, 624});
  EXPECT_EQ(bar->getProcCurrent(), 10u);
  // x = 20 is left of the bar's start at 60. This gives 0, one less than the 1 that the first cell
  // stands for.
  driver_.drag(cellCentre(2), {20, 624});
  EXPECT_EQ(bar->getProcCurrent(), 0u);
  driver_.tap({320, 400});  // on no cell: not claimed, nothing changes
  EXPECT_EQ(bar->getProcCurrent(), 0u);
  EXPECT_EQ(bar->getProcCount(), 10u);
}

}  // namespace
}  // namespace korve::test

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/hub_tags.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/button.h"
#include "quests/guide.h"
#include "quests/guide_helper.h"
#include "quests/guide_step.h"
#include "support/driver.h"

namespace {

using engine::Vec2;
using korve::test::Driver;

/// A screen with the hub's compound button where the first step points, and a counter of its presses.
struct HubStandIn {
  engine::Scene* scene = engine::Scene::create();
  int presses = 0;

  // The default position is the spotlight of the first step. The listener holds a pointer to this
  // object, so it must stay in place for as long as touches are delivered, and only a completed
  // press is counted.
  explicit HubStandIn(Vec2 button = {556, 620}) {
    auto* compound = engine::Button::create("btn_green.png");
    compound->setPosition(button);
    compound->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Ended) ++presses;
    });
    scene->addChild(compound);
  }
};

/// Each test starts with the tour off and at its beginning.
class Guide : public ::testing::Test {
 protected:
  // The helper and the flag are global and outlive a test, so both are reset before and after; the
  // next call of guide() then makes a new helper.
  void SetUp() override {
    KvRookieGuideHelper::destroyInstance();
    gRookieGuideEnabled = false;
  }
  void TearDown() override {
    KvRookieGuideHelper::destroyInstance();
    gRookieGuideEnabled = false;
  }

  // Fetches the instance on each call, as a reference kept across destroyInstance would dangle.
  static KvRookieGuideHelper& guide() { return *KvRookieGuideHelper::getInstance(); }
  static engine::Node* onScene(int tag) { return engine::runningScene()->getChildByTag(tag); }
};

TEST_F(Guide, FirstStepLetsTouchesThroughOnlyAtItsSpotlight) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  guide().startTour();
  guide().checkGroup();
  driver.step();
  ASSERT_NE(onScene(tag::GuideStep), nullptr);
  EXPECT_EQ(guide().getIndex(), 0);
  EXPECT_TRUE(driver.findByText("请点击［合成］按钮进入合成界面!"));
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "guide_step0.png"));
  // The tour is at step 0, so 19 more calls lead to step 19, and the 8 after that to step 27.
  for (int i = 0; i < 19; ++i) guide().checkGroup();
  driver.step();
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "guide_step19.png"));
  for (int i = 19; i < 27; ++i) guide().checkGroup();
  driver.step();
  EXPECT_TRUE(driver.findByText("请点击［确定学习］按钮完成技能学习!"));
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "guide_step27.png"));
  guide().startTour();
  guide().checkGroup();
  driver.step();

  driver.tap({100, 100});            // on the dim
  // 39 off on both axes is about 55 from the centre: inside the square, but outside the circle.
  // The touch must be swallowed although it lies on the button's side of the dim.
  driver.tap({556 + 39, 620 + 39});  // the corner of the square around the circle
  EXPECT_EQ(hub.presses, 0);
  driver.tap({556, 620});
  EXPECT_EQ(hub.presses, 1);
}

TEST_F(Guide, TouchesAtASecondSpotlightAreSwallowed) {
  // Step 19: drag from the package cell onto the formation slot; the slot is a drop target, not a way through.
  Driver driver;
  // The button stands under the second spotlight, so a press count of 0 shows that the layer
  // itself stopped the tap.
  HubStandIn hub({200, 674});
  driver.show(hub.scene);
  auto* layer = KvRookieGuide::create(guide().getStep(19));
  // Order 1 places the layer above the button, where it gets the touch first.
  hub.scene->addChild(layer, 1, tag::GuideStep);
  driver.step();
  EXPECT_TRUE(layer->passesTouch({122, 280}));
  EXPECT_FALSE(layer->passesTouch({200, 674}));
  driver.tap({200, 674});
  EXPECT_EQ(hub.presses, 0);
}

TEST_F(Guide, RectangularSpotlightPassesItsWholeBox) {
  Driver driver;
  auto* layer = KvRookieGuide::create(guide().getStep(2));  // 320, 665, 544 x 120
  ASSERT_NE(layer, nullptr);
  // The box spans x 48 to 592 and y 605 to 725. The point (50, 723) is close to a corner and still
  // passes, which a round spotlight would refuse; x 45 and y 727 lie just outside.
  EXPECT_TRUE(layer->passesTouch({320 - 270, 665 + 58}));
  EXPECT_FALSE(layer->passesTouch({320 - 275, 665}));
  EXPECT_FALSE(layer->passesTouch({320, 665 + 62}));
}

TEST_F(Guide, TheTourRunsItsThirtySixStepsAndClearsTheFlagAtTheLast) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  ASSERT_EQ(guide().getStepCount(), 36);
  guide().startTour();
  for (int shown = 0; shown < 36; ++shown) {
    guide().checkGroup();
    EXPECT_EQ(guide().getIndex(), shown);
    // The flag goes down when the last step, index 35, appears, not when that step is taken away.
    EXPECT_EQ(gRookieGuideEnabled, shown < 35) << shown;
    auto* layer = dynamic_cast<KvRookieGuide*>(onScene(tag::GuideStep));
    ASSERT_NE(layer, nullptr) << shown;
    EXPECT_EQ(engine::runningScene()->getChildren().size(), 2u) << "one step at a time";
  }
  guide().checkGroup();  // the task body's update takes the last step away
  EXPECT_EQ(onScene(tag::GuideStep), nullptr);
  EXPECT_EQ(guide().getIndex(), 35);
}

TEST_F(Guide, OutsideTheTourCheckAndCleanOnlyRemoveLayers) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  guide().checkGroup();
  guide().clean();
  EXPECT_EQ(onScene(tag::GuideBlocker), nullptr);
  EXPECT_EQ(onScene(tag::GuideStep), nullptr);
  // -1 means that no step has been shown yet; without a running tour checkGroup does not advance
  // it.
  EXPECT_EQ(guide().getIndex(), -1);
  driver.tap({556, 620});
  EXPECT_EQ(hub.presses, 1);
}

TEST_F(Guide, CleanBlocksTouchesExceptBeforeTheCardRevealAndTheFirstFight) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  guide().startTour();
  for (int index = 0; index <= 33; ++index) {
    // Besides showing the next step, this removes the blocker left by the previous round.
    // Otherwise the one from step 11 would still be found at step 12.
    guide().checkGroup();
    guide().clean();
    EXPECT_EQ(onScene(tag::GuideStep), nullptr);
    const bool blocked = onScene(tag::GuideBlocker) != nullptr;
    // Steps 12 and 33 are the two after which the screen stays open to touches.
    EXPECT_EQ(blocked, index != 12 && index != 33) << index;
  }
  driver.step();
  guide().checkGroup();  // step 34; step 33 put up no blocker
  guide().clean();
  driver.step();
  driver.tap({556, 620});
  EXPECT_EQ(hub.presses, 0) << "the blocker swallows every touch";
  guide().checkGroup();
  EXPECT_EQ(onScene(tag::GuideBlocker), nullptr);
}

TEST_F(Guide, ARefusalEndsTheTourAndFreesTheScreen) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  guide().startTour();
  // Fifteen calls lead to index 14, and the clean that follows leaves a blocker over the screen.
  // endTour has to remove it, or the button below would stay out of reach.
  for (int i = 0; i < 15; ++i) guide().checkGroup();
  guide().clean();  // the hire confirmation's OK; then the server refuses
  guide().endTour();
  EXPECT_FALSE(gRookieGuideEnabled);
  EXPECT_EQ(onScene(tag::GuideBlocker), nullptr);
  guide().checkGroup();
  EXPECT_EQ(onScene(tag::GuideStep), nullptr) << "the tour does not come back by itself";
  driver.step();
  driver.tap({556, 620});
  EXPECT_EQ(hub.presses, 1);
}

TEST_F(Guide, ASecondRoleStartsTheTourAgainFromItsFirstStep) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  guide().startTour();
  // Thirty-six calls reach the last step and so clear the flag; startTour must then rewind the
  // index as well as set the flag.
  for (int i = 0; i < 36; ++i) guide().checkGroup();
  EXPECT_FALSE(gRookieGuideEnabled);
  guide().startTour();
  guide().checkGroup();
  EXPECT_EQ(guide().getIndex(), 0);
  EXPECT_TRUE(driver.findByText("请点击［合成］按钮进入合成界面!"));
}

TEST_F(Guide, ArrowBobsTwentyUnitsAwayFromItsSpotlightAndBack) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  // Step 5 points down at the home button from above (rotation 0): out is up.
  auto* layer = KvRookieGuide::create(guide().getStep(5));
  hub.scene->addChild(layer, 1, tag::GuideStep);
  const Vec2 base = layer->getArrowBase();
  EXPECT_EQ(base, (Vec2{70, 48 + 40 + 55}));
  float highest = base.y, lowest = base.y;
  // Four seconds of frames cover the arrow's way out and back. The extremes are allowed to be off
  // by 1, as a frame need not fall exactly on a turning point.
  for (int frame = 0; frame < 240; ++frame) {
    driver.step();
    const Vec2 at = layer->getArrow()->getPosition();
    EXPECT_FLOAT_EQ(at.x, base.x);
    highest = std::max(highest, at.y);
    lowest = std::min(lowest, at.y);
  }
  EXPECT_NEAR(highest, base.y + 20, 1);
  EXPECT_NEAR(lowest, base.y, 1);

  auto* hidden = KvRookieGuide::create(KvRookieGuideStep::create(
      "guide_girl.png", {100, 100}, "", {{{300, 300}, {80, 80}}}, KvRookieGuide::STYLE_CIRCLE,
      KvRookieGuide::DIRECTION_NORMAL, KvRookieGuide::ARROW_NONE, false, true, {0, 0, 0, 148}));
  hub.scene->addChild(hidden);
  driver.step(30);
  // Without an arrow the node still exists, but it is hidden and does not move from its base.
  EXPECT_FALSE(hidden->getArrow()->isVisible());
  EXPECT_EQ(hidden->getArrow()->getPosition(), hidden->getArrowBase());
}

TEST_F(Guide, ThePromptStandsOnTheSideTheDirectionGivesAndOnlyItIsInFront) {
  Driver driver;
  HubStandIn hub;
  driver.show(hub.scene);
  const Vec2 at{320, 400};
  for (const auto direction : {KvRookieGuide::DIRECTION_NORMAL, KvRookieGuide::DIRECTION_MIRRORED}) {
    SCOPED_TRACE(direction);
    // Two spotlights are given so that parts drawn for either of them would show up in the count
    // of what stands in front.
    auto* layer = KvRookieGuide::create(KvRookieGuideStep::create(
        "guide_girl.png", at, "点这里", {{{300, 300}, {80, 80}}, {{450, 300}, {80, 80}}}, KvRookieGuide::STYLE_CIRCLE,
        direction, KvRookieGuide::ARROW_TOP, false, true, {0, 0, 0, 148}));
    ASSERT_NE(layer, nullptr);
    hub.scene->addChild(layer);
    engine::Node* box = nullptr;
    engine::Node* girl = nullptr;
    int inFront = 0;
    for (engine::Node* child : layer->getChildren()) {
      // The order of 100 picks out the front parts. Of those, the prompt box is the one with a
      // label among its children, and the other is the guide's figure.
      if (child->getLocalZOrder() != 100) continue;
      ++inFront;
      const bool hasText = std::ranges::any_of(
          child->getChildren(), [](engine::Node* part) { return dynamic_cast<engine::Label*>(part) != nullptr; });
      (hasText ? box : girl) = child;
    }
    EXPECT_EQ(inFront, 2) << "only the prompt box and the guide stand in front";
    EXPECT_EQ(layer->getArrow()->getLocalZOrder(), 0);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(girl, nullptr);
    // The box is shifted sideways by half the figure's width less 20. The check that this is above
    // 0 makes sure that the two directions really give different positions.
    const float reach = girl->getContentSize().width / 2 - 20;
    ASSERT_GT(reach, 0);
    const bool mirrored = direction == KvRookieGuide::DIRECTION_MIRRORED;
    // Normal puts the box to the left of the point and mirrored to the right, where the figure is
    // also flipped by a horizontal scale of -1.
    EXPECT_EQ(box->getPosition(), (Vec2{mirrored ? at.x + reach : at.x - reach, at.y + 30}));
    EXPECT_EQ(girl->getScaleX(), mirrored ? -1 : 1);
    // The scene is shared by both rounds, so the first layer is removed before the second is
    // added.
    layer->removeFromParent();
  }
}

TEST_F(Guide, OnALargerScreenEveryPointMovesByHalfTheExtraSize) {
  Driver driver({768, 1024});  // fixed height: the visible width grows
  HubStandIn hub;
  driver.show(hub.scene);
  const engine::Size visible = engine::visibleSize();
  // At a fixed height of 960 the width becomes 960 * 768 / 1024 = 720, so the offset is (40, 0)
  // and the spotlight's 556 turns into 596.
  const Vec2 offset{(visible.width - 640) / 2, (visible.height - 960) / 2};
  // The helper is first made here, after the driver has set the screen size, so the step's points
  // are worked out for the larger screen.
  auto* step = guide().getStep(0);
  EXPECT_EQ(step->getRectangles()[0].origin, (Vec2{556 + offset.x, 620 + offset.y}));
  EXPECT_EQ(step->getPosition(), (Vec2{180 + offset.x, 270 + offset.y}));
}

}  // namespace

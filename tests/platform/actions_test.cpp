/*
 * Tests the engine's actions by running them on a node in a live stage and stepping the frames by
 * hand. The fixture restarts the global stage for each test, puts one node into a fresh scene and
 * renders to nothing, so the frame times passed in are the sole source of time. Tests then compare
 * the node's position, scale, rotation, opacity or visibility, or the order in which call steps
 * wrote to the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/actions/actions.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/stage.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stage is global, so whatever an earlier user left in it goes first.
    stage().shutDown();
    stage().setFrameSize({640, 960});
    // Frame and design size are equal, so one design unit is one pixel and expected values need no
    // scaling.
    stage().setDesignSize({640, 960}, FitPolicy::FixedWidth);
    scene = Scene::create();
    stage().runScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { stage().shutDown(); }
  void frame(float seconds) { stage().runFrame(seconds, renderer); }
  // Makes an instant step that leaves a mark in the log. It refers to the fixture, which outlives
  // the actions because TearDown shuts the stage down first.
  ActionRef note(std::string text) {
    return act::call([this, text] { log.push_back(text); });
  }

  NullRenderer renderer;
  Scene* scene = nullptr;
  Node* node = nullptr;
  Log log;
};

TEST_F(ActionsTest, TimedActionsReachTheirMiddleAndTheirEnd) {
  struct Case {
    const char* name;
    std::function<void(Node&)> prepare;
    ActionRef action;
    std::function<float(const Node&)> read;
    float middle;
    float end;
  };
  const auto x = [](const Node& n) { return n.getPosition().x; };
  const auto scale = [](const Node& n) { return n.getScale(); };
  const auto rotation = [](const Node& n) { return n.getRotation(); };
  const auto opacity = [](const Node& n) { return float(n.getOpacity()); };
  const auto none = [](Node&) {};
  // Relative values start from what prepare sets: scaling 0.5 by 4 ends at 2 and passes 1.25.
  // Turning from 10 to 350 goes back 20 degrees to -10, through 0. From 370 the turn starts at 10,
  // so the middle on the way to 90 is 50. Fading in is at 127.5 halfway, which rounds to 128.
  const Case cases[] = {
      {"move to",
       [](Node& n) {
         n.setPosition({20, 0});
       },
       act::moveTo(1, {120, 0}), x, 70, 120},
      {"move by",
       [](Node& n) {
         n.setPosition({20, 0});
       },
       act::moveBy(1, {-40, 0}), x, 0, -20},
      {"scale to", none, act::scaleTo(1, 3), scale, 2, 3},
      {"scale by", [](Node& n) { n.setScale(0.5f); }, act::scaleBy(1, 4), scale, 1.25f, 2},
      {"rotate to, the short way", [](Node& n) { n.setRotation(10); }, act::rotateTo(1, 350), rotation, 0, -10},
      {"rotate to, past a turn", [](Node& n) { n.setRotation(370); }, act::rotateTo(1, 90), rotation, 50, 90},
      {"rotate by", none, act::rotateBy(1, 90), rotation, 45, 90},
      {"fade to", none, act::fadeTo(1, 55), opacity, 155, 55},
      {"fade in", [](Node& n) { n.setOpacity(0); }, act::fadeIn(1), opacity, 128, 255},
  };
  for (const Case& c : cases) {
    // The rows share one node, so actions and properties are reset before each of them.
    node->stopAllActions();
    node->setPosition({});
    node->setScale(1);
    node->setRotation(0);
    node->setOpacity(255);
    c.prepare(*node);
    node->runAction(c.action);
    frame(0.5f);
    EXPECT_NEAR(c.read(*node), c.middle, 1e-3) << c.name;
    // Together with the first frame this makes 1.25 seconds for an action of one second, so the
    // value must stop at its end and not run past it.
    frame(0.75f);
    EXPECT_NEAR(c.read(*node), c.end, 1e-3) << c.name;
    EXPECT_FALSE(node->hasRunningActions()) << c.name;
  }
}

TEST_F(ActionsTest, AtHighSpeedASequenceSkipsNoStepAndNoCall) {
  node->runAction(act::speed(act::sequence({act::moveBy(1, {10, 0}), note("a"), act::moveBy(1, {0, 10}), note("b"),
                                            act::delay(1), act::hide(), note("c")}),
                             1000));
  // At a thousandfold speed this frame is worth about 16.7 seconds, far more than the sequence's
  // three, so every step has to run within one update.
  frame(1.0f / 60);
  EXPECT_EQ(log, (Log{"a", "b", "c"}));
  EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
  EXPECT_FALSE(node->isVisible());
  EXPECT_FALSE(node->hasRunningActions());
}

TEST_F(ActionsTest, TimeLeftOverCarriesIntoTheNextStep) {
  node->runAction(act::sequence({act::moveBy(0.25f, {100, 0}), act::moveBy(1, {0, 100})}));
  frame(0.1f);
  frame(0.1f);
  // After 0.3 seconds the first move has used 0.25. The remaining 0.05 belongs to the second move,
  // which gives 5 of its 100 units.
  frame(0.1f);
  EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
  EXPECT_NEAR(node->getPosition().y, 5, 1e-3);

  // A spawn lasts as long as its longest part, and hands on what is left after that.
  node->stopAllActions();
  node->runAction(act::sequence({act::spawn({act::moveBy(0.1f, {1, 0}), act::delay(0.5f)}), note("after")}));
  // The move inside the spawn is over after 0.1 seconds, but the delay lasts until 0.5, so the
  // note has to wait for the next frame.
  frame(0.4f);
  EXPECT_TRUE(log.empty());
  frame(0.2f);
  EXPECT_EQ(log, Log{"after"});
}

TEST_F(ActionsTest, MovesAddUpWithEachOtherAndWithPlacing) {
  node->runAction(act::moveBy(1, {100, 0}));
  node->runAction(act::moveBy(1, {0, 50}));
  frame(0.5f);
  EXPECT_EQ(node->getPosition(), (Vec2{50, 25}));
  // Moves add their share of each frame to the current position. Placing the node at the origin
  // therefore stays in effect, and the second half adds another 50 and 25.
  node->setPosition({0, 0});
  frame(0.5f);
  EXPECT_EQ(node->getPosition(), (Vec2{50, 25}));
}

TEST_F(ActionsTest, RepeatsRunTheirCountAndForeverNeverHangs) {
  int calls = 0;
  node->runAction(act::repeat(act::sequence({act::moveBy(0.1f, {1, 0}), act::call([&] { ++calls; })}), 3));
  // One long frame holds all three rounds of 0.1 seconds, and the time left over starts no fourth.
  frame(10);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(node->getPosition().x, 3, 1e-4);

  // A round without time runs once a frame; one with time as often as the frame allows.
  int instant = 0;
  node->runAction(act::forever(act::call([&] { ++instant; })));
  node->runAction(act::forever(act::moveBy(0.1f, {0, 1})));
  frame(1.05f);
  frame(0.05f);
  // Two frames give two instant rounds. The 1.1 seconds they last in all hold eleven rounds of
  // 0.1, so y reaches 11.
  EXPECT_EQ(instant, 2);
  EXPECT_NEAR(node->getPosition().y, 11, 1e-3);
}

TEST_F(ActionsTest, ReversesUndoWhatTheyCanAndSkipAbsoluteSteps) {
  node->setPosition({10, 10});
  node->runAction(act::thereAndBack(act::sequence({act::moveBy(0.5f, {30, 0}), act::rotateBy(0.5f, 90)})));
  // Back in the opposite order: the turn is undone first.
  frame(1.5f);
  // One second went into the way there, to x 40 and 90 degrees. The next half second took the turn
  // back to 0 and has not touched x yet.
  EXPECT_NEAR(node->getPosition().x, 40, 1e-4);
  EXPECT_NEAR(node->getRotation(), 0, 1e-4);
  frame(1);
  EXPECT_NEAR(node->getPosition().x, 10, 1e-4);

  // A call is its own reverse.
  node->runAction(act::thereAndBack(act::sequence({act::moveBy(0.5f, {0, 4}), note("turn")})));
  frame(1);
  EXPECT_EQ(log, (Log{"turn", "turn"}));
  EXPECT_NEAR(node->getPosition().y, 10, 1e-4);

  // A move to a fixed place does not know where it started, so it has no reverse, and one such
  // step leaves a whole sequence without one.
  EXPECT_EQ(act::moveTo(1, {})->reverse(), nullptr);
  EXPECT_EQ(act::sequence({act::moveBy(1, {}), act::fadeTo(1, 3)})->reverse(), nullptr);
  node->runAction(act::thereAndBack(act::moveTo(1, {50, 50})));
  frame(2);
  // With no way back, the node stays where the first half took it.
  EXPECT_EQ(node->getPosition(), (Vec2{50, 50}));
}

TEST_F(ActionsTest, AStepThatRemovesOrStopsItsNodeEndsTheRest) {
  Node* other = Node::create();
  scene->addChild(other);
  // Removing the node from its parent gives up the scene's hold on it. This reference keeps it
  // alive for the checks below.
  const Ref<Node> keep = node;
  node->runAction(act::sequence({note("before"), act::removeSelf(), note("after removal")}));
  other->runAction(
      act::sequence({note("stopping"), act::call([other] { other->stopAllActions(); }), note("after stop")}));
  frame(0.1f);
  // The second frame gives a step that wrongly survived the removal or the stop a chance to write
  // to the log.
  frame(0.1f);
  EXPECT_EQ(log, (Log{"before", "stopping"}));
  EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ActionsTest, ActionsAreFoundAndStoppedByTag) {
  node->runAction(act::tagged(5, act::moveBy(1, {10, 0})));
  node->runAction(act::tagged(6, act::delay(0.1f)));
  EXPECT_NE(node->getActionByTag(5), nullptr);
  frame(0.2f);
  // The delay of 0.1 seconds has ended within this frame, and a finished action can no longer be
  // found by its tag.
  EXPECT_EQ(node->getActionByTag(6), nullptr);
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), nullptr);
  frame(0.2f);
  // The move got 0.2 of its one second before the stop, which is 2 of 10 units. The frame after
  // the stop adds nothing.
  EXPECT_NEAR(node->getPosition().x, 2, 1e-4);
  EXPECT_FALSE(node->hasRunningActions());
}

TEST_F(ActionsTest, AnOrbitShowsTheNodeFromACameraCirclingItsVerticalAxis) {
  node->setContentSize({100, 80});
  // The box turns about its middle, so its centre stays at x 200 while the width shrinks and
  // grows.
  node->setAnchorPoint(anchor::Center);
  node->setPosition({200, 200});
  node->runAction(act::orbit(1, 0, 180));
  struct Step {
    float seconds;
    float width;
    bool mirrored;
  };
  // After a third of the turn (60 degrees) half the width shows; at 90 it is edge on; at 180 it is seen from behind.
  for (const Step& step : {Step{1.0f / 3, 50, false}, Step{1.0f / 6, 0, false}, Step{0.5f, 100, true}}) {
    frame(step.seconds);
    // The visible width is 100 times the cosine of the angle, without its sign: 50 at 60 degrees,
    // 0 at 90 and 100 again at 180.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, step.width, 1e-2);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
    EXPECT_NEAR(box.center().x, 200, 1e-3);
    // Seen from behind, the node's left edge appears to the right of the centre, which tells the
    // mirrored view from the front one of equal width.
    EXPECT_EQ(node->convertToWorldSpace({0, 0}).x > 200, step.mirrored);
  }
  EXPECT_EQ(act::orbit(1, 0, 90)->reverse() != nullptr, true);
}

}  // namespace
}  // namespace engine

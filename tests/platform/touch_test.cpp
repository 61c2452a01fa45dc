/*
 * Checks which listeners the stage offers a touch to, in what order, and who hears the rest of the
 * gesture. Nodes under test log each event under their name, and the tests send touches straight
 * to the stage, mostly without running a frame. The nodes have neither size nor position and still
 * hear touches anywhere, so order, claims, visibility and blockers decide the outcome, not
 * geometry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/stage.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage().shutDown();
    stage().setFrameSize({640, 960});
    stage().setDesignSize({640, 960}, FitPolicy::FixedWidth);
    scene = Scene::create();
    stage().runScene(scene);
  }
  void TearDown() override { stage().shutDown(); }

  /// A node whose listener notes every event under its name, and claims touches when asked to.
  Node* listening(Node* parent, const std::string& name, bool claims, bool swallows = true, int priority = 0) {
    Node* node = Node::create();
    parent->addChild(node);
    TouchListener listener;
    // Name and claim are captured by value, because the listener lives on after this helper has
    // returned. The answer of `began` decides whether the node hears the later events of the same
    // touch.
    listener.began = [this, name, claims](const Touch&) {
      log.push_back(name + " began");
      return claims;
    };
    listener.moved = [this, name](const Touch&) { log.push_back(name + " moved"); };
    listener.ended = [this, name](const Touch&) { log.push_back(name + " ended"); };
    listener.cancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
    listener.swallows = swallows;
    listener.priority = priority;
    node->setTouchListener(listener);
    return node;
  }

  void tap(Vec2 at = {10, 10}) {
    stage().touchDown(1, at);
    stage().touchUp(1, at);
  }

  Scene* scene = nullptr;
  Log log;
};

// Nobody claims the touch, so it travels the full way and the log shows the complete order.
// Negative priorities come first, lowest first, wherever their nodes sit in the tree. Priority 0
// follows the picture from front to back: a child before its parent, but a child with negative z
// after it. Positive priorities come last.
TEST_F(TouchTest, ListenersHearTouchesInPriorityThenFrontToBackOrder) {
  listening(scene, "scene-level late fixed", false, true, 3);
  Node* back = listening(scene, "back", false);
  Node* front = listening(scene, "front", false);
  listening(front, "front child", false);
  listening(front, "front child behind", false)->setLocalZOrder(-1);
  listening(back, "fixed -5", false, true, -5);
  listening(back, "fixed -10", false, true, -10);
  Node* raised = listening(scene, "raised by z", false);
  raised->setLocalZOrder(1);
  stage().touchDown(1, {10, 10});
  EXPECT_EQ(log, (Log{"fixed -10 began", "fixed -5 began", "raised by z began", "front child began", "front began",
                      "front child behind began", "back began", "scene-level late fixed began"}));
}

// Added last means in front, so the touch goes from "passer" back to "bottom". "passer" declines
// and hears no more; "sharer" claims without swallowing, so the touch goes on; "swallower" claims
// and ends the journey, and "bottom" hears nothing.
TEST_F(TouchTest, AClaimedTouchIsSwallowedOrSharedAndAnUnclaimedOneGoesWhollyBelow) {
  listening(scene, "bottom", true);
  listening(scene, "swallower", true);
  listening(scene, "sharer", true, false);
  listening(scene, "passer", false);
  stage().touchDown(1, {10, 10});
  stage().touchMove(1, {12, 10});
  stage().touchUp(1, {12, 10});
  EXPECT_EQ(log, (Log{"passer began", "sharer began", "swallower began", "sharer moved", "swallower moved",
                      "sharer ended", "swallower ended"}));
}

TEST_F(TouchTest, HiddenAncestorsAndBlockersStopTouches) {
  listening(scene, "behind", true);
  Node* popup = Node::create();
  scene->addChild(popup);
  // A blocker holds the touch back from what lies behind it even if nobody claims it: the button
  // inside the popup declines, and "behind" still hears nothing. The popup's own children are
  // asked as usual.
  popup->blockTouches();
  listening(popup, "popup button", false);
  Node* hidden = Node::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  listening(hidden, "under hidden", true);
  tap();
  EXPECT_EQ(log, Log{"popup button began"});

  popup->removeFromParent();
  log.clear();
  tap();
  EXPECT_EQ(log, (Log{"behind began", "behind ended"}));
}

// The button claims without swallowing, so the list behind it follows the same finger until it
// decides that the gesture is a scroll.
TEST_F(TouchTest, TakingAGestureOverCancelsTheOtherClaimants) {
  Node* list = listening(scene, "list", true);
  listening(list, "button", true, false);
  TouchListener scrolling;
  scrolling.began = [&](const Touch&) { return true; };
  scrolling.moved = [&](const Touch& touch) {
    log.push_back("list moved");
    // The distance is measured from where the touch began: 5 at the first move, which is left
    // alone, and 30 at the second, which cancels the button in the middle of the list's own
    // handler. At the third move the call is repeated and there is nobody left to cancel.
    if ((touch.location - touch.startLocation).length() > 10) stage().takeOverTouch(touch.id, list);
  };
  scrolling.ended = [&](const Touch&) { log.push_back("list ended"); };
  // Replaces the logging listener that the helper had set on the list.
  list->setTouchListener(scrolling);

  stage().touchDown(1, {100, 100});
  stage().touchMove(1, {100, 105});
  stage().touchMove(1, {100, 130});
  stage().touchMove(1, {100, 160});
  stage().touchUp(1, {100, 160});
  EXPECT_EQ(log, (Log{"button began", "button moved", "list moved", "button moved", "list moved", "button cancelled",
                      "list moved", "list ended"}));
}

TEST_F(TouchTest, AListenerMayRemoveItsOwnNodeOrOthersWhileTouchesAreOffered) {
  Node* back = listening(scene, "back", true);
  Node* front = Node::create();
  scene->addChild(front);
  TouchListener closing;
  closing.began = [&](const Touch&) {
    // Both nodes go while the touch is still being offered. As `closing` does not swallow, the
    // touch would move on to "back", so its silence shows that a removed node is passed over.
    front->removeFromParent();
    back->removeFromParent();
    log.push_back("front closed");
    return true;
  };
  closing.ended = [&](const Touch&) { log.push_back("front ended"); };
  closing.swallows = false;
  front->setTouchListener(closing);
  tap();
  // Neither node is on stage any more, so neither hears more of the gesture.
  EXPECT_EQ(log, Log{"front closed"});
}

// The wheel takes the same way from front to back, but has no claim and no gesture: the answer of
// each call alone tells whether the turn was used up. The label is in front, declines, and the
// list gets it.
TEST_F(TouchTest, TheWheelStopsAtTheFirstListenerThatUsesItOrAtABlocker) {
  Log used;
  const auto wheelListener = [&](Node* node, const std::string& name, bool uses) {
    TouchListener listener;
    listener.wheel = [&used, name, uses](Vec2, float notches) {
      used.push_back(name + (notches > 0 ? " up" : " down"));
      return uses;
    };
    node->setTouchListener(listener);
  };
  Node* list = Node::create();
  Node* label = Node::create();
  Node* popup = Node::create();
  scene->addChild(list);
  scene->addChild(label);
  wheelListener(list, "list", true);
  wheelListener(label, "label", false);
  stage().wheel({10, 10}, 1);
  EXPECT_EQ(used, (Log{"label up", "list up"}));

  scene->addChild(popup);
  popup->blockTouches();
  used.clear();
  stage().wheel({10, 10}, -1);
  EXPECT_TRUE(used.empty());
}

TEST_F(TouchTest, ASceneChangeCancelsTouchesUnderWay) {
  listening(scene, "old", true);
  stage().touchDown(1, {10, 10});
  // The change waits for the frame below, which cancels the touch on the old scene. The later
  // release then reaches nobody, hence no "old ended".
  stage().runScene(Scene::create());
  NullRenderer renderer;
  stage().runFrame(0.1f, renderer);
  stage().touchUp(1, {10, 10});
  EXPECT_EQ(log, (Log{"old began", "old cancelled"}));
}

}  // namespace
}  // namespace engine

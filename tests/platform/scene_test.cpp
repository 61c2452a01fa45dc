/*
 * Exercises the scene tree through the shared stage: draw order, opacity, clipping, coordinate
 * spaces, scene changes, removal, timed work and lookups. The fixture restarts the stage around
 * each test and leaves an empty 640 x 960 scene running, so nodes added to it are on stage at
 * once. Recording nodes append their names and life events to a log, and tests compare that whole
 * log, which checks order as well as presence. A test either draws directly, to look at one
 * picture, or runs a frame, which moves time on for schedules, actions and pending scene changes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/actions/actions.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/stage.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

/// A square that notes its drawing and the stage events of its life.
class Recorder : public Node {
 public:
  // The 10 x 10 size matters to the clipping test, where a node's extent decides whether it is
  // drawn. A null log is allowed and leaves just `drawnOpacity` to look at.
  Recorder(Log* log, std::string name) : log_(log), name_(std::move(name)) { setContentSize({10, 10}); }
  // The log is written to from here, so it has to outlive the node, however late the last
  // reference goes.
  ~Recorder() override { note("destroyed"); }
  static Recorder* create(Log* log, std::string name) { return make<Recorder>(log, std::move(name)); }

  void enterStage() override {
    note("enter");
    Node::enterStage();
  }
  void exitStage() override {
    note("exit");
    Node::exitStage();
  }
  std::uint8_t drawnOpacity = 0;

 protected:
  // Notes the bare name whether or not `events` is set, so an unexpected draw shows up in a life
  // event log too. The opacity in `state` is the one left after any cascade from the parents.
  void draw(Renderer&, const DrawState& state) override {
    drawnOpacity = state.opacity;
    if (log_) log_->push_back(name_);
  }
  void onRemoved() override { note("removed"); }

 private:
  void note(const char* event) {
    if (log_ && events) log_->push_back(name_ + " " + event);
  }

 public:
  // Off by default so that draw order logs hold names alone. Set it before adding the node to a
  // parent, or the "enter" is missed.
  bool events = false;

 private:
  Log* log_;
  std::string name_;
};

// Logs how a scene leaves, under the fixed name "old". Unlike the node recorder it does not check
// for a null log.
class SceneRecorder : public Scene {
 public:
  explicit SceneRecorder(Log* log) : log_(log) {}
  ~SceneRecorder() override { log_->push_back("old destroyed"); }
  void exitStage() override {
    log_->push_back("old exit");
    Scene::exitStage();
  }

 protected:
  void onRemoved() override { log_->push_back("old removed"); }

 private:
  Log* log_;
};

class SceneTest : public ::testing::Test {
 protected:
  // The stage is shared by all tests, hence the shutdown first and the explicit start of the loop,
  // which one of the tests stops. Frame and design size are equal, so one world unit is one pixel
  // until a test changes them.
  void SetUp() override {
    stage().shutDown();
    stage().setFrameSize({640, 960});
    stage().setDesignSize({640, 960}, FitPolicy::FixedWidth);
    stage().startLoop();
    scene = Scene::create();
    stage().runScene(scene);
  }
  void TearDown() override { stage().shutDown(); }
  // With the default step, ten frames make one second; the expected positions of moving nodes rely
  // on it.
  void frame(float seconds = 0.1f) { stage().runFrame(seconds, renderer); }

  NullRenderer renderer;
  Scene* scene = nullptr;
  Log log;
};

// Children with a negative z draw before their parent, the others after it. The two extreme z
// values would go wrong if the order were computed by subtracting one from the other, since the
// difference overflows an int.
TEST_F(SceneTest, ChildrenDrawByZOverTheWholeIntRangeWithTiesInOrderOfAdding) {
  Recorder* parent = Recorder::create(&log, "parent");
  scene->addChild(parent);
  parent->addChild(Recorder::create(&log, "max"), INT_MAX);
  parent->addChild(Recorder::create(&log, "first 0"), 0);
  parent->addChild(Recorder::create(&log, "min"), INT_MIN);
  parent->addChild(Recorder::create(&log, "second 0"), 0);
  parent->addChild(Recorder::create(&log, "-1"), -1);
  parent->addProtectedChild(Recorder::create(&log, "decoration"), 5);
  Node* late = Recorder::create(&log, "late");
  parent->addChild(late, 0);
  late->setGlobalZOrder(1e9f);  // stored, and lifts nothing
  stage().draw(renderer);
  EXPECT_EQ(log, (Log{"min", "-1", "parent", "first 0", "second 0", "late", "decoration", "max"}));

  log.clear();
  // The new z ties with "-1", which was added earlier, so "late" comes after it, and both now
  // precede the parent.
  late->setLocalZOrder(-1);
  stage().draw(renderer);
  EXPECT_EQ(log, (Log{"min", "-1", "late", "parent", "first 0", "second 0", "decoration", "max"}));
  // The six are max, first 0, min, second 0, -1 and late. The protected child takes part in the
  // drawing by its z of 5, but is not listed here.
  EXPECT_EQ(parent->getChildren().size(), 6u);
  EXPECT_EQ(late->getGlobalZOrder(), 1e9f);
}

// Cascading is a switch on the parent and reaches one level down: each node in between has to pass
// it on itself.
TEST_F(SceneTest, OpacityCascadesOnlyWhereSet) {
  Recorder* parent = Recorder::create(nullptr, "parent");
  Recorder* child = Recorder::create(nullptr, "child");
  Recorder* grandchild = Recorder::create(nullptr, "grandchild");
  scene->addChild(parent);
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  child->setOpacity(200);
  stage().draw(renderer);
  // The parent's 128 leaves the child's 200 alone until cascading is switched on.
  EXPECT_EQ(child->drawnOpacity, 200);

  parent->setCascadeOpacity(true);
  stage().draw(renderer);
  EXPECT_EQ(parent->drawnOpacity, 128);
  // 128 * 200 / 255 is 100 in whole numbers, the fraction being cut off.
  EXPECT_EQ(child->drawnOpacity, 128 * 200 / 255);
  EXPECT_EQ(grandchild->drawnOpacity, 255);  // the child does not cascade
}

TEST_F(SceneTest, ANodeOutsideTheClipIsNotDrawnButItsChildrenAre) {
  Recorder* away = Recorder::create(&log, "away");
  Recorder* back = Recorder::create(&log, "back");
  // "away" lies left of the visible area, while its child lands at x = -100 + 150 = 50, inside it.
  // Skipping a whole subtree because its root is out of view would therefore lose "back".
  away->setPosition({-100, 100});
  back->setPosition({150, 0});
  scene->addChild(away);
  away->addChild(back);
  stage().draw(renderer);
  EXPECT_EQ(log, Log{"back"});

  // Rows that a clipping list scrolls out of view are not drawn.
  class Clipper : public Node {
   public:
    void visit(Renderer& renderer, const DrawState& parent) override {
      // The second clip narrows the first instead of replacing it: together they leave x 50 to 100
      // and y 0 to 100. The row at y = 120 fits the second rectangle and is ruled out by the first
      // alone. Each push needs its pop, or the clip would stay on for whatever is drawn next.
      renderer.pushClip(Rect{{0, 0}, {100, 100}});
      renderer.pushClip(Rect{{50, 0}, {300, 300}});
      Node::visit(renderer, parent);
      renderer.popClip();
      renderer.popClip();
    }
  };
  auto* list = make<Clipper>();
  scene->addChild(list);
  for (float y : {10.0f, 95.0f, 120.0f}) list->addChild(Recorder::create(&log, "row " + std::to_string(int(y))));
  list->getChildren()[0]->setPosition({60, 10});
  list->getChildren()[1]->setPosition({60, 95});
  list->getChildren()[2]->setPosition({60, 120});
  log.clear();
  stage().draw(renderer);
  EXPECT_EQ(log, (Log{"back", "row 10", "row 95"}));
  // Takes the rows away again, so that the last log below can hold nothing but "back" and, if
  // visibility were ignored, "hidden".
  list->removeFromParent();

  Recorder* hidden = Recorder::create(&log, "hidden");
  hidden->setVisible(false);
  back->addChild(hidden);
  log.clear();
  stage().draw(renderer);
  EXPECT_EQ(log, Log{"back"});
}

// The point (0, 0) is worked out so: less the anchor (20, 10) it is (-20, -10), scaled (40, -10),
// turned clockwise by 90 degrees (-10, -40), moved by the position (90, 60), and by the holder
// (140, 60).
TEST_F(SceneTest, SpacesConvertThroughAnchorNegativeScaleAndClockwiseRotation) {
  Node* holder = Node::create();
  holder->setPosition({50, 0});
  Node* node = Node::create();
  node->setContentSize({40, 20});
  node->setAnchorPoint(anchor::Center);
  node->setPosition({100, 100});
  node->setScale(-2, 1);
  node->setRotation(90);
  holder->addChild(node);
  scene->addChild(holder);

  const Vec2 corner = node->convertToWorldSpace({0, 0});
  EXPECT_NEAR(corner.x, 140, 1e-3);
  EXPECT_NEAR(corner.y, 60, 1e-3);
  // The box is in the parent's space, so the holder's 50 is not in it. The quarter turn swaps the
  // sides: 40 wide at scale 2 becomes 80 high, and the height of 20 becomes the width.
  const Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.left(), 90, 1e-3);
  EXPECT_NEAR(box.bottom(), 60, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 80, 1e-3);
  // The way back: less the holder and the position (0, 30), turned back (-30, 0), divided by the
  // scale (15, 0), plus the anchor (35, 10).
  const Vec2 local = node->convertToNodeSpace({150, 130});
  EXPECT_NEAR(local.x, 35, 1e-3);
  EXPECT_NEAR(local.y, 10, 1e-3);
  EXPECT_TRUE(node->containsWorldPoint({150, 130}));
  // This point comes out at x = 45 in the node's own space, beyond its width of 40.
  EXPECT_FALSE(node->containsWorldPoint({150, 150}));

  // A layer's position is its bottom left corner, and it scales about its middle.
  Layer* layer = Layer::create();
  layer->setPosition({10, 20});
  layer->setScale(0.5f);
  scene->addChild(layer);
  // (320, 480) is the middle of the 640 x 960 layer, the one point that scaling leaves in place,
  // so just the position is added.
  const Vec2 middle = layer->convertToWorldSpace({320, 480});
  EXPECT_NEAR(middle.x, 330, 1e-3);
  EXPECT_NEAR(middle.y, 500, 1e-3);
}

// The scene is replaced from inside one of its own callbacks, the case in which an immediate swap
// would destroy the code that is running.
TEST_F(SceneTest, ReplacingTheSceneWaitsForTheNextFrameAndExitsBeforeDestruction) {
  Log events;
  auto* old = make<SceneRecorder>(&events);
  stage().runScene(old);
  frame();
  ASSERT_EQ(runningScene(), old);

  Scene* next = Scene::create();
  bool stillOldAfterReplacing = false;
  // The callback unschedules itself after asking for the change, because the old scene stays in
  // charge until the next frame.
  old->schedule("leave", 0, [&](float) {
    stage().runScene(next);
    stillOldAfterReplacing = runningScene() == old && old->isOnStage();
    old->unschedule("leave");
  });
  frame();
  EXPECT_TRUE(stillOldAfterReplacing);
  // The frame that asked for the change has ended, yet the old scene has not even left the stage;
  // the following frame does the exit, the removal and the destruction in that order.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(stage().isChangingScene());
  frame();
  EXPECT_EQ(runningScene(), next);
  EXPECT_EQ(events, (Log{"old exit", "old removed", "old destroyed"}));
}

TEST_F(SceneTest, AHandlerMayRemoveItsOwnNodeAndCarryOn) {
  Recorder* node = Recorder::create(&log, "node");
  node->events = true;
  scene->addChild(node);
  // Any value but 0 will do, as `tagAfterRemoval` starts at 0 and must show that the node was
  // really read.
  node->setTag(7);
  int otherRuns = 0;
  int tagAfterRemoval = 0;
  bool aliveAfterRemoval = false;
  node->schedule("other", 0, [&](float) { ++otherRuns; });
  node->schedule("self", 0, [&, node](float) {
    // A weak reference, because a strong one would itself keep the node alive and make the check
    // pass for the wrong reason.
    const WeakRef<Node> self = node;
    node->removeFromParent();
    aliveAfterRemoval = bool(self);
    tagAfterRemoval = node->getTag();
  });
  frame();
  frame();
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_EQ(tagAfterRemoval, 7);
  EXPECT_EQ(otherRuns, 1);  // "other" ran before "self" in the first frame, and never after
  EXPECT_EQ(log, (Log{"node enter", "node exit", "node removed", "node destroyed"}));
}

// Leaving the stage and being cleaned up belong to the removal; destruction belongs to the last
// reference. The frame in between shows that `held` alone keeps the node, since dropping it
// destroys the node at once.
TEST_F(SceneTest, CleanUpRunsAtRemovalEvenWhileSomethingStillHoldsTheNode) {
  Ref<Recorder> held = Recorder::create(&log, "held");
  held->events = true;
  scene->addChild(held);
  scene->removeChild(held);
  EXPECT_EQ(log, (Log{"held enter", "held exit", "held removed"}));
  frame();
  EXPECT_EQ(held->getParent(), nullptr);
  held = nullptr;
  EXPECT_EQ(log.back(), "held destroyed");
}

// Both children carry tag 3 and the one added first goes. Asking for tag 99 changes nothing.
TEST_F(SceneTest, RemovalByTagTakesTheFirstMatchAndToleratesNone) {
  Node* first = Node::create();
  Node* second = Node::create();
  scene->addChild(first, 0, 3);
  scene->addChild(second, 0, 3);
  scene->removeChildByTag(3);
  EXPECT_EQ(scene->getChildByTag(3), second);
  scene->removeChildByTag(99);
  EXPECT_EQ(scene->getChildren(), std::vector<Node*>{second});
}

TEST_F(SceneTest, ActionsAndSchedulesStartedOffStageWaitForTheStage) {
  Node* node = Node::create();
  int ticks = 0;
  node->runAction(act::moveBy(1, {100, 0}));
  node->schedule("tick", 0, [&](float) { ++ticks; });
  // Kept by an owner that is not on stage, for five frames.
  Ref<Node> keep = node;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(node->getPosition().x, 0);
  scene->addChild(node);
  frame();
  EXPECT_EQ(ticks, 1);
  // A tenth of a second of a one second move by 100 gives 10. Had the five frames off stage
  // counted, it would be further along.
  EXPECT_NEAR(node->getPosition().x, 10, 1e-3);
  // Detaching stops the ticking but keeps the action, so the node can go on where it was once it
  // is back on stage.
  node->detach();
  frame();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(node->hasRunningActions());
}

TEST_F(SceneTest, TheDesignSizeFixesOneSideOfTheVisibleSize) {
  struct Case {
    Size frame;
    FitPolicy policy;
    Size visible;
  };
  // The fixed side keeps its design length and the other follows the frame's shape. For 1080 x
  // 2160 the scale is 1080 / 640 = 1.6875, so the height is 2160 / 1.6875 = 1280. For 1536 x 2048
  // with the height fixed, the width is 1536 * 960 / 2048 = 720.
  const Case cases[] = {
      {{1280, 1920}, FitPolicy::FixedWidth, {640, 960}},
      {{1080, 2160}, FitPolicy::FixedWidth, {640, 1280}},
      {{1536, 2048}, FitPolicy::FixedHeight, {720, 960}},
  };
  for (const Case& c : cases) {
    stage().setFrameSize(c.frame);
    stage().setDesignSize({640, 960}, c.policy);
    EXPECT_EQ(visibleSize(), c.visible);
    // A layer takes the visible size when it is made, hence a new one for each case.
    EXPECT_EQ(Layer::create()->getContentSize(), c.visible);
  }
}

TEST_F(SceneTest, AFadeSwitchesAtItsMiddleAndHearsNoTouchMeanwhile) {
  Scene* next = Scene::create();
  int touches = 0;
  TouchListener listener;
  listener.began = [&](const Touch&) { return ++touches > 0; };
  next->setTouchListener(listener);
  // The fade lasts one second. The frames bring it to 0.3, still the old scene, to 0.6, past the
  // middle and on the new one, and to 1.1, finished.
  stage().fadeToScene(next, 1);
  frame(0.3f);
  EXPECT_EQ(runningScene(), scene);
  frame(0.3f);
  EXPECT_EQ(runningScene(), next);
  stage().touchDown(1, {10, 10});
  // The new scene is already the running one here, and touches are still held back until the fade
  // is over.
  EXPECT_EQ(touches, 0);
  frame(0.5f);
  EXPECT_FALSE(stage().isChangingScene());
  stage().touchDown(1, {10, 10});
  EXPECT_EQ(touches, 1);
}

TEST_F(SceneTest, AStoppedLoopRunsNothing) {
  int ticks = 0;
  scene->schedule("tick", 0, [&](float) { ++ticks; });
  stage().stopLoop();
  frame();
  EXPECT_EQ(ticks, 0);
  stage().startLoop();
  frame();
  // One tick, not two: the frame missed while the loop stood still is not made up for.
  EXPECT_EQ(ticks, 1);
}

TEST_F(SceneTest, NamesTagsAndUserObjectsAreFoundAndKept) {
  Node* panel = Node::create();
  Node* button = Node::create();
  button->setName("ok");
  panel->addChild(button);
  panel->addProtectedChild(Node::create());
  scene->addChild(panel);
  // The button is a grandchild of the scene: the search by `findByName` goes down the tree, while
  // `getChildByName` looks at direct children.
  EXPECT_EQ(scene->findByName("ok"), button);
  EXPECT_EQ(scene->getChildByName("ok"), nullptr);
  EXPECT_EQ(panel->getChildByName("ok"), button);
  EXPECT_EQ(panel->getProtectedChildren().size(), 1u);

  // Held weakly, so that the button's reference is what keeps the object over the frame, and
  // clearing it destroys the object immediately.
  WeakRef<Node> attached = Node::create();
  button->setUserObject(attached.get());
  frame();
  EXPECT_EQ(button->getUserObject(), attached.get());
  button->setUserObject(nullptr);
  EXPECT_FALSE(attached);
}

}  // namespace
}  // namespace engine

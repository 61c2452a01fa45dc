/*
 * Checks the behaviour that widgets share: touch events, enabling and visibility, cloning, lookup
 * by name and the fly-in animation. Touches go in through the stage and come back through a
 * listener that appends to the fixture's events, so a test compares the whole sequence a button
 * heard. Touch results can be read at once, whereas a fly-in advances only as frames are stepped.
 */
#include <string>
#include <vector>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/panel.h"
#include "widgets_fixture.h"

namespace engine {
namespace {

using testing::StageTest;
using Events = std::vector<TouchEventType>;

class WidgetTest : public StageTest {
 protected:
  /// A 100 × 50 button without pictures, its middle at (100, 100), that notes its events.
  Button* addButton(Node* parent, Vec2 position = {100, 100}) {
    // The position is the button's middle, so by default it covers x 50 to 150 and y 75 to 125.
    // The listener writes to the fixture's events, which buttons added in the same test share.
    Button* button = Button::create();
    button->setContentSize({100, 50});
    button->setPosition(position);
    button->addTouchEventListener([this](Widget*, TouchEventType type) { events.push_back(type); });
    parent->addChild(button);
    return button;
  }
  Events events;
};

TEST_F(WidgetTest, AButtonReportsItsPressThroughTheStage) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
    Events expected;
  };
  // In a path the first point is the press, the last the release, and those between are moves. A
  // press that starts outside gives no events even if it is released on the button, and a release
  // outside ends in Cancelled instead of Ended.
  const std::vector<Case> cases{
      {"tap inside", {{100, 100}, {100, 100}}, {TouchEventType::Began, TouchEventType::Ended}},
      {"moved within",
       {{100, 100}, {120, 110}, {110, 100}},
       {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Ended}},
      {"released outside",
       {{100, 100}, {300, 300}, {300, 300}},
       {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Cancelled}},
      {"pressed outside", {{200, 100}, {100, 100}}, {}},
      {"edge counts as inside", {{50, 75}, {50, 75}}, {TouchEventType::Began, TouchEventType::Ended}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh button alone on the scene, or an earlier one at the same place could
    // take the touch.
    scene->removeAllChildren();
    events.clear();
    addButton(scene);
    stage().touchDown(1, c.path.front());
    // Leaves out the first and last points; a path of two points therefore has no move at all.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) stage().touchMove(1, c.path[i]);
    stage().touchUp(1, c.path.back());
    step();
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(WidgetTest, APressScalesTheTitleAndReleaseRestoresIt) {
  Button* button = addButton(scene);
  button->setTitleText("确定");
  stage().touchDown(1, {100, 100});
  EXPECT_TRUE(button->isHighlighted());
  // The scale is read without stepping a frame: press and release change it immediately.
  EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.1f);
  stage().touchUp(1, {100, 100});
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.0f);
}

TEST_F(WidgetTest, DisabledHiddenOrUntouchableWidgetsHearNothingAndTouchIsNotInherited) {
  Panel* panel = Panel::create();
  panel->setContentSize({640, 960});
  panel->setTouchEnabled(true);
  scene->addChild(panel);
  Button* button = addButton(panel);

  // One obstacle at a time: each is lifted before the next is set, so each tap is stopped by a
  // single cause. Hiding the panel shows that a hidden parent silences its children too.
  button->setEnabled(false);
  tap({100, 100});
  button->setEnabled(true);
  panel->setVisible(false);
  tap({100, 100});
  panel->setVisible(true);
  button->setTouchEnabled(false);
  tap({100, 100});
  EXPECT_TRUE(events.empty());

  // The panel takes touches; its child does not inherit that.
  Widget* plain = Widget::create();
  plain->setContentSize({100, 100});
  plain->setPosition({300, 300});
  bool heard = false;
  // Touch was not switched on for this widget, so having a listener and a touchable parent is not
  // enough to hear the tap.
  plain->addTouchEventListener([&](Widget*, TouchEventType) { heard = true; });
  panel->addChild(plain);
  tap({300, 300});
  EXPECT_FALSE(heard);
}

TEST_F(WidgetTest, AHandlerMayRemoveItsOwnButton) {
  Button* button = addButton(scene);
  // This listener takes the place of the one set by addButton; if both ran, Began would be noted
  // twice.
  button->addTouchEventListener([&](Widget* sender, TouchEventType type) {
    events.push_back(type);
    // The button leaves its parent while its own event is still being delivered, so the widget
    // code has to keep it alive until the handler has returned.
    if (type == TouchEventType::Ended) sender->removeFromParent();
  });
  tap({100, 100});
  EXPECT_EQ(events, (Events{TouchEventType::Began, TouchEventType::Ended}));
  EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(WidgetTest, ClonesCopyTheTreeButNotTheAddedNodesAndFindLooksOnlyAtWidgets) {
  Panel* panel = Panel::create();
  panel->setName("panel");
  panel->setContentSize({300, 200});
  Button* button = addButton(panel, {40, 60});
  button->setName("ok");
  button->setTitleText("确定");
  button->setTag(7);
  Node* star = Node::create();
  star->setName("star");
  // The star is added with order 3 and tag 11 through addNode, which keeps it apart from the
  // children: it is found by tag, but neither by findWidget nor in the count of children below.
  panel->addNode(star, 3, 11);

  EXPECT_EQ(panel->findWidget("ok"), button);
  EXPECT_EQ(panel->findWidget("star"), nullptr);
  EXPECT_EQ(panel->getNodeByTag(11), star);
  EXPECT_EQ(panel->getChildren().size(), 1u);

  Widget* copy = panel->clone();
  auto* copied = copy->findWidget<Button>("ok");
  ASSERT_NE(copied, nullptr);
  // The child must be a new object with the same values, not the original shared between two
  // trees.
  EXPECT_NE(copied, button);
  EXPECT_EQ(copied->getTitleText(), "确定");
  EXPECT_EQ(copied->getTag(), 7);
  EXPECT_EQ(copied->getPosition(), (Vec2{40, 60}));
  EXPECT_EQ(copied->getContentSize(), (Size{100, 50}));
  EXPECT_TRUE(copy->getNodes().empty());
}

TEST_F(WidgetTest, AFlyInPlaysOnceFromItsSideOnTheFirstDraw) {
  struct Case {
    AnimationDirection direction;
    float start;
    float overshoot;
  };
  // A 100-wide widget at x 300: from the left it starts at -(100) - 100; from the right at 700.
  for (const Case& c : {Case{AnimationDirection::Left, -200, 320}, Case{AnimationDirection::Right, 700, 280}}) {
    SCOPED_TRACE(int(c.direction));
    scene->removeAllChildren();
    Widget* widget = Widget::create();
    widget->setContentSize({100, 50});
    widget->setPosition({300, 400});
    scene->addChild(widget);
    widget->requestAnimation(true, 0.5f, c.direction);
    EXPECT_EQ(widget->getOpacity(), 0);
    EXPECT_TRUE(widget->isFlyInPending());

    // The time of this frame does not count towards the flight, so the widget is still at its
    // start and still transparent afterwards.
    step(1, 0.1f);  // the first draw starts it
    EXPECT_FLOAT_EQ(widget->getPosition().x, c.start);
    EXPECT_EQ(widget->getPosition().y, 400);
    EXPECT_EQ(widget->getOpacity(), 0);
    EXPECT_FALSE(widget->isFlyInPending());

    // Five frames of 0.1 make up the 0.5 seconds asked for and bring it to x 300, fully opaque.
    // Two more carry it to the overshoot and another two bring it back.
    step(5, 0.1f);
    EXPECT_NEAR(widget->getPosition().x, 300, 0.01);
    EXPECT_EQ(widget->getOpacity(), 255);
    step(2, 0.1f);
    EXPECT_NEAR(widget->getPosition().x, c.overshoot, 0.01);
    step(2, 0.1f);
    EXPECT_NEAR(widget->getPosition().x, 300, 0.01);
    step(5, 0.1f);  // once per request
    EXPECT_NEAR(widget->getPosition().x, 300, 0.01);
  }
}

TEST_F(WidgetTest, AFlyInThatIsNotEnabledOnlyHidesTheWidget) {
  Widget* widget = Widget::create();
  widget->setPosition({300, 400});
  scene->addChild(widget);
  // Passing false still makes the widget transparent, but a second of frames neither moves it nor
  // brings it back.
  widget->requestAnimation(false, 0.5f, AnimationDirection::Right);
  step(10, 0.1f);
  EXPECT_EQ(widget->getPosition(), (Vec2{300, 400}));
  EXPECT_EQ(widget->getOpacity(), 0);
}

}  // namespace
}  // namespace engine

#pragma once

#include <functional>
#include <vector>

#include "platform/engine/widgets/widget.h"

namespace engine {

enum class ScrollDirection { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

/// What a scrolling widget reports. "Bounce" events come when the content, pulled or thrown beyond an end, starts
/// back; a content no larger than the view bounces too.
enum class ScrollEvent {
  ScrollToTop = 0,
  ScrollToBottom = 1,
  ScrollToLeft = 2,
  ScrollToRight = 3,
  Scrolling = 4,
  BounceTop = 5,
  BounceBottom = 6,
  BounceLeft = 7,
  BounceRight = 8,
};

/// A window onto a larger content (the inner container) that a drag moves, with inertia after a throw and an
/// elastic bounce at the ends. Children added to it go into the content; a drag that begins on one of them cancels
/// its press. Content outside the window is neither drawn nor touched.
class ScrollView : public Widget {
 public:
  using Listener = std::function<void(ScrollView* sender, ScrollEvent event)>;

  ScrollView();
  static ScrollView* create() { return make<ScrollView>(); }

  void setDirection(ScrollDirection direction) { direction_ = direction; }
  ScrollDirection getDirection() const { return direction_; }
  Widget* getInnerContainer() const { return inner_; }
  /// Never smaller than the view; the content's top stays where it was.
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  /// The content's bottom left corner in the view's coordinates; it lies between (view − content) and 0.
  Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
  void setInnerContainerPosition(Vec2 position);
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  void addEventListener(const Object* owner, Listener listener);

  /// Timed scrolls; `attenuated` slows down towards the end. Zero seconds jumps.
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  /// 0 is the top (or left), 100 the bottom (or right).
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  void jumpToTop() { scrollToTop(0, false); }
  void jumpToBottom() { scrollToBottom(0, false); }
  /// Whether the content is being dragged, thrown, bounced or scrolled.
  bool isScrolling() const;
  bool isDragging() const { return dragging_; }

  void addChild(Node* child) override;
  void addChild(Node* child, int z) { inner_->addChild(child, z); }
  void addChild(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }
  void removeAllChildren() override { inner_->removeAllChildren(); }
  std::vector<Widget*> getChildWidgets() const override { return inner_->getChildWidgets(); }
  void setContentSize(Size size) override;
  void enterStage() override;
  void visit(Renderer& renderer, const DrawState& parent) override;

 protected:
  Widget* createInstance() const override { return ScrollView::create(); }
  void copyProperties(const Widget& from) override;
  void addClonedChild(Widget* child) override { inner_->addChild(child); }
  bool clipsChildren() const override { return clipping_; }
  void onTouchBegan(const Touch& touch) override { pressed(touch); }
  void onTouchMoved(const Touch& touch) override { dragged(touch, nullptr); }
  void onTouchReleased(const Touch& touch) override { released(touch); }
  void interceptTouch(TouchEventType type, Widget& sender, const Touch& touch) override;
  /// The wheel scrolls the content, upwards towards its top (or left), within its ends.
  bool onWheel(Vec2 world, float notches) override;

  /// What a release does with the throw's velocity, in units a second: inertia, unless overridden.
  virtual void fling(Vec2 velocity);
  /// After every move of the content.
  virtual void onInnerMoved() {}
  /// A press that ended without a drag, at a location in world coordinates.
  virtual void onTap(Vec2 /*world*/) {}
  /// When a timed scroll has arrived.
  virtual void onAutoScrollEnded() {}

  void startAutoScroll(Vec2 target, float seconds, bool attenuated);
  /// The lowest and highest content positions.
  Vec2 minimumPosition() const;
  Vec2 maximumPosition() const { return {0, 0}; }
  Vec2 clamped(Vec2 position) const;
  void report(ScrollEvent event);
  /// Whether some of `rect` shows in `window`; touching edges do not count.
  static bool inSight(const Rect& rect, const Rect& window) {
    return rect.left() < window.right() && window.left() < rect.right() && rect.bottom() < window.top() &&
           window.bottom() < rect.top();
  }

 private:
  struct Sample {
    float time;
    Vec2 delta;
  };
  struct AutoScroll {
    Vec2 from, to;
    float seconds = 0, elapsed = 0;
    bool attenuated = false;
  };

  bool scrollsX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
  bool scrollsY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }
  void pressed(const Touch& touch);
  void dragged(const Touch& touch, Widget* pressedChild);
  void released(const Touch& touch);
  void tick(float seconds);
  void moveInner(Vec2 position);
  void reportEdgesReached(Vec2 before, Vec2 after);
  void startBounceBack();

  Ref<Widget> inner_;
  Callback<ScrollView*, ScrollEvent> listener_;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  std::vector<Sample> samples_;
  std::vector<Node*> culled_;
  AutoScroll auto_;
  Vec2 pressLocation_, lastLocation_, velocity_;
  float clock_ = 0;
  bool bounce_ = true;
  bool inertia_ = true;
  bool clipping_ = true;
  bool following_ = false;
  bool dragging_ = false;
  bool autoScrolling_ = false;
  bool bouncingBack_ = false;
};

}  // namespace engine

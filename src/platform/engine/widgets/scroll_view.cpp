#include "platform/engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/scheduler.h"
#include "platform/engine/render/renderer.h"

namespace engine {

namespace {
/// How far a touch travels before it becomes a drag and cancels the press below it.
constexpr float DragThreshold = 8;
/// Pulled beyond an end, the content follows the finger at this fraction of its movement.
constexpr float PullResistance = 0.5f;
/// The throw's velocity is taken over the last moves within this many seconds.
constexpr float VelocityWindow = 0.1f;
constexpr float MinimumSampleSpan = 1.0f / 60;
/// Per second: how fast a throw slows down, inside the content and beyond its ends.
constexpr float InertiaDecay = 3;
constexpr float OvershootDecay = 18;
constexpr float StopSpeed = 10;
constexpr float BounceRate = 12;
constexpr float Settled = 0.5f;
constexpr float WheelStep = 40;

float ease(float progress, bool attenuated) { return attenuated ? 1 - std::pow(1 - progress, 3.0f) : progress; }
}  // namespace

ScrollView::ScrollView() : inner_(Widget::create()) {
  setAnchorPoint(anchor::BottomLeft);
  setTouchEnabled(true);
  inner_->setAnchorPoint(anchor::BottomLeft);
  addProtectedChild(inner_);
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::enterStage() {
  Widget::enterStage();
  // Scheduled on each entry, since a removal stops the node's schedules.
  schedule("scroll", Timing{}, [this](float seconds) { tick(seconds); });
}

void ScrollView::addEventListener(const Object* owner, Listener listener) {
  listener_ = Callback<ScrollView*, ScrollEvent>(owner, std::move(listener));
}

void ScrollView::setContentSize(Size size) {
  Widget::setContentSize(size);
  setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  const Size view = getContentSize();
  const Size old = inner_->getContentSize();
  size = {std::max(size.width, view.width), std::max(size.height, view.height)};
  inner_->setContentSize(size);
  // The content's top stays where it was.
  const Vec2 position = inner_->getPosition() + Vec2{0, old.height - size.height};
  inner_->setPosition(dragging_ ? position : clamped(position));
  onInnerMoved();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
  autoScrolling_ = false;
  moveInner(position);
}

Vec2 ScrollView::minimumPosition() const {
  const Size view = getContentSize();
  const Size content = inner_->getContentSize();
  return {std::min(0.0f, view.width - content.width), std::min(0.0f, view.height - content.height)};
}

Vec2 ScrollView::clamped(Vec2 position) const {
  const Vec2 low = minimumPosition();
  return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

void ScrollView::report(ScrollEvent event) {
  const Ref<ScrollView> keep(this);
  listener_(this, event);
}

bool ScrollView::isScrolling() const { return dragging_ || autoScrolling_ || bouncingBack_ || velocity_.length() > 0; }

// Timed scrolls

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScroll({inner_->getPosition().x, minimumPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  startAutoScroll({inner_->getPosition().x, 0}, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
  startAutoScroll({0, inner_->getPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
  startAutoScroll({minimumPosition().x, inner_->getPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  const float y = minimumPosition().y * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
  startAutoScroll({inner_->getPosition().x, y}, seconds, attenuated);
}
void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  const float x = minimumPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100;
  startAutoScroll({x, inner_->getPosition().y}, seconds, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
  velocity_ = {};
  bouncingBack_ = false;
  if (seconds <= 0) {
    autoScrolling_ = false;
    moveInner(target);
    onAutoScrollEnded();
    return;
  }
  auto_ = {inner_->getPosition(), target, seconds, 0, attenuated};
  autoScrolling_ = true;
}

// Touches

void ScrollView::interceptTouch(TouchEventType type, Widget& sender, const Touch& touch) {
  switch (type) {
    case TouchEventType::Began:
      pressed(touch);
      break;
    case TouchEventType::Moved:
      dragged(touch, &sender);
      break;
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
      // The press that this view cancels by taking the touch over ends nothing here.
      if (!isTakingOver()) released(touch);
      break;
  }
}

bool ScrollView::onWheel(Vec2 world, float notches) {
  if (direction_ == ScrollDirection::None || dragging_ || !hitTest(world)) return false;
  const float step = notches * WheelStep;
  const Vec2 position = inner_->getPosition();
  const Vec2 target = clamped(scrollsY() ? Vec2{position.x, position.y - step} : Vec2{position.x + step, position.y});
  autoScrolling_ = false;
  velocity_ = {};
  moveInner(target);
  return true;
}

void ScrollView::pressed(const Touch& touch) {
  if (following_) return;
  following_ = true;
  dragging_ = false;
  autoScrolling_ = false;
  bouncingBack_ = false;
  velocity_ = {};
  samples_.clear();
  pressLocation_ = lastLocation_ = touch.location;
}

void ScrollView::dragged(const Touch& touch, Widget* pressedChild) {
  if (!following_ || direction_ == ScrollDirection::None) return;
  const Vec2 travelled = touch.location - pressLocation_;
  if (!dragging_) {
    const float along = std::max(scrollsX() ? std::abs(travelled.x) : 0.0f, scrollsY() ? std::abs(travelled.y) : 0.0f);
    if (along <= DragThreshold) return;
    dragging_ = true;
    lastLocation_ = touch.location;
    if (pressedChild) takeOverTouch(touch);
    return;
  }
  Vec2 delta = touch.location - lastLocation_;
  lastLocation_ = touch.location;
  if (!scrollsX()) delta.x = 0;
  if (!scrollsY()) delta.y = 0;
  if (delta == Vec2{}) return;
  samples_.push_back({clock_, delta});
  Vec2 target = inner_->getPosition() + delta;
  if (bounce_) {
    const Vec2 inside = clamped(inner_->getPosition());
    if (inside.x != inner_->getPosition().x || clamped(target).x != target.x) delta.x *= PullResistance;
    if (inside.y != inner_->getPosition().y || clamped(target).y != target.y) delta.y *= PullResistance;
    target = inner_->getPosition() + delta;
  } else {
    target = clamped(target);
  }
  moveInner(target);
}

void ScrollView::released(const Touch& touch) {
  if (!following_) return;
  following_ = false;
  const bool dragged = dragging_;
  dragging_ = false;
  if (!dragged) {
    onTap(touch.location);
    if (inner_->getPosition() != clamped(inner_->getPosition())) startBounceBack();
    return;
  }
  Vec2 moved;
  float earliest = clock_;
  for (const Sample& sample : samples_) {
    if (clock_ - sample.time > VelocityWindow) continue;
    moved = moved + sample.delta;
    earliest = std::min(earliest, sample.time);
  }
  samples_.clear();
  fling(moved / std::max(clock_ - earliest, MinimumSampleSpan));
}

void ScrollView::fling(Vec2 velocity) {
  velocity_ = inertia_ ? velocity : Vec2{};
  if (velocity_.length() < StopSpeed) {
    velocity_ = {};
    if (inner_->getPosition() != clamped(inner_->getPosition())) startBounceBack();
  }
}

// Motion

void ScrollView::startBounceBack() {
  if (!bounce_) {
    moveInner(clamped(inner_->getPosition()));
    return;
  }
  bouncingBack_ = true;
  const Vec2 position = inner_->getPosition();
  const Vec2 low = minimumPosition();
  if (position.y > 0) report(ScrollEvent::BounceBottom);
  if (position.y < low.y) report(ScrollEvent::BounceTop);
  if (position.x > 0) report(ScrollEvent::BounceLeft);
  if (position.x < low.x) report(ScrollEvent::BounceRight);
}

void ScrollView::tick(float seconds) {
  clock_ += seconds;
  if (dragging_) return;
  if (autoScrolling_) {
    auto_.elapsed += seconds;
    const float progress = std::min(1.0f, auto_.elapsed / auto_.seconds);
    moveInner(auto_.from + (auto_.to - auto_.from) * ease(progress, auto_.attenuated));
    if (progress >= 1) {
      autoScrolling_ = false;
      onAutoScrollEnded();
    }
    return;
  }
  if (velocity_ != Vec2{}) {
    Vec2 position = inner_->getPosition() + velocity_ * seconds;
    const bool beyond = position != clamped(position);
    if (beyond && !bounce_) {
      velocity_ = {};
      moveInner(clamped(position));
      return;
    }
    velocity_ = velocity_ * std::exp(-(beyond ? OvershootDecay : InertiaDecay) * seconds);
    moveInner(position);
    if (velocity_.length() < StopSpeed) {
      velocity_ = {};
      if (beyond) startBounceBack();
    }
    return;
  }
  if (bouncingBack_) {
    const Vec2 position = inner_->getPosition();
    const Vec2 home = clamped(position);
    const Vec2 gap = home - position;
    if (gap.length() < Settled) {
      bouncingBack_ = false;
      moveInner(home);
    } else {
      moveInner(position + gap * std::min(1.0f, BounceRate * seconds));
    }
  }
}

void ScrollView::moveInner(Vec2 position) {
  const Vec2 before = inner_->getPosition();
  if (position == before) return;
  inner_->setPosition(position);
  onInnerMoved();
  report(ScrollEvent::Scrolling);
  reportEdgesReached(before, position);
}

void ScrollView::reportEdgesReached(Vec2 before, Vec2 after) {
  const Vec2 low = minimumPosition();
  const auto reached = [](float from, float to, float edge) { return from != edge && to == edge; };
  if (scrollsY() && reached(before.y, after.y, low.y)) report(ScrollEvent::ScrollToTop);
  if (scrollsY() && reached(before.y, after.y, 0)) report(ScrollEvent::ScrollToBottom);
  if (scrollsX() && reached(before.x, after.x, 0)) report(ScrollEvent::ScrollToLeft);
  if (scrollsX() && reached(before.x, after.x, low.x)) report(ScrollEvent::ScrollToRight);
}

void ScrollView::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  // Content wholly outside the window is hidden for this drawing only.
  const Rect window{-inner_->getPosition(), getContentSize()};
  culled_.clear();
  for (Node* child : inner_->getChildren()) {
    if (child->isVisible() && !inSight(child->getBoundingBox(), window)) {
      child->setVisible(false);
      culled_.push_back(child);
    }
  }
  const bool clip = clipping_;
  if (clip) renderer.pushClip((parent.transform * getTransformToParent()).apply(Rect{{}, getContentSize()}));
  Widget::visit(renderer, parent);
  if (clip) renderer.popClip();
  for (Node* child : culled_) child->setVisible(true);
}

void ScrollView::copyProperties(const Widget& from) {
  const auto& other = static_cast<const ScrollView&>(from);
  Widget::copyProperties(from);
  direction_ = other.direction_;
  bounce_ = other.bounce_;
  inertia_ = other.inertia_;
  clipping_ = other.clipping_;
  setInnerContainerSize(other.getInnerContainerSize());
  inner_->setPosition(other.getInnerContainerPosition());
}

}  // namespace engine

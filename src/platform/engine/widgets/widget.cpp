/*
 * Builds touch handling, child lookup, cloning and the fly-in on top of a scene node. A touch
 * passes through `began`, `moved` and `ended`; each updates the press state, runs the hooks,
 * reports to the listener and then tells the ancestor widgets, which lets a scroller follow a drag
 * that started on a child. `pressCancelled_` cuts off the widget's own part of this while the
 * ancestors go on hearing the touch. The fly-in is only stored on request and starts from `visit`.
 */
#include "platform/engine/widgets/widget.h"

#include <algorithm>

#include "platform/engine/actions/actions.h"
#include "platform/engine/scene/stage.h"

namespace engine {

namespace {
constexpr float FlyInOffStage = 100;
constexpr float FlyInRightStart = 700;
constexpr float FlyInBounce = 20;
constexpr float FlyInBounceSeconds = 0.2f;
}  // namespace

Widget::Widget() {
  setAnchorPoint(anchor::Center);
  setCascadeOpacity(true);
}

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  updateListener();
}

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled && highlighted_) {
    highlighted_ = false;
    onPressStateChanged();
  }
  onEnabledChanged();
}

void Widget::setSwallowTouches(bool swallows) {
  swallows_ = swallows;
  updateListener();
}

void Widget::addTouchEventListener(const Object* owner, TouchHandler handler) {
  handler_ = Callback<Widget*, TouchEventType>(owner, std::move(handler));
}

// Rebuilds the whole listener, as its swallow flag is a copy. `enabled_` is read when a touch or
// wheel turn arrives, so `setEnabled` has no need to come here.
void Widget::updateListener() {
  if (!touchEnabled_) {
    removeTouchListener();
    return;
  }
  TouchListener listener;
  listener.swallows = swallows_;
  listener.began = [this](const Touch& touch) { return began(touch); };
  listener.moved = [this](const Touch& touch) { moved(touch); };
  listener.ended = [this](const Touch& touch) { ended(touch, false); };
  listener.cancelled = [this](const Touch& touch) { ended(touch, true); };
  listener.wheel = [this](Vec2 location, float notches) {
    const Ref<Widget> keep(this);
    return enabled_ && onWheel(location, notches);
  };
  setTouchListener(std::move(listener));
}

bool Widget::hitTest(Vec2 world) const {
  if (!containsWorldPoint(world)) return false;
  // A button scrolled out of its list's window still contains the point in its own rectangle; the
  // clipping ancestor is what rejects it.
  for (const Node* node = getParent(); node; node = node->getParent()) {
    const auto* widget = dynamic_cast<const Widget*>(node);
    if (widget && widget->clipsChildren() && !widget->containsWorldPoint(world)) return false;
  }
  return true;
}

bool Widget::began(const Touch& touch) {
  if (!enabled_ || !touchEnabled_) return false;
  if (!hitTest(touch.location)) {
    onTouchMissed(touch);
    return false;
  }
  // Hooks and listeners may remove the widget, and the code below still uses its members.
  const Ref<Widget> keep(this);
  touchBegan_ = touchMoved_ = touch.location;
  pressCancelled_ = false;
  highlighted_ = true;
  onPressStateChanged();
  onTouchBegan(touch);
  report(TouchEventType::Began);
  passToAncestors(TouchEventType::Began, touch);
  return true;
}

void Widget::moved(const Touch& touch) {
  const Ref<Widget> keep(this);
  touchMoved_ = touch.location;
  if (!pressCancelled_) {
    const bool inside = hitTest(touch.location);
    // Sliding off drops the highlight and sliding back on restores it, as long as the press is not
    // cancelled.
    if (inside != highlighted_) {
      highlighted_ = inside;
      onPressStateChanged();
    }
    onTouchMoved(touch);
    report(TouchEventType::Moved);
  }
  // Runs for a cancelled press too; otherwise a scroller that cancelled the child's press would
  // lose the rest of the drag.
  passToAncestors(TouchEventType::Moved, touch);
}

void Widget::ended(const Touch& touch, bool cancelled) {
  const Ref<Widget> keep(this);
  touchEnded_ = touch.location;
  if (!pressCancelled_) {
    // Set before any callback, so a `cancelPress` from inside one returns at once and no second
    // end is reported.
    pressCancelled_ = true;
    // Must be worked out before the highlight is cleared on the next line.
    const bool inside = !cancelled && highlighted_ && hitTest(touch.location);
    highlighted_ = false;
    onPressStateChanged();
    if (inside) onTouchEnded(touch);
    onTouchReleased(touch);
    report(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
  }
  // Ancestors hear how the touch itself ended. A finger lifted outside a button reports Cancelled
  // to the button's listener, but Ended to the ancestors.
  passToAncestors(cancelled ? TouchEventType::Cancelled : TouchEventType::Ended, touch);
}

void Widget::cancelPress() {
  if (pressCancelled_) return;
  const Ref<Widget> keep(this);
  pressCancelled_ = true;
  if (highlighted_) {
    highlighted_ = false;
    onPressStateChanged();
  }
  report(TouchEventType::Cancelled);
}

void Widget::takeOverTouch(const Touch& touch) {
  const Ref<Widget> keep(this);
  // `began` is not called here, so the press state is set by hand, with the start taken from where
  // the touch first went down.
  pressCancelled_ = false;
  highlighted_ = false;
  touchBegan_ = touch.startLocation;
  touchMoved_ = touch.location;
  // True only during the call to the stage, so that code run by it can tell a takeover from an
  // ordinary cancel.
  takingOver_ = true;
  stage().takeOverTouch(touch.id, this);
  takingOver_ = false;
}

void Widget::passToAncestors(TouchEventType type, const Touch& touch) {
  for (Node* node = getParent(); node; node = node->getParent()) {
    if (auto* widget = dynamic_cast<Widget*>(node)) widget->interceptTouch(type, *this, touch);
  }
}

void Widget::report(TouchEventType type) { handler_(this, type); }

std::vector<Widget*> Widget::getChildWidgets() const {
  std::vector<Widget*> widgets;
  for (Node* child : getChildren()) {
    if (auto* widget = dynamic_cast<Widget*>(child)) widgets.push_back(widget);
  }
  return widgets;
}

Widget* Widget::findWidget(std::string_view name) {
  if (getName() == name) return this;
  for (Widget* child : getChildWidgets()) {
    // Depth first: the first child's whole subtree is searched before the second child, so with
    // duplicate names the earlier branch wins, even at a deeper level.
    if (Widget* found = child->findWidget(name)) return found;
  }
  return nullptr;
}

void Widget::addNode(Node* node, int z, int tag) {
  if (!node) return;
  node->setTag(tag);
  addProtectedChild(node, z);
  nodes_.emplace_back(node);
}

std::vector<Node*> Widget::getNodes() const {
  std::vector<Node*> nodes;
  for (const Ref<Node>& node : nodes_) {
    // A node moved to another parent stays in `nodes_` but is no longer listed.
    if (node->getParent() == this) nodes.push_back(node);
  }
  return nodes;
}

Node* Widget::getNodeByTag(int tag) const {
  for (Node* node : getNodes()) {
    if (node->getTag() == tag) return node;
  }
  return nullptr;
}

void Widget::removeNode(Node* node) {
  const auto found = std::find_if(nodes_.begin(), nodes_.end(), [node](const Ref<Node>& n) { return n == node; });
  if (found == nodes_.end()) return;
  // Erasing the entry drops the list's reference, while the node is still needed below.
  const Ref<Node> keep = *found;
  nodes_.erase(found);
  if (keep->getParent() == this) removeChild(keep);
}

void Widget::removeAllNodes() {
  const std::vector<Ref<Node>> nodes = std::move(nodes_);
  nodes_.clear();
  for (const Ref<Node>& node : nodes) {
    if (node->getParent() == this) removeChild(node);
  }
}

Widget* Widget::clone() const {
  // `createInstance` has to return the same kind as this widget, because overrides of
  // `copyProperties` cast `from` to their own type without a check.
  Widget* copy = createInstance();
  copy->copyProperties(*this);
  for (Widget* child : getChildWidgets()) copy->addClonedChild(child->clone());
  return copy;
}

void Widget::copyProperties(const Widget& from) {
  setName(from.getName());
  setTag(from.getTag());
  setAnchorPoint(from.getAnchorPoint());
  setContentSize(from.getContentSize());
  setPosition(from.getPosition());
  setScale(from.getScaleX(), from.getScaleY());
  setRotation(from.getRotation());
  setVisible(from.isVisible());
  setLocalZOrder(from.getLocalZOrder());
  setColor(from.getColor());
  setOpacity(from.getOpacity());
  setSwallowTouches(from.swallows_);
  setTouchEnabled(from.touchEnabled_);
  setEnabled(from.enabled_);
  flyInEnabled_ = from.flyInEnabled_;
  // The opacity is copied as well, so a clone of a widget waiting to fly in is transparent and
  // plays its own fly-in when first drawn.
  flyInPending_ = from.flyInPending_;
  flyInSeconds_ = from.flyInSeconds_;
  flyInDirection_ = from.flyInDirection_;
}

void Widget::requestAnimation(bool enable, float seconds, AnimationDirection direction) {
  flyInEnabled_ = enable;
  flyInSeconds_ = seconds;
  flyInDirection_ = direction;
  setOpacity(0);
  flyInPending_ = true;
}

void Widget::playRequestedFlyIn() {
  if (!flyInEnabled_ || !flyInPending_) return;
  // `visit` comes here at every draw; clearing the flag makes each request play once.
  flyInPending_ = false;
  const Vec2 target = getPosition();
  const bool fromLeft = flyInDirection_ == AnimationDirection::Left;
  // A widget 200 wide starts at x = -300 from the left; from the right it starts at 700 whatever
  // its width.
  const Vec2 start = fromLeft ? Vec2{-getWidth() - FlyInOffStage, target.y} : Vec2{FlyInRightStart, target.y};
  // The overshoot goes on in the direction of travel: from the left to a target of 300, x runs to
  // 300, on to 320 and back.
  const Vec2 bounce{fromLeft ? FlyInBounce : -FlyInBounce, 0};
  // Set directly as well, so the widget already stands at the start when this visit goes on to
  // draw it.
  setPosition(start);
  const ActionRef overshoot = act::moveBy(FlyInBounceSeconds, bounce);
  runAction(
      act::sequence({act::place(start), act::spawn({act::moveTo(flyInSeconds_, target), act::fadeIn(flyInSeconds_)}),
                     overshoot, overshoot->reverse()}));
}

void Widget::visit(Renderer& renderer, const DrawState& parent) {
  playRequestedFlyIn();
  Node::visit(renderer, parent);
}

}  // namespace engine

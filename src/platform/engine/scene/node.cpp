/*
 * Keeps the tree of nodes and carries transforms, drawing, stage changes and actions through it.
 * Parents own children by reference while children point back with a plain pointer, so attaching
 * and taking out keep both sides in step. Transforms and child order are worked out lazily behind
 * the flags `transformStale_` and `childrenUnsorted_`. Actions advance through one global list of
 * nodes, and schedules go to the scheduler, paused while a node is off stage. Handlers may change
 * the tree at almost any step, so loops use copies, indices or kept references.
 */
#include "platform/engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "platform/engine/core/log.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/render/renderer.h"

namespace engine {

namespace {

/// Nodes that have actions, so that a frame advances them without walking the tree. A node knows its slot.
std::vector<Node*>& actionNodes() {
  // Never deleted, so a node destroyed during static destruction can still clear its slot.
  static auto* nodes = new std::vector<Node*>;
  return *nodes;
}

// Stamps each attachment with a rising number. It breaks ties between equal z-orders, which
// `std::sort` alone would not keep in order.
std::uint64_t nextArrival = 0;

float radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180); }

// The copy holds references, so a handler may change the list or drop a child while the caller is
// still looping.
std::vector<Ref<Node>> snapshot(const std::vector<Ref<Node>>& children) { return children; }

}  // namespace

// The rarely used state of a node, allocated by `extras()` on first need. Readers test `extras_`
// for null first and treat null as having none of it.
struct Node::Extras {
  std::string name;
  Ref<Object> userObject;
  std::vector<ActionRef> actions;
  // Index in `actionNodes()`, or -1 when the node is not listed.
  std::ptrdiff_t actionSlot = -1;
  /// While the node's actions advance, stopped ones are only marked done and swept afterwards.
  bool advancing = false;
  // Set by the first `schedule` and not cleared again; it spares nodes without schedules the calls
  // to the scheduler.
  bool hasSchedules = false;
  bool blocksTouches = false;
  std::shared_ptr<const TouchListener> touch;
};

Node::Node() = default;

Node::~Node() {
  // A child can outlive its parent through other references, and its plain pointer would then
  // dangle.
  for (auto& child : children_) child->parent_ = nullptr;
  if (!extras_) return;
  // The slot is emptied, not erased: erasing would shift the indices other nodes hold and disturb
  // a pass in progress. `advanceAllActions` closes the gap.
  if (extras_->actionSlot >= 0) actionNodes()[std::size_t(extras_->actionSlot)] = nullptr;
  if (extras_->hasSchedules) scheduler().unscheduleAll(this);
}

Node::Extras& Node::extras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

// Placement

void Node::setPosition(Vec2 position) {
  position_ = position;
  transformStale_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
  transformStale_ = true;
}

void Node::setContentSize(Size size) {
  size_ = size;
  transformStale_ = true;
}

void Node::setScale(float x, float y) {
  scale_ = {x, y};
  transformStale_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformStale_ = true;
}

void Node::setOrbitAngle(float degrees) {
  orbitAngle_ = degrees;
  transformStale_ = true;
}

void Node::setOrigin(Origin origin) {
  origin_ = origin;
  transformStale_ = true;
}

// Coordinates

Rect Node::getLocalBounds() const {
  const Size size = getContentSize();
  // A 100 by 40 node anchored at its middle spans from (-50, -20) to (50, 20).
  if (origin_ == Origin::Anchor) return {-size.at(anchor_), size};
  return {{}, size};
}

Rect Node::getBoundingBox() const { return getTransformToParent().apply(getLocalBounds()); }

const Transform& Node::getTransformToParent() const {
  if (!transformStale_) return transform_;
  transformStale_ = false;
  float cosine = 1;
  float sine = 0;
  if (rotation_ != 0) {
    cosine = std::cos(radians(rotation_));
    sine = std::sin(radians(rotation_));
  }
  // Seen from a camera circling the vertical axis, the node's width shrinks with the cosine of the angle.
  const float across = orbitAngle_ != 0 ? scale_.x * std::cos(radians(orbitAngle_)) : scale_.x;
  Transform& t = transform_;
  // Clockwise with y up.
  t.xAxis = Vec2{cosine, -sine} * across;
  t.yAxis = Vec2{sine, cosine} * scale_.y;
  // The pivot is the anchor in own coordinates, and `turnedPivot` is where scaling and turning
  // carry it. For a 100 by 100 node with a centred anchor at scale 2 they are (50, 50) and (100,
  // 100). `Corner` then puts the offset at the position minus 100, and `Layer` at the position
  // minus 50, so that the layer grows evenly about its middle.
  const Vec2 pivot = getContentSize().at(anchor_);
  const Vec2 turnedPivot = t.xAxis * pivot.x + t.yAxis * pivot.y;
  switch (origin_) {
    case Origin::Corner:
      t.offset = position_ - turnedPivot;
      break;
    case Origin::Layer:
      t.offset = position_ + pivot - turnedPivot;
      break;
    case Origin::Anchor:
      t.offset = position_;
      break;
  }
  return t;
}

Transform Node::getTransformToWorld() const {
  Transform transform = getTransformToParent();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* node = parent_; node; node = node->parent_) transform = node->getTransformToParent() * transform;
  return transform;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getTransformToWorld().apply(local); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getTransformToWorld().inverse().apply(world); }

// Appearance and identity

bool Node::isShowing() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->visible_) return false;
  }
  return true;
}

const std::string& Node::getName() const {
  static const std::string none;
  return extras_ ? extras_->name : none;
}

void Node::setName(std::string_view name) {
  // Clearing a name that was never set need not allocate the extras.
  if (name.empty() && !extras_) return;
  extras().name = std::string(name);
}

Object* Node::getUserObject() const { return extras_ ? extras_->userObject.get() : nullptr; }

void Node::setUserObject(Object* object) {
  if (!object && !extras_) return;
  extras().userObject = object;
}

// The tree

void Node::setLocalZOrder(int z) {
  localZ_ = z;
  // Only marks the order as stale; the parent sorts when its children are next listed, searched or
  // drawn.
  if (parent_) parent_->childrenUnsorted_ = true;
}

void Node::addChild(Node* child) { attach(child, false); }

void Node::addChild(Node* child, int z) {
  if (!child) return;
  // Set before attaching, because `attach` compares the z-order to decide whether a sort is due.
  child->setLocalZOrder(z);
  addChild(child);
}

void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  child->setTag(tag);
  addChild(child, z);
}

void Node::addProtectedChild(Node* child) { attach(child, true); }

void Node::addProtectedChild(Node* child, int z) {
  if (!child) return;
  child->setLocalZOrder(z);
  attach(child, true);
}

void Node::attach(Node* child, bool isProtected) {
  if (!child) return;
  // A cycle would make every walk up the parents endless and keep the nodes alive through each
  // other.
  for (const Node* node = this; node; node = node->parent_) {
    if (node == child) {
      logWarning("a node cannot become a child of itself or of its own descendant");
      return;
    }
  }
  // Adding a present child again only switches it between child and decoration. It keeps its
  // arrival number, and so its place among equals, and does not leave and re-enter the stage.
  if (child->parent_ == this) {
    child->protected_ = isProtected;
    childrenUnsorted_ = true;
    return;
  }
  // Taking the child out drops the old parent's reference, which may be the last one.
  const Ref<Node> keep = child;
  // Moving skips the clean-up, so actions and schedules survive the change of parent.
  if (child->parent_) child->parent_->takeOut(*child, false);
  child->parent_ = this;
  child->protected_ = isProtected;
  child->arrival_ = ++nextArrival;
  // The newcomer has the highest arrival number, so it belongs last unless its z-order is lower
  // than the last child's. After children at 0 and 5, adding 5 needs no sort but adding 3 does.
  if (!children_.empty() && child->localZ_ < children_.back()->localZ_) childrenUnsorted_ = true;
  children_.push_back(keep);
  if (onStage_ && !child->onStage_) child->enterStage();
}

void Node::sortChildren() const {
  if (!childrenUnsorted_) return;
  childrenUnsorted_ = false;
  std::sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
  });
}

// The pointers hold no references; they do not keep the children alive by themselves.
std::vector<Node*> Node::childrenWhere(bool isProtected) const {
  sortChildren();
  std::vector<Node*> found;
  for (const auto& child : children_) {
    if (child->protected_ == isProtected) found.push_back(child.get());
  }
  return found;
}

std::vector<Node*> Node::getChildren() const { return childrenWhere(false); }

std::vector<Node*> Node::getProtectedChildren() const { return childrenWhere(true); }

Node* Node::getChildByTag(int tag) const {
  sortChildren();
  for (const auto& child : children_) {
    if (!child->protected_ && child->tag_ == tag) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  sortChildren();
  for (const auto& child : children_) {
    if (!child->protected_ && child->getName() == name) return child.get();
  }
  return nullptr;
}

// Searches breadth first, so a shallower match wins over a deeper one. Decorations are skipped
// along with everything below them.
Node* Node::findByName(std::string_view name) {
  std::deque<Node*> queue{this};
  while (!queue.empty()) {
    Node* node = queue.front();
    queue.pop_front();
    if (node->getName() == name) return node;
    node->sortChildren();
    for (const auto& child : node->children_) {
      if (!child->protected_) queue.push_back(child.get());
    }
  }
  return nullptr;
}

void Node::removeChild(Node* child) {
  if (child && child->parent_ == this) takeOut(*child, true);
}

void Node::removeAllChildren() {
  // Walks a copy, as each removal changes `children_`. `removeChild` checks the parent again, so a
  // child that a handler has already taken out is passed over.
  for (Node* child : getChildren()) removeChild(child);
}

void Node::removeAllProtectedChildren() {
  for (Node* child : getProtectedChildren()) removeChild(child);
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::detach() {
  if (parent_) parent_->takeOut(*this, false);
}

// The child leaves the list first, then the stage while `parent_` still points here, and only then
// loses its parent. Clean-up and `onChildRemoved` thus see a tree the child is no longer part of.
void Node::takeOut(Node& child, bool withCleanUp) {
  const auto found =
      std::find_if(children_.begin(), children_.end(), [&](const Ref<Node>& each) { return each.get() == &child; });
  if (found == children_.end()) return;
  // The node outlives the handler that removed it.
  const Ref<Node> keep = &child;
  keepForFrame(keep);
  children_.erase(found);
  if (child.onStage_) child.exitStage();
  child.parent_ = nullptr;
  if (withCleanUp) child.cleanUp();
  onChildRemoved(child);
}

// Works from the node downwards and includes decorations.
void Node::cleanUp() {
  stopAllActions();
  unscheduleAll();
  onRemoved();
  for (const auto& child : snapshot(children_)) child->cleanUp();
}

// The stage

void Node::enterStage() {
  onStage_ = true;
  if (extras_ && extras_->hasSchedules) scheduler().setPaused(this, false);
  for (const auto& child : snapshot(children_)) {
    // Checked again for each child: an earlier one's handler may have moved this one away, or it
    // may already have entered through `attach`.
    if (child->parent_ == this && !child->onStage_) child->enterStage();
  }
}

void Node::exitStage() {
  // Cleared before the children are told, so a node that a handler attaches here meanwhile does
  // not enter the stage.
  onStage_ = false;
  if (extras_ && extras_->hasSchedules) scheduler().setPaused(this, true);
  for (const auto& child : snapshot(children_)) {
    if (child->parent_ == this && child->onStage_) child->exitStage();
  }
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
  if (!visible_) return;
  sortChildren();
  DrawState own;
  own.transform = parent.transform * getTransformToParent();
  // Widened to `unsigned` and scaled back to 0 to 255: 128 under an inherited 128 gives 16384 /
  // 255 = 64.
  own.opacity = std::uint8_t(unsigned(opacity_) * parent.opacity / 255);
  // Without cascading the children start again from 255, so even the opacity this node inherited
  // stops here.
  const DrawState inherited{own.transform, cascadeOpacity_ ? own.opacity : std::uint8_t(255)};
  // Indices, not iterators: a draw may change the tree, but never makes a child vanish mid-frame.
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, inherited);
  const Rect local = getLocalBounds();
  // A node without area has no rectangle to test, so it is always drawn.
  if ((local.size.width <= 0 && local.size.height <= 0) ||
      own.transform.apply(local).intersects(renderer.clipBounds())) {
    draw(renderer, own);
  }
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, inherited);
}

// Actions

void Node::runAction(const ActionRef& action) {
  if (!action) return;
  Extras& e = extras();
  // An action object runs in one place at a time: running it again restarts it.
  for (auto& running : e.actions) {
    // Emptied in place, since `advanceActions` may be stepping through this list by index.
    if (running.get() == action.get()) running = nullptr;
  }
  action->start(*this);
  e.actions.push_back(action);
  // A node is listed once however many actions it has; the slot is given back when a pass finds
  // none left.
  if (e.actionSlot < 0) {
    e.actionSlot = std::ptrdiff_t(actionNodes().size());
    actionNodes().push_back(this);
  }
}

void Node::stopAllActions() {
  if (!extras_) return;
  // During a pass the list must keep its length, so the actions are only stopped and the sweep in
  // `advanceActions` drops them.
  if (extras_->advancing) {
    for (auto& action : extras_->actions) {
      if (action) action->stop();
    }
  } else {
    for (auto& action : extras_->actions) {
      if (action) action->stop();
    }
    extras_->actions.clear();
  }
}

// Stops only the first running action with the tag; others that share it carry on.
void Node::stopActionByTag(int tag) {
  if (!extras_) return;
  for (auto& action : extras_->actions) {
    if (action && !action->isDone() && action->getTag() == tag) {
      action->stop();
      break;
    }
  }
  if (!extras_->advancing) std::erase_if(extras_->actions, [](const ActionRef& a) { return !a || a->isDone(); });
}

Action* Node::getActionByTag(int tag) const {
  if (!extras_) return nullptr;
  for (const auto& action : extras_->actions) {
    if (action && !action->isDone() && action->getTag() == tag) return action.get();
  }
  return nullptr;
}

bool Node::hasRunningActions() const {
  if (!extras_) return false;
  return std::any_of(extras_->actions.begin(), extras_->actions.end(),
                     [](const ActionRef& action) { return action && !action->isDone(); });
}

void Node::advanceActions(float seconds) {
  Extras& e = *extras_;
  // If a step leads back here for the same node, the inner call leaves the sweep to the outer one,
  // whose index would otherwise go wrong.
  const bool outermost = !e.advancing;
  e.advancing = true;
  // Actions that a step starts take their first step in the next frame.
  const std::size_t count = e.actions.size();
  // Leaving the stage in the middle of a step halts the remaining actions until the node is back.
  for (std::size_t i = 0; i < count && i < e.actions.size() && onStage_; ++i) {
    Action* action = e.actions[i].get();
    if (!action || action->isDone()) continue;
    // The step may empty this slot by running the same action again, so the action needs a
    // reference of its own.
    const ActionRef keep = action;
    action->advance(*this, seconds);
  }
  if (!outermost) return;
  e.advancing = false;
  std::erase_if(e.actions, [](const ActionRef& action) { return !action || action->isDone(); });
}

void Node::advanceAllActions(float seconds) {
  auto& nodes = actionNodes();
  // Nodes listed during the pass lie beyond this count and wait for the next frame. Indices are
  // used because listing a node may reallocate the vector.
  const std::size_t count = nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* node = nodes[i];
    if (!node || !node->onStage_) continue;
    // An action may remove the node and drop its last other reference.
    const Ref<Node> keep = node;
    node->advanceActions(seconds);
  }
  // Forget the nodes that have gone or have no actions left, keeping the others in their order.
  std::size_t kept = 0;
  // Compacts in place and rewrites the slots: from A, null, C, where both nodes still have
  // actions, A keeps slot 0, C moves to 1 and the size becomes 2. Nodes off stage stay listed
  // while they have actions.
  for (Node* node : nodes) {
    if (!node) continue;
    if (node->extras_->actions.empty()) {
      node->extras_->actionSlot = -1;
      continue;
    }
    node->extras_->actionSlot = std::ptrdiff_t(kept);
    nodes[kept++] = node;
  }
  nodes.resize(kept);
}

// Schedules

void Node::schedule(std::string_view key, const Timing& timing, std::function<void(float elapsed)> tick) {
  extras().hasSchedules = true;
  scheduler().schedule(this, key, timing, std::move(tick));
  // A schedule made off stage starts paused; `enterStage` resumes it.
  if (!onStage_) scheduler().setPaused(this, true);
}

void Node::schedule(std::string_view key, float interval, std::function<void(float elapsed)> tick) {
  schedule(key, Timing{interval}, std::move(tick));
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void(float elapsed)> tick) {
  schedule(key, Timing{0, 1, delay}, std::move(tick));
}

void Node::unschedule(std::string_view key) {
  if (extras_ && extras_->hasSchedules) scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
  if (extras_ && extras_->hasSchedules) scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
  return extras_ && extras_->hasSchedules && scheduler().isScheduled(this, key);
}

// Touches

void Node::setTouchListener(TouchListener listener) {
  // Held by shared pointer, so whoever obtained the old listener through `touchListener` can
  // finish with it after it is replaced or removed.
  extras().touch = std::make_shared<const TouchListener>(std::move(listener));
}

void Node::removeTouchListener() {
  if (extras_) extras_->touch.reset();
}

void Node::blockTouches() { extras().blocksTouches = true; }

std::shared_ptr<const TouchListener> Node::touchListener() const { return extras_ ? extras_->touch : nullptr; }

bool Node::blocksTouches() const { return extras_ && extras_->blocksTouches; }

}  // namespace engine

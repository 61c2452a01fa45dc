/*
 * Routes touches and wheel turns to the listeners of the scene's nodes. begin and wheel gather the
 * candidates afresh from the tree; the listeners whose began returns true become the gesture's
 * claimants, and move, end and cancel then go to the claimants with no new look at the tree.
 * Gestures stay in gestures_ by touch id until they finish. Callbacks may change the scene or the
 * gestures, so the code works on copies and checks its weak references before it calls.
 */
#include "platform/engine/input/touch.h"

#include <algorithm>

#include "platform/engine/scene/node.h"

namespace engine {

// Appends the subtree front to back. A hidden or off-stage node takes its whole subtree out with
// it.
void TouchDispatcher::collect(Node& node, std::vector<Candidate>& scene, std::vector<Candidate>& fixed) {
  if (!node.visible_ || !node.onStage_) return;
  node.sortChildren();
  // Front to back is the drawing order reversed: the children from z 0 up, last first; the node; those below 0.
  const auto& children = node.children_;
  // With children sorted to z -1, 0 and 2, behind is 1, and the order is 2, 0, the node itself,
  // -1.
  std::size_t behind = 0;
  while (behind < children.size() && children[behind]->getLocalZOrder() < 0) ++behind;
  for (std::size_t i = children.size(); i > behind; --i) collect(*children[i - 1], scene, fixed);
  if (auto listener = node.touchListener()) {
    const int priority = listener->priority;
    (priority == 0 ? scene : fixed).push_back({{&node, listener}, priority, false});
  }
  // The blocker follows the node's own listener and front children, so these still get the touch
  // and what lies behind does not. Negative priorities come before it, positive ones after.
  if (node.blocksTouches()) scene.push_back({{&node, {}}, 0, true});
  for (std::size_t i = behind; i > 0; --i) collect(*children[i - 1], scene, fixed);
}

std::vector<TouchDispatcher::Candidate> TouchDispatcher::candidatesOf(Node& scene) {
  std::vector<Candidate> inScene;
  std::vector<Candidate> fixed;
  collect(scene, inScene, fixed);
  // The sort is stable, so equal priorities stay front to back: 5, -1, 5, -3 become -3, -1, the
  // scene, 5, 5.
  std::stable_sort(fixed.begin(), fixed.end(),
                   [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
  const auto firstPositive =
      std::find_if(fixed.begin(), fixed.end(), [](const Candidate& candidate) { return candidate.priority > 0; });
  std::vector<Candidate> ordered(fixed.begin(), firstPositive);
  ordered.insert(ordered.end(), inScene.begin(), inScene.end());
  ordered.insert(ordered.end(), firstPositive, fixed.end());
  return ordered;
}

// The locked references keep node and listener alive through the callback, even if it removes
// them.
void TouchDispatcher::call(const Receiver& receiver, Phase phase, const Touch& touch) {
  const Ref<Node> node = receiver.node.lock();
  if (!node || !node->isOnStage()) return;
  const auto listener = receiver.listener.lock();
  if (listener && (*listener).*phase) ((*listener).*phase)(touch);
}

void TouchDispatcher::deliver(const Gesture& gesture, Phase phase) {
  for (const Receiver& receiver : gesture.claimants) call(receiver, phase, gesture.touch);
}

TouchDispatcher::Gesture* TouchDispatcher::find(int id) {
  const auto found =
      std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& gesture) { return gesture.touch.id == id; });
  return found == gestures_.end() ? nullptr : &*found;
}

void TouchDispatcher::begin(Node& scene, int id, Vec2 location) {
  if (find(id)) cancel(id);
  Gesture gesture;
  gesture.touch = {id, location, location, location};
  for (const Candidate& candidate : candidatesOf(scene)) {
    // An earlier listener may have changed the scene.
    const Ref<Node> node = candidate.receiver.node.lock();
    if (!node || !node->isOnStage() || !node->isShowing()) continue;
    if (candidate.blocks) break;
    const auto listener = candidate.receiver.listener.lock();
    // Passes over a listener that its node has replaced since the candidates were gathered.
    if (!listener || listener != node->touchListener() || !listener->began) continue;
    if (!listener->began(gesture.touch)) continue;
    gesture.claimants.push_back(candidate.receiver);
    if (listener->swallows) break;
  }
  // An unclaimed touch leaves no gesture, so its later moves and its end do nothing.
  if (!gesture.claimants.empty()) gestures_.push_back(std::move(gesture));
}

void TouchDispatcher::move(int id, Vec2 location) {
  Gesture* gesture = find(id);
  if (!gesture) return;
  gesture->touch.previousLocation = gesture->touch.location;
  gesture->touch.location = location;
  // A copy, since a callback may change gestures_. If A and B claimed the touch and A takes it
  // over while hearing moved, B is no longer among the live claimants and is skipped.
  const Gesture moved = *gesture;
  for (const Receiver& receiver : moved.claimants) {
    // A claimant may take the gesture over, or end it, while the others are being told.
    const Gesture* live = find(id);
    if (!live) return;
    const bool claims = std::any_of(live->claimants.begin(), live->claimants.end(), [&](const Receiver& each) {
      return each.listener.lock() == receiver.listener.lock() && each.node.get() == receiver.node.get();
    });
    if (claims) call(receiver, &TouchListener::moved, moved.touch);
  }
}

void TouchDispatcher::finish(int id, Phase phase) {
  const auto found =
      std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& gesture) { return gesture.touch.id == id; });
  if (found == gestures_.end()) return;
  // Taken off the list before the callbacks run, so that they may begin or cancel touches
  // themselves.
  const Gesture finished = std::move(*found);
  gestures_.erase(found);
  deliver(finished, phase);
}

void TouchDispatcher::end(int id, Vec2 location) {
  if (Gesture* gesture = find(id)) {
    gesture->touch.previousLocation = gesture->touch.location;
    gesture->touch.location = location;
  }
  finish(id, &TouchListener::ended);
}

void TouchDispatcher::cancel(int id) { finish(id, &TouchListener::cancelled); }

void TouchDispatcher::cancelAll() {
  std::vector<Gesture> cancelled;
  cancelled.swap(gestures_);
  for (const Gesture& gesture : cancelled) deliver(gesture, &TouchListener::cancelled);
}

void TouchDispatcher::takeOver(int id, Node& node) {
  Gesture* gesture = find(id);
  if (!gesture) return;
  Gesture others = *gesture;
  std::erase_if(others.claimants, [&](const Receiver& receiver) { return receiver.node.get() == &node; });
  // The claimants change before the others hear cancelled, so their callbacks already find the
  // node in charge.
  gesture->claimants.clear();
  if (auto listener = node.touchListener()) gesture->claimants.push_back({&node, listener});
  deliver(others, &TouchListener::cancelled);
}

void TouchDispatcher::wheel(Node& scene, Vec2 location, float notches) {
  for (const Candidate& candidate : candidatesOf(scene)) {
    const Ref<Node> node = candidate.receiver.node.lock();
    if (!node || !node->isOnStage() || !node->isShowing()) continue;
    if (candidate.blocks) return;
    const auto listener = candidate.receiver.listener.lock();
    if (listener && listener->wheel && listener->wheel(location, notches)) return;
  }
}

}  // namespace engine

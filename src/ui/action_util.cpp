/*
 * Builds action sequences and hands them to the node to run, so most operations keep no state of
 * their own. The shake and the bounce move carry a tag, by which a second call finds the first
 * still running and backs off. The bar fill is the exception: it keeps its counters in the
 * instance and advances them from a named timer until the fill is used up.
 */
#include "ui/action_util.h"

#include <cmath>

#include "platform/engine/actions/actions.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/widget.h"

using namespace engine;

namespace {

constexpr const char* kBarTick = "barProgressTick";
constexpr float kBarTickSeconds = 0.1f;
constexpr int kBarStep = 8;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kShakeDistance = 5;
// Also the flight time in `showSkillAction` and the drop time in `subLayerActionWrapper`, so a
// change here alters those too.
constexpr float kBounceSeconds = 0.2f;
constexpr float kDesignHeight = 960;

// An action that is done but still attached to the node does not count as running.
bool isRunning(const Node* node, int tag) {
  const Action* action = node->getActionByTag(tag);
  return action && !action->isDone();
}

/// A move by `offset` and back again.
ActionRef bounceBy(Vec2 offset) { return act::thereAndBack(act::moveBy(kBounceSeconds, offset)); }

/// A place for the star within the area, so that all of it lies inside.
Vec2 starPlace(const Node& star, float scale, const Rect& area) {
  // The position is the star's centre, so half its size is added and its full size taken off the
  // range. A star 40 wide at scale 0.5 measures 20; in an area from 0 to 100 a random share of 0.5
  // gives 0.5 * 80 + 10 = 50.
  const Size size{star.getWidth() * scale, star.getHeight() * scale};
  const float x = area.origin.x + randomUnit() * (area.size.width - size.width) + size.width / 2;
  const float y = area.origin.y + randomUnit() * (area.size.height - size.height) + size.height / 2;
  return {std::trunc(x), std::trunc(y)};
}

}  // namespace

void KvActionUtil::wrapFadeAction(Node* node) {
  if (!node) return;
  node->runAction(act::forever(act::sequence({act::fadeOut(1), act::fadeIn(1)})));
}

void KvActionUtil::shakeAction(Node* node, bool hideAfter, int repeat, Vec2 home) {
  if (!node || isRunning(node, ShakeActionTag)) return;
  // The jolts are absolute positions around `home`, so repeated rounds cannot drift. One round
  // takes 4 * 0.05 = 0.2 s.
  const ActionRef jolts = act::sequence({
      act::moveTo(kShakeStepSeconds, {home.x + kShakeDistance, home.y}),
      act::moveTo(kShakeStepSeconds, {home.x - kShakeDistance, home.y}),
      act::moveTo(kShakeStepSeconds, {home.x, home.y + kShakeDistance}),
      act::moveTo(kShakeStepSeconds, {home.x, home.y - kShakeDistance}),
  });
  // The hiding variant ignores `repeat` and ends at the last jolt, `home.y` - 5, without being
  // placed back at `home`.
  const ActionRef shake =
      hideAfter ? act::sequence({jolts, act::hide()}) : act::sequence({act::repeat(jolts, repeat), act::place(home)});
  node->runAction(act::tagged(ShakeActionTag, shake));
}

void KvActionUtil::barProgressAction(LoadingBar* bar, int levels, int startPercent, int endPercent) {
  if (!bar) return;
  // From 20 to 50 percent through one whole bar gives 100 + 50 - 20 = 130. With nothing left to
  // fill, no timer starts and the bar stays at the start percent.
  remaining_ = levels * 100 + endPercent - startPercent;
  startPercent_ = startPercent;
  endPercent_ = endPercent;
  bar_ = bar;
  bar->setPercent(static_cast<float>(startPercent));
  if (remaining_ > 0) schedule(kBarTick, kBarTickSeconds, [this](float elapsed) { barProgressTick(elapsed); });
}

void KvActionUtil::barProgressTick(float /*elapsed*/) {
  LoadingBar* bar = bar_.get();
  remaining_ -= kBarStep;
  // The bar is held weakly, so a bar that is gone ends the timer too. In the example above the
  // 14th tick brings 130 down to 18, which is below the start of 20, and the bar jumps to 50.
  if (!bar || startPercent_ >= remaining_) {
    unschedule(kBarTick);
    if (bar) bar->setPercent(static_cast<float>(endPercent_));
    return;
  }
  bar->setPercent(bar->getPercent() + kBarStep);
  // A full bar restarts at exactly 0; what lies above 100 is dropped. Starting from 20, the tenth
  // tick reaches 100 and shows 0.
  if (bar->getPercent() >= 100) bar->setPercent(0);
}

void KvActionUtil::showSkillAction(Node* node, Vec2 from, Vec2 to, float speed) {
  if (!node) return;
  // Placed before it is shown, so the node does not flash at its old position. At speed 2 the 2.2
  // s take 1.1 s.
  const ActionRef flight =
      act::sequence({act::place(from), act::show(), act::moveTo(kBounceSeconds, to), act::delay(2), act::hide()});
  node->runAction(act::speed(flight, speed));
}

void KvActionUtil::moveAction(Node* node, Vec2 start, Vec2 end, Vec2 bounce, float seconds,
                              std::function<void()> done) {
  // When the move is not started, `done` is not called either, so a caller must not rely on it to
  // release something.
  if (!node || isRunning(node, MoveActionTag)) return;
  const ActionRef move =
      done ? act::sequence({act::place(start), act::moveTo(seconds, end), bounceBy(bounce), act::call(std::move(done))})
           : act::sequence({act::place(start), act::show(), act::moveTo(seconds, end), bounceBy(bounce)});
  node->runAction(act::tagged(MoveActionTag, move));
}

void KvActionUtil::fadeInaction(Node* node, float seconds) {
  if (node) node->runAction(act::fadeIn(seconds));
}

void KvActionUtil::repeatScale(Node* node, float seconds, float scaleA, float scaleB, float pause) {
  if (!node) return;
  // Ends every action on the node, including a shake or a bounce move started here, and keeps
  // repeated calls from stacking their pulses.
  node->stopAllActions();
  node->runAction(
      act::forever(act::sequence({act::scaleTo(seconds, scaleA), act::scaleTo(seconds, scaleB), act::delay(pause)})));
}

void KvActionUtil::scaleFromTinyToLarge(Node* node, float scale, float seconds) {
  if (!node) return;
  // With `scale` 1.2 and 0.5 s, the node grows from 0 to 1.2 in 0.5 s and settles at 1 in another
  // 0.4 s.
  node->setScale(0);
  node->runAction(act::sequence({act::scaleTo(seconds, scale), act::scaleTo(seconds * 0.8f, 1)}));
}

void KvActionUtil::subLayerActionWrapper(Node* node, Vec2 point) {
  if (!node) return;
  node->setVisible(false);
  // Only the height differs from `point`, so the drop is straight down. The node stays hidden
  // until the sequence shows it.
  node->setPosition({point.x, kDesignHeight});
  node->stopAllActions();
  node->runAction(act::sequence({act::show(), act::moveTo(kBounceSeconds, point), bounceBy({0, -20})}));
}

void KvActionUtil::upDown(Node* node, float seconds) {
  if (!node) return;
  const ActionRef bob = act::thereAndBack(act::moveBy(seconds, {0, 20}));
  node->runAction(act::forever(act::sequence({act::repeat(bob, 3), act::delay(2)})));
}

Sprite* KvActionUtil::addShiningStarTo(Node* node, std::string_view picture, float scale, float seconds, float delay,
                                       Color color, Rect area) {
  if (!node) return nullptr;
  // A loaded sprite frame of this name is preferred; otherwise the picture is loaded by its name.
  // If neither gives a sprite, the result is null and nothing is added.
  SpriteFrame* frame = spriteFrames().find(picture);
  Sprite* star = frame ? Sprite::createWithFrame(frame) : Sprite::create(picture);
  if (!star) return nullptr;
  star->setScale(scale);
  star->setColor(color);
  star->setAnchorPoint({0.5f, 0.5f});
  star->setPosition({area.origin.x + node->getWidth() / 2, area.origin.y + node->getHeight() / 2});
  const bool noArea = area.origin.x == 0 && area.origin.y == 0 && area.size.width == 0 && area.size.height == 0;
  // The bounds are captured by value, so a later change of the node's size does not move the
  // star's range.
  const Rect bounds = noArea ? Rect{{0, 0}, node->getContentSize()} : area;
  // The move to a new place comes when the star has shrunk to 0, so the jump is not seen.
  // `starPlace` gets `scale` because the star's own scale is 0 at that moment.
  star->runAction(act::forever(act::sequence({
      act::spawn({act::rotateBy(seconds, 360), act::scaleTo(seconds, scale)}),
      act::delay(delay),
      act::spawn({act::rotateBy(seconds, 360), act::scaleTo(seconds, 0)}),
      act::callWithNode([scale, bounds](Node* self) { self->setPosition(starPlace(*self, scale, bounds)); }),
  })));
  if (auto* widget = dynamic_cast<Widget*>(node)) {
    widget->addNode(star);
  } else {
    node->addChild(star);
  }
  return star;
}

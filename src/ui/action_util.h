#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

namespace engine {
class LoadingBar;
class Sprite;
}  // namespace engine

/// Ready-made movements of the screens: shaking, bouncing in, bobbing, pulsing, dropping in, twinkling stars, and the
/// progress-bar fill, which needs an instance on the screen so that its timer goes with the screen. Every operation
/// does nothing for a null node.
class KvActionUtil : public engine::Node {
 public:
  static constexpr int ShakeActionTag = 19831231;
  static constexpr int MoveActionTag = 13136;

  static KvActionUtil* create() { return engine::make<KvActionUtil>(); }

  /// Fades out and in, a second each, for ever.
  static void wrapFadeAction(engine::Node* node);
  /// Jolts the node around `home` four ways, `repeat` times, and puts it back; with `hideAfter` once, then hides it.
  /// Starts nothing while an earlier shake still runs.
  static void shakeAction(engine::Node* node, bool hideAfter, int repeat, engine::Vec2 home);
  /// Fills `bar` from `startPercent` through `levels` whole bars to `endPercent`, 8 percent every 0.1 s. The fill ends
  /// once what is left has come down to the start percent, and then jumps to the end percent.
  void barProgressAction(engine::LoadingBar* bar, int levels, int startPercent, int endPercent);
  /// Shows the node at `from`, moves it to `to` in 0.2 s, keeps it 2 s and hides it, all `speed` times as fast.
  static void showSkillAction(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float speed);
  /// Moves the node from `start` to `end`, overshoots by `bounce` and comes back, then calls `done`. Without `done`
  /// the node is also shown first. Starts nothing while an earlier bounce move still runs.
  static void moveAction(engine::Node* node, engine::Vec2 start, engine::Vec2 end, engine::Vec2 bounce, float seconds,
                         std::function<void()> done = nullptr);
  static void fadeInaction(engine::Node* node, float seconds);
  /// Stops the node's actions, then for ever: scales to `scaleA`, to `scaleB`, waits `pause` seconds.
  static void repeatScale(engine::Node* node, float seconds, float scaleA, float scaleB, float pause);
  /// Grows the node from nothing to `scale`, then settles it at 1 in 0.8 times the time.
  static void scaleFromTinyToLarge(engine::Node* node, float scale, float seconds);
  /// Drops the node in from the top of the 640 × 960 design area to `point`, with a small dip.
  static void subLayerActionWrapper(engine::Node* node, engine::Vec2 point);
  /// Bobs three times by 20 units, waits 2 s, for ever.
  static void upDown(engine::Node* node, float seconds);
  /// A star that turns and grows, waits, turns and shrinks away, and comes back somewhere else within `area` (the
  /// node's own bounds when the area is all zeros), wholly inside it.
  static engine::Sprite* addShiningStarTo(engine::Node* node, std::string_view picture, float scale, float seconds,
                                          float delay, engine::Color color, engine::Rect area);

 private:
  void barProgressTick(float elapsed);

  int remaining_ = 0;
  int startPercent_ = 0;
  int endPercent_ = 0;
  engine::WeakRef<engine::LoadingBar> bar_;
};

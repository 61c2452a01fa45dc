#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/render/sdl_renderer.h"
#include "platform/engine/scene/layer.h"

namespace korve::test {

/// Runs the engine without a display on a stepped clock, and plays the player: taps, drags and typing go through
/// the real hit test and text input, and every frame is drawn offscreen so that it can be looked at.
///
/// Resources come from the build's resource folder; the writable folder is new and empty for each driver. A log line
/// about a missing or malformed resource fails the running test.
class Driver {
 public:
  /// Frames of this many pixels, which is also the stage's frame size.
  explicit Driver(engine::Size frame = {640, 960});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  const std::string& writablePath() const { return writable_; }

  /// Runs the scene and draws its first frame.
  void show(engine::Scene* scene);
  engine::Scene* scene() const;

  // Time

  /// Frames of the stage's frame interval each.
  void step(int frames = 1);
  /// Whether the frames that `step` runs are drawn (the default); long runs that look at nothing may skip it.
  void setDrawing(bool drawing) { drawing_ = drawing; }
  /// Steps until the condition holds, at most `frameLimit` frames; fails the test and returns false when it never does.
  bool stepUntil(const std::function<bool()>& condition, int frameLimit = 600);

  // Finding

  /// The nearest node with the widget name, else the first label that shows the text; null, failing the test,
  /// when there is neither.
  engine::Node* find(std::string_view nameOrText);
  engine::Node* findByName(std::string_view name) const;
  engine::Node* findByText(std::string_view text) const;
  /// The middle of the node in world units.
  static engine::Vec2 centreOf(const engine::Node& node);

  // Input

  void tap(engine::Vec2 world);
  /// Taps the middle of what `find` finds.
  void tap(std::string_view nameOrText);
  /// Presses at `from`, moves to `to` over `moves` frames and lets go there.
  void drag(engine::Vec2 from, engine::Vec2 to, int moves = 8);
  /// Types into what has the keyboard, failing the test when nothing has it.
  void type(std::string_view text);

  // Output

  /// The last frame's pixels.
  engine::Image pixels();
  /// Writes the last frame as a PNG file; false when it could not.
  bool screenshot(const std::string& path);
  /// Every sound asked to play since the driver started, in order.
  const std::vector<std::string>& sounds() const;

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::string writable_;
  int nextTouch_ = 100;
  bool drawing_ = true;
};

}  // namespace korve::test

#pragma once

#include <optional>

#include "platform/engine/input/touch.h"
#include "platform/engine/scene/layer.h"

namespace engine {

/// The program that the engine runs.
class Application {
 public:
  virtual ~Application() = default;

  /// Called once the frame size is known.
  virtual bool startUp() = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
};

/// Which side of the design size fills the frame; the other grows or shrinks with the frame's proportions.
enum class FitPolicy { FixedWidth, FixedHeight };

/// Holds the running scene and drives its frames. A host (a window, or a test) feeds it time and touches.
class Stage {
 public:
  // The screen

  /// The screen's size in pixels, as the host gave it.
  Size getFrameSize() const { return frameSize_; }
  void setFrameSize(Size size);
  void setDesignSize(Size size, FitPolicy policy);
  /// The screen's size in world units; the window's size is the same.
  Size getVisibleSize() const { return visibleSize_; }
  Vec2 getVisibleOrigin() const { return {}; }

  // Scenes

  /// Never null once the first scene has been run.
  Scene* getRunningScene() const { return running_; }
  /// Runs the first scene at once. Any later one replaces the running scene at the start of the next frame.
  void runScene(Scene* scene);
  /// Fades the running scene to black and `scene` in, over `seconds` in all. No touch is heard meanwhile.
  void fadeToScene(Scene* scene, float seconds);
  bool isChangingScene() const { return next_ || fade_; }

  // The frame loop

  float getFrameInterval() const { return frameInterval_; }
  void setFrameInterval(float seconds) { frameInterval_ = seconds; }
  /// While the loop is stopped `runFrame` does nothing, and a host may sleep.
  bool isLoopRunning() const { return loopRunning_; }
  void stopLoop();
  void startLoop() { loopRunning_ = true; }

  /// Changes scene if due, runs posted work, schedules and actions, draws, and drains the frame pool.
  void runFrame(float elapsed, Renderer& renderer);
  /// Only draws.
  void draw(Renderer& renderer);

  // Input, in world coordinates

  void touchDown(int id, Vec2 location);
  void touchMove(int id, Vec2 location) { touches_.move(id, location); }
  void touchUp(int id, Vec2 location) { touches_.end(id, location); }
  void touchCancel(int id) { touches_.cancel(id); }
  void wheel(Vec2 location, float notches);
  /// Hands the gesture of touch `id` over to `node`, as a list does once a drag becomes a scroll: the other claimants
  /// hear `cancelled` and nothing more of it, and `node`'s listener hears the rest of the gesture, whether or not it
  /// had claimed it.
  void takeOverTouch(int id, Node* node);

  /// Ends the running scene and forgets all schedules, posted work and observers.
  void shutDown();

 private:
  struct Fade {
    float duration = 0;
    float elapsed = 0;
    Ref<Node> curtain;
  };

  void advanceSceneChange(float elapsed);
  void switchTo(const Ref<Scene>& scene);

  void fitToFrame();

  Size frameSize_{640, 960};
  Size visibleSize_{640, 960};
  std::optional<Size> designSize_;
  FitPolicy fitPolicy_ = FitPolicy::FixedWidth;
  float frameInterval_ = 1.0f / 60;
  bool loopRunning_ = true;
  Ref<Scene> running_;
  Ref<Scene> next_;
  std::optional<Fade> fade_;
  TouchDispatcher touches_;
};

Stage& stage();

inline Scene* runningScene() { return stage().getRunningScene(); }
inline Size visibleSize() { return stage().getVisibleSize(); }

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/animation/armature_data.h"
#include "platform/engine/core/callback.h"

namespace engine {

class Armature;

enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

/// Plays an armature's movements. Every frame event and loop that the time passes is reported, in order, however
/// long the frame or high the speed; a handler may stop, replay or remove the armature, and then hears no more of
/// the old pass.
///
/// A movement starts at frame 0 and ends at frame `duration`. A pass of a loop ends where the next begins, so there
/// a key frame at the last frame raises no event; in a movement that plays once it does, just before the completion.
class ArmatureAnimation : public Object {
 public:
  using MovementListener = std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;
  using FrameListener =
      std::function<void(Armature* armature, const std::string& bone, const std::string& event, int frame)>;

  explicit ArmatureAnimation(Armature& armature) : armature_(&armature) {}

  /// `loop` is 1 to repeat, 0 to play once and -1 for the movement's own setting. An unknown name plays nothing.
  void play(std::string_view movement, int loop = -1);
  void playByIndex(int index, int loop = -1);
  /// Holds the present pose; `play` starts again.
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPlaying() const { return playing_ && !paused_; }

  /// Multiplies the frame rate and the movement's speed.
  void setSpeedScale(float scale) { speedScale_ = scale < 0 ? 0 : scale; }
  float getSpeedScale() const { return speedScale_; }
  int getMovementCount() const;
  /// Empty before the first play.
  const std::string& getCurrentMovementID() const;
  /// The frame the pose stands at, with its fraction.
  float getCurrentFrame() const { return time_; }
  const ArmatureDefinition& getAnimationData() const;

  void setMovementEventCallFunc(const Object* owner, MovementListener listener);
  void setFrameEventCallFunc(const Object* owner, FrameListener listener);

  /// The armature calls this every frame.
  void update(float seconds);

 private:
  /// Whether a handler has replayed, stopped or removed the armature since `pass` began.
  bool interrupted(int pass) const;
  void emitMovement(MovementEventType type);
  void emitFrameEvents(int frame);

  Armature* armature_;
  Callback<Armature*, MovementEventType, const std::string&> movementListener_;
  Callback<Armature*, const std::string&, const std::string&, int> frameListener_;
  const MovementData* movement_ = nullptr;
  float time_ = 0;
  float speedScale_ = 1;
  int nextFrame_ = 0;
  int pass_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool startPending_ = false;
};

}  // namespace engine

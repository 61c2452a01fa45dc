/*
 * Advances a movement's clock, counted in frames rather than seconds, and reports what it passes
 * before posing the armature. `play` resets the clock and shows frame 0; `update` then sends the
 * pending start, the frame events and the loop or completion events. Since a listener may call
 * back into this object, `play` and `stop` raise `pass_`, and `update` compares it after each
 * listener call that it would continue from.
 */
#include "platform/engine/animation/armature_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/armature.h"

namespace engine {

namespace {
const std::string NoMovement;
}

const ArmatureDefinition& ArmatureAnimation::getAnimationData() const { return armature_->getArmatureData(); }

int ArmatureAnimation::getMovementCount() const { return int(getAnimationData().movements.size()); }

const std::string& ArmatureAnimation::getCurrentMovementID() const { return movement_ ? movement_->name : NoMovement; }

void ArmatureAnimation::setMovementEventCallFunc(const Object* owner, MovementListener listener) {
  movementListener_ = {owner, std::move(listener)};
}

void ArmatureAnimation::setFrameEventCallFunc(const Object* owner, FrameListener listener) {
  frameListener_ = {owner, std::move(listener)};
}

void ArmatureAnimation::play(std::string_view movement, int loop) {
  playByIndex(getAnimationData().movementIndex(movement), loop);
}

void ArmatureAnimation::playByIndex(int index, int loop) {
  // Raised even for an unknown index, so that an update in progress ends after the handler that
  // asked for it.
  ++pass_;
  const auto& movements = getAnimationData().movements;
  if (index < 0 || std::size_t(index) >= movements.size()) {
    playing_ = false;
    return;
  }
  movement_ = &movements[index];
  loop_ = loop < 0 ? movement_->loop : loop > 0;
  time_ = 0;
  nextFrame_ = 0;
  playing_ = true;
  paused_ = false;
  // The start is reported by the next update, so a listener set just after `play` still hears it.
  startPending_ = true;
  armature_->applyPose(*movement_, 0);
}

void ArmatureAnimation::stop() {
  ++pass_;
  playing_ = false;
  startPending_ = false;
}

bool ArmatureAnimation::interrupted(int pass) const { return pass != pass_ || !armature_->isOnStage(); }

void ArmatureAnimation::emitMovement(MovementEventType type) {
  // The armature holds a reference to this animation, so a listener that drops the last reference
  // to the armature would destroy both during the call.
  const Ref<Armature> keep(armature_);
  movementListener_(armature_, type, movement_->name);
}

void ArmatureAnimation::emitFrameEvents(int frame) {
  const int pass = pass_;
  // Kept apart from `movement_`, which a handler can change by playing another movement.
  const MovementData& movement = *movement_;
  const auto& bones = getAnimationData().bones;
  for (const BoneTrack& track : movement.tracks) {
    // Key frames are few per bone; a search would gain nothing.
    for (const KeyFrame& key : track.frames) {
      if (key.frame != frame || key.event.empty()) continue;
      const Ref<Armature> keep(armature_);
      frameListener_(armature_, bones[track.bone].name, key.event, frame);
      if (interrupted(pass)) return;
    }
  }
}

void ArmatureAnimation::update(float seconds) {
  if (!playing_ || paused_ || !movement_) return;
  const Ref<Armature> keep(armature_);
  const int pass = pass_;
  if (startPending_) {
    startPending_ = false;
    emitMovement(MovementEventType::Start);
    if (interrupted(pass)) return;
  }
  const MovementData& movement = *movement_;
  const int duration = movement.duration;
  time_ += seconds * getAnimationData().frameRate * movement.speed * speedScale_;
  // Each turn handles one pass. With a looping duration of 10, a step from 8 to 23 reports frame 9
  // and a loop, then frames 0 to 9 and a loop, then frames 0 to 3, and leaves the time at 3.
  while (true) {
    // In a loop the last frame is the first of the next pass.
    const int last = loop_ ? duration - 1 : duration;
    const int reached = std::min(int(std::floor(time_)), last);
    while (nextFrame_ <= reached) {
      // The counter moves on before the listener runs, so a replay's reset to 0 is not
      // overwritten.
      emitFrameEvents(nextFrame_++);
      if (interrupted(pass)) return;
    }
    if (time_ < float(duration)) break;
    if (!loop_) {
      time_ = float(duration);
      // Cleared before the completion is reported, so a handler can start the next movement at
      // once.
      playing_ = false;
      armature_->applyPose(movement, time_);
      emitMovement(MovementEventType::Complete);
      return;
    }
    time_ -= float(duration);
    nextFrame_ = 0;
    emitMovement(MovementEventType::LoopComplete);
    if (interrupted(pass)) return;
  }
  armature_->applyPose(movement, time_);
}

}  // namespace engine

/*
 * Turns the elapsed time into an index into the frame list and touches the sprite only when that
 * index changes, handing back the time left over at the end.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite.h"

namespace engine::act {
namespace {

/// Shows frames in turn on a sprite, each for the same time, and ends on the last.
class Animate final : public Action {
 public:
  Animate(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame)
      : frames_(std::move(frames)), secondsPerFrame_(std::max(0.0f, secondsPerFrame)) {}

  Ref<Action> reverse() const override {
    std::vector<Ref<SpriteFrame>> reversed(frames_.rbegin(), frames_.rend());
    return makeRef<Animate>(std::move(reversed), secondsPerFrame_);
  }

 protected:
  void onStart(Node& target) override {
    elapsed_ = 0;
    shown_ = -1;
    show(target, 0);
  }

  float onAdvance(Node& target, float seconds) override {
    if (frames_.empty()) {
      finish();
      return seconds;
    }
    // With 4 frames of 0.1 s the total is 0.4 s: at 0.25 s the index below is 2, and a step that
    // reaches 0.5 s shows the last frame and returns the remaining 0.1 s. A time per frame of zero
    // makes the total zero, so the action ends before the division.
    const float total = secondsPerFrame_ * float(frames_.size());
    elapsed_ += seconds;
    if (elapsed_ >= total) {
      show(target, frames_.size() - 1);
      finish();
      return elapsed_ - total;
    }
    show(target, std::size_t(elapsed_ / secondsPerFrame_));
    return 0;
  }

 private:
  void show(Node& target, std::size_t index) {
    // An empty list stops here, which lets `onStart` ask for frame 0 unchecked.
    if (index >= frames_.size() || int(index) == shown_) return;
    shown_ = int(index);
    if (auto* sprite = dynamic_cast<Sprite*>(&target)) sprite->setFrame(frames_[index]);
  }

  std::vector<Ref<SpriteFrame>> frames_;
  float secondsPerFrame_;
  float elapsed_ = 0;
  int shown_ = -1;
};

}  // namespace

ActionRef animate(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame) {
  return makeRef<Animate>(std::move(frames), secondsPerFrame);
}

}  // namespace engine::act

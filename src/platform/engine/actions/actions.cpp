#include "platform/engine/actions/actions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/scene/node.h"

namespace engine::act {

namespace {

// Instant actions: each takes no time, so all the time it is given is left over.

class Instant : public Action {
 public:
  /// A call is its own reverse, so that a sequence with calls can be played backwards; a placing has none.
  Instant(std::function<void(Node&)> effect, bool isCall) : effect_(std::move(effect)), isCall_(isCall) {}
  Ref<Action> reverse() const override { return isCall_ ? makeRef<Instant>(effect_, true) : nullptr; }

 protected:
  float onAdvance(Node& target, float seconds) override {
    finish();
    effect_(target);
    return seconds;
  }

 private:
  std::function<void(Node&)> effect_;
  bool isCall_;
};

class Show : public Action {
 public:
  explicit Show(bool visible) : visible_(visible) {}
  Ref<Action> reverse() const override { return makeRef<Show>(!visible_); }

 protected:
  float onAdvance(Node& target, float seconds) override {
    finish();
    target.setVisible(visible_);
    return seconds;
  }

 private:
  bool visible_;
};

// Timed actions.

class Delay : public TimedAction {
 public:
  explicit Delay(float seconds) : TimedAction(seconds) {}
  Ref<Action> reverse() const override { return makeRef<Delay>(duration()); }

 protected:
  void apply(Node&, float) override {}
};

/// Moves by an offset. It adds up with other moves and placings: only the change since its last step is its own.
class Move : public TimedAction {
 public:
  Move(float seconds, Vec2 value, bool absolute) : TimedAction(seconds), value_(value), absolute_(absolute) {}
  Ref<Action> reverse() const override { return absolute_ ? nullptr : makeRef<Move>(duration(), -value_, false); }

 protected:
  void begin(Node& target) override {
    start_ = previous_ = target.getPosition();
    offset_ = absolute_ ? value_ - start_ : value_;
  }
  void apply(Node& target, float progress) override {
    start_ = start_ + (target.getPosition() - previous_);
    previous_ = start_ + offset_ * progress;
    target.setPosition(previous_);
  }

 private:
  Vec2 value_;
  bool absolute_;
  Vec2 offset_;
  Vec2 start_;
  Vec2 previous_;
};

class Scale : public TimedAction {
 public:
  Scale(float seconds, Vec2 value, bool absolute) : TimedAction(seconds), value_(value), absolute_(absolute) {}
  Ref<Action> reverse() const override {
    if (absolute_ || value_.x == 0 || value_.y == 0) return nullptr;
    return makeRef<Scale>(duration(), Vec2{1 / value_.x, 1 / value_.y}, false);
  }

 protected:
  void begin(Node& target) override {
    from_ = {target.getScaleX(), target.getScaleY()};
    to_ = absolute_ ? value_ : Vec2{from_.x * value_.x, from_.y * value_.y};
  }
  void apply(Node& target, float progress) override {
    target.setScale(from_.x + (to_.x - from_.x) * progress, from_.y + (to_.y - from_.y) * progress);
  }

 private:
  Vec2 value_;
  bool absolute_;
  Vec2 from_;
  Vec2 to_;
};

class Rotate : public TimedAction {
 public:
  Rotate(float seconds, float degrees, bool absolute) : TimedAction(seconds), degrees_(degrees), absolute_(absolute) {}
  Ref<Action> reverse() const override { return absolute_ ? nullptr : makeRef<Rotate>(duration(), -degrees_, false); }

 protected:
  void begin(Node& target) override {
    from_ = target.getRotation();
    if (!absolute_) {
      by_ = degrees_;
      return;
    }
    // The shorter way round.
    from_ = std::fmod(from_, 360.0f);
    by_ = std::fmod(degrees_ - from_, 360.0f);
    if (by_ > 180) by_ -= 360;
    if (by_ < -180) by_ += 360;
  }
  void apply(Node& target, float progress) override { target.setRotation(from_ + by_ * progress); }

 private:
  float degrees_;
  bool absolute_;
  float from_ = 0;
  float by_ = 0;
};

class Fade : public TimedAction {
 public:
  /// `reversible` for fading in and out, which undo each other.
  Fade(float seconds, std::uint8_t opacity, bool reversible)
      : TimedAction(seconds), to_(opacity), reversible_(reversible) {}
  Ref<Action> reverse() const override {
    return reversible_ ? makeRef<Fade>(duration(), std::uint8_t(255 - to_), true) : nullptr;
  }

 protected:
  void begin(Node& target) override { from_ = target.getOpacity(); }
  void apply(Node& target, float progress) override {
    target.setOpacity(std::uint8_t(std::lround(float(from_) + (float(to_) - float(from_)) * progress)));
  }

 private:
  std::uint8_t to_;
  bool reversible_;
  std::uint8_t from_ = 255;
};

class Orbit : public TimedAction {
 public:
  Orbit(float seconds, float from, float by) : TimedAction(seconds), from_(from), by_(by) {}
  Ref<Action> reverse() const override { return makeRef<Orbit>(duration(), from_ + by_, -by_); }

 protected:
  void apply(Node& target, float progress) override { target.setOrbitAngle(from_ + by_ * progress); }

 private:
  float from_;
  float by_;
};

// Composites: the time left over when a part ends goes on to the next, so that no step is skipped at any speed.

class Sequence : public Action {
 public:
  explicit Sequence(std::vector<ActionRef> steps) : steps_(std::move(steps)) {}
  Ref<Action> reverse() const override {
    std::vector<ActionRef> reversed;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      ActionRef back = (*step)->reverse();
      if (!back) return nullptr;
      reversed.push_back(std::move(back));
    }
    return makeRef<Sequence>(std::move(reversed));
  }

 protected:
  void onStart(Node& target) override {
    index_ = 0;
    if (!steps_.empty()) steps_.front()->start(target);
  }
  float onAdvance(Node& target, float seconds) override {
    while (index_ < steps_.size()) {
      const ActionRef step = steps_[index_];
      seconds = step->advance(target, seconds);
      // A step may have stopped the sequence, or the node's actions.
      if (isDone()) return 0;
      if (!step->isDone()) return 0;
      if (++index_ < steps_.size()) steps_[index_]->start(target);
    }
    finish();
    return seconds;
  }

 private:
  std::vector<ActionRef> steps_;
  std::size_t index_ = 0;
};

class Spawn : public Action {
 public:
  explicit Spawn(std::vector<ActionRef> parts) : parts_(std::move(parts)) {}
  Ref<Action> reverse() const override {
    std::vector<ActionRef> reversed;
    for (const auto& part : parts_) {
      ActionRef back = part->reverse();
      if (!back) return nullptr;
      reversed.push_back(std::move(back));
    }
    return makeRef<Spawn>(std::move(reversed));
  }

 protected:
  void onStart(Node& target) override {
    for (const auto& part : parts_) part->start(target);
  }
  float onAdvance(Node& target, float seconds) override {
    // The longest part ends last and leaves the least over.
    float leftOver = seconds;
    bool running = false;
    for (const auto& part : parts_) {
      if (part->isDone()) continue;
      const ActionRef keep = part;
      leftOver = std::min(leftOver, part->advance(target, seconds));
      if (isDone()) return 0;
      running = running || !part->isDone();
    }
    if (running) return 0;
    finish();
    return leftOver;
  }

 private:
  std::vector<ActionRef> parts_;
};

class Repeat : public Action {
 public:
  /// Negative `times` repeats for ever.
  Repeat(ActionRef action, int times) : action_(std::move(action)), times_(times) {}
  Ref<Action> reverse() const override {
    ActionRef back = action_->reverse();
    return back ? makeRef<Repeat>(std::move(back), times_) : nullptr;
  }

 protected:
  void onStart(Node& target) override {
    rounds_ = 0;
    action_->start(target);
  }
  float onAdvance(Node& target, float seconds) override {
    if (times_ >= 0 && rounds_ >= times_) {
      finish();
      return seconds;
    }
    while (true) {
      const float before = seconds;
      seconds = action_->advance(target, seconds);
      if (isDone()) return 0;
      if (!action_->isDone()) return 0;
      ++rounds_;
      if (times_ >= 0 && rounds_ >= times_) {
        finish();
        return seconds;
      }
      action_->start(target);
      // A round that takes no time runs once a frame, not endlessly.
      if (times_ < 0 && seconds >= before) return 0;
    }
  }

 private:
  ActionRef action_;
  int times_;
  int rounds_ = 0;
};

class Speed : public Action {
 public:
  Speed(ActionRef action, float factor) : action_(std::move(action)), factor_(factor) {}
  Ref<Action> reverse() const override {
    ActionRef back = action_->reverse();
    return back ? makeRef<Speed>(std::move(back), factor_) : nullptr;
  }

 protected:
  void onStart(Node& target) override { action_->start(target); }
  float onAdvance(Node& target, float seconds) override {
    if (factor_ <= 0) return 0;
    const float leftOver = action_->advance(target, seconds * factor_);
    if (isDone() || !action_->isDone()) return 0;
    finish();
    return leftOver / factor_;
  }

 private:
  ActionRef action_;
  float factor_;
};

std::vector<ActionRef> withoutNulls(std::vector<ActionRef> actions) {
  std::erase_if(actions, [](const ActionRef& action) { return !action; });
  return actions;
}

}  // namespace

ActionRef place(Vec2 position) {
  return makeRef<Instant>([position](Node& target) { target.setPosition(position); }, false);
}

ActionRef show() { return makeRef<Show>(true); }

ActionRef hide() { return makeRef<Show>(false); }

ActionRef removeSelf() {
  return makeRef<Instant>([](Node& target) { target.removeFromParent(); }, false);
}

ActionRef call(std::function<void()> function) {
  return makeRef<Instant>(
      [function = std::move(function)](Node&) {
        if (function) function();
      },
      true);
}

ActionRef callWithNode(std::function<void(Node*)> function) {
  return makeRef<Instant>(
      [function = std::move(function)](Node& target) {
        if (function) function(&target);
      },
      true);
}

ActionRef delay(float seconds) { return makeRef<Delay>(seconds); }

ActionRef moveTo(float seconds, Vec2 position) { return makeRef<Move>(seconds, position, true); }

ActionRef moveBy(float seconds, Vec2 offset) { return makeRef<Move>(seconds, offset, false); }

ActionRef scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }

ActionRef scaleTo(float seconds, float scaleX, float scaleY) {
  return makeRef<Scale>(seconds, Vec2{scaleX, scaleY}, true);
}

ActionRef scaleBy(float seconds, float factor) { return makeRef<Scale>(seconds, Vec2{factor, factor}, false); }

ActionRef rotateTo(float seconds, float degrees) { return makeRef<Rotate>(seconds, degrees, true); }

ActionRef rotateBy(float seconds, float degrees) { return makeRef<Rotate>(seconds, degrees, false); }

ActionRef fadeTo(float seconds, std::uint8_t opacity) { return makeRef<Fade>(seconds, opacity, false); }

ActionRef fadeIn(float seconds) { return makeRef<Fade>(seconds, std::uint8_t(255), true); }

ActionRef fadeOut(float seconds) { return makeRef<Fade>(seconds, std::uint8_t(0), true); }

ActionRef orbit(float seconds, float fromDegrees, float byDegrees) {
  return makeRef<Orbit>(seconds, fromDegrees, byDegrees);
}

ActionRef sequence(std::vector<ActionRef> steps) { return makeRef<Sequence>(withoutNulls(std::move(steps))); }

ActionRef spawn(std::vector<ActionRef> parts) { return makeRef<Spawn>(withoutNulls(std::move(parts))); }

ActionRef repeat(ActionRef action, int times) {
  if (!action) return nullptr;
  return makeRef<Repeat>(std::move(action), std::max(times, 0));
}

ActionRef forever(ActionRef action) {
  if (!action) return nullptr;
  return makeRef<Repeat>(std::move(action), -1);
}

ActionRef speed(ActionRef action, float factor) {
  if (!action) return nullptr;
  return makeRef<Speed>(std::move(action), factor);
}

ActionRef thereAndBack(const ActionRef& action) {
  if (!action) return nullptr;
  return sequence({action, action->reverse()});
}

ActionRef tagged(int tag, ActionRef action) {
  if (action) action->setTag(tag);
  return action;
}

}  // namespace engine::act

#pragma once

#include "platform/engine/core/object.h"

namespace engine {

class Node;

/// A change of a node over time. An action object runs in one place at a time.
class Action : public Object {
 public:
  static constexpr int NoTag = -1;

  /// Starts, or starts again, from the node's present state.
  void start(Node& target);

  /// Advances by `seconds` and returns those left over when the action finished before they were used up.
  float advance(Node& target, float seconds);

  bool isDone() const { return done_; }

  /// Ends the action where it stands, also from inside one of its own steps.
  virtual void stop() { done_ = true; }

  /// The action that undoes this one; null for those that aim at an absolute value.
  virtual Ref<Action> reverse() const { return nullptr; }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  virtual void onStart(Node& /*target*/) {}
  /// As `advance`; calls `finish` when done.
  virtual float onAdvance(Node& target, float seconds) = 0;
  void finish() { done_ = true; }

 private:
  int tag_ = NoTag;
  bool done_ = false;
};

using ActionRef = Ref<Action>;

/// An action of fixed length that is told how far it has come.
class TimedAction : public Action {
 protected:
  explicit TimedAction(float duration) : duration_(duration) {}

  float duration() const { return duration_; }
  virtual void begin(Node& /*target*/) {}
  /// `progress` rises to exactly 1.
  virtual void apply(Node& target, float progress) = 0;

 private:
  void onStart(Node& target) final;
  float onAdvance(Node& target, float seconds) final;

  float duration_;
  float elapsed_ = 0;
};

}  // namespace engine

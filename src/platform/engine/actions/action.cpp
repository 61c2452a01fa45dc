#include "platform/engine/actions/action.h"

namespace engine {

void Action::start(Node& target) {
  done_ = false;
  onStart(target);
}

float Action::advance(Node& target, float seconds) {
  if (done_) return seconds;
  return onAdvance(target, seconds);
}

void TimedAction::onStart(Node& target) {
  elapsed_ = 0;
  begin(target);
}

float TimedAction::onAdvance(Node& target, float seconds) {
  elapsed_ += seconds;
  if (elapsed_ < duration_) {
    apply(target, elapsed_ / duration_);
    return 0;
  }
  const float leftOver = elapsed_ - duration_;
  apply(target, 1);
  finish();
  return leftOver;
}

}  // namespace engine

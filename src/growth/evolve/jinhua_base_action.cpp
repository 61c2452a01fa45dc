/*
 * Counts a running evolve down once a second for the tabs derived from this class and asks the
 * server again when the time is up.
 */
#include "growth/evolve/jinhua_base_action.h"

#include "ui/colors.h"

namespace {

constexpr char kCountDown[] = "jinhua_count_down";

}  // namespace

void KvJinHuaBaseAction::runCountDown() {
  // Drops a timer that is already running before a new one starts.
  unschedule(kCountDown);
  schedule(kCountDown, 1.0f, [this](float elapsed) { startCountDown(elapsed); });
}

void KvJinHuaBaseAction::stopCountDown() { unschedule(kCountDown); }

void KvJinHuaBaseAction::startCountDown(float /*elapsed*/) {
  secondsLeft_ -= 1.0f;
  if (secondsLeft_ <= 0) {
    stopCountDown();
    getEvolveState();
    return;
  }
  if (engine::Text* timer = timerText()) timer->setString(formatTime(int(secondsLeft_)));
}

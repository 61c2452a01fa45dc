/*
 * Answers the time from a replaceable source: the function stored by `setWallClock` if there is
 * one, otherwise the system clock.
 */
#include "platform/engine/core/clock.h"

#include <utility>

namespace engine {

namespace {

std::function<WallTime()>& clockSource() {
  static std::function<WallTime()> source;
  return source;
}

}  // namespace

WallTime wallClock() {
  const auto& source = clockSource();
  return source ? source() : std::chrono::system_clock::now();
}

void setWallClock(std::function<WallTime()> source) { clockSource() = std::move(source); }

}  // namespace engine

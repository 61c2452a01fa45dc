#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/core/scheduler.h"

namespace korve::test {

/// Runs the engine thread's work until the condition holds; false after five seconds.
inline bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::scheduler().update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace korve::test

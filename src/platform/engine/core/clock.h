#pragma once

#include <chrono>
#include <functional>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

/// The device's date and time. Engine thread only.
WallTime wallClock();

/// Replaces the device's clock; an empty source restores it.
void setWallClock(std::function<WallTime()> source);

}  // namespace engine

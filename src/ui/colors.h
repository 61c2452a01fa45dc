#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/geometry.h"

/// The text colour of quality 1 to 6 (white, green, blue, purple, orange, red); white for any other id.
engine::Color getColorById(long qualityId);

/// A clock text: "01:02:05" from one hour on, otherwise "00:59".
std::string formatTime(int seconds);

/// The local time of day of a moment given in seconds since the epoch: "09:05:07".
std::string formatTime01(std::uint32_t epochSeconds);

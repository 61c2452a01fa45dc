#pragma once

#include <cstdint>

/// A number the server has not sent yet: campaign progress, the broadcast count, daily counters, the first-recharge
/// state.
inline constexpr std::int32_t NotSent = -9999;

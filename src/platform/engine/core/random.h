#pragma once

#include <cstdint>

namespace engine {

/// Makes everything random on the engine thread repeatable.
void seedRandom(std::uint32_t seed);

/// Uniform in [0, 1).
float randomUnit();

/// Uniform in [low, high].
int randomInt(int low, int high);

}  // namespace engine

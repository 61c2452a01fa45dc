#include "platform/engine/core/random.h"

#include <random>
#include <utility>

namespace engine {

namespace {

std::mt19937& source() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void seedRandom(std::uint32_t seed) { source().seed(seed); }

float randomUnit() {
  // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return float(source()() >> 8) * (1.0f / 16777216.0f);
}

int randomInt(int low, int high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(source());
}

}  // namespace engine

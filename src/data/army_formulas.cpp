/*
 * Guild arithmetic in single precision, dividing as floats so that a fifth of the level keeps its
 * fraction.
 */
#include "data/army_formulas.h"

namespace guild {

std::uint64_t levelUpCost(std::uint32_t level, float base) {
  // The general formula would charge 1.2 times the base here.
  if (level == 1) return static_cast<std::uint64_t>(base);
  const float levels = static_cast<float>(level) + static_cast<float>(level) / 5.0F;
  return static_cast<std::uint64_t>(levels * base);
}

// Level 19 gives 46, level 20 gives 48, and higher levels stay there.
std::uint32_t memberCap(std::uint32_t level) { return level > MaxUpgradableLevel ? 48 : 2 * (level + 4); }

}  // namespace guild

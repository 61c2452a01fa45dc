/*
 * Works out the skill level from the number of souls lit.
 */
#include "data/records/soul_star_object.h"

#include <algorithm>

unsigned KvSoulStarObject::getCurSkillLevel() const {
  // Thresholds 10, 20, 30 with 20 souls lit stop at index 2, so level 2; an empty table gives 0.
  const auto firstAbove = std::find_if(LevelThresholds.begin(), LevelThresholds.end(),
                                       [this](unsigned threshold) { return threshold > getLightedSouls(); });
  return static_cast<unsigned>(firstAbove - LevelThresholds.begin());
}

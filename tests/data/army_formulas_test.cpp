/*
 * Pins the guild formulas for level-up cost and member cap to worked values.
 */
#include "data/army_formulas.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ArmyFormulas, LevelUpCostIsTruncatedSinglePrecision) {
  struct Case {
    std::uint32_t level;
    float base;
    std::uint64_t cost;
  };
  // The hall at level 7 is 7 x 1.2 x 3000 = 25200 on paper; single precision lands just below and
  // the cut gives 25199. Level 1 costs the bare base.
  const Case cases[] = {
      {1, guild::HallBase, 3000},   {2, guild::HallBase, 7200},    {5, guild::HallBase, 18000},
      {7, guild::HallBase, 25199},  {14, guild::HallBase, 50399},  {1, guild::TempleBase, 1500},
      {2, guild::StoreBase, 3600},  {7, guild::TempleBase, 12599}, {1, guild::BattleBase, 2000},
      {2, guild::BattleBase, 4800},
  };
  for (const Case& c : cases) EXPECT_EQ(guild::levelUpCost(c.level, c.base), c.cost) << c.level << " " << c.base;
}

// The cap is 8 + 2 x level, so level 20 is the first to reach 48.
TEST(ArmyFormulas, MemberCapGrowsByTwoAndStopsAt48) {
  EXPECT_EQ(guild::memberCap(1), 10u);
  EXPECT_EQ(guild::memberCap(19), 46u);
  EXPECT_EQ(guild::memberCap(20), 48u);
  EXPECT_EQ(guild::memberCap(25), 48u);
}

}  // namespace

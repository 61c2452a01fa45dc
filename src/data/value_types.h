#pragma once

#include <cstdint>

/// The role's numbers that change through one update call, each followed by its refresh notification.
enum class ValueType : std::int32_t {
  Gem = 0,
  Money = 1,
  Atk = 2,
  Def = 3,
  HP = 4,
  CurEnergy = 5,
  MaxEnergy = 6,
  EquipTotalPackageSize = 7,
  CardTotalPackageSize = 8,
  BroadNumber = 9,
  VipLevel = 10,
  VipExp = 11,
  HeroLevel = 12,
  CurExp = 13,
  Skill01 = 14,
  Skill02 = 15,
  UnReadMailNum = 16,
};

#pragma once

#include <cstdint>

/// The guild's figures that the client works out the same way as the server.
namespace guild {

/// Bases of the buildings' level-up costs.
inline constexpr float HallBase = 3000.0F;
inline constexpr float TempleBase = 1500.0F;
inline constexpr float StoreBase = 1500.0F;
inline constexpr float BattleBase = 2000.0F;
/// Buildings are raised up to this level.
inline constexpr std::uint32_t MaxUpgradableLevel = 19;

/// The contribution that raising a building from `level` costs: the base at level 1, else (L + L / 5) x base.
/// Single precision and truncated: the server computes it the same way (level 7 of the hall costs 25199).
std::uint64_t levelUpCost(std::uint32_t level, float base);

/// How many members a guild of the level holds: 2 x (L + 4), and 48 above level 19.
std::uint32_t memberCap(std::uint32_t level);

}  // namespace guild

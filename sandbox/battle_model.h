#pragma once

#include <json/json.h>

#include <random>
#include <vector>

#include "world.h"

namespace sandbox {

/// One fighter of the model: where it stands (1 to 9), what it is (a card id, or the hero's job and colour), its
/// strength and its skill (0 for none).
struct Fighter {
  int pos = 0;
  bool hero = false;
  int id = 0;
  int job = 0, color = 0;
  int level = 1;
  int hp = 0, atk = 0, def = 0;
  int skillId = 0;
};

/// A server-computed fight: "init", "step", "round", "result", "star" as the client reads them.
struct FightResult {
  Json::Value fightData;
  bool won = false;
  int stars = 0;
};

/// Plays a fight between two sides with the world's seeded random source; every skill type can appear and the fight
/// ends within 30 rounds.
FightResult simulateFight(const std::vector<Fighter>& own, const std::vector<Fighter>& enemy, std::mt19937_64& random);

/// The player's side: the formation's hero, cards and hired hero with their strength by the game's formulas.
std::vector<Fighter> ownSide(const World& world, const Role& role);
/// A stage's defenders; they grow stronger with the stage.
std::vector<Fighter> stageDefenders(int stageId);

/// A stage fight's drop ({"exp","coin","gem","card":[{"pkgId","cardId"}],"equip":[{"pkgId","equipId"}]}), credited
/// to the role by the game's formulas (experience and level-ups, coins, gems, new cards and equipment with fresh
/// ids). A loss earns nothing and returns an empty drop.
Json::Value creditDrop(World& world, Role& role, int stageId, bool won, int stars);

}  // namespace sandbox

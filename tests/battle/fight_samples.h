#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "battle_model.h"

namespace korve::test {

/// A random side of one to nine units (cards, now and then a hero) in random slots, of random strength.
inline std::vector<sandbox::Fighter> randomSide(std::mt19937_64& random) {
  std::vector<int> slots = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::shuffle(slots.begin(), slots.end(), random);
  slots.resize(1 + random() % 9);
  std::vector<sandbox::Fighter> side;
  for (const int slot : slots) {
    sandbox::Fighter fighter;
    fighter.pos = slot;
    fighter.hero = random() % 5 == 0;
    fighter.id = fighter.hero ? 0 : static_cast<int>(1 + random() % 738);
    fighter.job = static_cast<int>(1 + random() % 3);
    fighter.color = static_cast<int>(1 + random() % 6);
    fighter.hp = static_cast<int>(200 + random() % 3000);
    fighter.atk = static_cast<int>(50 + random() % 600);
    fighter.def = static_cast<int>(random() % 300);
    fighter.skillId = random() % 6 == 0 ? 0 : static_cast<int>(1 + random() % 246);
    side.push_back(fighter);
  }
  return side;
}

/// The fight data of seed `seed`: random sides, or every third seed a stage of the campaign against random foes.
inline sandbox::FightResult sampleFight(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<sandbox::Fighter> own = randomSide(random);
  std::vector<sandbox::Fighter> enemy =
      seed % 3 == 0 ? sandbox::stageDefenders(static_cast<int>(1 + random() % 365)) : randomSide(random);
  return sandbox::simulateFight(own, enemy, random);
}

}  // namespace korve::test

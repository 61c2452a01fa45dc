#pragma once

#include <string>

#include "platform/engine/files/json.h"

// The rows of the three item tables, read once into numbers: item details are built for whole lists at a time.

/// One row of the equipment table.
struct EquipRow {
  int id = 0;
  std::string name, dscr;
  int job = 0, level = 0, color = 0, effect = 0, hp = 0, atk = 0, def = 0, price = 0, type = 0, maxLevel = 0;
  int nxtColorId = 0, eStoneId = 0, eStoneNm = 0;

  static EquipRow from(const engine::JsonView& row);
};

/// One row of the card table. Bases are integers, growth factors real numbers.
struct CardRow {
  int id = 0, typeId = 0;
  std::string name, dscr;
  int job = 0, curColor = 0, maxColor = 0, baseHp = 0, baseAtk = 0, baseDef = 0, basePrice = 0;
  double growFactorHp = 0, growFactorAtk = 0, growFactorDef = 0, growFactorPrice = 0;
  double baseSwallowExp = 0, growFactorSwallowExp = 0;
  int evolveNum = 0, evolveTime = 0, evolveGoalId = 0, evolveGem = 0, evolveCoin = 0;
  int compoundNum = 0, compoundTime = 0, compoundGoalId = 0, compoundGem = 0, compoundCoin = 0, skillId = 0;

  static CardRow from(const engine::JsonView& row);
};

/// One row of the hero table: a job in a colour.
struct CharacterRow {
  int job = 0, color = 0, baseHp = 0, baseAtk = 0, baseDef = 0, baseHirePrice = 0;
  double factorHp = 0, factorAtk = 0, factorDef = 0, factorHirePrice = 0;
  int evolveCoin = 0, evolveGem = 0, evolveTime = 0;

  static CharacterRow from(const engine::JsonView& row);
};

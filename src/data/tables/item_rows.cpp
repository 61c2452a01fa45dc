/*
 * Converts JSON rows into plain structs, one `from` for each kind of row. `TypedRows` calls it for
 * every row when it builds from a held table, and otherwise for just the row asked for at each
 * use. Fields are looked up by key, so their order in the file does not matter, but the key
 * strings must match the file exactly.
 */
#include "data/tables/item_rows.h"

// Starts from a row of zeros and empty texts and overwrites each field, so a field added to the
// struct keeps its default until a line is added here.
EquipRow EquipRow::from(const engine::JsonView& row) {
  EquipRow r;
  r.id = row["id"].asInt();
  r.name = row["name"].asString();
  r.dscr = row["dscr"].asString();
  r.job = row["job"].asInt();
  r.level = row["level"].asInt();
  r.color = row["color"].asInt();
  r.effect = row["effect"].asInt();
  r.hp = row["hp"].asInt();
  r.atk = row["atk"].asInt();
  r.def = row["def"].asInt();
  r.price = row["price"].asInt();
  r.type = row["type"].asInt();
  r.maxLevel = row["maxLevel"].asInt();
  r.nxtColorId = row["nxtColorId"].asInt();
  r.eStoneId = row["eStoneId"].asInt();
  r.eStoneNm = row["eStoneNm"].asInt();
  return r;
}

CardRow CardRow::from(const engine::JsonView& row) {
  CardRow r;
  r.id = row["id"].asInt();
  r.typeId = row["typeId"].asInt();
  r.name = row["name"].asString();
  r.dscr = row["dscr"].asString();
  r.job = row["job"].asInt();
  r.curColor = row["curColor"].asInt();
  r.maxColor = row["maxColor"].asInt();
  r.baseHp = row["baseHp"].asInt();
  r.baseAtk = row["baseAtk"].asInt();
  r.baseDef = row["baseDef"].asInt();
  r.basePrice = row["basePrice"].asInt();
  // Growth factors are read as real numbers, since an integer field would lose the fraction: 1.5
  // would be kept as 1.
  r.growFactorHp = row["growFactorHp"].asDouble();
  r.growFactorAtk = row["growFactorAtk"].asDouble();
  r.growFactorDef = row["growFactorDef"].asDouble();
  r.growFactorPrice = row["growFactorPrice"].asDouble();
  // Unlike the four bases above, this base is a real number too, so it must not be read with
  // `asInt`.
  r.baseSwallowExp = row["baseSwallowExp"].asDouble();
  r.growFactorSwallowExp = row["growFactorSwallowExp"].asDouble();
  r.evolveNum = row["evolveNum"].asInt();
  r.evolveTime = row["evolveTime"].asInt();
  r.evolveGoalId = row["evolveGoalId"].asInt();
  r.evolveGem = row["evolveGem"].asInt();
  r.evolveCoin = row["evolveCoin"].asInt();
  r.compoundNum = row["compoundNum"].asInt();
  r.compoundTime = row["compoundTime"].asInt();
  r.compoundGoalId = row["compoundGoalId"].asInt();
  r.compoundGem = row["compoundGem"].asInt();
  r.compoundCoin = row["compoundCoin"].asInt();
  r.skillId = row["skillId"].asInt();
  return r;
}

// This row has neither id nor name: job and colour tell it apart, and `TypedRows` reaches it by
// its index in the table.
CharacterRow CharacterRow::from(const engine::JsonView& row) {
  CharacterRow r;
  r.job = row["job"].asInt();
  r.color = row["color"].asInt();
  r.baseHp = row["baseHp"].asInt();
  r.baseAtk = row["baseAtk"].asInt();
  r.baseDef = row["baseDef"].asInt();
  r.baseHirePrice = row["baseHirePrice"].asInt();
  r.factorHp = row["factorHp"].asDouble();
  r.factorAtk = row["factorAtk"].asDouble();
  r.factorDef = row["factorDef"].asDouble();
  r.factorHirePrice = row["factorHirePrice"].asDouble();
  r.evolveCoin = row["evolveCoin"].asInt();
  r.evolveGem = row["evolveGem"].asInt();
  r.evolveTime = row["evolveTime"].asInt();
  return r;
}

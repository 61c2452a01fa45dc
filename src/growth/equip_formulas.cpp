/*
 * Computes the attack, defence and life that skills and equipment add, and carries the hero's
 * stats over to the next colour. The equipment functions read an item's table row into small value
 * structs, work out a rank part and a job part, and wrap the sum for the caller. The two
 * difference functions subtract one total from another, so they follow the same rounding as the
 * totals. Finishing a hero evolve writes its results into the role and then posts notifications.
 */
#include <array>

#include "data/data_mgr.h"
#include "growth/formulas.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/notification_center.h"

namespace {

// Values are built by position as attack, defence, life, so reordering the fields would swap stats
// without a compile error.
struct Stats {
  std::int32_t atk = 0;
  std::int32_t def = 0;
  std::int32_t hp = 0;
};

AddedAttributes* attributes(const Stats& stats) {
  auto* result = AddedAttributes::create();
  result->atk = stats.atk;
  result->def = stats.def;
  result->hp = stats.hp;
  return result;
}

Stats of(const AddedAttributes* added) { return {added->atk, added->def, added->hp}; }

Stats operator+(const Stats& a, const Stats& b) { return {a.atk + b.atk, a.def + b.def, a.hp + b.hp}; }
Stats operator-(const Stats& a, const Stats& b) { return {a.atk - b.atk, a.def - b.def, a.hp - b.hp}; }

// An item without a table row counts as stats 0.
Stats baseStats(const KvItemDetailInfo* detail) {
  if (!detail) return {};
  return {detail->getItemLocalAtk(), detail->getItemLocalDef(), detail->getItemLocalHp()};
}

// The equipment table's view of an item, read straight from its row: the same numbers as its detail record, without
// building one, since cards add up to six items at every detail.
struct EquipFacts {
  // An item without a table row keeps these defaults, and every addition computed from them comes
  // out as 0.
  Stats base;
  int job = 0;
  int colour = 1;
  int evolveGoal = 0;
};

EquipFacts equipFacts(KvServerBaseItemInfo* item) {
  // Handed to the lookup together with the result pointer, so it has to live until the row's
  // fields have been copied.
  std::optional<EquipRow> scratch;
  const EquipRow* row = KvDataMgr::getInstance()->findEquipRow(item, scratch);
  if (!row) return {};
  return {{row->atk, row->def, row->hp}, row->job, row->color, row->nxtColorId};
}

// Enhance factor by colour; colours 1, 2 and anything outside 3 to 6 take 0.05.
float enhanceFactor(long colour) {
  static constexpr std::array<float, 4> Factors = {0.10f, 0.10f, 0.12f, 0.15f};
  // Colour 5 reads index 2 and gives 0.12; the range test comes first, so the index stays within 0
  // to 3.
  return colour >= 3 && colour <= 6 ? Factors[colour - 3] : 0.05f;
}

Stats rankAdd(const EquipFacts& item, int rank) {
  const float factor = enhanceFactor(item.colour);
  // Single precision, base times factor first: the server rounds the same way.
  auto part = [&](std::int32_t stat) {
    const float scaled = static_cast<float>(stat) * factor;
    // The fraction is cut only once, after the rank. Base 125 at factor 0.10 and rank 5 gives
    // 12.5, then 62.5, then 62; cutting the 12.5 first would give 60.
    return static_cast<std::int32_t>(scaled * static_cast<float>(rank));
  };
  return {part(item.base.atk), part(item.base.def), part(item.base.hp)};
}

// A tenth of base plus rank addition, cut for each stat, and nothing when the wearer's job differs
// from the item's. Base 125 with a rank addition of 62 makes 187, which gives 18.
Stats jobAdd(const EquipFacts& item, int rank, int job) {
  if (job != item.job) return {};
  const Stats sum = item.base + rankAdd(item, rank);
  auto part = [](std::int32_t stat) { return static_cast<std::int32_t>(static_cast<double>(stat) * 0.1); };
  return {part(sum.atk), part(sum.def), part(sum.hp)};
}

// Job 0 means a total with the base stats and without a job part. For any other job the base is
// left out, and callers that need it must add it. With base 125, rank addition 62 and job part 18
// the results are 187 for job 0, 80 for the matching job and 62 for another one.
Stats totalAdd(const EquipFacts& item, int rank, int job) {
  if (job == 0) return item.base + rankAdd(item, rank);
  return rankAdd(item, rank) + jobAdd(item, rank, job);
}

// Asks about the hero only, so an item worn by a card does not count as worn here.
bool worn(KvServerBaseItemInfo* item) {
  return item && KvDataMgr::getInstance()->isHeroEquiped(item->getItemServerID());
}

// A hero record standing for the role at a colour, so that its detail comes from the hero table.
KvServerBaseItemInfo* heroItem(KvRoleInfo* role, long colour) {
  auto* item = KvServerBaseItemInfo::create();
  item->setItemServerType(ItemType::HiredHero);
  item->setItemServerColor(colour);
  item->setItemServerJob(role->getMyJob());
  item->setItemServerRank(role->getMyHeroLevel());
  return item;
}

}  // namespace

// Adds a tenth of each base value for every step of tec and then cuts the fraction: base 55 at 3
// gives 16.5, so 16. Without a skill nothing is added.
AddedAttributes* KvServerAlgUtil::calcSkillTec(KvSkillInfo* skill, int tec) {
  if (!skill) return AddedAttributes::create();
  auto part = [tec](long base) { return static_cast<std::int32_t>(static_cast<double>(base) * 0.1 * tec); };
  return attributes({part(skill->getBaseAtk()), part(skill->getBaseDef()), part(skill->getBaseHP())});
}

AddedAttributes* KvServerAlgUtil::getEquipRankAdd(KvServerBaseItemInfo* item, int rank) {
  return attributes(rankAdd(equipFacts(item), rank));
}

AddedAttributes* KvServerAlgUtil::getEquipJobAdd(KvServerBaseItemInfo* item, int rank, int job) {
  return attributes(jobAdd(equipFacts(item), rank, job));
}

AddedAttributes* KvServerAlgUtil::getTotalEquipAdd(KvServerBaseItemInfo* item, int rank, int job) {
  return attributes(totalAdd(equipFacts(item), rank, job));
}

AddedAttributes* KvServerAlgUtil::getEquipDiffAfterStrenthen(KvServerBaseItemInfo* item, int job) {
  // The result is a change to the hero's values, so an item the hero does not wear changes them by
  // 0.
  if (!worn(item)) return AddedAttributes::create();
  const EquipFacts facts = equipFacts(item);
  const int rank = item->getStrengthenRank();
  // Both totals are cut before they are subtracted. For base 125 at factor 0.10 without a matching
  // job, rank 5 adds 62 and rank 6 adds 75, a step of 13; one step computed alone would give 12,
  // and the role's values would drift.
  return attributes(totalAdd(facts, rank + 1, job) - totalAdd(facts, rank, job));
}

AddedAttributes* KvServerAlgUtil::getEquipDiffAfterEvolve(KvServerBaseItemInfo* item, int job) {
  if (!worn(item)) return AddedAttributes::create();
  const EquipFacts facts = equipFacts(item);
  const int rank = item->getStrengthenRank();
  // A temporary record with the table id of the next form, so that its row can be read the same
  // way. The rank is carried over unchanged.
  auto* goalItem = KvServerBaseItemInfo::create();
  goalItem->setItemLocalID(facts.evolveGoal);
  goalItem->setStrengthenRank(rank);
  goalItem->setItemServerType(ItemType::Equipment);
  const EquipFacts goal = equipFacts(goalItem);
  Stats difference = totalAdd(goal, rank, job) - totalAdd(facts, rank, job);
  // Wearing and taking off move the base stats for a job too, so the advance must carry their difference.
  if (job != 0) difference = difference + (goal.base - facts.base);
  return attributes(difference);
}

// Finds what the role has beyond the hero table: a total attack of 500 over a table value of 420
// leaves 80. The role must exist.
AddedAttributes* KvServerAlgUtil::calcAdditiveAttribute() {
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  const Stats base = baseStats(KvDataMgr::getInstance()->getItemDetailInfoByID(heroItem(role, role->getMycolor())));
  engine::logDebug("calc add detail atk {},def {},hp {}", base.atk, base.def, base.hp);
  return attributes(Stats{role->getMyAtk(), role->getMyDef(), role->getMyHP()} - base);
}

void KvServerAlgUtil::heroEvolveDone() {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvRoleInfo* role = data->getMyRoleInfo();
  const long colour = role->getMycolor();
  // Colour 2 needs level 60 before it can advance, and colour 6 is the last one.
  if (role->getMyHeroLevel() < 30 * colour || colour == 6) return;

  // Taken before anything is written, because it is computed from the role's present colour and
  // totals.
  const Stats extra = of(calcAdditiveAttribute());
  KvServerBaseItemInfo* next = heroItem(role, colour + 1);
  // The skills go into the record before the lookup, since the next skill ids are read from the
  // detail it returns.
  next->setItemServerSkill01(role->getMySkill01());
  next->setItemServerSkill02(role->getMySkill02());
  KvItemDetailInfo* detail = data->getItemDetailInfoByID(next);
  if (!detail) return;

  // The surplus is laid on the next colour's table value: 480 with a surplus of 80 gives 560.
  const Stats stats = baseStats(detail) + extra;
  data->updateRoleInfoByType(ValueType::Atk, stats.atk, true);
  data->updateRoleInfoByType(ValueType::Def, stats.def, true);
  data->updateRoleInfoByType(ValueType::HP, stats.hp, true);
  role->setMycolor(detail->getItemLocalColor());
  engine::notifications().post("refresh_main_ui_texture");
  // A skill at its top grade has no next id and stays as it is.
  if (KvSkillInfo* skill = detail->getItemLocalSkillInfo01()) {
    const long id = skill->getSkillNextID();
    data->updateRoleInfoByType(ValueType::Skill01, id != 0 ? id : role->getMySkill01(), true);
  }
  if (KvSkillInfo* skill = detail->getItemLocalSkillInfo02()) {
    const long id = skill->getSkillNextID();
    data->updateRoleInfoByType(ValueType::Skill02, id != 0 ? id : role->getMySkill02(), true);
  }
  // Posted after stats, colour and skills are written, so that listeners reading the role find the
  // finished values.
  engine::notifications().post("Role_Info_Update");
  role->setIsInEvolve(0);
}

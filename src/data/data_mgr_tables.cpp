/*
 * Loads the game's JSON tables and turns single rows into info records. loadTables runs first and
 * fills the held tables, the row indexes, the card names and the bonds; the getters then fetch a
 * row by id, create a record and copy the columns into it. Some getters read their file at every
 * call instead of using a held table. Skills differ from the other records in that they are kept
 * in skills_ and handed out again, so their callers share one object per id.
 */
#include <charconv>
#include <string>

#include "data/data_mgr.h"
#include "platform/engine/core/log.h"

namespace {

using engine::JsonView;

// The JSON that a string of a row holds; null when it holds none or one of another shape.
// An empty text, the most common, holds no JSON and is not parsed.
JsonView embeddedObject(const JsonView& value) {
  if (value.isString() && value.asString().empty()) return {};
  const JsonView inner = value.embedded();
  return inner.isObject() ? inner : JsonView();
}

// Array counterpart of embeddedObject: a text that holds an object or a plain value gives a null
// view, just as an empty text does.
JsonView embeddedArray(const JsonView& value) {
  if (value.isString() && value.asString().empty()) return {};
  const JsonView inner = value.embedded();
  return inner.isArray() ? inner : JsonView();
}

// A decimal number written in a string; a plain number is taken as it is.
int numberInText(const JsonView& value) {
  if (!value.isString()) return value.asInt();
  const std::string text = value.asString();
  int number = 0;
  // Parsing stops at the first character that is not part of the number, and a failure leaves 0:
  // "12" and "12a" give 12, while "", "a12" and a number too large for int give 0. No exception is
  // thrown.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// The text holds parallel lists: entry 0 has the ids and entry 2 the values, matched by position.
// For [[5,6],[1,1],[30,70]] the map gets 5 -> 30 and 6 -> 70. An id listed twice keeps its last
// value, and a text without an id list leaves the map as it was.
void fillDropRates(const JsonView& text, std::map<std::int32_t, std::int32_t>& rates) {
  const JsonView lists = embeddedArray(text);
  const JsonView ids = lists[0];
  const JsonView values = lists[2];
  if (!ids.isArray()) return;
  for (int i = 0; i < ids.size(); ++i) rates[ids[i].asInt()] = values[i].asInt();
}

// The part of a skill record that differs between the talents; builtInSkill fills in the rest with
// the same values for each of them.
struct BuiltInSkill {
  const char* name;
  const char* release;
  int releasePosX;
  int releaseSfx;
  const char* hurt;
};

// The hero's talents -1 to -3, which no table holds.
constexpr BuiltInSkill BuiltInSkills[] = {
    {"天赋技能全体加防", "effect_release_5", 20, 14, "effect_hurt_8"},
    {"天赋技能全体加攻", "effect_release_5", 20, 14, "effect_hurt_8"},
    {"天赋技能增加生命上限", "effect_release_6", -1, 15, "effect_hurt_7"},
};

}  // namespace

// Has to run before the lookups that depend on the row indexes, the card names or the bonds, as
// nothing else here fills those.
void KvDataMgr::loadTables() {
  for (HeldTable* table : {&equips_, &cards_, &characters_, &skillTable_, &vips_, &stores_, &armyStores_, &tasks_,
                           &activities_, &stages_, &starSouls_}) {
    table->load();
  }
  // The indexes are built from the held tables, so this must follow the loading loop.
  equipRows_.build(equips_);
  cardRows_.build(cards_);
  characterRows_.build(characters_);
  // try_emplace keeps the first name when several rows share a typeId; later rows do not replace
  // it.
  for (const CardRow& row : cardRows_.rows()) cardNames_.try_emplace(row.typeId, row.name);
  loadBonds();
}

// Groups the bonds by the typeId of their card, so one card can have several. Rows are appended,
// which means a second run would add each bond again. If the table cannot be read, bonds_ stays as
// it is.
void KvDataMgr::loadBonds() {
  const std::optional<TableRows> table = TableRows::read("tb_card_matchup_config.json");
  if (!table) return;
  for (const JsonView& row : table->rows()) {
    MatrixInfo bond;
    bond.setMatrixEffectType(row["effect"].asInt());
    bond.setMatrixEffectValue(row["percent"].asFloat());
    // A bond starts as not in effect; getMatrixJiBan returns the stored list by reference, so a
    // caller can change this flag in place.
    bond.setMatrixJiBanExist(false);
    for (const JsonView& kind : row["matchup"].elements()) bond.memberKinds.push_back(kind.asInt());
    bonds_[row["typeId"].asInt()].push_back(std::move(bond));
  }
}

// A negative level asks for the player's own current level. Levels index the table directly, so
// level 0 is the first row, unlike the tables whose ids start at 1. Returns null when the table
// cannot be read, which updateVipDetail relies on to leave the daily counters alone.
KvVipInfo* KvDataMgr::getVipInfo(int level) {
  if (level < 0) level = static_cast<int>(MyRoleInfo_->getMyVipLevel());
  std::optional<TableRows> scratch;
  // The scratch object is declared in the getter so that rows read into it live as long as the
  // pointer and the row taken from it. The other getters that use a held table follow the same
  // pattern.
  const TableRows* table = vips_.rows(scratch);
  if (!table) return nullptr;
  const JsonView row = table->row(level);
  auto* vip = KvVipInfo::create();
  vip->setNextExp(row["totalExp"].asInt());
  vip->setVipCoinGet(row["coin"].asInt());
  vip->setVipGemGet(row["gem"].asInt());
  vip->setVipBroadGet(row["worldTalkTimes"].asInt());
  vip->setVipFriendGet(row["friendMaxNum"].asInt());
  vip->setVipCardPkgSizeGet(row["cardPackageSize"].asInt());
  vip->setVipEquipPkgSizeGet(row["equipPackageSize"].asInt());
  vip->setVipCardGet(row["cardPresent"].asInt());
  vip->setVipFightSpeedUp(row["fightSpeedUp"].asInt());
  vip->setTimeDiscount(row["timeDiscount"].asFloat());
  vip->setStoreDiscount(row["storeDiscount"].asFloat());
  // The position of a key is its index in DailyLimits. updateVipDetail reads entries 0 to 15 by
  // bare number, for instance 0 for energy purchases and 15 for arena times, so new keys must not
  // shift these.
  static constexpr const char* LimitKeys[] = {
      "dailyBuyEnergyTimes",   "dailyBuyCard740Times", "dailyBuyCard741Times", "dailyBuyCard745Times",
      "dailyBuyCard746Times",  "dailyBuyCard769Times", "dailyBuyCard770Times", "dailyBuyCard779Times",
      "dailyBuyCard780Times",  "dailyBuyCard781Times", "dailyBuyCard782Times", "dailyBuyCardTimes",
      "dailyRandomSkillTimes", "dailyOpenGoldTimes",   "dailyHireTimes",       "dailyAthleticsTimes",
      "friendMaxNum",          "equipPackageSize",     "cardPackageSize",      "dailyTempleRewardsTimes"};
  for (int i = 0; i < 20; ++i) vip->DailyLimits[i] = row[LimitKeys[i]].asInt();
  // Discounts are stored in this integer list as whole percents, with the fraction cut off: 0.5
  // becomes 50 and 0.125 becomes 12. These entries are written after the loop, so they win over
  // anything it put at the same index.
  vip->DailyLimits[int(VipLimit::TimeDiscountPercent)] = static_cast<int>(row["timeDiscount"].asDouble() * 100);
  vip->DailyLimits[int(VipLimit::StoreDiscountPercent)] = static_cast<int>(row["storeDiscount"].asDouble() * 100);
  vip->DailyLimits[int(VipLimit::FightSpeedUp)] = row["fightSpeedUp"].asInt();
  return vip;
}

namespace {

// Shared by the normal and the elite cities, which differ only in their file. Ids start at 1, so
// city 3 is row 2. The file is read again at each call, and null is returned when that fails.
KvCityInfo* cityFrom(const char* file, int id) {
  const std::optional<TableRows> table = TableRows::read(file);
  if (!table) return nullptr;
  const JsonView row = table->row(id - 1);
  auto* city = KvCityInfo::create();
  city->setCityName(row["name"].asString());
  city->setCityDes(row["dscr"].asString());
  city->setLowID(row["stageLowerId"].asInt());
  city->setUpperID(row["stageUpperId"].asInt());
  // Each city carries the size of the whole table, so a caller can tell the last city without
  // another lookup.
  city->setMaxCity(table->size());
  return city;
}

}  // namespace

KvCityInfo* KvDataMgr::getCityInfo(int id) { return cityFrom("tb_fight_city.json", id); }

KvCityInfo* KvDataMgr::getEliteCityInfo(int id) { return cityFrom("tb_fight_city_elite.json", id); }

// Stage ids start at 1, and stage 1 is row 0. Counts that no table column supplies get starting
// values here: TotalTimes is 0 and LeftTimes is the largest signed 32-bit number.
KvStageInfo* KvDataMgr::getStageInfo(int id) {
  std::optional<TableRows> scratch;
  const TableRows* table = stages_.rows(scratch);
  if (!table) return nullptr;
  const JsonView row = table->row(id - 1);
  auto* stage = KvStageInfo::create();
  stage->setStageDes(row["dscr"].asString());
  stage->setStageName(row["name"].asString());
  stage->setStageStory(row["story"].asString());
  stage->setCostEnergy(row["energy"].asInt());
  stage->setCostMoney(row["coin"].asInt());
  stage->setCostGem(row["timePrice"].asInt());
  stage->setDailyLimit(row["dailyTimesLimit"].asInt());
  stage->setDropID(row["dropoutConfigId"].asInt());
  stage->setKind(row["kind"].asUInt());
  stage->setCostContribute(row["armyContri"].asUInt());
  stage->setTotalTimes(0);
  stage->setTimesFactor(row["armyTimesFact"].asUInt());
  stage->setLeftTimes(2147483647u);
  const JsonView limit = embeddedObject(row["armyOpenLimit"]);
  // A stage without a readable limit object gets level 1; with {"level":20} it gets 20.
  stage->setLimitLevel(limit.isNull() ? 1u : limit["level"].asUInt());
  stage->setStageNum(table->size());
  stage->setStageID(id);
  return stage;
}

// Takes a row index that starts at 0, not an item id; the id comes from the row itself. An
// unreadable table and a missing row both end as a null view, so one test covers them.
KvStoreItemInfo* KvDataMgr::getStoreItemInfo(int index) {
  std::optional<TableRows> scratch;
  const TableRows* table = stores_.rows(scratch);
  const JsonView row = table ? table->row(index) : JsonView();
  if (row.isNull()) return nullptr;
  auto* item = KvStoreItemInfo::create();
  item->setPrice(row["price"].asInt());
  item->setItemID(row["id"].asInt());
  item->setDes(row["dscr"].asString());
  item->setName(row["name"].asString());
  return item;
}

KvArmyStoreItemInfo* KvDataMgr::getArmyStoreItemInfo(int id) {
  std::optional<TableRows> scratch;
  const TableRows* table = armyStores_.rows(scratch);
  const JsonView row = table ? table->row(id - 1) : JsonView();
  if (row.isNull()) return nullptr;
  auto* item = KvArmyStoreItemInfo::create();
  item->setItemTemplateID(row["id"].asInt());
  item->setItemKind(row["kind"].asUInt());
  item->setItemType(row["type"].asUInt());
  // The table has no count for the item, so it starts at 0.
  item->setItemNum(0);
  item->setItemName(row["name"].asString());
  item->setItemDes(row["dscr"].asString());
  item->setItemBaseTimes(row["numbase"].asUInt());
  item->setItemFactor(row["numfact"].asUInt());
  item->setItemCostContribute(row["price"].asUInt());
  item->setItemExtraID(numberInText(row["extra"]));
  const JsonView limit = embeddedObject(row["slimit"]);
  // No limit object means level 0 here, whereas getStageInfo falls back to 1.
  item->setItemLimit(limit.isNull() ? 0 : limit["level"].asInt());
  return item;
}

// Task ids start at 1. The rewards are JSON inside a string column, parsed after the plain columns
// have been copied.
KvTaskInfo* KvDataMgr::getTaskInfo(int id) {
  std::optional<TableRows> scratch;
  const TableRows* table = tasks_.rows(scratch);
  const JsonView row = table ? table->row(id - 1) : JsonView();
  if (row.isNull()) return nullptr;
  auto* task = KvTaskInfo::create();
  task->setTaskTemplateID(row["id"].asInt());
  task->setTaskNextTemplateID(row["nextId"].asInt());
  task->setTaskType(static_cast<KvTaskInfo::KvTaskType>(row["type"].asInt()));
  task->setTaskName(row["name"].asString());
  task->setTaskDes(row["dscr"].asString());
  task->setTaskCondition(row["tcondition"].asString());
  const JsonView rewards = embeddedObject(row["trewards"]);
  // A task without a readable rewards object is still returned, with its reward fields as create()
  // left them, so a caller must not take a non-null task as proof of a reward.
  if (rewards.isNull()) return task;
  task->setTaskCoin(rewards["coin"].asInt());
  task->setTaskGem(rewards["gem"].asInt());
  task->setTaskStrength(rewards["energy"].asInt());
  task->setTaskBroadCast(rewards["talkWorld"].asInt());
  // The rewards carry their kind, so that they are drawn as cards and equipment.
  auto rewardItems = [](const JsonView& ids, ItemType type) {
    ItemList items;
    for (const JsonView& typeId : ids.elements()) {
      auto* item = KvServerBaseItemInfo::create();
      item->setItemLocalID(typeId.asInt());
      // A reward listed in the table is not an owned item, so it has only its type id as local id
      // and 0 as server id.
      item->setItemServerID(0);
      item->setItemServerType(type);
      items.emplace_back(item);
    }
    return items;
  };
  task->setRewardcCards(rewardItems(rewards["cards"], ItemType::Card));
  task->setRewardEquips(rewardItems(rewards["equips"], ItemType::Equipment));
  return task;
}

KvActivityInfo* KvDataMgr::getActivityInfo(int id) {
  std::optional<TableRows> scratch;
  const TableRows* table = activities_.rows(scratch);
  const JsonView row = table ? table->row(id - 1) : JsonView();
  if (row.isNull()) return nullptr;
  auto* activity = KvActivityInfo::create();
  activity->setCityID(row["id"].asInt());
  activity->setCityName(row["name"].asString());
  activity->setCityDes(row["dscr"].asString());
  activity->setEnabled(row["enabled"].asInt());
  activity->setLowID(row["stageLowerId"].asInt());
  activity->setUpperID(row["stageUpperId"].asInt());
  std::vector<engine::Ref<KvActivityOpenData>> windows;
  // The opening times are an array inside a string column; each entry gives one window with a day
  // and a begin and end time, and an activity can have several.
  for (const JsonView& entry : embeddedArray(row["alimit"]).elements()) {
    auto* window = KvActivityOpenData::create();
    window->setWeek(entry["day"].asInt());
    window->setStartHour(entry["begin_hour"].asInt());
    window->setEndHour(entry["end_hour"].asInt());
    window->setStartMin(entry["begin_minute"].asInt());
    window->setEndMin(entry["end_minute"].asInt());
    windows.emplace_back(window);
  }
  activity->setActivityOpenData(std::move(windows));
  return activity;
}

// Activity ids run from 1 to this number. An unreadable table gives 0, so a loop over the ids
// simply does nothing.
int KvDataMgr::getActivityNumber() {
  std::optional<TableRows> scratch;
  const TableRows* table = activities_.rows(scratch);
  return table ? table->size() : 0;
}

KvSoulSTarLocalInfo* KvDataMgr::getSousLocalInfo(int star) {
  std::optional<TableRows> scratch;
  const TableRows* table = starSouls_.rows(scratch);
  // Checked before the row is taken: with 10 rows, star 10 reads row 9, while 0, negative numbers
  // and 11 return null.
  if (!table || star <= 0 || star > table->size()) return nullptr;
  const JsonView row = table->row(star - 1);
  auto* soul = KvSoulSTarLocalInfo::create();
  soul->setCostStar(row["stars"].asUInt());
  soul->setCostCoin(row["coin"].asUInt());
  soul->setName(row["name"].asString());
  soul->setATK(row["atk"].asUInt());
  soul->setDEF(row["def"].asUInt());
  soul->setHP(row["hp"].asUInt());
  // The number of rows is the highest star there is, which lets a caller see that no further step
  // exists.
  soul->setMaxSouls(table->size());
  soul->setGift(row["innate"].asUInt());
  return soul;
}

KvDropInfo* KvDataMgr::getDropInfo(int id) {
  // Id 0 has no row, since ids start at 1, and returns null before the file is opened.
  if (id == 0) return nullptr;
  const std::optional<TableRows> table = TableRows::read("tb_dropout_config.json");
  if (!table) return nullptr;
  const JsonView row = table->row(id - 1);
  auto* drop = KvDropInfo::create();
  // Equipment and cards have separate columns of the same shape, and each fills its own map.
  fillDropRates(row["equip"], drop->EquipRates);
  fillDropRates(row["card"], drop->CardRates);
  return drop;
}

// Only valid for ids -1 to -3, which getSkillInfo checks before calling. The index is -id - 1, so
// -1 takes entry 0 and -3 takes entry 2; any other id would read outside the array.
KvSkillInfo* KvDataMgr::builtInSkill(int id) {
  const BuiltInSkill& talent = BuiltInSkills[-id - 1];
  auto* skill = KvSkillInfo::create();
  skill->setSkillLocalName(talent.name);
  skill->setSkillID(id);
  // The colour follows the hero instead of a table, so MyRoleInfo_ must be set before a talent is
  // first asked for.
  skill->setSkillColor(MyRoleInfo_->getMycolor());
  skill->setSkillType(2);
  skill->setReleaseName(talent.release);
  skill->setreleasePosX(talent.releasePosX);
  skill->setreleasePosY(-1);
  skill->setreleaseFlipY(0);
  skill->setreleaseSpeed(1);
  skill->setReleaseSFX(talent.releaseSfx);
  skill->setAttackName("effect_attack_9");
  skill->setAttackPosX(-1);
  skill->setAttackPosY(-1);
  skill->setAttackFlipY(0);
  skill->setAttackSpeed(1);
  skill->setAttackSFX(25);
  skill->setHurtName(talent.hurt);
  skill->setHurtPosX(-1);
  skill->setHurtPosY(-1);
  skill->setHurtFlipY(0);
  skill->setHurtSpeed(1);
  skill->setHurtSFX(-1);
  // Stored under its negative id, so the next getSkillInfo call finds it in skills_ and does not
  // come back here.
  skills_.emplace(id, skill);
  return skill;
}

// Tries the kept skills first, then the built-in talents, then the table. The returned record is
// shared through skills_, so a change made to it shows up for later callers with the same id.
// Failed lookups are not kept and are tried again at the next call.
KvSkillInfo* KvDataMgr::getSkillInfo(int id) {
  if (const auto cached = skills_.find(id); cached != skills_.end()) return cached->second;
  if (id >= -3 && id <= -1) return builtInSkill(id);
  if (id <= 0) return nullptr;
  std::optional<TableRows> scratch;
  const TableRows* table = skillTable_.rows(scratch);
  const JsonView row = table ? table->row(id - 1) : JsonView();
  // Rows are found by position, so the row's own id is checked too: if row 4 carried id 7, asking
  // for skill 5 would return null instead of the wrong skill.
  if (row.isNull() || row["id"].asInt() != id) return nullptr;

  auto* skill = KvSkillInfo::create();
  skill->setSkillLocalDes(row["dscr"].asString());
  skill->setSkillLocalName(row["name"].asString());
  skill->setSkillColor(row["color"].asInt());
  skill->setSkillNextID(row["nextId"].asInt());
  skill->setSkillID(id);
  skill->setSkillType(row["type"].asInt());
  skill->setBaseDef(row["def"].asInt());
  skill->setBaseAtk(row["atk"].asInt());
  skill->setBaseHP(row["hp"].asInt());
  skill->setSwallowExp(row["swallowExp"].asUInt());
  skill->setSkillTypeID(row["typeID"].asUInt());
  // These plain columns are read only when the table is not held. They serve as fallback names,
  // because a readable effect object below overwrites all three.
  if (!skillTable_.isHeld()) {
    skill->setReleaseName(row["effectRelease"].asString());
    skill->setAttackName(row["effectProcess"].asString());
    skill->setHurtName(row["effectResult"].asString());
  }
  // The three parts of an effect go to matching groups of fields: release to Release, process to
  // Attack and result to Hurt. Without a readable object, positions, speeds and sounds stay as
  // create() left them.
  if (const JsonView effect = embeddedObject(row["effect"]); !effect.isNull()) {
    const JsonView release = effect["release"];
    skill->setReleaseName(release["anim"].asString());
    skill->setreleasePosX(release["posX"].asInt());
    skill->setreleasePosY(release["posY"].asInt());
    skill->setreleaseFlipY(release["flipY"].asInt());
    skill->setreleaseSpeed(release["speed"].asInt());
    skill->setReleaseSFX(release["sfx"].asInt());
    const JsonView process = effect["process"];
    skill->setAttackName(process["anim"].asString());
    skill->setAttackPosX(process["posX"].asInt());
    skill->setAttackPosY(process["posY"].asInt());
    skill->setAttackFlipY(process["flipY"].asInt());
    skill->setAttackSpeed(process["speed"].asInt());
    skill->setAttackSFX(process["sfx"].asInt());
    const JsonView result = effect["result"];
    skill->setHurtName(result["anim"].asString());
    skill->setHurtPosX(result["posX"].asInt());
    skill->setHurtPosY(result["posY"].asInt());
    skill->setHurtFlipY(result["flipY"].asInt());
    skill->setHurtSpeed(result["speed"].asInt());
    skill->setHurtSFX(result["sfx"].asInt());
  }
  if (const JsonView condition = embeddedObject(row["evolveCondition"]); !condition.isNull()) {
    skill->setCostGem(condition["gem"].asInt());
    // Only the first entry of the card list is used as the cost; further entries are ignored.
    skill->setCostCardId(condition["card"][0]["id"].asInt());
    skill->setCostCardNum(condition["card"][0]["num"].asInt());
  }
  // Kept only once every field is filled, so a skill found in skills_ is always complete.
  skills_.emplace(id, skill);
  return skill;
}

// Looking up a card kind without bonds inserts an empty list for it, so the caller gets a valid
// reference in every case and need not test for null.
std::vector<MatrixInfo>& KvDataMgr::getMatrixJiBan(int cardKind) { return bonds_[cardKind]; }

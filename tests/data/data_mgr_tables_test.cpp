/*
 * Drives the config lookups of KvDataMgr through small JSON tables written by the tests
 * themselves. A test usually puts a file in place with writeTable, takes the manager from data()
 * or rebuilt(), and checks the record that a lookup builds from one row. It matters whether the
 * table is written before or after the manager is first used, because some tables are held by the
 * manager while others are read at the lookup. The lookups also disagree on how rows are counted
 * and on whether a row past the end gives null or a blank record, so each of those rules is pinned
 * on its own.
 */
#include <functional>
#include <string>

#include "data/table_fixture.h"

namespace {

class TablesTest : public TableFixture {};

// Every lookup of a table that cannot be read gives null and says which file, whatever was wrong with it.
TEST_F(TablesTest, UnreadableTablesGiveNullAndALogLine) {
  // The file name serves twice: it is where the bad text is written and what the log line must
  // mention. The function returns true when the lookup gave null, so that lookups with different
  // record types fit in one list.
  const struct {
    const char* file;
    std::function<bool(KvDataMgr&)> looksUpNull;
  } lookups[] = {
      {"tb_vip_config.json", [](KvDataMgr& d) { return d.getVipInfo(1) == nullptr; }},
      {"tb_fight_stage.json", [](KvDataMgr& d) { return d.getStageInfo(1) == nullptr; }},
      {"tb_store_item.json", [](KvDataMgr& d) { return d.getStoreItemInfo(0) == nullptr; }},
      {"tb_army_store_templete.json", [](KvDataMgr& d) { return d.getArmyStoreItemInfo(1) == nullptr; }},
      {"tb_task_common_template.json", [](KvDataMgr& d) { return d.getTaskInfo(1) == nullptr; }},
      {"tb_activity.json", [](KvDataMgr& d) { return d.getActivityInfo(1) == nullptr && d.getActivityNumber() == 0; }},
      {"tb_star_soul_config.json", [](KvDataMgr& d) { return d.getSousLocalInfo(1) == nullptr; }},
      {"tb_skill_info.json", [](KvDataMgr& d) { return d.getSkillInfo(1) == nullptr; }},
      {"tb_fight_city.json", [](KvDataMgr& d) { return d.getCityInfo(1) == nullptr; }},
      {"tb_fight_city_elite.json", [](KvDataMgr& d) { return d.getEliteCityInfo(1) == nullptr; }},
      {"tb_dropout_config.json", [](KvDataMgr& d) { return d.getDropInfo(1) == nullptr; }},
  };
  // Missing, not JSON, and JSON of another shape than an array of rows.
  for (const char* text : {static_cast<const char*>(nullptr), "[{\"id\": 1,", "{\"id\": 1}", "7"}) {
    for (const auto& lookup : lookups) {
      SCOPED_TRACE(std::string(lookup.file) + " holding " + (text ? text : "nothing"));
      // Nothing in these loops deletes a table, so the missing-file pass has to come first. Once a
      // text has been written, later passes can only replace it.
      if (text) writeTable(lookup.file, text);
      // Emptied for each lookup, so a line that names the file must come from this rebuild or this
      // lookup and not from an earlier pass.
      logged.clear();
      EXPECT_TRUE(lookup.looksUpNull(rebuilt()));
      EXPECT_TRUE(anyLineHas(logged, lookup.file));
    }
  }
}

TEST_F(TablesTest, AHeldTableThatArrivesLaterIsReadAtTheLookup) {
  // The manager is taken before the table exists and is kept for the whole test. The first lookup
  // fails, and that failure must not be remembered: the same manager has to find the row once the
  // file is there.
  KvDataMgr& store = data();
  EXPECT_EQ(store.getStageInfo(1), nullptr);
  writeTable("tb_fight_stage.json", R"([{"id": 1, "name": "落日坡"}])");
  KvStageInfo* stage = store.getStageInfo(1);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->getStageName(), "落日坡");
}

TEST_F(TablesTest, VipRowsAreIndexedByTheLevelAndCarryTheirDailyLimits) {
  // These rows carry no id, so the position is the level: the fourth row, at index 3, belongs to
  // level 3. The empty rows are there to hold the places of levels 1 and 2.
  writeTable("tb_vip_config.json", R"([{"totalExp": 0}, {}, {},
    {"totalExp": 900, "timeDiscount": 0.85, "storeDiscount": 0.9, "fightSpeedUp": 3, "dailyBuyEnergyTimes": 4,
     "dailyAthleticsTimes": 12, "dailyTempleRewardsTimes": 6, "friendMaxNum": 40}])");
  data().getMyRoleInfo()->setMyVipLevel(3);
  // Level -1 stands for the player's own level, which was just set to 3, so this reads the row
  // with 900 experience.
  KvVipInfo* vip = data().getVipInfo(-1);
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->getNextExp(), 900);
  EXPECT_FLOAT_EQ(vip->getStoreDiscount(), 0.9f);
  // The limits are a flat list addressed by fixed positions. The checks below tie a position to
  // its key, for example 0 to dailyBuyEnergyTimes and 16 to friendMaxNum; inserting an entry in
  // the middle would shift the meaning of those after it.
  ASSERT_EQ(vip->DailyLimits.size(), 23u);
  EXPECT_EQ(vip->DailyLimits[0], 4);
  EXPECT_EQ(vip->DailyLimits[15], 12);
  EXPECT_EQ(vip->DailyLimits[16], 40);
  EXPECT_EQ(vip->DailyLimits[19], 6);
  // The two discounts are kept in the integer list as whole percents: 0.85 becomes 85 and 0.9
  // becomes 90, while getStoreDiscount above still gives the fraction.
  EXPECT_EQ(vip->DailyLimits[20], 85);
  EXPECT_EQ(vip->DailyLimits[21], 90);
  EXPECT_EQ(vip->DailyLimits[22], 3);

  // Past the end: a record of zeros, not null.
  KvVipInfo* beyond = data().getVipInfo(9);
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->getNextExp(), 0);
  // The list keeps its full length even in the blank record, so a caller can index a limit without
  // asking first whether the row existed.
  EXPECT_EQ(beyond->DailyLimits, std::vector<int>(23, 0));
}

TEST_F(TablesTest, StagesReadTheirOpeningLevelFromJsonText) {
  // The opening limit is JSON text inside a JSON string and is parsed a second time. The four rows
  // cover empty text, an object with a level, a list and a bare number; only the object is a
  // usable shape.
  writeTable("tb_fight_stage.json", R"([
    {"id": 1, "energy": 6, "coin": 300, "dropoutConfigId": 2, "kind": 1, "armyOpenLimit": ""},
    {"id": 2, "armyOpenLimit": "{\"level\": 25}"},
    {"id": 3, "armyOpenLimit": "[25]"},
    {"id": 4, "armyOpenLimit": "25"}])");
  KvStageInfo* first = data().getStageInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getCostEnergy(), 6);
  EXPECT_EQ(first->getCostMoney(), 300);
  EXPECT_EQ(first->getDropID(), 2);
  // Empty text means no limit was given, and the level then falls back to 1 and not to 0.
  EXPECT_EQ(first->getLimitLevel(), 1u);
  // The table has no key for the remaining times, so the record starts at the largest signed
  // 32-bit value.
  EXPECT_EQ(first->getLeftTimes(), 2147483647u);
  // The stage count is the number of rows in the table and not something read from this row, so
  // the four rows give 4 here and again on the blank record below.
  EXPECT_EQ(first->getStageNum(), 4u);
  EXPECT_EQ(data().getStageInfo(2)->getLimitLevel(), 25u);
  // Text of another shape counts as text that does not parse.
  EXPECT_EQ(data().getStageInfo(3)->getLimitLevel(), 1u);
  EXPECT_EQ(data().getStageInfo(4)->getLimitLevel(), 1u);

  // An id past the last row still gives a record. It repeats the id that was asked for, 40, with a
  // cost of zero, and keeps the real row count and the default level.
  KvStageInfo* beyond = data().getStageInfo(40);
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->getStageID(), 40);
  EXPECT_EQ(beyond->getCostEnergy(), 0);
  EXPECT_EQ(beyond->getStageNum(), 4u);
  EXPECT_EQ(beyond->getLimitLevel(), 1u);
}

TEST_F(TablesTest, StoreAndGuildStoreRows) {
  writeTable("tb_store_item.json", R"([{"id": 740, "price": 20, "name": "经验卡"}])");
  writeTable("tb_army_store_templete.json", R"([
    {"id": 1, "kind": 2, "price": 300, "extra": "12", "slimit": ""},
    {"id": 2, "extra": 7, "slimit": "{\"level\": 3}"},
    {"id": 3, "extra": "many", "slimit": "{\"level\": \"high\"}"}])");
  // The store lookup takes a position that starts at 0, not an item id: position 0 is the row of
  // item 740, and with one row position 1 is already past the end.
  EXPECT_EQ(data().getStoreItemInfo(0)->getItemID(), 740);
  EXPECT_EQ(data().getStoreItemInfo(0)->getName(), "经验卡");
  EXPECT_EQ(data().getStoreItemInfo(1), nullptr);
  KvArmyStoreItemInfo* first = data().getArmyStoreItemInfo(1);
  ASSERT_NE(first, nullptr);
  // The extra id may be written as text or as a number: "12" gives 12 and 7 gives 7, while the
  // text "many" has no number in it and gives 0.
  EXPECT_EQ(first->getItemExtraID(), 12);
  // Without a usable level the limit is 0, unlike the stages, which fall back to 1. Empty text and
  // a level that is itself text, as in row 3, both end here.
  EXPECT_EQ(first->getItemLimit(), 0);
  EXPECT_EQ(first->getItemCostContribute(), 300u);
  EXPECT_EQ(data().getArmyStoreItemInfo(2)->getItemExtraID(), 7);
  EXPECT_EQ(data().getArmyStoreItemInfo(2)->getItemLimit(), 3);
  EXPECT_EQ(data().getArmyStoreItemInfo(3)->getItemExtraID(), 0);
  EXPECT_EQ(data().getArmyStoreItemInfo(3)->getItemLimit(), 0);
  // Past the end the guild store gives null, not a blank record as the VIP and stage lookups do,
  // so callers have to check.
  EXPECT_EQ(data().getArmyStoreItemInfo(4), nullptr);
}

TEST_F(TablesTest, DropsMapIdsToRates) {
  writeTable("tb_dropout_config.json", R"([
    {"equip": "[[5,6,5],[1,1,1],[30,70,90]]", "card": "not json"},
    {"equip": "{\"ids\": 5}", "card": "[[164],[],[15]]"}])");
  KvDropInfo* first = data().getDropInfo(1);
  ASSERT_NE(first, nullptr);
  // The first list holds ids and the third their rates, matched by position: 5 to 30, 6 to 70,
  // then 5 to 90. Id 5 occurs twice and the later rate replaces the earlier one, so it ends at 90
  // and not at the sum of 120.
  EXPECT_EQ(first->EquipRates, (std::map<std::int32_t, std::int32_t>{{5, 90}, {6, 70}}));
  EXPECT_TRUE(first->CardRates.empty());
  KvDropInfo* second = data().getDropInfo(2);
  EXPECT_TRUE(second->EquipRates.empty());
  // The middle list is empty in this row and the pair is still made, so the lengths of the first
  // and third lists are what count.
  EXPECT_EQ(second->CardRates, (std::map<std::int32_t, std::int32_t>{{164, 15}}));
  // An id past the last row gives a record with empty maps, which is why the result is used here
  // without a null check.
  EXPECT_TRUE(data().getDropInfo(9)->EquipRates.empty());

  // Id 0 reads no file: a missing file would have logged.
  writeTable("tb_dropout_config.json", "broken");
  logged.clear();
  EXPECT_EQ(data().getDropInfo(0), nullptr);
  EXPECT_TRUE(logged.empty());
}

TEST_F(TablesTest, CitiesAreReadAtEveryLookup) {
  writeTable("tb_fight_city.json", R"([{"name": "青石镇", "stageLowerId": 1, "stageUpperId": 8}, {}])");
  KvCityInfo* city = data().getCityInfo(1);
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->getCityName(), "青石镇");
  EXPECT_EQ(city->getUpperID(), 8);
  // The city count is the number of rows, so the empty second row counts as well.
  EXPECT_EQ(city->getMaxCity(), 2);
  // The file is replaced under the same manager with no rebuild. The next lookup must show the new
  // name, which would fail if the first result or the parsed table were kept.
  writeTable("tb_fight_city.json", R"([{"name": "白沙渡"}, {}, {}])");
  EXPECT_EQ(data().getCityInfo(1)->getCityName(), "白沙渡");
  // City 5 is past the three rows and still gives a record, and that record carries the fresh row
  // count.
  EXPECT_EQ(data().getCityInfo(5)->getMaxCity(), 3);
}

TEST_F(TablesTest, StarSoulsStopAtTheLastRow) {
  writeTable("tb_star_soul_config.json", R"([{"stars": 1, "atk": 10}, {"stars": 2, "atk": 25}, {"stars": 3}])");
  // Star levels count from 1, so three rows allow 1 to 3. Both neighbours of that range and a
  // negative level give null, not a blank record.
  EXPECT_EQ(data().getSousLocalInfo(0), nullptr);
  EXPECT_EQ(data().getSousLocalInfo(4), nullptr);
  EXPECT_EQ(data().getSousLocalInfo(-1), nullptr);
  KvSoulSTarLocalInfo* last = data().getSousLocalInfo(3);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getMaxSouls(), 3u);
  EXPECT_EQ(data().getSousLocalInfo(2)->getATK(), 25u);
}

TEST_F(TablesTest, TaskRewardsBecomeCardsAndEquipment) {
  writeTable("tb_task_common_template.json", R"([
    {"id": 1, "nextId": 2, "name": "初出茅庐", "tcondition": "5",
     "trewards": "{\"coin\": 500, \"gem\": 10, \"cards\": [164, 187], \"equips\": [3]}"},
    {"id": 2, "trewards": "[500]"}])");
  KvTaskInfo* task = data().getTaskInfo(1);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->getTaskNextTemplateID(), 2);
  // The condition stays text even when it looks like a number.
  EXPECT_EQ(task->getTaskCondition(), "5");
  EXPECT_EQ(task->getTaskCoin(), 500);
  const ItemList cards = task->getRewardcCards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1]->getItemLocalID(), 187);
  // A newly created item starts with server id 1, so the 0 shows that it was set on purpose for a
  // reward that is built from the table alone.
  EXPECT_EQ(cards[1]->getItemServerID(), 0u);
  EXPECT_EQ(cards[1]->getItemServerType(), ItemType::Card);
  ASSERT_EQ(task->getRewardEquips().size(), 1u);
  EXPECT_EQ(task->getRewardEquips()[0]->getItemServerType(), ItemType::Equipment);

  // The rewards of this row are a list where an object is expected. The task itself is still
  // found; it just has no coins and no cards.
  KvTaskInfo* second = data().getTaskInfo(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getTaskCoin(), 0);
  EXPECT_TRUE(second->getRewardcCards().empty());
  EXPECT_EQ(data().getTaskInfo(3), nullptr);
}

TEST_F(TablesTest, ActivitiesListTheirOpeningWindows) {
  writeTable("tb_activity.json", R"([
    {"id": 1, "name": "金币试炼", "enabled": 1,
     "alimit": "[{\"day\": 6, \"begin_hour\": 12, \"end_hour\": 14}, {\"day\": 0, \"begin_minute\": 30}]"},
    {"id": 2, "alimit": "{\"day\": 6}"}])");
  EXPECT_EQ(data().getActivityNumber(), 2);
  const auto windows = data().getActivityInfo(1)->getActivityOpenData();
  ASSERT_EQ(windows.size(), 2u);
  // The windows keep the order of the list, so index 0 is the entry for day 6 and index 1 the one
  // for day 0.
  EXPECT_EQ(windows[0]->getWeek(), 6);
  EXPECT_EQ(windows[0]->getEndHour(), 14);
  EXPECT_EQ(windows[1]->getStartMin(), 30);
  // A single window that is not wrapped in a list is not accepted as a list of one: the activity
  // exists but has no windows.
  EXPECT_TRUE(data().getActivityInfo(2)->getActivityOpenData().empty());
}

TEST_F(TablesTest, SkillsAreBuiltOnceAndCheckTheirRow) {
  writeTable("tb_skill_info.json", R"([
    {"id": 1, "name": "烈焰斩", "color": 3, "nextId": 2, "atk": 40, "typeID": 9,
     "effect": "{\"release\": {\"anim\": \"effect_release_1\", \"posX\": 5, \"sfx\": 3}, \"process\": {\"anim\": \"effect_attack_1\", \"speed\": 2}, \"result\": {\"anim\": \"effect_hurt_1\"}}",
     "evolveCondition": "{\"gem\": 30, \"card\": [{\"id\": 744, \"num\": 2}]}"},
    {"id": 2, "effect": "17", "evolveCondition": "{\"gem\": 5, \"card\": 3}"},
    {"id": 3}, {"id": 3}, {"id": 7}])");
  KvSkillInfo* skill = data().getSkillInfo(1);
  ASSERT_NE(skill, nullptr);
  // The same pointer comes back for the same id, so a caller that changes the record changes it
  // for the others too.
  EXPECT_EQ(data().getSkillInfo(1), skill);
  EXPECT_EQ(skill->getSkillID(), 1);
  EXPECT_EQ(skill->getSkillNextID(), 2);
  EXPECT_EQ(skill->getBaseAtk(), 40);
  EXPECT_EQ(skill->getSkillTypeID(), 9u);
  EXPECT_EQ(skill->getReleaseName(), "effect_release_1");
  EXPECT_EQ(skill->getreleasePosX(), 5);
  EXPECT_EQ(skill->getReleaseSFX(), 3);
  EXPECT_EQ(skill->getAttackSpeed(), 2);
  EXPECT_EQ(skill->getHurtName(), "effect_hurt_1");
  EXPECT_EQ(skill->getCostGem(), 30);
  EXPECT_EQ(skill->getCostCardId(), 744);
  EXPECT_EQ(skill->getCostCardNum(), 2);

  // JSON text of another shape leaves its fields alone, and nothing throws.
  KvSkillInfo* second = data().getSkillInfo(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getReleaseName(), "");
  // The two costs are read independently: the card entry is a number where a list is expected and
  // is skipped, while the gem cost beside it still counts.
  EXPECT_EQ(second->getCostGem(), 5);
  EXPECT_EQ(second->getCostCardId(), 0);

  EXPECT_EQ(data().getSkillInfo(5), nullptr);  // its row says 7
  // The lookup goes to the row by position and then compares the id there. The fourth row says 3 a
  // second time, so skill 4 does not exist even though there is a fourth row.
  EXPECT_EQ(data().getSkillInfo(4), nullptr);
  EXPECT_EQ(data().getSkillInfo(99), nullptr);
  EXPECT_EQ(data().getSkillInfo(0), nullptr);
  // Negative ids belong to the built-in talents, but -4 is not one of them and gives null as well.
  EXPECT_EQ(data().getSkillInfo(-4), nullptr);
}

TEST_F(TablesTest, ASkillTableReadAgainTakesTheOldAnimationKeysFirst) {
  // Taking the manager before the table is written makes it read the file at the lookup. That path
  // accepts the separate effectRelease, effectProcess and effectResult keys, which the rebuilt
  // manager at the end ignores.
  KvDataMgr& store = data();
  writeTable("tb_skill_info.json", R"([
    {"id": 1, "effectRelease": "effect_release_2", "effectProcess": "effect_attack_2", "effectResult": "effect_hurt_2"},
    {"id": 2, "effectRelease": "effect_release_2", "effect": "{\"release\": {\"anim\": \"effect_release_3\"}}"}])");
  KvSkillInfo* old = store.getSkillInfo(1);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->getReleaseName(), "effect_release_2");
  EXPECT_EQ(old->getAttackName(), "effect_attack_2");
  EXPECT_EQ(old->getHurtName(), "effect_hurt_2");
  // When a row has both forms, the release inside "effect" is applied last and wins over
  // effectRelease.
  EXPECT_EQ(store.getSkillInfo(2)->getReleaseName(), "effect_release_3");
  // A held table reads only "effect".
  EXPECT_EQ(rebuilt().getSkillInfo(1)->getReleaseName(), "");
}

TEST_F(TablesTest, TalentsNeedNoTableAndKeepTheFirstColour) {
  // The colour has to be set before the first talent lookup, because that lookup copies it into
  // the record.
  data().getMyRoleInfo()->setMycolor(4);
  KvSkillInfo* defence = data().getSkillInfo(-1);
  ASSERT_NE(defence, nullptr);
  EXPECT_EQ(defence->getSkillID(), -1);
  EXPECT_EQ(defence->getSkillLocalName(), "天赋技能全体加防");
  EXPECT_EQ(defence->getSkillColor(), 4);
  EXPECT_EQ(defence->getSkillType(), 2);
  EXPECT_EQ(defence->getAttackSFX(), 25);
  KvSkillInfo* life = data().getSkillInfo(-3);
  EXPECT_EQ(life->getReleaseName(), "effect_release_6");
  EXPECT_EQ(life->getreleasePosX(), -1);
  EXPECT_EQ(life->getReleaseSFX(), 15);
  EXPECT_EQ(life->getHurtName(), "effect_hurt_7");
  data().getMyRoleInfo()->setMycolor(5);
  // The role is now colour 5, but the talent was built at the first lookup and is handed out again
  // with colour 4.
  EXPECT_EQ(data().getSkillInfo(-1)->getSkillColor(), 4);
}

TEST_F(TablesTest, BondsAreListedByCardKind) {
  writeTable("tb_card_matchup_config.json", R"([
    {"typeId": 12, "effect": 1, "percent": 0.15, "matchup": [12, 30]},
    {"typeId": 12, "effect": 2, "percent": 0.1, "matchup": [12, 31, 40]},
    {"typeId": 30, "effect": 3, "percent": 0.2, "matchup": [30, 12]}])");
  const std::vector<MatrixInfo>& bonds = data().getMatrixJiBan(12);
  // Rows are chosen by typeId alone. The third row lists 12 among its members but belongs to kind
  // 30, so it is not counted here.
  ASSERT_EQ(bonds.size(), 2u);
  EXPECT_EQ(bonds[1].getMatrixEffectType(), 2);
  EXPECT_FLOAT_EQ(bonds[0].getMatrixEffectValue(), 0.15f);
  EXPECT_EQ(bonds[1].memberKinds, (std::vector<int>{12, 31, 40}));
  EXPECT_TRUE(data().getMatrixJiBan(99).empty());
  // The result is a reference, so a kind without bonds needs an empty list that outlives the call.
  // Getting the same address twice shows it is one lasting object.
  EXPECT_EQ(&data().getMatrixJiBan(99), &data().getMatrixJiBan(99));
}

}  // namespace

/*
 * Checks the growth formulas of KvServerAlgUtil against fixed numbers. The first tests compare
 * plain arguments with results; the equipment and hero tests use fixtures that write small JSON
 * tables and set up the role which the formulas look up. Many expected values depend on where a
 * fraction is cut or on single precision, so a formula that is equal on paper can fail here.
 * heroEvolveDone is judged by its effects: the changed role and the notifications posted, in
 * order.
 */
#include "growth/formulas.h"

#include <string>
#include <vector>

#include "data/table_fixture.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/node.h"

namespace {

// A level costs the colour's factor times the level, up to a cap of 30 levels per colour. Colour 2
// has the factor 680: level 59 costs 680 x 59 = 40120, and from 60 on the cost is 0.
TEST(LevelCurve, GrowsWithLevelAndColourAndEndsAtTheCap) {
  const struct {
    int colour, level;
    float exp;
  } cases[] = {{1, 1, 150}, {1, 29, 4350},  {1, 30, 0},   {2, 59, 40120}, {2, 60, 0},
               {2, 61, 0},  {3, 10, 17100}, {5, 1, 5750}, {6, 1, 9000},   {6, 179, 1611000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.colour << " level " << c.level);
    EXPECT_EQ(KvServerAlgUtil::getCharacterNextLevelExp(c.colour, c.level), c.exp);
    EXPECT_EQ(KvServerAlgUtil::getCardNextLevelExp(c.colour, c.level), c.exp);
  }
}

// Levels are paid from the old and the added experience together: 100 + 500 = 600 pays 150 for
// level 1 and 300 for level 2, which leaves 150 at level 3.
TEST(LevelCurve, AddedExperienceClimbsLevelsAndStopsAtTheCap) {
  const struct {
    int level, colour, exp, added;
    int newLevel, expLeft;
  } cases[] = {
      {1, 1, 0, 149, 1, 149},      {1, 1, 0, 150, 2, 0},
      {1, 1, 100, 500, 3, 150},    {28, 1, 100, 10000, 30, 0},  // the rest beyond the cap is dropped
      {30, 1, 0, 500, 30, 0},      {35, 1, 50, 0, 30, 50},      // above the cap: reported as the cap, exp kept
      {1, 2, 0, 680 + 1360, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " colour " << c.colour << " + " << c.added);
    const KvUpgradeLevelData* hero = KvServerAlgUtil::getCharacterNewLevel(c.level, c.colour, c.exp, c.added);
    EXPECT_EQ(hero->newLevel, c.newLevel);
    EXPECT_EQ(hero->expLeft, c.expLeft);
    EXPECT_EQ(hero->addedExp, c.added);
    EXPECT_EQ(hero->oldLevel, c.level);
    EXPECT_EQ(hero->oldExp, c.exp);
    EXPECT_EQ(hero->color, c.colour);
    const KvUpgradeLevelData* card = KvServerAlgUtil::getCardNewLevel(c.level, c.colour, c.exp, c.added);
    EXPECT_EQ(card->newLevel, c.newLevel);
    EXPECT_EQ(card->expLeft, c.expLeft);
    // Unlike the hero's result, the card's does not carry the old state: it holds 0, 0 and 1 even
    // for the row of colour 2.
    EXPECT_EQ(card->oldLevel, 0);
    EXPECT_EQ(card->oldExp, 0);
    EXPECT_EQ(card->color, 1);
  }
  engine::drainFramePool();
}

// The result is the cost of the levels still to climb less the experience held: 150 x (1 + ... +
// 29) = 65250. At the cap it is 0 even with 500 held; past it, 7 held gives -7. Above 2^25 a float
// moves in steps of 4, so rounding adds 38 in the last row, and an integer sum would not match.
TEST(LevelCurve, ExperienceToTheCapSumsInSinglePrecision) {
  const struct {
    int colour, level, exp, result;
  } cases[] = {
      {1, 1, 0, 65250}, {1, 1, 1000, 64250}, {2, 1, 0, 1203600}, {1, 30, 0, 0},
      {2, 60, 500, 0},  {1, 31, 7, -7},      {1, 29, 0, 4350},   {5, 1, 0, 64256288},  // the exact sum is 64256250
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.colour << " level " << c.level);
    EXPECT_EQ(KvServerAlgUtil::getMaxExp(c.colour, c.level, c.exp), c.result);
  }
}

// calcSkillNextTecExp takes the proficiency to be reached: going from 0 to 1 costs 55, from 1 to 2
// costs 120. Hence 175 ends exactly at 2, and 174 stops at 1 with 119 left.
TEST(SkillProficiency, ClimbsWhileTheExperienceLasts) {
  EXPECT_EQ(KvServerAlgUtil::calcSkillNextTecExp(1), 55);
  EXPECT_EQ(KvServerAlgUtil::calcSkillNextTecExp(2), 120);
  EXPECT_EQ(KvServerAlgUtil::calcSkillNextTecExp(3), 195);
  const struct {
    int tec;
    std::uint32_t exp, added;
    int newTec, left;
  } cases[] = {{3, 0, 0, 3, 0}, {0, 50, 10, 1, 5}, {0, 0, 175, 2, 0}, {0, 0, 174, 1, 119}, {5, 10, 0, 5, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tec " << c.tec << " exp " << c.exp << " + " << c.added);
    const KvUpgradeLevelData* data = KvServerAlgUtil::getSkillNewTec(c.tec, c.exp, c.added);
    EXPECT_EQ(data->newLevel, c.newTec);
    EXPECT_EQ(data->expLeft, c.left);
    EXPECT_EQ(data->oldLevel, c.tec);
    EXPECT_EQ(data->oldExp, static_cast<int>(c.exp));
  }
  engine::drainFramePool();
}

TEST(Prices, AreTheServersProducts) {
  EXPECT_EQ(KvServerAlgUtil::getUpgradePrice(1200, 3), 3600);
  EXPECT_EQ(KvServerAlgUtil::getSkillTecGem(4), 80);
  EXPECT_EQ(KvServerAlgUtil::getEquipBoostPrice(1), 2500);
  EXPECT_EQ(KvServerAlgUtil::getEquipBoostPrice(10), 250000);
  EXPECT_EQ(KvServerAlgUtil::getLeastLotteryCoin(3), 7500);
}

// The cut comes last: 55 x 3 / 10 = 16.5 gives 16, while cutting the tenth first would give 5 x 3
// = 15. The negative base tells cutting from rounding down: -7.5 becomes -7, not -8.
TEST(SkillBonus, IsATenthOfTheBasePerProficiencyCutTowardsZero) {
  auto* skill = KvSkillInfo::create();
  skill->setBaseAtk(55);
  skill->setBaseDef(33);
  skill->setBaseHP(-25);
  const AddedAttributes* bonus = KvServerAlgUtil::calcSkillTec(skill, 3);
  EXPECT_EQ(bonus->atk, 16);
  EXPECT_EQ(bonus->def, 9);
  EXPECT_EQ(bonus->hp, -7);
  engine::drainFramePool();
}

class EquipFormulasTest : public TableFixture {
 protected:
  EquipFormulasTest() {
    // Row 1 leads to row 2 through nxtColorId, the step that the evolve tests take. Id 99 is
    // absent on purpose: it plays the item without a row.
    writeTable("tb_item_equip.json", R"([
      {"id": 1, "color": 5, "job": 1, "atk": 100, "def": 30, "hp": 200, "nxtColorId": 2},
      {"id": 2, "color": 6, "job": 1, "atk": 160, "def": 50, "hp": 320},
      {"id": 3, "color": 3, "job": 2, "atk": 30, "def": 30, "hp": 30},
      {"id": 4, "color": 1, "atk": 100, "def": 100, "hp": 100},
      {"id": 5, "color": 2, "atk": 100, "def": 100, "hp": 100},
      {"id": 6, "color": 4, "atk": 100, "def": 100, "hp": 100},
      {"id": 7, "color": 9, "atk": 100, "def": 100, "hp": 100},
      {"id": 8, "color": 5, "atk": 10, "def": 15, "hp": 100}])");
  }

  // A worn item of the hero.
  KvServerBaseItemInfo* worn(std::uint64_t packageId, int typeId, int rank) {
    KvServerBaseItemInfo* item = equipment(packageId, typeId, rank);
    data().getMyRoleInfo()->setEquipments({packageId});
    return item;
  }
};

// The bonus is base x factor x rank, cut to a whole number: 100 x 0.12 x 5 = 60. For a base of 10
// the float product falls just short of 6 and is cut to 5, so a change to double would alter
// stats.
TEST_F(EquipFormulasTest, EnhanceBonusTakesTheColoursFactorInSinglePrecision) {
  const struct {
    int typeId, rank, atk, def, hp;
  } cases[] = {
      {1, 5, 60, 18, 120},  // colour 5: 0.12
      {3, 3, 9, 9, 9},      // colour 3: 0.10
      {6, 3, 30, 30, 30},   // colour 4: 0.10
      {4, 3, 15, 15, 15},   // colours 1, 2 and out of range: 0.05
      {5, 3, 15, 15, 15},  {7, 3, 15, 15, 15},
      {8, 5, 5, 9, 60},                       // single precision: 10 x 0.12 x 5 gives 5, 15 x 0.12 x 5 gives 9
      {1, 0, 0, 0, 0},     {99, 5, 0, 0, 0},  // no table row: stats 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "equipment " << c.typeId << " rank " << c.rank);
    const AddedAttributes* bonus = KvServerAlgUtil::getEquipRankAdd(equipment(1, c.typeId), c.rank);
    EXPECT_EQ(bonus->atk, c.atk);
    EXPECT_EQ(bonus->def, c.def);
    EXPECT_EQ(bonus->hp, c.hp);
  }
}

TEST_F(EquipFormulasTest, JobBonusAndContributionDependOnTheWearer) {
  KvServerBaseItemInfo* sword = equipment(1, 1);
  // Same job: a tenth of base plus enhance bonus.
  const AddedAttributes* job = KvServerAlgUtil::getEquipJobAdd(sword, 5, 1);
  EXPECT_EQ(job->atk, 16);  // (100 + 60) / 10
  EXPECT_EQ(job->def, 4);   // (30 + 18) / 10
  EXPECT_EQ(job->hp, 32);
  const AddedAttributes* otherJob = KvServerAlgUtil::getEquipJobAdd(sword, 5, 2);
  EXPECT_EQ(otherJob->atk, 0);
  EXPECT_EQ(otherJob->hp, 0);

  // Job 0 stands for a card, which gets base plus enhance bonus, 100 + 60. A hero of the item's
  // job gets 60 + 16 without the base; a hero of another job gets just the 60.
  const AddedAttributes* onCard = KvServerAlgUtil::getTotalEquipAdd(sword, 5, 0);
  EXPECT_EQ(onCard->atk, 160);
  EXPECT_EQ(onCard->def, 48);
  EXPECT_EQ(onCard->hp, 320);
  const AddedAttributes* onHero = KvServerAlgUtil::getTotalEquipAdd(sword, 5, 1);
  EXPECT_EQ(onHero->atk, 76);
  EXPECT_EQ(onHero->def, 22);
  EXPECT_EQ(onHero->hp, 152);
  const AddedAttributes* onOtherHero = KvServerAlgUtil::getTotalEquipAdd(sword, 5, 2);
  EXPECT_EQ(onOtherHero->atk, 60);
}

// The package id decides whether the hero wears an item: loose has the type and rank of the sword
// below, but id 5 is not in his list.
TEST_F(EquipFormulasTest, DifferencesCountOnlyForWhatTheHeroWears) {
  KvServerBaseItemInfo* loose = equipment(5, 1, 4);
  data().addEquipToBody(loose);  // worn by a card, not by the hero
  for (const AddedAttributes* diff :
       {KvServerAlgUtil::getEquipDiffAfterStrenthen(loose, 1), KvServerAlgUtil::getEquipDiffAfterEvolve(loose, 1)}) {
    EXPECT_EQ(diff->atk, 0);
    EXPECT_EQ(diff->def, 0);
    EXPECT_EQ(diff->hp, 0);
  }

  KvServerBaseItemInfo* sword = worn(9, 1, 4);
  // Both ranks are worked out and cut before the subtraction, 76 - 62 = 14 for atk. Taking the
  // bonuses of the difference instead would give 12 + 1 = 13.
  const AddedAttributes* strengthen = KvServerAlgUtil::getEquipDiffAfterStrenthen(sword, 1);
  EXPECT_EQ(strengthen->atk, 14);  // rank 5 gives 60 + 16, rank 4 gives 48 + 14
  EXPECT_EQ(strengthen->hp, 27);   // 120 + 32 against 96 + 29
}

// A hero's total leaves out the item's base, so the base difference is added on top: 121 - 62 + 60
// = 119. A card's total already holds the base, and adding it again would count it twice: 256 -
// 148 = 108.
TEST_F(EquipFormulasTest, AdvancingCarriesTheBaseDifferenceForAHero) {
  KvServerBaseItemInfo* sword = worn(9, 1, 4);
  // Goal row 2 (colour 6, 0.15) at rank 4: atk 96 + job 25; item row 1 at rank 4: atk 48 + job 14.
  const AddedAttributes* forHero = KvServerAlgUtil::getEquipDiffAfterEvolve(sword, 1);
  EXPECT_EQ(forHero->atk, (96 + 25) - (48 + 14) + (160 - 100));
  EXPECT_EQ(forHero->def, (30 + 8) - (14 + 4) + (50 - 30));
  const AddedAttributes* forCard = KvServerAlgUtil::getEquipDiffAfterEvolve(sword, 0);
  EXPECT_EQ(forCard->atk, (160 + 96) - (100 + 48));

  KvServerBaseItemInfo* unknown = worn(10, 99, 4);
  EXPECT_EQ(KvServerAlgUtil::getEquipDiffAfterEvolve(unknown, 1)->atk, 0);
}

class HeroFormulasTest : public TableFixture {
 protected:
  HeroFormulasTest() {
    // Job 1 in colours 1 to 6; the hero table grows by 10 a level.
    std::string rows = "[";
    for (int colour = 1; colour <= 6; ++colour) {
      // A stat's base at a level is the row's base plus factor x level: 200 + 10 x 60 = 800 atk
      // for colour 2. Doubled braces are literal ones in fmt.
      rows += fmt::format(R"({}{{"job": 1, "color": {}, "baseAtk": {}, "baseDef": {}, "baseHp": {},
        "factorAtk": 10, "factorDef": 5, "factorHp": 20}})",
                          colour == 1 ? "" : ",", colour, 100 * colour, 50 * colour, 400 * colour);
    }
    writeTable("tb_character_attri_config.json", rows + "]");
    writeTable("tb_skill_info.json", R"([{"id": 1, "nextId": 2}, {"id": 2, "nextId": 0}])");
    owner = engine::makeRef<engine::Node>();
    for (const char* name :
         {"refresh_main_ui_atk", "refresh_main_ui_texture", "refresh_main_ui_skill", "Role_Info_Update"}) {
      // The callback captures this, so the destructor must remove the observers. One shared list
      // for the four names keeps the order between them.
      engine::notifications().addObserver(owner, name, [this, name](engine::Object*) { posted.emplace_back(name); });
    }
    role = data().getMyRoleInfo();
    role->setMyJob(1);
    role->setMycolor(2);
    role->setMyHeroLevel(60);
    // Base at colour 2, level 60: atk 800, def 400, hp 2000; the hero holds 50, 20 and 100 more.
    role->setMyAtk(850);
    role->setMyDef(420);
    role->setMyHP(2100);
    role->setMySkill01(1);
    role->setMySkill02(2);
    role->setIsInEvolve(1);
  }
  ~HeroFormulasTest() override { engine::notifications().removeAllObservers(owner); }

  engine::Ref<engine::Node> owner;
  std::vector<std::string> posted;
  KvRoleInfo* role = nullptr;
};

TEST_F(HeroFormulasTest, ExtraStatsAreWhatTheRoleHoldsBeyondItsBase) {
  const AddedAttributes* extra = KvServerAlgUtil::calcAdditiveAttribute();
  EXPECT_EQ(extra->atk, 50);
  EXPECT_EQ(extra->def, 20);
  EXPECT_EQ(extra->hp, 100);
}

// The extra must be taken while the role still has the old colour: 850 - 800 = 50, then 900 + 50 =
// 950. Taken after the colour change it would be 850 - 900 = -50.
TEST_F(HeroFormulasTest, AFinishedEvolutionMovesTheHeroToTheNextColour) {
  KvServerAlgUtil::heroEvolveDone();
  EXPECT_EQ(role->getMycolor(), 3);
  // Colour 3 at level 60: atk 900, def 450, hp 2400, plus the extra.
  EXPECT_EQ(role->getMyAtk(), 950);
  EXPECT_EQ(role->getMyDef(), 470);
  EXPECT_EQ(role->getMyHP(), 2500);
  EXPECT_EQ(role->getMySkill01(), 2);
  EXPECT_EQ(role->getMySkill02(), 2);  // at its top grade: kept, not wiped
  EXPECT_EQ(role->getIsInEvolve(), 0);
  EXPECT_EQ(posted, (std::vector<std::string>{"refresh_main_ui_atk", "refresh_main_ui_texture", "refresh_main_ui_skill",
                                              "refresh_main_ui_skill", "Role_Info_Update"}));
}

// Each row breaks one condition and meets the others, such as level 150, the cap of colour 5, with
// a job that has no rows. Nothing may be written to the role before the conditions are checked.
TEST_F(HeroFormulasTest, AnEvolutionThatCannotHappenChangesNothing) {
  const struct {
    int colour, level;
    const char* why;
  } cases[] = {{2, 59, "below the cap"}, {6, 180, "at the top colour"}, {5, 150, "no row for colour 6 of job 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    role->setMycolor(c.colour);
    role->setMyHeroLevel(c.level);
    role->setMyJob(c.colour == 5 ? 2 : 1);
    posted.clear();
    KvServerAlgUtil::heroEvolveDone();
    EXPECT_EQ(role->getMycolor(), c.colour);
    EXPECT_EQ(role->getMyAtk(), 850);
    EXPECT_EQ(role->getIsInEvolve(), 1);
    EXPECT_TRUE(posted.empty());
  }
}

}  // namespace

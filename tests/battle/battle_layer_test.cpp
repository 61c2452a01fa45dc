/*
 * Checks the fight scene: its speed button, background, round label, placing of units, playback up
 * to the result screen, and what a fight does to the role. Tests pass the fight's data as JSON
 * through setters, then call show to build and play it, or analyzeResult alone to apply its
 * outcome without playback. The data has to be set before either call. Speed, level, experience
 * and attributes are kept in the shared role, so they reach beyond a single layer.
 */
#include "battle/fight/battle_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fight/card_matrix.h"
#include "battle_scene_fixture.h"
#include "data/records/base_item.h"
#include "growth/formulas.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"

namespace korve::test {
namespace {

using FightScene = BattleSceneTest;

// Calls the handler directly with the phase that ends a touch, so the layer needs neither a place
// in the scene nor a frame to run.
void press(KvBattleLayer& layer) { layer.buttonTouchHandler(layer.getSpeedUpButton(), engine::TouchEventType::Ended); }

// The hint belongs to a press made exactly at the maximum. A stored speed above the maximum drops
// to 1 silently, and later presses climb again until they wrap.
TEST_F(FightScene, SpeedUpWrapsAtTheVipMaximumWithTheHintOfTheNextStep) {
  struct Case {
    const char* what;
    int vipLevel;  // the sample VIP table: levels 0-2 play at most 1x, 3-5 at 2x, 6 and up at 3x; 13 has no row
    int heroLevel;
    int storedSpeed;
    std::vector<int> speeds;  // after each press
    std::string hint;         // the toast after the first press
  };
  // In the first case 3 is the maximum, so the presses give 1, 2, 3 and 1 again. In the second, 3
  // exceeds the maximum of 2, so the presses give 1, then 2, then 1. With a maximum of 1 the speed
  // stays at 1, and below hero level 90 the hint still appears.
  const Case cases[] = {
      {"maximum 3 at 3 wraps with the 4x hint", 6, 10, 3, {1, 2, 3, 1}, "VIP9开启4倍速!"},
      {"stored 3 above a maximum of 2 falls to 1 without a hint", 3, 10, 3, {1, 2, 1}, ""},
      {"maximum 2 wraps with the 3x hint", 3, 10, 2, {1}, "VIP5开启3倍速!"},
      {"maximum 1 below level 90 shows how to reach 2x", 0, 10, 1, {1}, "VIP1或者90级开启2倍速!"},
      {"maximum 1 at level 90 says nothing", 0, 90, 1, {1}, ""},
      {"no VIP row counts as a maximum of 1", 13, 10, 1, {1, 1}, "VIP1或者90级开启2倍速!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the toast of the case before; otherwise a case that expects no hint would read the
    // old one.
    scene()->removeChildByTag(TAG_TOAST);
    role().setMyVipLevel(c.vipLevel);
    role().setMyHeroLevel(c.heroLevel);
    // Set before the layer is created, because the layer takes its starting speed from the role.
    role().setMySpeedUp(c.storedSpeed);
    KvBattleLayer* layer = KvBattleLayer::create();
    // A stored speed above the VIP maximum is taken over as it is; the press brings it down, not
    // the creation.
    ASSERT_EQ(layer->getSpeed(), c.storedSpeed);
    for (std::size_t i = 0; i < c.speeds.size(); ++i) {
      press(*layer);
      EXPECT_EQ(layer->getSpeed(), c.speeds[i]) << "press " << i + 1;
      EXPECT_EQ(role().getMySpeedUp(), c.speeds[i]) << "kept for the next fight";
      if (i == 0) {
        EXPECT_EQ(toastText(), c.hint);
      }
    }
  }
}

TEST_F(FightScene, TheSpeedUpButtonReachesTheStepPlayerAndASweepLayerWithoutOne) {
  role().setMyVipLevel(6);
  KvBattleLayer* fight = KvBattleLayer::create();
  fight->setCity(2);
  fight->setMatrixData(json(R"([{"a":12,"b":100,"c":0,"d":3},{"a":22,"b":90,"c":0,"d":4}])"));
  // An empty step list is enough here: the test needs the step player that show creates, not a
  // fight.
  fight->setStepData(json("[]"))->setResultData(json("1"));
  fight->show(KvCardActionController::NormalFight);
  ASSERT_NE(fight->getActionController(), nullptr);
  EXPECT_EQ(fight->getActionController()->getSpeed(), 1.0f);
  // The button stands in the top left corner and takes a real tap.
  driver_.tap(Driver::centreOf(*fight->getSpeedUpButton()));
  EXPECT_EQ(fight->getActionController()->getSpeed(), 2.0f);
  EXPECT_LT(Driver::centreOf(*fight->getSpeedUpButton()).x, 100);
  EXPECT_GT(Driver::centreOf(*fight->getSpeedUpButton()).y, 900);
  fight->removeFromParent();

  KvBattleLayer* sweep = KvBattleLayer::create();
  // This layer is never shown, so it has no step player and the press must manage without one.
  sweep->setBattleType(KvBattleLayer::BATTLE_SWEEP);
  press(*sweep);
  EXPECT_EQ(sweep->getActionController(), nullptr);
  // The tap in the first layer stored 2 in the role, the sweep layer started from it, and its
  // press made it 3.
  EXPECT_EQ(role().getMySpeedUp(), 3);
}

TEST_F(FightScene, CitiesPickTheirBackground) {
  // City 18 uses picture 3 and city 32 picture 17, each 15 lower than its number, while 17 still
  // has its own picture. 33 falls back to 0.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {17, 17}, {18, 3}, {32, 17}, {33, 0}};
  for (auto [city, index] : cases) {
    EXPECT_EQ(KvBattleLayer::backgroundIndex(city), index) << "city " << city;
  }
  KvBattleLayer* layer = KvBattleLayer::create();
  layer->setCity(18);
  std::string picture;
  // The background has no accessor, so it is looked for among the children; the last image view
  // found gives the name.
  for (engine::Node* child : layer->getChildren()) {
    if (auto* image = dynamic_cast<engine::ImageView*>(child)) picture = image->getPictureName();
  }
  EXPECT_EQ(picture, "battle_3.jpg");
  EXPECT_EQ(layer->getCity(), 18);
}

TEST_F(FightScene, TheRoundLabelCountsTheStepsThatOpenARound) {
  struct Case {
    const char* rounds;
    std::vector<std::pair<int, int>> stepAndCounter;
  };
  // The counter is the number of listed steps below the step shown. With [0, 5, 9], step 5 has
  // just 0 below it and stays in round 1, step 6 has 0 and 5 and makes it 2, and step 10 makes it
  // 3. With [3] the counter stays 0 up to step 3.
  const Case cases[] = {
      {"[0, 5, 9]", {{1, 1}, {2, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {11, 3}}},
      {"[3]", {{1, 0}, {3, 0}, {4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounds);
    KvBattleLayer* layer = KvBattleLayer::create();
    layer->setRoundData(json(c.rounds));
    for (auto [step, counter] : c.stepAndCounter) {
      layer->showRound(step);
      EXPECT_EQ(layer->getRoundCounter(), counter) << "step " << step;
      EXPECT_EQ(layer->getRoundLabel()->getString(), std::to_string(counter) + "/30") << "step " << step;
    }
  }
}

TEST_F(FightScene, InitUnitsFillTheGridsInTheirLayouts) {
  // Emptied so that the cards found in it at the end must have come from this fight.
  role().setMyGallery({});
  KvBattleLayer* layer = KvBattleLayer::create();
  layer->setCity(3);
  // Own 11, 13 and 17 (slot 7 takes the own side to nine slots); enemy 21 to 26 keep six; a hero on each side.
  layer->setMatrixData(json(R"([{"a":11,"b":300,"c":1,"d":0,"e":2,"f":4},{"a":13,"b":120,"c":0,"d":5},
      {"a":17,"b":90,"c":0,"d":6},{"a":21,"b":80,"c":0,"d":7},{"a":26,"b":70,"c":1,"d":0,"e":3,"f":5}])"));
  layer->setStepData(json("[]"))->setResultData(json("0"));
  layer->show(KvCardActionController::NormalFight);
  KvCardMatrix* own = layer->getOwnMatrix();
  KvCardMatrix* enemy = layer->getEnemyMatrix();
  // Each side picks its layout by itself: a unit in own slot 7 switches the own side to nine
  // smaller places, while the enemy, with no slot above 6, keeps six.
  EXPECT_EQ(own->getCardFromMatrix(1)->getPosition(), (engine::Vec2{146, 392})) << "nine slots";
  EXPECT_FLOAT_EQ(own->getCardFromMatrix(7)->getScale(), 0.7f);
  EXPECT_EQ(enemy->getCardFromMatrix(6)->getPosition(), (engine::Vec2{516, 818})) << "six slots";
  EXPECT_TRUE(enemy->getCardFromMatrix(1)->isVisible());
  // Enemy slot 2 is not in the data; its card object exists all the same but stays hidden.
  EXPECT_FALSE(enemy->getCardFromMatrix(2)->isVisible());
  EXPECT_EQ(own->getCardFromMatrix(1)->getHp(), 300);
  EXPECT_EQ(own->getCardFromMatrix(1)->getAttackColor(), 4) << "a hero's colour is its \"f\"";
  EXPECT_EQ(layer->getTag(), KvBattleLayer::kTag);
  EXPECT_EQ(layer->getParent(), scene());
  const std::vector<std::int32_t> gallery = role().getMyGallery();
  // Cards 5 and 6 stood on the own side and 7 on the enemy's, so cards of both sides are entered
  // in the gallery.
  for (int card : {5, 6, 7}) {
    EXPECT_NE(std::find(gallery.begin(), gallery.end(), card), gallery.end()) << "card " << card << " seen";
  }
}

TEST_F(FightScene, AFightPlaysItsStepsAndEndsOnTheResultScreen) {
  role().setMyStage(30);  // an old stage tells no story
  KvBattleLayer* layer = KvBattleLayer::create();
  layer->setCity(5);
  layer->setStage(12);
  layer->setMatrixData(json(R"([{"a":11,"b":300,"c":1,"d":0,"e":1,"f":3},{"a":12,"b":200,"c":0,"d":7},
      {"a":13,"b":200,"c":0,"d":8},{"a":21,"b":150,"c":0,"d":9},{"a":22,"b":150,"c":0,"d":10},
      {"a":23,"b":150,"c":0,"d":11}])"));
  // Each step names the acting unit in "a", its targets in "c" and the change of HP in "d". Enemy
  // 22 starts with 150, falls to 60 by the first step and to 0 by the third.
  layer->setStepData(json(R"([{"a":11,"b":0,"c":[22],"d":[[-90,0]]},{"a":22,"b":0,"c":[12],"d":[[-40,0]]},
      {"a":12,"b":0,"c":[22],"d":[[-60,0]]}])"));
  // Rounds open at 0 and 2, so after three steps both lie below the step number and the counter
  // ends at 2.
  layer->setRoundData(json("[0, 2]"))->setResultData(json("1"))->setStarData(json("2"));
  layer->setDropData(json(R"({"exp":1,"coin":120})"));
  layer->show(KvCardActionController::NormalFight);
  bool shown = false;
  ASSERT_TRUE(waitFor([&] {
    // The picture is taken once, at the first poll that finds the playback at step 1 in round 1;
    // the wait itself ends when the result screen exists.
    if (!shown && layer->getActionController()->getStepIndex() == 1 && layer->getRoundCounter() == 1) {
      shot("fight_in_progress");
      shown = true;
    }
    // The result widget appears after the playback, so the checks below see the final counter and
    // HP.
    return layer->getResultWidget() != nullptr;
  }));
  EXPECT_EQ(layer->getRoundCounter(), 2);
  EXPECT_EQ(layer->getRoundLabel()->getString(), "2/30");
  EXPECT_EQ(layer->getEnemyMatrix()->getCardFromMatrix(2)->getHp(), 0);
}

TEST_F(FightScene, ThePrologueBossStandsLargeInTheEnemyMiddleAndCardsStartHidden) {
  data().setRegisterChaID(3);
  KvBattleLayer* layer = KvBattleLayer::create();
  layer->setCity(0);
  // The hero in own slot 2 has no "f", so the colour checked at the end is not read from the data.
  // Unit 25 is the boss in enemy slot 5.
  layer->setMatrixData(
      json(R"([{"a":12,"b":500,"c":1,"d":0},{"a":25,"b":2000,"c":0,"d":9},{"a":21,"b":80,"c":0,"d":8}])"));
  layer->setStepData(json("[]"));
  layer->show(KvCardActionController::Prologue);
  KvCard* boss = layer->getEnemyMatrix()->getCardFromMatrix(5);
  EXPECT_FLOAT_EQ(boss->getScale(), 1.2f);
  EXPECT_EQ(boss->getPosition(), (engine::Vec2{326, 818})) << "the enemy keeps the six-slot layout";
  // Checked right after show, before a frame has run.
  EXPECT_FALSE(boss->isVisible());
  EXPECT_FLOAT_EQ(layer->getEnemyMatrix()->getCardFromMatrix(1)->getScale(), 1.0f);
  EXPECT_EQ(layer->getOwnMatrix()->getCardFromMatrix(2)->getAttackColor(), 1) << "the prologue's hero is white";
}

struct Attributes {
  // The zeros remain when no detail is found, which lets a caller notice the failure.
  int atk = 0, def = 0, hp = 0;
};

/// The attributes of a bare hero of the role's colour and job at a level.
Attributes bareHero(int level) {
  KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
  // The item gets a type, colour, job and level and nothing else, so the detail has no equipment
  // to add.
  hero->setItemServerType(ItemType::HiredHero);
  hero->setItemServerColor(KvDataMgr::getInstance()->getMyRoleInfo()->getMycolor());
  hero->setItemServerJob(KvDataMgr::getInstance()->getMyRoleInfo()->getMyJob());
  hero->setItemServerRank(level);
  // The colour and job above come from the role as it is at this moment, so a test has to set them
  // before it calls bareHero.
  KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(hero);
  Attributes values;
  if (detail != nullptr) {
    values.atk = detail->getItemLocalAtk();
    values.def = detail->getItemLocalDef();
    values.hp = detail->getItemLocalHp();
  }
  return values;
}

TEST_F(FightScene, AFightsExperienceRaisesTheHeroBeforeThePlayback) {
  // The hero carries equipment worth 50 attack, 20 defence and 100 HP over a bare hero of its level.
  const Attributes bare10 = bareHero(10);
  // Without this check a missing detail would give zeros, and the sums below would compare nothing
  // of worth.
  ASSERT_GT(bare10.hp, 0);
  role().setMyAtk(bare10.atk + 50);
  role().setMyDef(bare10.def + 20);
  role().setMyHP(bare10.hp + 100);
  // The cost of the step from level 10 to 11. The dropout brings 7 more, which must remain as
  // experience on the new level.
  const int needed = static_cast<int>(KvServerAlgUtil::getCharacterNextLevelExp(2, 10));

  KvBattleLayer* layer = KvBattleLayer::create();
  layer->setDropData(json(R"({"exp":)" + std::to_string(needed + 7) + "}"));
  // Called without show, so the gain is applied with no playback at all.
  layer->analyzeResult();
  ASSERT_NE(layer->getLevelUpData(), nullptr);
  EXPECT_EQ(role().getMyHeroLevel(), 11);
  EXPECT_EQ(role().getMyCurExp(), 7);
  const Attributes bare11 = bareHero(11);
  // The surplus over a bare hero is carried over: the new attributes are those of a bare level 11
  // hero plus the same 50, 20 and 100.
  EXPECT_EQ(role().getMyAtk(), bare11.atk + 50);
  EXPECT_EQ(role().getMyDef(), bare11.def + 20);
  EXPECT_EQ(role().getMyHP(), bare11.hp + 100);
}

// Covers the fights whose experience is left out or changes only part of the role; in every case
// the attributes must keep their values.
TEST_F(FightScene, ExperienceIsSkippedOrPartlyAppliedWhereItCannotBeWhole) {
  struct Case {
    const char* what;
    KvBattleLayer::KvBattleLayerType type;
    int job, level;
    const char* dropout;
    // A levelAfter of 0 means that the exact level is not fixed; it must then have risen and agree
    // with the level-up record.
    int levelAfter, expAfter;
    bool record;
  };
  // A gain too small for a new level, like the guild battle's 3, still leaves a record, so the
  // record marks applied experience and not a level gained.
  const Case cases[] = {
      {"green hero at the cap of 60", KvBattleLayer::BATTLE_STAGE, 1, 60, R"({"exp":5000})", 60, 0, false},
      {"no dropout", KvBattleLayer::BATTLE_STAGE, 1, 10, "null", 10, 0, false},
      {"an arena fight gains nothing here", KvBattleLayer::BATTLE_ARENA, 1, 10, R"({"exp":5000})", 10, 0, false},
      {"a sweep applies its experience on its result screen", KvBattleLayer::BATTLE_SWEEP, 1, 10, R"({"exp":5000})", 10,
       0, false},
      {"a guild battle gains like a stage", KvBattleLayer::BATTLE_GUILD, 1, 10, R"({"exp":3})", 10, 3, true},
      // A job without hero rows has no detail for the new level: level and experience change, attributes stay.
      {"no detail of the new level", KvBattleLayer::BATTLE_STAGE, 9, 10, R"({"exp":100000})", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role().setMyJob(c.job);
    role().setMyHeroLevel(c.level);
    role().setMyCurExp(0);
    // Three different numbers, so a value written to the wrong attribute would show.
    role().setMyAtk(111);
    role().setMyDef(222);
    role().setMyHP(333);
    KvBattleLayer* layer = KvBattleLayer::create();
    layer->setBattleType(c.type);
    layer->setDropData(json(c.dropout));
    layer->analyzeResult();
    EXPECT_EQ(layer->getLevelUpData() != nullptr, c.record);
    if (c.levelAfter > 0) {
      EXPECT_EQ(role().getMyHeroLevel(), c.levelAfter);
      EXPECT_EQ(role().getMyCurExp(), c.expAfter);
    } else {
      EXPECT_GT(role().getMyHeroLevel(), c.level);
      EXPECT_EQ(role().getMyHeroLevel(), layer->getLevelUpData()->newLevel);
    }
    EXPECT_EQ(role().getMyAtk(), 111);
    EXPECT_EQ(role().getMyDef(), 222);
    EXPECT_EQ(role().getMyHP(), 333);
  }
}

TEST_F(FightScene, StageAndArenaFightsUseUpTheHiredHero) {
  // The first pair spells out its type so that the plain braces after it can take the same one.
  for (auto [type, usedUp] : {std::pair{KvBattleLayer::BATTLE_STAGE, true},
                              {KvBattleLayer::BATTLE_ARENA, true},
                              {KvBattleLayer::BATTLE_GUILD, false},
                              {KvBattleLayer::BATTLE_SWEEP, false}}) {
    SCOPED_TRACE(static_cast<int>(type));
    // Starts each case with a new data manager, so a hired hero that a guild battle or sweep
    // leaves in place cannot reach the next case.
    KvDataMgr::destroyInstance();
    KvServerBaseItemInfo* hired = KvServerBaseItemInfo::create();
    hired->setItemServerType(ItemType::HiredHero);
    hired->setItemServerID(55);
    hired->setItemServerPos(2);
    data().addEmployers(hired);
    // The same hero is listed among the hired ones and stands in the formation at slot 2, as one
    // who takes part in the fight.
    data().addMatrixInfo(hired);
    KvBattleLayer* layer = KvBattleLayer::create();
    layer->setBattleType(type);
    // The hero is used up when the outcome is applied, so no playback is needed to see it.
    layer->analyzeResult();
    EXPECT_EQ(data().getTotalEmployers().empty(), usedUp);
  }
}

}  // namespace
}  // namespace korve::test

/*
 * Plays scripted fight steps on the fixture's two grids and checks the HP, bars, labels and icons
 * they leave, and also the angle by which an effect is turned. In a step, "a" is the acting card,
 * "b" the skill (0 for the plain attack), "c" the targets and "d" their changes in the same order;
 * a card is written as side and slot, so 21 is enemy slot 1. A test fills its slots, places the
 * grids, plays the steps and then runs frames. runToEnd returns once the last step has ended,
 * which can be before its labels have finished.
 */
#include <cmath>

#include "data/records/skill_info.h"
#include "fight_fixture.h"

namespace {

using engine::Vec2;

TEST(CardAngle, TurnsAnEffectDrawnUpwardsClockwiseTowardsItsTarget) {
  struct Case {
    Vec2 to;
    float degrees;
  };
  // The angles are not brought into one range: straight left is -90, while up and left is 315. For
  // {3, 1} the line rises atan(1/3) = 18.43 degrees above the x axis, which leaves 71.57 clockwise
  // from straight up. A target on the same point gives 0.
  const Case cases[] = {{{1, 1}, 45},    {{-1, 1}, 315},
                        {{-1, -1}, 225}, {{1, -1}, 135},
                        {{0, 5}, 0},     {{-5, 0}, -90},
                        {{5, 0}, 90},    {{0, -5}, 180},
                        {{0, 0}, 0},     {{3, 1}, 90 - std::atan(1.0f / 3) * 180 / 3.14159f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(getAngle({10, 20}, Vec2{10, 20} + c.to), c.degrees, 0.01) << c.to.x << "," << c.to.y;
  }
}

class CardTest : public FightFixture {};

TEST_F(CardTest, APlainAttackSplitsTheChangeIntoHitsRoundedUpAndKillsOnlyAfterTheLastLabel) {
  // Three hits of ceil(-100 / 3) = -33 take 99: a unit of 100 stays standing, one of 99 dies after the third label.
  writeArmature("effect_knife_1", armatureText(12, {{2, "hurt1"}, {4, "hurt1"}, {6, "hurt1"}}));
  KvCard* actor = fill(own, 1, 500);
  KvCard* standing = fill(enemy, 1, 100);
  KvCard* dying = fill(enemy, 2, 99);
  place();
  play(R"([{"a": 11, "b": 0, "c": [21, 22], "d": [[-100, 0], [-100, 0]]}])");
  EXPECT_EQ(standing->getHitCount(), 3);
  EXPECT_EQ(actor->getSkillType(), KvCard::PlainAttack);
  ASSERT_TRUE(runToEnd());
  // Two targets with three hits each make six labels.
  EXPECT_EQ(labels, std::vector<std::string>(6, "-33"));
  EXPECT_EQ(standing->getHp(), 1);
  EXPECT_EQ(dying->getHp(), 0);
  EXPECT_TRUE(dying->isVisible());  // the last label is still rising
  // The card is hidden by the end of its last label, not when its HP reaches 0, so the labels need
  // these further frames to finish.
  frames(60);
  EXPECT_TRUE(standing->isVisible());
  EXPECT_FALSE(dying->isVisible());
  EXPECT_EQ(dying->getLabelsDone(), 3);
  EXPECT_EQ(standing->getHpBar()->getPercent(), 1);
}

TEST_F(CardTest, AHealStopsAtTheMaximumAndDamageBelowZeroShowsAnEmptyBar) {
  writeArmature("effect_knife_1", armatureText(12, {{2, "hurt1"}}));
  fill(own, 1, 500);
  KvCard* healed = fill(enemy, 1, 1000);
  KvCard* beaten = fill(enemy, 2, 1000);
  place();
  // The first step takes the healed card to 800, so the 300 can only bring it back to 1000, though
  // its label still shows the full 300. The other card falls to 1000 - 1500 = -500: HP is not held
  // at 0, only the bar is.
  play(
      R"([{"a": 11, "b": 0, "c": [21], "d": [[-200, 0]]}, {"a": 11, "b": 0, "c": [21, 22], "d": [[300, 0], [-1500, 0]]}])");
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(labels, (std::vector<std::string>{"-200", "300", "-1500"}));
  EXPECT_EQ(healed->getHp(), 1000);
  EXPECT_EQ(healed->getHpBar()->getPercent(), 100);
  EXPECT_EQ(beaten->getHp(), -500);
  EXPECT_EQ(beaten->getHpBar()->getPercent(), 0);
}

TEST_F(CardTest, NamedSkillsShowBuffsWithoutDamageAndTalentsLeaveTheHpAlone) {
  // The built-in talents carry their own ids, which is how a card tells them from skills.
  for (int talent : {-1, -2, -3}) {
    ASSERT_NE(KvDataMgr::getInstance()->getSkillInfo(talent), nullptr);
    EXPECT_EQ(KvDataMgr::getInstance()->getSkillInfo(talent)->getSkillID(), talent);
  }
  fill(own, 1, 500);
  KvCard* buffed = fill(own, 2, 500);
  KvCard* talentTarget = fill(own, 3, 500);
  KvCard* hit = fill(enemy, 1, 500);
  place();
  play(R"([{"a": 11, "b": 2, "c": [12], "d": [[-90, 5, 0]]},
           {"a": 11, "b": -3, "c": [13], "d": [[120, 0, 0]]},
           {"a": 11, "b": 2, "c": [21], "d": [[-90, 0, 0]]}])");
  ASSERT_TRUE(runToEnd());
  // Skill 2 hits three times. The buffed card shows DEF+5 at every hit and its -90 is not taken;
  // the talent shows its 120 whole in one label; the enemy's -90 comes as three times -30 and
  // leaves 500 - 90 = 410.
  EXPECT_EQ(labels, (std::vector<std::string>{"DEF+5", "DEF+5", "DEF+5", "120", "-30", "-30", "-30"}));
  EXPECT_EQ(buffed->getHp(), 500);
  EXPECT_EQ(talentTarget->getHp(), 500);
  EXPECT_EQ(talentTarget->getHpBar()->getPercent(), 100);
  EXPECT_EQ(hit->getHp(), 410);
}

TEST_F(CardTest, APlainAttackShowsItsIconsAFifthOfASecondApartBeforeTheNumberAndStunsOnce) {
  writeArmature("effect_knife_1", armatureText(12, {{2, "hurt1"}}));
  fill(own, 1, 500);
  KvCard* target = fill(enemy, 1, 500);
  place();
  // The second number of "e" is the HP the actor sucks, shown as +30 even though the actor is at
  // full HP. The first number stuns: both steps send it, but a target already stunned gets no
  // second icon, so three icons appear and not four.
  play(R"([{"a": 11, "b": 0, "c": [21], "d": [[-50, 0]], "e": [1, 30, 1]},
           {"a": 11, "b": 0, "c": [21], "d": [[-50, 0]], "e": [1, 0, 0]}])");
  ASSERT_TRUE(runToEnd());
  frames(60);
  EXPECT_EQ(icons, (std::vector<std::string>{"font_xixue.png", "font_pofang.png", "font_xuanyun.png"}));
  ASSERT_EQ(iconFrames.size(), 3u);
  ASSERT_EQ(labelFrames.size(), 3u);  // the actor's heal of 30, then the two hits
  EXPECT_EQ(labels[0], "+30");
  // A fifth of a second is 12 frames at 60 a second. The number waits its turn behind the icons,
  // so it comes about 36 frames after the first of them.
  EXPECT_NEAR(iconFrames[1] - iconFrames[0], 12, 1);
  EXPECT_NEAR(iconFrames[2] - iconFrames[1], 12, 1);
  EXPECT_NEAR(labelFrames[1] - iconFrames[2], 12, 1);
  EXPECT_NE(target->getStunMark(), nullptr);
  EXPECT_EQ(target->getHp(), 400);
}

TEST_F(CardTest, TheStepRunsAtThePlaybackSpeedButTheEntranceKeepsItsPace) {
  fill(own, 1, 500);
  fill(enemy, 1, 5000);
  place();
  const std::string steps = R"([{"a": 11, "b": 0, "c": [21], "d": [[-1, 0]]}])";
  play(steps);
  int slow = 0;
  while (controller->getStepIndex() == 0 && slow < 600) frame(), ++slow;
  // play puts back the speed it finds after handing over the steps, so the 3 set here holds for
  // the second run.
  controller->setSpeed(3);
  play(steps);
  int fast = 0;
  while (controller->getStepIndex() == 0 && fast < 600) frame(), ++fast;
  // The frame counts are whole numbers, so the ratio is only near 3.
  EXPECT_NEAR(float(slow) / float(fast), 3.0f, 0.35f) << slow << " and " << fast << " frames";

  KvCard* entering = own->getCardFromMatrix(2);
  // Slot 2 was not filled in this test, so the card is given its controller here. That controller
  // still has speed 3, which the entrance must not follow.
  entering->setController(controller);
  int enteredAt = -1;
  int count = 0;
  entering->appearEffect([&](engine::Node*) { enteredAt = count; }, 0.5f);
  // The callback stores the count of the frame it runs in, which ends the loop; the sum below
  // gives about 98.6.
  for (; count < 200 && enteredAt < 0; ++count) frame();
  // 0.5 s of delay, 1/7 s of landing and 1 s of rest at 60 frames a second, whatever the speed.
  EXPECT_NEAR(enteredAt, 60 * (0.5f + 1.0f / 7 + 1.0f), 2);
  EXPECT_TRUE(entering->isVisible());
  EXPECT_FLOAT_EQ(entering->getScale(), 1.0f);
}

TEST_F(CardTest, EachNamedSkillTypeReportsEveryTargetOnceItsHitsAreDone) {
  struct Case {
    int skill;
    int hits;
  };
  for (const Case c : {Case{Projectile, 1}, Case{ThreeHitsOnTarget, 3}, Case{ScreenEffect, 3}, Case{ThreeColumns, 3}}) {
    SCOPED_TRACE(c.skill);
    // The cases share the grids and the label list. Filling the slots again restores the HP, but
    // the labels would pile up from case to case.
    labels.clear();
    fill(own, 2, 500);
    KvCard* first = fill(enemy, 1, 900);
    KvCard* second = fill(enemy, 3, 900);
    place();
    play(fmt::format(R"([{{"a": 12, "b": {}, "c": [21, 23], "d": [[-90, 0, 0], [-60, 0, 0]]}}])", c.skill));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(first->getHitCount(), c.hits);
    // Both changes divide evenly by three, so rounding each hit loses nothing: -90 is three times
    // -30 and -60 three times -20. With one hit the change comes whole, and the HP ends the same.
    EXPECT_EQ(first->getHp(), 810);
    EXPECT_EQ(second->getHp(), 840);
    EXPECT_EQ(labels.size(), std::size_t(2 * c.hits));
  }
}

TEST_F(CardTest, SkillsOfOtherTypesSharingAnAttackArmatureStillHearItsHits) {
  // The three columns leave an armature of the attack in the card's cache; a screen effect of the actor and an effect
  // on it as a target then use that same armature.
  fill(own, 1, 900);
  KvCard* actor = fill(own, 2, 900);
  KvCard* target = fill(enemy, 1, 900);
  place();
  // Card 12 acts in the first two steps and is the target of card 11 in the third. Each step has
  // one target and three hits of -10, which makes nine labels; the enemy loses 60 and card 12
  // loses 30.
  play(fmt::format(R"([{{"a": 12, "b": {0}, "c": [21], "d": [[-30, 0, 0]]}},
                       {{"a": 12, "b": {1}, "c": [21], "d": [[-30, 0, 0]]}},
                       {{"a": 11, "b": {2}, "c": [12], "d": [[-30, 0, 0]]}}])",
                   ThreeColumns, ScreenEffect, ThreeHitsOnTarget));
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(labels, std::vector<std::string>(9, "-10"));
  EXPECT_EQ(target->getHp(), 840);
  EXPECT_EQ(actor->getHp(), 870);
}

TEST_F(CardTest, AStepWhoseEffectsCannotMoveOnGivesEachTargetItsWholeChangeInOneLabel) {
  struct Case {
    const char* what;
    int skill;
    float speed;
  };
  const Case cases[] = {
      {"an id without a record plays the plain attack", 999, 1},
      {"a release at speed 0", ReleaseAtSpeedZero, 1},
      {"an attack file that does not load", AttackFileMissing, 1},
      {"a release without an attack event", ReleaseWithoutAttackEvent, 1},
      {"an empty attack name", AttackNameEmpty, 1},
      {"a hurt that never ends", HurtLoops, 1},
      {"a playback speed of 0", ThreeHitsOnTarget, 0},
  };
  // The file that does not load is expected to be logged.
  allowMissing("t_no_such_file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    labels.clear();
    controller->setSpeed(c.speed);
    fill(own, 1, 500);
    KvCard* first = fill(enemy, 1, 900);
    KvCard* second = fill(enemy, 2, 900);
    place();
    // Two steps: the first must end exactly once for the second to play.
    play(fmt::format(R"([{{"a": 11, "b": {}, "c": [21, 22], "d": [[-90, 0, 0], [-60, 0, 0]]}},
                         {{"a": 11, "b": {}, "c": [21], "d": [[-10, 0, 0]]}}])",
                     c.skill, c.skill));
    ASSERT_TRUE(runToEnd());
    frames(5);
    // The index must be exactly 2 even after five more frames.
    EXPECT_EQ(controller->getStepIndex(), 2u);
    const bool plain = c.skill == 999;
    EXPECT_EQ(first->getHp(), 800);
    EXPECT_EQ(second->getHp(), 840);
    // Id 999 plays the default plain attack, whose two hits split -90 into two labels of -45, so
    // the list of whole changes holds only for the other cases. The HP is the same in all of them:
    // 900 - 90 - 10 = 800.
    if (!plain) {
      EXPECT_EQ(labels, (std::vector<std::string>{"-90", "-60", "-10"}));
    }
  }
}

TEST_F(CardTest, APlainAttackThatSucksHpHealsItsActorAlsoWhenItsTargetsSettleAtOnce) {
  // A release without a hit settles the targets at once, and so does a playback speed of 0.
  writeArmature("effect_knife_1", armatureText(12, {}));
  for (const float speed : {1.0f, 0.0f}) {
    SCOPED_TRACE(speed);
    controller->setSpeed(speed);
    KvCard* actor = fill(own, 1, 500);
    KvCard* target = fill(enemy, 1, 500);
    place();
    // The actor, 100 down, sucks 30; the step after it, which sucks nothing, hits it again.
    play(R"([{"a": 21, "b": 0, "c": [11], "d": [[-100, 0]]},
             {"a": 11, "b": 0, "c": [21], "d": [[-50, 0]], "e": [0, 30, 0]},
             {"a": 21, "b": 0, "c": [11], "d": [[-10, 0]]}])");
    ASSERT_TRUE(runToEnd());
    // 500 - 100 + 30 - 10 = 420: the sucked HP arrives once, though no hit event is there to
    // trigger it, and the last step must not bring it again.
    EXPECT_EQ(actor->getHp(), 420);
    EXPECT_EQ(target->getHp(), 450);
  }
}

TEST_F(CardTest, ACardWithoutAnItemOrAMaximumStillTakesItsChanges) {
  fill(own, 1, 500);
  enemy->fillCardIntoMatrix(1, 300, nullptr, controller, true, 1.0f);
  KvCard* bare = enemy->getCardFromMatrix(1);
  // With a maximum of 0 there is nothing to take a percentage of, so the bar must show 0. The heal
  // of 60 stops at that maximum and leaves the HP at 0 too.
  KvCard* empty = fill(enemy, 2, 0);
  place();
  EXPECT_EQ(empty->getHpBar()->getPercent(), 0);
  play(R"([{"a": 11, "b": 2, "c": [21, 22], "d": [[-30, 0, 0], [60, 0, 0]]}])");
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(bare->getHp(), 270);
  EXPECT_EQ(empty->getHp(), 0);
  EXPECT_EQ(empty->getHpBar()->getPercent(), 0);
}

}  // namespace

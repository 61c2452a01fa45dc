/*
 * Plays lists of fight steps and checks when the step player moves on, what it drops and what
 * still happens after it has been taken away. A step names its actor in `a`, its skill in `b`, its
 * targets in `c` and the health changes of each target in `d`; 11 is slot 1 of the own side, 21
 * slot 1 of the enemy. The player counts the targets that report back and goes to the next step
 * after the last of them. Some tests use the fixture's bare controller, others a whole fight layer
 * with rounds and a result screen.
 */
#include "battle/fight/battle_layer.h"
#include "battle/story/story_line.h"
#include "fight_fixture.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/widgets/text.h"

namespace {

class StepPlayerTest : public FightFixture {};

TEST_F(StepPlayerTest, AStepWithThreeTargetsMovesOnOnlyAfterTheThirdHasFinished) {
  fill(own, 1, 500);
  fill(enemy, 1, 500);
  fill(enemy, 2, 500);
  KvCard* last = fill(enemy, 3, 500);
  place();
  // The last target's hits start later: a projectile flies further to it.
  play(R"([{"a": 11, "b": 1, "c": [21, 22, 23], "d": [[-10, 0], [-10, 0], [-10, 0]]},
           {"a": 21, "b": 0, "c": [11], "d": [[-10, 0]]}])");
  EXPECT_EQ(controller->getTargetsOfStep(), 3);
  int reported = 0;
  for (int i = 0; i < 600 && controller->getStepIndex() == 0; ++i) {
    frame();
    // The third report ends the step within the same frame, so the loop sees a count of 2 at most,
    // never 3.
    reported = std::max(reported, controller->getTargetsReported());
  }
  EXPECT_EQ(reported, 2);
  EXPECT_EQ(controller->getStepIndex(), 1u);
  // The last target's loss has landed by the time the index moves: 500 - 10 = 490.
  EXPECT_EQ(last->getHp(), 490);
  EXPECT_EQ(controller->getTargetsOfStep(), 1);
  ASSERT_TRUE(runToEnd());
}

TEST_F(StepPlayerTest, AStepWithoutTargetsEndsOnceAndTheStunnedActorLosesItsMark) {
  writeArmature("effect_knife_1", armatureText(12, {{2, "hurt1"}}));
  KvCard* stunned = fill(enemy, 1, 500);
  fill(own, 1, 500);
  KvCard* other = fill(enemy, 2, 500);
  place();
  // Step 0 stuns enemy 21 through `e`, step 1 is the stunned enemy's own turn and has no targets,
  // and steps 2 and 3 repeat the pattern without a stun, so the list also ends on an empty step.
  play(R"([{"a": 11, "b": 0, "c": [21], "d": [[-10, 0]], "e": [1, 0, 0]},
           {"a": 21, "b": 0, "c": [], "d": []},
           {"a": 11, "b": 0, "c": [22], "d": [[-20, 0]]},
           {"a": 22, "b": 0, "c": [], "d": []}])");
  bool markShown = false;
  for (int i = 0; i < 600 && controller->getStepIndex() < 1; ++i) {
    frame();
    // Remembered across frames, because the mark is gone again by the time the loop ends.
    markShown = markShown || stunned->getStunMark();
  }
  EXPECT_TRUE(markShown);
  // The step without targets ended at once, and only once: the one after it is playing, not skipped.
  EXPECT_EQ(stunned->getStunMark(), nullptr);
  // The index goes from 0 to 2 within one frame, since step 1 has nothing to wait for.
  EXPECT_EQ(controller->getStepIndex(), 2u);
  EXPECT_EQ(controller->getTargetsOfStep(), 1);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(other->getHp(), 480);
  // Four steps played, the empty last one included, leave the index at 4, one past the last step.
  EXPECT_EQ(controller->getStepIndex(), 4u);
}

TEST_F(StepPlayerTest, CodesThatNameNoFilledCardAreDroppedAndMissingEntriesReadAsNothing) {
  writeArmature("effect_knife_1", armatureText(12, {{2, "hurt1"}}));
  fill(own, 1, 500);
  KvCard* target = fill(enemy, 1, 500);
  place();
  // 20 and 30 are no slot, 25 is an empty slot, 16 an empty slot; a step of actor 10 or of an empty slot ends at once.
  play(R"([{"a": 10, "b": 0, "c": [21], "d": [[-10, 0]]},
           {"a": 15, "b": 0, "c": [21], "d": [[-10, 0]]},
           {"a": 11, "b": 0, "c": [20, 30, 25, 21, 16], "d": [[-1], [-1], [-1], [-30, 0]]},
           {"a": 11, "b": 0, "c": [21]},
           {"a": 11, "b": 0, "c": [21], "d": [[-5]]}])");
  // The first two steps are over before a frame has run, as neither has an actor on the field;
  // their -10 entries never reach card 21.
  EXPECT_EQ(controller->getStepIndex(), 2u);
  // Of the five codes only 21 names a filled card. It keeps its place in the list, so it takes the
  // fourth entry of `d`, the -30, and not the first.
  EXPECT_EQ(controller->getTargetsOfStep(), 1);
  ASSERT_TRUE(runToEnd());
  // 500 - 30 - 5 = 465: the step without `d` takes nothing, and a one-number entry counts like a
  // longer one.
  EXPECT_EQ(target->getHp(), 465);
}

TEST_F(StepPlayerTest, PreloadAsksOncePerNameAndStepAndStartsAfterTheLastAnswerEvenOfAFailedLoad) {
  // Two plain attacks (2 + 2) and a skill of three names (3): seven requests, one of a file that is not there.
  allowMissing("t_no_such_file");
  fill(own, 1, 500);
  fill(enemy, 1, 500);
  place();
  controller->setControllerType(KvCardActionController::Prologue);
  controller->setStep(*engine::JsonView::parse(R"([{"a": 11, "b": 0, "c": [21], "d": [[-1, 0]]},
      {"a": 21, "b": 0, "c": [11], "d": [[-1, 0]]}, {"a": 11, "b": 6, "c": [21], "d": [[-1, 0]]}])"));
  // The prologue's first step shows the enemy cards 1, 3 and 5: card 3, never filled, shows when the fight starts.
  KvCard* marker = enemy->getCardFromMatrix(3);
  controller->preloadArmture();
  EXPECT_EQ(controller->getPendingRequests(), 7);
  EXPECT_FALSE(marker->isVisible());
  // Each answer takes one off the count, the failed load's too; if that one did not, the count
  // would stay above 0 and the fight would never start.
  for (int i = 0; i < 600 && controller->getPendingRequests() > 0; ++i) {
    EXPECT_FALSE(marker->isVisible());
    driver.step();
  }
  EXPECT_EQ(controller->getPendingRequests(), 0);
  EXPECT_TRUE(marker->isVisible());

  // No answer reaches a step player that has gone.
  engine::armatureStore().clear();
  {
    // The store has just been emptied, so the one plain attack asks for its two names again, and
    // both requests are still open when the block ends.
    engine::Ref<KvCardActionController> gone = KvCardActionController::create();
    gone->setStep(*engine::JsonView::parse(R"([{"a": 11, "b": 0, "c": [21]}])"));
    gone->preloadArmture();
    EXPECT_EQ(gone->getPendingRequests(), 2);
  }
  // Draining the pool lets the player go before the frames below bring the answers.
  engine::drainFramePool();
  driver.step(5);
}

TEST_F(StepPlayerTest, AFightTakenOffTheSceneMidStepHearsNoMoreEventsOrStoryEnds) {
  fill(own, 1, 500);
  fill(enemy, 1, 500);
  place();
  play(R"([{"a": 11, "b": 2, "c": [21], "d": [[-90, 0, 0]]}, {"a": 21, "b": 0, "c": [11], "d": [[-9, 0]]}])");
  frames(20);
  // The skill is still running here, so the fight is cut off with hits outstanding.
  ASSERT_EQ(controller->getStepIndex(), 0u);
  // Held weakly, and the fixture's own pointers are cleared below, so that the test itself does
  // not keep the player alive.
  const engine::WeakRef<KvCardActionController> player(controller.get());
  field->removeFromParent();
  field = nullptr;
  own = nullptr;
  enemy = nullptr;
  controller = nullptr;
  engine::notifications().post(story::LineDone);
  // Long enough for what the cut-off step had still planned to come due with the field gone.
  driver.step(120);
  EXPECT_EQ(player.get(), nullptr);
  // Posted once more after the player has been freed: an observer it had left behind would now be
  // called on a dead object.
  engine::notifications().post(story::LineDone);
}

TEST_F(StepPlayerTest, AnEntranceThatEndsAfterTheProloguesStepPlayerHasGoneReachesNothing) {
  KvCard* entering = fill(own, 2, 500);
  fill(enemy, 1, 500);
  place();
  controller->setControllerType(KvCardActionController::Prologue);
  controller->setStep(*engine::JsonView::parse(R"([{"a": 12, "b": 0, "c": [21], "d": [[-1, 0]]}])"));
  controller->start();
  const engine::WeakRef<KvCardActionController> player(controller.get());
  controller->removeFromParent();
  controller = nullptr;
  engine::drainFramePool();
  ASSERT_EQ(player.get(), nullptr);
  // A story is shown as a child of the scene, so an unchanged number of children means that none
  // came up. The 150 frames are 2.5 s at 60 a second, past the entrance's end at about 2.14 s.
  const std::size_t layers = scene->getChildren().size();
  // The entrance waits 1 s, lands in 1/7 s and rests 1 s; its end would show the prologue's first story.
  driver.step(150);
  EXPECT_TRUE(entering->isVisible());
  EXPECT_EQ(scene->getChildren().size(), layers);
}

/// A whole fight on the fight scene layer, with the stage's story.
class StepPlayerOnLayerTest : public FightFixture {
 protected:
  // `init` places the units, with `a` as the slot code and `b` as the health. `rounds` holds the
  // index of the step that opens each round: "[0, 3]" opens round 1 with step 0 and round 2 with
  // step 3.
  KvBattleLayer* layer(const std::string& init, const std::string& steps, const std::string& rounds) {
    init_ = *engine::JsonView::parse(init);
    steps_ = *engine::JsonView::parse(steps);
    rounds_ = *engine::JsonView::parse(rounds);
    result_ = *engine::JsonView::parse("1");
    KvBattleLayer* made = KvBattleLayer::create();
    made->setMatrixData(init_)->setStepData(steps_)->setRoundData(rounds_)->setResultData(result_);
    made->setStarData(*engine::JsonView::parse("3"))->setDropData(*engine::JsonView::parse("{}"));
    made->setCity(1);
    made->setShouldUpdateStar(false);
    return made;
  }
  engine::JsonView init_, steps_, rounds_, result_;
};

TEST_F(StepPlayerOnLayerTest, RoundsCountFromTheStepsThatOpenThemAndTheResultComesOnce) {
  KvBattleLayer* fight = layer(R"([{"a": 11, "b": 500, "c": 0, "d": 1}, {"a": 21, "b": 500, "c": 0, "d": 2}])",
                               R"([{"a": 11, "b": 0, "c": [21], "d": [[-1, 0]]},
                                   {"a": 21, "b": 0, "c": [11], "d": [[-1, 0]]},
                                   {"a": 11, "b": 0, "c": [], "d": []},
                                   {"a": 21, "b": 0, "c": [11], "d": [[-1, 0]]}])",
                               "[0, 3]");
  fight->show(KvCardActionController::NormalFight);
  KvCardActionController* player = fight->getActionController();
  ASSERT_NE(player, nullptr);
  std::vector<std::string> roundsSeen;
  ASSERT_TRUE(driver.stepUntil(
      [&] {
        const std::string now = fight->getRoundLabel()->getString();
        // The label is read each frame but kept only when its text differs from the last one, so
        // the list holds the changes in order.
        if (roundsSeen.empty() || roundsSeen.back() != now) roundsSeen.push_back(now);
        return player->getStepIndex() >= 4 && fight->getResultWidget();
      },
      1800));
  EXPECT_EQ(roundsSeen.back(), "2/30");
  EXPECT_NE(std::find(roundsSeen.begin(), roundsSeen.end(), "1/30"), roundsSeen.end());
  EXPECT_EQ(fight->getRoundCounter(), 2);
  // A late report or story end changes nothing once the fight is over.
  engine::Widget* result = fight->getResultWidget();
  player->normalHurtCB();
  player->storyDone();
  driver.step(30);
  EXPECT_EQ(player->getStepIndex(), 4u);
  EXPECT_EQ(fight->getResultWidget(), result);
}

TEST_F(StepPlayerOnLayerTest, AFightWithoutStepsGoesStraightToTheResult) {
  KvBattleLayer* fight = layer(R"([{"a": 11, "b": 500, "c": 0, "d": 1}])", "[]", "[]");
  fight->show(KvCardActionController::NormalFight);
  ASSERT_TRUE(driver.stepUntil([&] { return fight->getResultWidget() != nullptr; }, 600));
  // An empty round list leaves the counter at 0; the fight still has to reach its result.
  EXPECT_EQ(fight->getRoundCounter(), 0);
}

TEST_F(StepPlayerTest, ThePrologueIgnoresStunsHealsAndBrokenArmour) {
  writeArmature("effect_knife_1", armatureText(12, {{2, "hurt1"}}));
  fill(own, 1, 500);
  KvCard* target = fill(enemy, 1, 500);
  place();
  controller->setControllerType(KvCardActionController::Prologue);
  // Steps 0 and 3 wait for entrances and stories; step 1 plays straight from `storyDone`.
  play(R"([{"a": 11, "b": 0, "c": [], "d": []}, {"a": 11, "b": 0, "c": [21], "d": [[-40, 0]], "e": [1, 30, 1]}])");
  EXPECT_EQ(controller->getStepIndex(), 1u);
  // The `e` of step 1 asks for a stun, an amount of 30 and broken armour. In the prologue none of
  // the three reaches the target and only `d` counts: 500 - 40 = 460.
  controller->storyDone();
  EXPECT_FALSE(target->getIsSwim());
  EXPECT_FALSE(target->getIsBreakDef());
  EXPECT_EQ(target->getSuckeddHp(), 0);
  for (int i = 0; i < 600 && controller->getStepIndex() < 2; ++i) frame();
  EXPECT_EQ(target->getHp(), 460);
  EXPECT_EQ(target->getStunMark(), nullptr);
  EXPECT_TRUE(icons.empty());
}

}  // namespace

/*
 * Drives the battle layer's result screen in a running test scene, from reply JSON to labels,
 * stars, sounds and saved values. A test gives the layer its result, stars and drop, lets frames
 * pass until the result widget exists, and then reads the screen. Rewards are credited when the
 * screen is built, while the stars and the coin count follow over later frames, so balances are
 * noted before the layer is made. A recorder for star changes and the saved stars of stage 7 show
 * what is passed on and kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fight/battle_layer.h"
#include "battle_scene_fixture.h"
#include "data/notification_names.h"
#include "data/safe_configure.h"
#include "growth/formulas.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "ui/package/package_cell.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Adds a recorder for star notifications to the battle scene. It is registered after the base has
// been set up and removed before the base is torn down, under the same name both times.
class FightResult : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    stars_ = IntRecorder::create("StarWatcher", note::V2M_Soul_StarChange);
    KvApplicationFacade::getInstance()->registerMediator(stars_);
  }
  void TearDown() override {
    KvApplicationFacade::getInstance()->removeMediator("StarWatcher");
    BattleSceneTest::TearDown();
  }

  static std::string starKey() {
    // The key must be the one the layer writes, so the 7 goes together with setStage(7) in the
    // tests. It is a long because the format asks for %ld.
    return KvSafeConfigure::defaultConfigure()->makeUserKey(formatText("stageStar%ld", 7L));
  }
  // Reads 0 when nothing has been saved for the stage.
  static int savedStars() { return KvSafeConfigure::defaultConfigure()->getIntegerForKey(starKey().c_str(), 0); }
  static void saveStars(int stars) {
    KvSafeConfigure::defaultConfigure()->setIntegerForKey(starKey().c_str(), stars, true);
  }

  // The result widget is null until the screen has been built, so this and panel() may be called
  // only after waiting for it.
  static engine::Widget* background(KvBattleLayer* layer) { return layer->getResultWidget()->findWidget("bg_iv"); }
  static engine::Widget* panel(KvBattleLayer* layer) { return layer->getResultWidget()->findWidget("panel_result"); }

  /// The package cells shown in the panel's places "iv1", "iv2", ... as their items' local ids, in place order.
  static std::vector<int> shownDrops(engine::Widget* panel) {
    // Counts up until a place name is not found, so the layout decides how many places there are.
    // Empty places and cells without an item add nothing.
    std::vector<int> ids;
    for (int place = 1; engine::Widget* slot = panel->findWidget(formatText("iv%d", place)); ++place) {
      for (engine::Node* node : slot->getNodes()) {
        if (auto* cell = dynamic_cast<KvPackageCell*>(node); cell && cell->getServerItem()) {
          ids.push_back(static_cast<int>(cell->getServerItem()->getItemLocalID()));
        }
      }
    }
    return ids;
  }

  IntRecorder* stars_ = nullptr;
};

TEST_F(FightResult, TheLayoutHoldsEveryWidgetTheScreenNamesWithTheListAndStarsHidden) {
  // Held by a Ref because this widget is never put under a parent that would keep it alive.
  const engine::Ref<engine::Widget> root = engine::LayoutReader::load("zel_battle_result_1.json");
  ASSERT_NE(root, nullptr);
  // These three are looked up as direct children of the root; the widgets below are searched for
  // inside bg_iv and panel_result.
  for (const char* name : {"bg_iv", "night_success", "night_fail"}) {
    EXPECT_NE(root->getChildByName(name), nullptr) << name << " on the root";
  }
  engine::Widget* bg = root->findWidget("bg_iv");
  for (const char* name : {"panel_result", "list_result", "Result_Confirm", "share_bt", "share_tv", "share_coin_Copy0",
                           "share_gem", "star_1", "star_2", "star_3"}) {
    EXPECT_NE(bg->findWidget(name), nullptr) << name << " in bg_iv";
  }
  engine::Widget* panel = bg->findWidget("panel_result");
  for (const char* name :
       {"ImageView_159", "coin_value", "exp_value", "tv_time", "level_value", "level_bar", "iv1", "iv4"}) {
    EXPECT_NE(panel->findWidget(name), nullptr) << name << " in panel_result";
  }
  // The name alone is not enough: the screen needs a real list and a real loading bar, so their
  // types are checked too.
  EXPECT_NE(dynamic_cast<engine::ListView*>(bg->findWidget("list_result")), nullptr);
  EXPECT_NE(dynamic_cast<engine::LoadingBar*>(panel->findWidget("level_bar")), nullptr);
  // The list and the stars must start hidden, as a single fight has no list and a defeat shows no
  // stars.
  EXPECT_FALSE(bg->findWidget("list_result")->isVisible());
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_FALSE(bg->findWidget(star)->isVisible()) << star;
}

TEST_F(FightResult, AThreeStarVictoryPopsItsStarsThenCountsTheCoinsUpFrameByFrame) {
  const auto gold = role().getMyMoney();
  KvBattleLayer* layer = resultLayer(1, "3", R"({"exp":5,"coin":4000,"gem":2})");
  // The role has its coins at once, although the label still reads 0 and counts up later.
  EXPECT_EQ(role().getMyMoney(), gold + 4000) << "credited when the screen is built";
  EXPECT_EQ(role().getMyGem(), 102);
  EXPECT_TRUE(shows(layer->getResultWidget(), "night_success"));
  EXPECT_FALSE(shows(layer->getResultWidget(), "night_fail"));
  EXPECT_EQ(textOf(panel(layer), "coin_value"), "0");

  // Each star pops after the victory armature, 1/7 s of zoom and 0.1 s after the one before.
  std::vector<int> popped;
  // Notes the frame in which each star is first seen. The next star awaited is the number already
  // seen plus one, so a star popping out of turn is not counted early.
  int frame = 0;
  while (popped.size() < 3 && frame < 600) {
    driver_.step();
    ++frame;
    if (shows(background(layer), formatText("star_%d", static_cast<int>(popped.size()) + 1))) popped.push_back(frame);
  }
  ASSERT_EQ(popped.size(), 3u);
  int sparkles = 0;
  for (engine::Node* node : background(layer)->getChildren()) {
    if (auto* sparkle = dynamic_cast<engine::ParticleSystem*>(node)) {
      EXPECT_FLOAT_EQ(sparkle->getConfig().duration, 0.44285715f);
      ++sparkles;
    }
  }
  // At least one, not three: a sparkle lasts about 0.443 s, and the third star comes about 0.486 s
  // after the first, whose sparkle may be gone by then.
  EXPECT_GE(sparkles, 1) << "each star sparkles as it lands";
  for (int i = 1; i < 3; ++i) {
    // 1/7 s and 0.1 s make about 0.243 s, or 14.6 frames at 60 a second; a frame of rounding
    // either way is allowed.
    const int gap = popped[i] - popped[i - 1];
    EXPECT_GE(gap, 14) << "star " << i + 1;
    EXPECT_LE(gap, 16) << "star " << i + 1;
  }
  // Then the count: 100 more each frame, 4000 on the 40th.
  driver_.stepUntil([&] { return textOf(panel(layer), "coin_value") != "0"; }, 60);
  for (int step = 1; step <= 40; ++step) {
    ASSERT_EQ(textOf(panel(layer), "coin_value"), std::to_string(step * 100)) << "frame " << step;
    // The picture takes the place of this pass's step, so taking it has to advance the scene by
    // one frame for the next pass to find 2100.
    if (step == 20) {
      shot("result_victory");
    } else {
      driver_.step();
    }
  }
  // A few frames more show that the count stops at 4000 and does not run past it.
  driver_.step(5);
  EXPECT_EQ(textOf(panel(layer), "coin_value"), "4000");
  const auto& sounds = driver_.sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), KvSound::getInstance()->sfxFile(KvSound::SfxStarCount)), 3);
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), KvSound::getInstance()->sfxFile(KvSound::SfxCoinCount)), 39);
}

TEST_F(FightResult, CoinsAreShownAtOnceWhenTooFewToCountAndNotAtAllWithoutStarUpdates) {
  struct Case {
    const char* what;
    KvBattleLayer::KvBattleLayerType type;
    const char* shown;
  };
  for (const Case& c : {Case{"30 coins", KvBattleLayer::BATTLE_STAGE, "30"},
                        Case{"a guild battle keeps 0", KvBattleLayer::BATTLE_GUILD, "0"}}) {
    SCOPED_TRACE(c.what);
    // Five stars from the server: the three the layout has pop, and the count still follows.
    KvBattleLayer* layer = resultLayer(1, "5", R"({"coin":30})", c.type);
    // The victory armature ends after 36 frames at 0.6 of 30 a second; its stars take under a second more.
    for (int frame = 0; frame < 200 && textOf(panel(layer), "coin_value") == "0"; ++frame) driver_.step();
    // The armature takes 36 / (0.6 * 30) = 2 s, or 120 frames, and the stars fewer than 60 more,
    // so 200 frames are enough. The guild battle runs through all of them with its label still at
    // 0.
    EXPECT_EQ(textOf(panel(layer), "coin_value"), c.shown);
    for (int star = 1; star <= 3; ++star) {
      // The comparison with BATTLE_STAGE is the expected value: all three stars for the stage,
      // none for the guild battle.
      EXPECT_EQ(shows(background(layer), formatText("star_%d", star)), c.type == KvBattleLayer::BATTLE_STAGE);
    }
    layer->removeFromParent();
  }
}

TEST_F(FightResult, StarsAreSavedOnlyWhenTheyBeatTheSavedOnes) {
  struct Case {
    int saved;
    int earned;
    bool updateStars;
    int savedAfter;
    std::vector<int> gained;
  };
  // What is announced is the gain, not the total: 3 stars over 2 saved give 1, and 2 over none
  // give 2. Fewer stars than saved change nothing, and neither do 3 stars when updates are
  // switched off.
  const Case cases[] = {
      {2, 3, true, 3, {1}}, {2, 1, true, 2, {}}, {0, 2, true, 2, {2}}, {0, 3, false, 0, {}},  // an activity stage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.saved << " saved, " << c.earned << " earned");
    saveStars(c.saved);
    // The recorder lives for the whole test, so it is emptied for each case.
    stars_->values.clear();
    KvBattleLayer* layer = KvBattleLayer::create();
    layer->setResultData(json("1"))->setStarData(json(std::to_string(c.earned)))->setDropData(json(R"({"coin":1})"));
    layer->setStage(7);
    layer->setShouldUpdateStar(c.updateStars);
    scene()->addChild(layer);
    layer->showResult();
    // The screen is not there as soon as showResult returns; frames have to pass before the saved
    // stars can be checked.
    waitFor([layer] { return layer->getResultWidget() != nullptr; });
    EXPECT_EQ(savedStars(), c.savedAfter);
    EXPECT_EQ(stars_->values, c.gained);
    layer->removeFromParent();
  }
}

TEST_F(FightResult, ADefeatExplainsHowToGrowAndCreditsTheDropout) {
  role().setMyHeroLevel(60);  // a green hero at its cap: the bar is empty, not a division by 0
  role().setMyCurExp(40);
  const auto gold = role().getMyMoney();
  KvBattleLayer* layer = resultLayer(0, "0", R"({"exp":9,"coin":70})");
  EXPECT_TRUE(shows(layer->getResultWidget(), "night_fail"));
  EXPECT_FALSE(shows(layer->getResultWidget(), "night_success"));
  EXPECT_FALSE(shows(panel(layer), "ImageView_159"));
  EXPECT_NE(driver_.findByText("很遗憾,您战败了..."), nullptr);
  auto* bar = panel(layer)->findWidget<engine::LoadingBar>("level_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 0);
  EXPECT_EQ(textOf(panel(layer), "level_value"), "Lv.60");
  // The reply offers 9 points of experience, yet the screen must show none.
  EXPECT_EQ(textOf(panel(layer), "exp_value"), "0");
  EXPECT_EQ(role().getMyMoney(), gold + 70) << "a dropout is credited even after a defeat";
  // Gives stars or a count that should not come 90 frames in which to show themselves.
  driver_.step(90);
  EXPECT_EQ(textOf(panel(layer), "coin_value"), "0") << "no stars and no count after a defeat";
  for (int star = 1; star <= 3; ++star) EXPECT_FALSE(shows(background(layer), formatText("star_%d", star)));
  shot("result_defeat");
}

TEST_F(FightResult, EveryDropIsCreditedAndThoseWithAPlaceAreShown) {
  KvBattleLayer* layer = resultLayer(1, "2", R"({"coin":10,"card":[{"pkgId":601,"cardId":1},{"pkgId":602,"cardId":2},
      {"pkgId":603,"cardId":3},{"pkgId":604,"cardId":4}],"equip":[{"pkgId":701,"equipId":5},{"pkgId":702,"equipId":6}]})");
  // Items are looked up by package id here, while the cells on the screen are compared by their
  // local ids.
  for (std::uint64_t card : {601, 602, 603, 604}) EXPECT_NE(data().getCard(card), nullptr) << card;
  for (std::uint64_t equip : {701, 702}) EXPECT_NE(data().getEquip(equip), nullptr) << equip;
  // The four cards fill the places first, so equipment 5 and 6 is credited without being shown.
  EXPECT_EQ(shownDrops(panel(layer)), (std::vector<int>{1, 2, 3, 4})) << "the layout has four places";
}

TEST_F(FightResult, ALevelUpShowsTheNewLevelAndTheExperienceGained) {
  // The price of the step from level 10 to 11 for colour 2. Three points more reach level 11 with
  // 3 left over, but the label must show the whole gain, not the rest.
  const int needed = static_cast<int>(KvServerAlgUtil::getCharacterNextLevelExp(2, 10));
  KvBattleLayer* layer = KvBattleLayer::create();
  layer->setResultData(json("1"))->setStarData(json("1"));
  layer->setDropData(json(R"({"exp":)" + std::to_string(needed + 3) + "}"));
  layer->analyzeResult();
  scene()->addChild(layer);
  layer->showResult();
  waitFor([layer] { return layer->getResultWidget() != nullptr; });
  EXPECT_EQ(textOf(panel(layer), "level_value"), "Lv.11");
  EXPECT_EQ(textOf(panel(layer), "exp_value"), std::to_string(needed + 3));
}

TEST_F(FightResult, ShareTextsFollowTheSharesOfTheDay) {
  struct Case {
    int shareTimes;
    const char* gems;
    const char* coins;
  };
  KvBattleLayer* layer = resultLayer(1, "0", "null");
  // Three, two and one give 10, 15 and 20 gems, with 10000 coins for each gem. Zero and a value
  // outside the range, such as 7, both give nothing.
  for (const Case& c : {Case{3, "10", "100000"}, Case{2, "15", "150000"}, Case{1, "20", "200000"}, Case{0, "0", "0"},
                        Case{7, "0", "0"}}) {
    SCOPED_TRACE(c.shareTimes);
    role().setShareTimes(c.shareTimes);
    // The labels are read after this message has told the open screen to refresh; one layer serves
    // all cases.
    engine::notifications().post(KvBattleLayer::kShareNotification);
    EXPECT_EQ(textOf(background(layer), "share_gem"), c.gems);
    EXPECT_EQ(textOf(background(layer), "share_coin_Copy0"), c.coins);
    EXPECT_EQ(textOf(background(layer), "share_tv"), "今日分享获得:");
  }
}

TEST_F(FightResult, ConfirmHandsTheOutcomeToTheBuilderAndClosesTheFight) {
  std::vector<int> outcomes;
  const engine::Ref<KvBattleLayer> layer = resultLayer(1, "1", R"({"coin":5})");  // to be asked after it closes
  layer->setOnResultDisappearListener([&](int outcome) { outcomes.push_back(outcome); });
  tapResult(layer, "Result_Confirm");
  // Compared as a whole list, so a listener called twice would fail as well.
  EXPECT_EQ(outcomes, std::vector<int>{1});
  EXPECT_EQ(layer->getParent(), nullptr);
  EXPECT_EQ(driver_.sounds().back(), KvSound::getInstance()->bgmFile(KvSound::BgmTheme02));
}

TEST_F(FightResult, NoArmatureAnswerReachesALayerThatHasGone) {
  // A weak reference does not keep the layer alive, so it can tell whether anything else still
  // does.
  engine::WeakRef<KvBattleLayer> gone;
  {
    KvBattleLayer* layer = KvBattleLayer::create();
    layer->setResultData(json("1"));
    scene()->addChild(layer);
    layer->showResult();
    gone = layer;
    // The layer goes before a single frame has run, while the answer to showResult may still be
    // under way.
    layer->removeFromParent();
  }
  // Counted after the removal, so that a late answer adding something to the scene would show as a
  // difference.
  const std::size_t children = scene()->getChildrenCount();
  driver_.step(30);
  EXPECT_FALSE(gone);
  EXPECT_EQ(scene()->getChildrenCount(), children);
}

/// A sweep of five fights: only the third is won, with two stars.
constexpr const char* kSweep = R"({"time":123456,"result":[
    {"result":0,"star":0},{"result":0,"star":0},
    {"result":1,"star":2,"dropout":{"exp":4,"coin":300,"gem":5,"card":[{"pkgId":801,"cardId":2}]}},
    {"result":0,"star":0},{"result":0,"star":0}]})";

TEST_F(FightResult, ASweepListsEveryFightAndPassesItsBestOutcome) {
  struct Case {
    const char* reply;
    int outcome;
    int bestStars;
  };
  // In the second sweep no fight has result 1, so the outcome is -1. Its entries also leave out
  // "star" and "dropout", which must read as none.
  for (const Case& c : {Case{kSweep, 1, 2}, Case{R"({"time":5,"result":[{"result":0},{"result":2}]})", -1, 0}}) {
    SCOPED_TRACE(c.outcome);
    // The first sweep saves 2 stars, so the saved value is reset before each case.
    saveStars(0);
    stars_->values.clear();
    const auto gold = role().getMyMoney();
    const int gems = role().getMyGem();
    std::vector<int> outcomes;
    const engine::Ref<KvBattleLayer> layer = KvBattleLayer::create();  // to be asked after it closes
    layer->setBattleType(KvBattleLayer::BATTLE_SWEEP);
    layer->setResultData(json(c.reply));
    layer->setStage(7);
    layer->setCity(4);
    layer->setOnResultDisappearListener([&](int outcome) { outcomes.push_back(outcome); });
    layer->show(KvCardActionController::NormalFight);
    ASSERT_TRUE(waitFor([&layer] { return layer->getResultWidget() != nullptr; }));
    EXPECT_EQ(layer->getSweepResult(), c.outcome);
    EXPECT_EQ(layer->getSweepBestStars(), c.bestStars);
    // Although show() is given a kind of fight to play, a sweep must go straight to its results.
    EXPECT_EQ(layer->getActionController(), nullptr) << "no playback";

    auto* list = layer->getResultWidget()->findWidget<engine::ListView>("list_result");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(shows(layer->getResultWidget(), "panel_result"));
    const std::vector<engine::Ref<engine::Widget>>& rows = list->getItems();
    const int fights = c.outcome == 1 ? 5 : 2;
    ASSERT_EQ(static_cast<int>(rows.size()), fights);
    // The rows follow the order of the fights, and their titles count from 1.
    for (int i = 0; i < fights; ++i) EXPECT_EQ(textOf(rows[i], "tv_time"), formatText("第%d次战斗结果", i + 1));
    for (int star = 1; star <= 3; ++star) {
      // The stars show the best fight of the sweep: 2 in the first case, none in the second.
      EXPECT_EQ(shows(background(layer), formatText("star_%d", star)), star <= c.bestStars) << "star " << star;
    }
    if (c.outcome == 1) {
      EXPECT_EQ(textOf(rows[2], "coin_value"), "300");
      EXPECT_EQ(textOf(rows[0], "coin_value"), "0");
      // Only the third fight carries a dropout, so the total rises by exactly its 300 coins.
      EXPECT_EQ(role().getMyMoney(), gold + 300);
      EXPECT_EQ(role().getMyGem(), gems + 5);
      EXPECT_EQ(role().getMySweepLastTime(), 123456);
      EXPECT_EQ(savedStars(), 2);
      // Nothing was saved before, so the whole 2 stars count as gained, announced once for the
      // sweep and not once per fight.
      EXPECT_EQ(stars_->values, std::vector<int>{2});
      EXPECT_NE(data().getCard(801), nullptr);
      EXPECT_EQ(shownDrops(rows[2]), std::vector<int>{2});
      EXPECT_EQ(textOf(rows[2], "exp_value"), "4");
      // Scrolls to the won fight and lets the list come to rest before the picture is taken.
      list->jumpToItem(2);
      driver_.step(60);
      shot("result_sweep");
    }
    tapResult(layer, "Result_Confirm");
    // Confirming a sweep passes on its overall outcome, also when that is -1, and closes the
    // layer.
    EXPECT_EQ(outcomes, std::vector<int>{c.outcome});
    EXPECT_EQ(layer->getParent(), nullptr);
  }
}

}  // namespace
}  // namespace korve::test

/*
 * Checks the story told over a fight: portraits of a speaker and a listener with one line of words
 * at a time. A script is JSON text with a list of persons and a dialog whose lines name the two as
 * indexes into that list. A tap shows the next line; the tap after the last line removes the story
 * and posts `story::LineDone`, which the fixture counts in `done_`. A button beneath the story
 * counts the taps that get past it.
 */
#include "battle/story/story_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "battle/fight/battle_layer.h"
#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "data/sentinels.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/button.h"
#include "support/driver.h"
#include "ui/popups_shots.h"

namespace korve::test {
namespace {

// The listener's tint, about a quarter of white. It dims a coloured portrait in the same way: the
// red 255, 0, 0 of a missing picture becomes 64, 0, 0.
constexpr engine::Color kGrey{64, 64, 64};

/// A running scene with a button beneath the story, a fresh data manager and a count of finished stories.
class StoryLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data manager is shared between tests; destroying it first gives each test a fresh role.
    KvDataMgr::destroyInstance();
    role()->setMyJob(1);
    role()->setMycolor(1);
    // While the stage is not known, no story counts as already passed.
    role()->setMyStage(NotSent);
    scene_ = engine::Scene::create();
    button_ = engine::Button::create("ui_popup_button_ok_1.png");
    button_->setPosition({320, 480});
    button_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Ended) ++buttonTaps_;
    });
    scene_->addChild(button_);
    driver_.show(scene_);
    engine::notifications().addObserver(watcher_.get(), story::LineDone, [this](engine::Object*) { ++done_; });
  }
  void TearDown() override {
    // The callback holds `this`, so it has to be removed before the fixture goes, or a later story
    // would count into a dead object.
    engine::notifications().removeAllObservers(watcher_.get());
    KvDataMgr::destroyInstance();
  }

  static KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }

  /// Shows a story given as text on the running scene.
  KvStoryLine* showScript(const std::string& script) {
    KvStoryLine* story = KvStoryLine::createWithScript(7, script);
    engine::runningScene()->addChild(story);
    driver_.step();
    return story;
  }

  /// The speaker and listener indexes of every line of the script of an id.
  static std::vector<std::pair<int, int>> pairsOf(int id) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& line : KvStoryLine::create(id)->getLines()) pairs.emplace_back(line.speaker, line.listener);
    return pairs;
  }

  Driver driver_;
  engine::Scene* scene_ = nullptr;
  engine::Button* button_ = nullptr;
  // Serves as the key under which the observer is registered and removed again.
  engine::Ref<engine::Node> watcher_ = engine::makeRef<engine::Node>();
  int buttonTaps_ = 0;
  int done_ = 0;
};

TEST_F(StoryLineTest, TheIdChoosesTheScriptAndStagesAlreadyPassedTellNone) {
  using Pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(pairsOf(KvStoryLine::PrologueWake), (Pairs{{0, 1}, {0, 1}, {1, 0}, {0, 1}, {0, 1}, {1, 0}}));
  EXPECT_EQ(pairsOf(KvStoryLine::PrologueAllies),
            (Pairs{{0, 1}, {3, 1}, {4, 2}, {2, 4}, {0, 3}, {3, 0}, {3, 0}, {3, 0}, {0, 3}, {3, 0}}));
  EXPECT_EQ(pairsOf(KvStoryLine::PrologueFeign), (Pairs{{3, 0}, {0, 3}, {3, 0}, {3, 0}, {3, 0}, {2, 1}}));
  // The lines above use the indexes 0 to 4, hence five persons.
  EXPECT_EQ(KvStoryLine::create(KvStoryLine::PrologueAllies)->getPersons().size(), 5u);

  // A stage's story is told until the role has gone past that stage: at stage 12 the story of 12
  // still plays, at 13 it does not. Ids without a story, such as 2, 0 and -1919, give an empty
  // script and a story without lines.
  struct Case {
    int id;
    int roleStage;
    bool told;
  };
  // The sample stage table tells a story on the first stage of each city (1, 12, 23, ...), up to stage 242.
  for (const Case& c : {Case{1, NotSent, true}, Case{12, 12, true}, Case{12, 13, false}, Case{2, 1, false},
                        Case{243, 1, false}, Case{-1919, NotSent, false}, Case{0, NotSent, false}}) {
    SCOPED_TRACE(c.id);
    role()->setMyStage(c.roleStage);
    EXPECT_EQ(KvStoryLine::scriptFor(c.id).empty(), !c.told);
    EXPECT_EQ(KvStoryLine::create(c.id)->getLines().empty(), !c.told);
  }
}

TEST_F(StoryLineTest, TheHeroStandsWhereItsJobPutsItWhateverTheScriptSays) {
  const std::string script = R"({"person": [
      {"pic": "chr", "scale": 1.0, "flip": 1, "offset": [5, 5], "position": 0},
      {"pic": "chr", "scale": 0.5, "flip": 0, "offset": [7, 7], "position": 1},
      {"pic": "card_1.png", "scale": 1.0, "flip": 1, "offset": [30, -10], "position": 0},
      {"pic": "card_2.png", "scale": 1.0, "flip": 0, "offset": [-25, 0], "position": 1}],
    "dialog": [{"person": [0, 1], "words": "站住！"}]})";
  struct Case {
    int job;
    // Vertical shifts, in spite of the names: how far the hero is moved up or down when it stands
    // on the left and on the right.
    float left, right;
    bool flipped;
  };
  for (const Case& c : {Case{1, -180, -180, false}, Case{2, -200, -200, false}, Case{3, -200, -200, true}}) {
    SCOPED_TRACE(c.job);
    role()->setMyJob(c.job);
    role()->setMycolor(2);
    KvStoryLine* story = KvStoryLine::createWithScript(1, script);
    const auto& sprites = story->getPersonSprites();
    ASSERT_EQ(sprites.size(), 4u);
    // The picture "chr" stands for the player's hero and is chosen by job and colour, here colour
    // 2.
    EXPECT_EQ(sprites[0]->getPictureName(), "hero_" + std::to_string(c.job) + "_2.png");
    const float width = sprites[0]->getContentSize().width;
    // The portraits' height is measured from the upper edge of the shade's first child, so job 1
    // puts the hero 180 below it.
    const float top = story->getShade()->getChildren().front()->getContentSize().height;
    // The job's offsets push the hero outwards; the sample pictures have no clear margins, so the screen's edge
    // holds them.
    EXPECT_EQ(sprites[0]->getPosition(), (engine::Vec2{width * 0.5f, top + c.left}));
    // At scale 0.5 the portrait is half as wide as its picture, so its centre lies a quarter of
    // the picture's width from the right edge at 640. The script's offset [7, 7] plays no part.
    EXPECT_EQ(sprites[1]->getPosition(), (engine::Vec2{640 - width * 0.25f, top + c.right}));
    // The script mirrors the left hero and not the right one, yet both come out alike, because the
    // job alone decides. The scale is still taken from the script.
    EXPECT_EQ(sprites[0]->getScaleX() < 0, c.flipped);
    EXPECT_EQ(sprites[1]->getScaleX() < 0, c.flipped);
    EXPECT_FLOAT_EQ(sprites[1]->getScaleY(), 0.5f);
  }
  // Others keep the script's place: an inward offset moves them, and "flip" mirrors them.
  KvStoryLine* story = KvStoryLine::createWithScript(1, script);
  const auto& card = story->getPersonSprites()[2];
  const float top = story->getShade()->getChildren().front()->getContentSize().height;
  EXPECT_EQ(card->getPosition(), (engine::Vec2{card->getContentSize().width * 0.5f + 30, top - 10}));
  EXPECT_LT(card->getScaleX(), 0);
  const auto& right = story->getPersonSprites()[3];
  EXPECT_EQ(right->getPosition(), (engine::Vec2{640 - right->getContentSize().width * 0.5f - 25, top}));
  EXPECT_GT(right->getScaleX(), 0);
}

TEST_F(StoryLineTest, AMissingPortraitIsARandomRedCardAndTheSpeakerStaysMarked) {
  // A fixed seed makes the random portraits come out the same on each run.
  engine::seedRandom(5);
  // There is no hero picture for job 9, so the hero's portrait is replaced just like the one with
  // the unknown file name.
  role()->setMyJob(9);
  KvStoryLine* story = showScript(R"({"person": [
      {"pic": "chr", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 0},
      {"pic": "no_such_face.png", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 1},
      {"pic": "card_2.png", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 1}],
    "dialog": [{"person": [0, 2], "words": "你是谁？"}, {"person": [2, 1], "words": "……"}]})");
  const auto& sprites = story->getPersonSprites();
  const std::regex randomCard("card_([0-9]+)\\.png");
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    std::smatch match;
    const std::string& name = sprites[i]->getPictureName();
    ASSERT_TRUE(std::regex_match(name, match, randomCard)) << name;
    EXPECT_GE(std::stoi(match[1]), 1);
    EXPECT_LE(std::stoi(match[1]), 58);
  }
  // The speaker keeps the red of a missing picture, the listener that of a found one, dimmed.
  EXPECT_EQ(sprites[0]->getColor(), (engine::Color{255, 0, 0}));
  EXPECT_EQ(sprites[2]->getColor(), kGrey);
  driver_.tap({320, 900});
  // The second line is [2, 1]: person 2 changes from listener to speaker and loses the grey,
  // person 1 now listens and shows its red dimmed, and person 0 takes no part and is hidden.
  EXPECT_EQ(sprites[2]->getColor(), engine::White);
  EXPECT_EQ(sprites[1]->getColor(), (engine::Color{64, 0, 0}));
  EXPECT_FALSE(sprites[0]->isVisible());
}

TEST_F(StoryLineTest, EachTapShowsTheNextLineAndNoneReachesTheScreenBeneath) {
  // Held, so that it can still be asked about after it has removed itself.
  const engine::Ref<KvStoryLine> story = KvStoryLine::show(KvStoryLine::PrologueFeign);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getParent(), scene_);
  driver_.step();
  const auto& sprites = story->getPersonSprites();
  const auto& lines = story->getLines();
  EXPECT_TRUE(story->getShade()->isVisible());
  EXPECT_EQ(story->getLabel()->getText(), lines[0].words);
  // The first line is [3, 0]: person 3 speaks in full colour, person 0 listens in grey, and person
  // 2 is in neither place and stays hidden.
  EXPECT_EQ(sprites[3]->getColor(), engine::White);
  EXPECT_EQ(sprites[0]->getColor(), kGrey);
  EXPECT_FALSE(sprites[2]->isVisible());
  saveShot(driver_, "story_line_first");

  for (std::size_t tap = 1; tap < lines.size(); ++tap) {
    driver_.tap(Driver::centreOf(*button_));
    EXPECT_EQ(story->getLabel()->getText(), lines[tap].words);
  }
  // The last line [2, 1]: person 1 has scale 0, so only the speaker shows, in white.
  EXPECT_TRUE(sprites[2]->isVisible());
  EXPECT_EQ(sprites[2]->getColor(), engine::White);
  EXPECT_FALSE(sprites[0]->isVisible());
  EXPECT_FALSE(sprites[3]->isVisible());
  EXPECT_FLOAT_EQ(sprites[1]->getBoundingBox().size.width, 0);
  // Showing the last line does not end the story yet; that takes one more tap.
  EXPECT_EQ(done_, 0);
  driver_.step();
  saveShot(driver_, "story_line_last");

  driver_.tap(Driver::centreOf(*button_));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(story->getParent(), nullptr);
  EXPECT_EQ(buttonTaps_, 0) << "the story swallowed every tap";
  // With the story gone, the same tap reaches the button, and the end is not reported a second
  // time.
  driver_.tap(Driver::centreOf(*button_));
  EXPECT_EQ(buttonTaps_, 1);
  EXPECT_EQ(done_, 1);
}

TEST_F(StoryLineTest, AnIndexOutsideThePersonsShowsNoPortraitButTheWords) {
  const engine::Ref<KvStoryLine> story = showScript(R"({"person": [
      {"pic": "card_1.png", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 0}],
    "dialog": [{"person": [4, 0], "words": "谁在说话？"}, {"person": [0, -1], "words": "是我。"}]})");
  const auto& sprite = story->getPersonSprites()[0];
  EXPECT_EQ(story->getLabel()->getText(), "谁在说话？");
  EXPECT_TRUE(sprite->isVisible());
  // Speaker 4 does not exist, so nobody is lit, while person 0 is still dimmed as the listener. In
  // the second line the listener is -1, and person 0 speaks in white.
  EXPECT_EQ(sprite->getColor(), kGrey);
  driver_.tap({100, 100});
  EXPECT_EQ(story->getLabel()->getText(), "是我。");
  EXPECT_EQ(sprite->getColor(), engine::White);
  driver_.tap({100, 100});
  EXPECT_EQ(done_, 1);
}

TEST_F(StoryLineTest, AStoryWithoutLinesEndsAtOnceAndLeavesNothingOnTheScreen) {
  // Three ways to have no lines: no text, text that does not parse, and persons without a dialog.
  for (const std::string& script : {std::string(), std::string("{not json"), std::string(R"({"person": []})")}) {
    SCOPED_TRACE(script);
    const int before = done_;
    const engine::Ref<KvStoryLine> story = KvStoryLine::createWithScript(3, script);
    // The end is posted while the story is being made, so whoever waits for it must be listening
    // beforehand.
    EXPECT_EQ(done_, before + 1);
    EXPECT_EQ(story->getParent(), nullptr);
  }
  const int before = done_;
  // `show` comes to the same end for an id without a story: one report, and nothing added to the
  // scene.
  KvStoryLine::show(KvBattleLayer::kNoStage);
  EXPECT_EQ(done_, before + 1);
  EXPECT_EQ(scene_->getChildrenCount(), 1u) << "only the button";
  driver_.tap(Driver::centreOf(*button_));
  EXPECT_EQ(buttonTaps_, 1);
}

TEST_F(StoryLineTest, AStoryCutOffByASceneChangeBlocksNoTouchOfTheNextScene) {
  KvStoryLine* story = KvStoryLine::show(KvStoryLine::PrologueWake);
  // This reference keeps the story alive when its scene is replaced.
  engine::Ref<KvStoryLine> kept(story);
  driver_.step();
  engine::Scene* next = engine::Scene::create();
  engine::Button* button = engine::Button::create("ui_popup_button_ok_1.png");
  button->setPosition({320, 480});
  int taps = 0;
  button->addTouchEventListener([&](engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) ++taps;
  });
  next->addChild(button);
  driver_.show(next);
  // The story lingers on, as a layer held by someone else would, and is put back on the new scene.
  next->addChild(story, -1);
  driver_.step();
  driver_.tap(Driver::centreOf(*button));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(done_, 0);
  // Still 1, the line after the one shown at the start: the tap went to the button and did not
  // move the story on.
  EXPECT_EQ(story->getNextLine(), 1u);
}

}  // namespace
}  // namespace korve::test

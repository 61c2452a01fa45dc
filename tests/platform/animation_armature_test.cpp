/*
 * Plays a small two-bone armature on a stepped stage and compares its events and poses with
 * expectations worked out by hand. The fixture writes the armature to a resource file, loads it
 * into the shared store and turns movement and frame events into lines of one log, so a test sees
 * the order across both kinds. Handlers are set before a movement starts; then step() passes time,
 * and its seconds times 30 times the speed scale give the armature frames covered. Further tests
 * deal with the store itself: walking its data, refusing bad files and answering asynchronous
 * loads.
 */
#include <string>
#include <vector>

#include "platform/engine/animation/armature.h"
#include "platform/engine/animation/armature_store.h"
#include "widgets_fixture.h"

namespace engine {
namespace {

using testing::StageTest;

// Two bones without pictures. "loop" lasts 10 frames with events at 0, 3 (both bones) and 7; "once" lasts 10 frames
// with events at 2 and at its last frame.
constexpr std::string_view Fighter = R"({
  "frameRate": 30,
  "size": [100, 100],
  "bones": [{"name": "body"}, {"name": "arm", "parent": "body", "z": 1}],
  "movements": [
    {"name": "loop", "frames": 10, "loop": true, "tracks": {
      "body": [{"at": 0, "event": "a0"}, {"at": 3, "x": 30, "event": "a3"}, {"at": 7, "event": "a7"}],
      "arm": [{"at": 3, "rotation": 90, "event": "b3"}, {"at": 10, "rotation": 0}]}},
    {"name": "once", "frames": 10, "tracks": {
      "body": [{"at": 0, "x": 0}, {"at": 2, "event": "hurt1"}, {"at": 10, "x": 100, "event": "end"}]}}
  ]
})";

class ArmatureTest : public StageTest {
 protected:
  // The store is reached through a global function, so it is emptied first to keep armatures of an
  // earlier test out of this one. A failed assertion here makes gtest skip the test body.
  void SetUp() override {
    StageTest::SetUp();
    armatureStore().clear();
    writeResource("fighter.ExportJson", std::string(Fighter));
    ASSERT_TRUE(armatureStore().addArmatureFile("fighter.ExportJson"));
  }

  // Nothing plays yet when this returns, so the start event of the first play() is logged too. The
  // pointer is plain: a test that goes on using the armature after taking it out of the scene must
  // hold a Ref.
  Armature* addFighter() {
    Armature* armature = Armature::create("fighter");
    armature->getAnimation()->setMovementEventCallFunc(
        scene, [this](Armature*, MovementEventType type, const std::string& movement) {
          // Indexed by the value of the enumerator, so the words must keep the order of
          // MovementEventType. A finished pass of the movement "loop" is logged as "loop loop":
          // the kind of event, then the movement.
          const char* names[] = {"start", "complete", "loop"};
          log.push_back(std::string(names[int(type)]) + " " + movement);
        });
    armature->getAnimation()->setFrameEventCallFunc(
        scene, [this](Armature* a, const std::string&, const std::string& event, int) {
          // Logged before the handler runs, so that whatever the handler sets off, such as the
          // start of another movement, stands after the event that caused it.
          log.push_back(event);
          if (onEvent) onEvent(a, event);
        });
    scene->addChild(armature);
    return armature;
  }

  std::vector<std::string> log;
  // Looked up at the moment of the event, so a test may set, replace or clear it after
  // addFighter(). While it is empty, events are just logged.
  std::function<void(Armature*, const std::string&)> onEvent;
};

TEST_F(ArmatureTest, AtSpeedTenEveryEventAndLoopComesInOrder) {
  Armature* armature = addFighter();
  armature->getAnimation()->setSpeedScale(10);
  armature->getAnimation()->play("loop");
  // 30 frames a second at ten times: five frames of the armature in each frame of the stage, five passes in ten.
  step(10, 1.0f / 60);
  std::vector<std::string> expected{"start loop"};
  for (int pass = 0; pass < 5; ++pass) {
    // Both bones have an event at frame 3, and the body's comes before the arm's. The loop event
    // closes a pass before the a0 of the next.
    for (const char* event : {"a0", "a3", "b3", "a7", "loop loop"}) expected.push_back(event);
  }
  expected.push_back("a0");  // the sixth pass has begun
  EXPECT_EQ(log, expected);

  log.clear();
  armature->getAnimation()->setSpeedScale(1);
  armature->getAnimation()->playByIndex(1);
  // Two seconds are 60 frames against a length of 10. The events passed over must still come, in
  // order, and the one on the last frame before the completion.
  step(1, 2.0f);  // one long frame
  EXPECT_EQ(log, (std::vector<std::string>{"start once", "hurt1", "end", "complete once"}));
  EXPECT_FALSE(armature->getAnimation()->isPlaying());
  // The pose of the last key frame stays after the movement has ended.
  EXPECT_EQ(armature->getBone("body")->getPosition().x, 100);
}

TEST_F(ArmatureTest, KeyFramesPoseTheBonesInBetween) {
  Armature* armature = addFighter();
  armature->getAnimation()->play("loop");
  step(1, 1.5f / 30);  // frame 1.5: halfway from frame 0 to 3
  EXPECT_FLOAT_EQ(armature->getBone("body")->getPosition().x, 15);
  step(1, 3.0f / 30);  // frame 4.5: arm halfway from 3 (90 degrees) to 10 (0)
  // The steps add up to 1.5 + 3 = 4.5 frames. The arm is 1.5 frames into a span of 7, so it has
  // turned back by about 19.3 degrees and stands near 70.7.
  EXPECT_NEAR(armature->getBone("arm")->getRotation(), 90 - 90 * 1.5f / 7, 0.01);
  EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "loop");
}

TEST_F(ArmatureTest, AHandlerMayRemoveOrReplayTheArmatureFromInsideAnEvent) {
  // The Ref keeps the armature alive once the handler has taken it out of the scene, since it is
  // added again below.
  const Ref<Armature> armature = addFighter();
  onEvent = [](Armature* a, const std::string& event) {
    if (event == "a3") a->removeFromParent();
  };
  armature->getAnimation()->setSpeedScale(10);
  armature->getAnimation()->play("loop");
  step(3);
  // b3 lies on the same frame as a3 but is missing: removal ends the delivery at once, not at the
  // end of the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"start loop", "a0", "a3"}));
  EXPECT_TRUE(scene->getChildren().empty());

  // Added again, it plays again.
  log.clear();
  onEvent = nullptr;
  scene->addChild(armature);
  armature->getAnimation()->play("once");
  step(1, 1.0f);
  EXPECT_EQ(log.back(), "complete once");
  armature->removeFromParent();

  log.clear();
  int replays = 0;
  Armature* second = addFighter();
  onEvent = [&](Armature* a, const std::string& event) {
    // The counter goes up on a3 alone, because && stops at any other event, so the switch to
    // "once" happens a single time.
    if (event == "a3" && replays++ == 0) a->getAnimation()->play("once");
  };
  second->getAnimation()->play("loop");
  // Four frames reach a3, where the handler switches movements; the rest of "loop", b3 included,
  // must not be reported. The 20 frames of the next step then carry "once" past its end.
  step(1, 4.0f / 30);
  step(1, 20.0f / 30);
  EXPECT_EQ(log, (std::vector<std::string>{"start loop", "a0", "a3", "start once", "hurt1", "end", "complete once"}));
}

TEST_F(ArmatureTest, MovementsCanBeWalkedForTheirFrameEvents) {
  int hits = 0;
  for (const MovementData& movement : armatureStore().getArmatureData("fighter")->definition().movements) {
    for (const BoneTrack& track : movement.tracks) {
      // The comparison adds 1 for a match and 0 otherwise; "hurt1" stands on one key frame, in the
      // body track of "once".
      for (const KeyFrame& frame : track.frames) hits += frame.event == "hurt1";
    }
  }
  EXPECT_EQ(hits, 1);
}

TEST_F(ArmatureTest, AMalformedOrMissingArmatureGivesNullAndALineNamingTheFile) {
  const std::vector<std::pair<const char*, std::string>> cases{
      {"not JSON", "{"},
      {"no bones", R"({"bones": [], "movements": [{"name": "m", "frames": 1}]})"},
      {"no movements", R"({"bones": [{"name": "b"}]})"},
      {"no frames", R"({"bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 0}]})"},
      {"unknown bone", R"({"bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 5,
        "tracks": {"c": [{"at": 0}]}}]})"},
      {"frame outside", R"({"bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 5,
        "tracks": {"b": [{"at": 6}]}}]})"},
      {"frames out of order", R"({"bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 5,
        "tracks": {"b": [{"at": 3}, {"at": 1}]}}]})"},
      {"missing picture", R"({"bones": [{"name": "b", "pictures": ["p.png"]}], "movements": [{"name": "m",
        "frames": 5, "tracks": {"b": [{"at": 0, "picture": 1}]}}]})"},
      {"unknown parent", R"({"bones": [{"name": "b", "parent": "x"}], "movements": [{"name": "m", "frames": 1}]})"},
  };
  // The same file is overwritten for each case, so a refused load must leave nothing behind under
  // the name "broken". Clearing badResources first makes the count of one belong to this case.
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    badResources.clear();
    writeResource("broken.ExportJson", text);
    EXPECT_FALSE(armatureStore().addArmatureFile("broken.ExportJson"));
    EXPECT_EQ(armatureStore().getArmatureData("broken"), nullptr);
    ASSERT_EQ(badResources.size(), 1u);
    EXPECT_NE(badResources[0].find("broken.ExportJson"), std::string::npos) << badResources[0];
  }
  // Asking for an armature the store does not have is reported as well, with one line and a null
  // result.
  badResources.clear();
  EXPECT_EQ(Armature::create("broken"), nullptr);
  EXPECT_EQ(badResources.size(), 1u);
}

TEST_F(ArmatureTest, EveryAsynchronousRequestIsAnsweredExactlyOnceAlsoOnFailure) {
  std::vector<std::string> answers;
  const auto request = [&](const std::string& file) {
    // The file name is captured by value because the answer may come after request() has returned,
    // while answers outlives the loads and is captured by reference.
    armatureStore().addArmatureFileAsync(
        file, scene, [&answers, file](bool loaded) { answers.push_back(file + (loaded ? " loaded" : " failed")); });
  };
  writeResource("later.ExportJson", std::string(Fighter));
  request("missing.ExportJson");
  request("later.ExportJson");
  request("later.ExportJson");    // joins the load under way
  request("fighter.ExportJson");  // already loaded: at once
  // Nothing has been stepped yet, so the three requests that need a load must still be open here.
  EXPECT_EQ(answers, (std::vector<std::string>{"fighter.ExportJson loaded"}));
  ASSERT_TRUE(stepUntil([&] { return answers.size() == 4; }));
  // Further frames would bring out a second answer to a request already answered.
  step(10);
  EXPECT_EQ(answers.size(), 4u);
  // Counted rather than compared as a list, as the order in which the two loads finish is not
  // fixed.
  EXPECT_EQ(std::count(answers.begin(), answers.end(), "missing.ExportJson failed"), 1);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), "later.ExportJson loaded"), 2);
  ASSERT_EQ(badResources.size(), 1u);
  EXPECT_NE(badResources[0].find("missing.ExportJson"), std::string::npos);
  EXPECT_NE(Armature::create("later"), nullptr);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "battle/fight/battle_layer.h"
#include "battle/fight_samples.h"
#include "battle_scene_fixture.h"
#include "game_replies.h"

namespace korve::test {
namespace {

#if defined(__has_feature)
#define KORVE_HAS_FEATURE(feature) __has_feature(feature)
#else
#define KORVE_HAS_FEATURE(feature) 0
#endif
#if defined(__SANITIZE_THREAD__) || KORVE_HAS_FEATURE(thread_sanitizer)
constexpr int kFights = 40;
#elif defined(__SANITIZE_ADDRESS__) || KORVE_HAS_FEATURE(address_sanitizer)
constexpr int kFights = 100;
#else
constexpr int kFights = 300;
#endif

/// Seeded fights of the sandbox's model, played through the real fight scene with the real skill art at top speed.
class RandomFights : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    role().setMyVipLevel(9);  // three times the speed
    ASSERT_EQ(KvBattleLayer::maxSpeed(), 3);
    role().setMySpeedUp(3);
    driver_.setDrawing(false);  // nothing here looks at the pixels
  }

  /// How many result screens the layer has put up.
  static int resultScreens(KvBattleLayer& layer) {
    int screens = 0;
    for (engine::Node* child : layer.getChildren()) {
      auto* widget = dynamic_cast<engine::Widget*>(child);
      if (widget != nullptr && widget->findWidget("Result_Confirm") != nullptr) ++screens;
    }
    return screens;
  }
};

// Each fight reaches its result screen exactly once, whatever its units, skills and length, and hands its outcome to
// the builder once. Drawn, a frame costs about 19 ms (300 fights would take 7 minutes), so the frames are run without
// drawing: 300 fights (about 360,000 frames) then take about 4.5 s in a release build. The debug builds under the
// sanitizers are far slower (0.46 s a fight under the address and undefined-behaviour ones, 1.2 s under the thread
// one), so there 100 and 40 fights keep the test under a minute.
// KORVE_RANDOM_FIGHTS changes the number.
TEST_F(RandomFights, EveryFightReachesItsResultExactlyOnce) {
  const char* wanted = std::getenv("KORVE_RANDOM_FIGHTS");
  const int fights = wanted != nullptr ? std::atoi(wanted) : kFights;
  const auto started = std::chrono::steady_clock::now();
  long frames = 0;
  for (int seed = 1; seed <= fights; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const sandbox::FightResult fight = sampleFight(static_cast<std::uint64_t>(seed));
    const std::optional<engine::JsonView> data =
        engine::JsonView::parse(sandbox::GameReplies::compact(fight.fightData));
    ASSERT_TRUE(data.has_value());
    const engine::JsonView init = (*data)["init"], steps = (*data)["step"], rounds = (*data)["round"],
                           result = (*data)["result"], star = (*data)["star"];
    const std::optional<engine::JsonView> dropout = engine::JsonView::parse("{}");

    const engine::Ref<KvBattleLayer> layer = KvBattleLayer::create();  // kept to look at after it has closed
    ASSERT_NE(layer.get(), nullptr);
    layer->setMatrixData(init)->setStepData(steps)->setRoundData(rounds)->setResultData(result)->setStarData(star);
    layer->setDropData(*dropout);
    layer->setCity(1 + seed % 17);
    layer->setShouldUpdateStar(false);
    std::vector<int> outcomes;
    layer->setOnResultDisappearListener([&](int outcome) { outcomes.push_back(outcome); });
    layer->show(KvCardActionController::NormalFight);
    KvCardActionController* player = layer->getActionController();
    ASSERT_NE(player, nullptr);

    // Up to 30 rounds of nine against nine at three times the speed; a stuck fight stops here.
    int waited = 0;
    ASSERT_TRUE(driver_.stepUntil(
        [&] {
          ++waited;
          return layer->getResultWidget() != nullptr;
        },
        60 * 60 * 10))
        << steps.size() << " steps, stopped at step " << player->getStepIndex();
    frames += waited;
    EXPECT_EQ(player->getStepIndex(), steps.size());
    EXPECT_EQ(layer->getRoundCounter(), static_cast<int>(rounds.size()));
    driver_.step(30);
    EXPECT_EQ(resultScreens(*layer), 1);

    tapResult(layer, "Result_Confirm");
    driver_.step(2);
    EXPECT_EQ(outcomes, std::vector<int>{fight.won ? 1 : 0});
    EXPECT_EQ(layer->getParent(), nullptr);
    if (HasFatalFailure() || HasFailure()) break;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << fights << " fights, " << frames << " frames, " << seconds << " s\n";
}

}  // namespace
}  // namespace korve::test

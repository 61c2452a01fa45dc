#include "battle/story/first_story_scene.h"

#include <optional>

#include "battle/fight/battle_layer.h"
#include "battle/fight/card_action_controller.h"
#include "platform/engine/files/json.h"

namespace {

constexpr float kStartDelay = 0.1f;
/// The prologue is fought before the first city, on the first background.
constexpr int kPrologueCity = 0;

}  // namespace

// Units: the boss (25) and two enemies (21, 23); the hero (12) and three allies (11, 13, 15). Each target's "d" is
// [HP change, 0]. The allies take 33000 against their 30000 HP in the last three steps; the hero ends at 2252.
const std::string_view KvFirstStoryScene::kFightData = R"({
  "init": [
    {"a": 25, "b": 100000, "c": 0, "d": 369},
    {"a": 21, "b": 40000, "c": 0, "d": 364},
    {"a": 23, "b": 40000, "c": 0, "d": 367},
    {"a": 12, "b": 50000, "c": 1, "d": 1, "e": 1, "f": 1},
    {"a": 11, "b": 30000, "c": 0, "d": 164},
    {"a": 13, "b": 30000, "c": 0, "d": 187},
    {"a": 15, "b": 30000, "c": 0, "d": 191}
  ],
  "step": [
    {"a": 25, "b": 216, "c": [12], "d": [[-2948, 0]]},
    {"a": 21, "b": 232, "c": [12], "d": [[-6000, 0]]},
    {"a": 23, "b": 106, "c": [12], "d": [[-5800, 0]]},
    {"a": 11, "b": 134, "c": [21, 23, 25], "d": [[-5000, 0], [-4100, 0], [-2200, 0]]},
    {"a": 13, "b": 154, "c": [21, 23, 25], "d": [[-7000, 0], [-6000, 0], [-2800, 0]]},
    {"a": 15, "b": 22, "c": [21, 23, 25], "d": [[-12000, 0], [-11000, 0], [-7200, 0]]},
    {"a": 21, "b": 202, "c": [11, 12, 13, 15], "d": [[-6000, 0], [-6000, 0], [-6000, 0], [-6000, 0]]},
    {"a": 23, "b": 146, "c": [11, 12, 13, 15], "d": [[-7000, 0], [-7000, 0], [-7000, 0], [-7000, 0]]},
    {"a": 25, "b": 241, "c": [11, 12, 13, 15], "d": [[-20000, 0], [-20000, 0], [-20000, 0], [-20000, 0]]}
  ]
})";

engine::Scene* KvFirstStoryScene::makeScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

KvFirstStoryScene* KvFirstStoryScene::create() { return engine::makeWith<KvFirstStoryScene>(&KvFirstStoryScene::init); }

bool KvFirstStoryScene::init() {
  scheduleOnce("releaseRes", kStartDelay, [this](float delta) { releaseRes(delta); });
  return true;
}

void KvFirstStoryScene::releaseRes(float /*delta*/) {
  const std::optional<engine::JsonView> data = engine::JsonView::parse(kFightData);
  if (!data) return;
  KvBattleLayer* battle = KvBattleLayer::create();
  if (battle == nullptr) return;
  battle->setMatrixData((*data)["init"]);
  battle->setStepData((*data)["step"]);
  battle->setCity(kPrologueCity);
  battle->show(KvCardActionController::Prologue);
}

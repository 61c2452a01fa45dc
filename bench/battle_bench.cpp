#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "battle/fight/card.h"
#include "battle/fight/card_action_controller.h"
#include "battle/fight/card_matrix.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "data/records/skill_info.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/scene/stage.h"

namespace {

using engine::JsonView;

constexpr float TopSpeed = 4;
// The script's unit codes keep one decimal digit for the slot, so 9 is the most they can hold: a
// tenth unit of the first side would get 20 instead of a code in the tens.
constexpr int Side = 9;
// Bounds the script: at most 18 blows a round, so 540 steps if nobody falls.
constexpr int Rounds = 30;
/// Enough for about ten rounds of blows.
constexpr int UnitHp = 12000;
constexpr int FightLayerTag = -59005;

// CPU time of the calling thread only. Time spent preempted or asleep does not count, and neither
// does work done on other threads.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// The skills of the table that a fight can use, with the plain attack (0).
std::vector<int> usableSkills() {
  // Entered twice, the plain attack is drawn twice as often as any one skill: with 18 usable
  // skills it comes up in 2 of 20 draws. It also keeps the list from being empty, which the modulo
  // in nineAgainstNine needs.
  std::vector<int> skills{0, 0};
  for (int id = 1; id <= 400; ++id) {
    const KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(id);
    if (skill && skill->getSkillType() >= 1 && skill->getSkillType() <= 4) skills.push_back(id);
  }
  return skills;
}

/// Armature files that the pack lacks get a stand-in with the events a stage needs, so that the fight plays whole.
void standInsFor(const std::vector<int>& skills, const std::string& folder) {
  std::vector<std::string> names{"effect_knife_1", "effect_hurt_1"};
  for (int id : skills) {
    if (const KvSkillInfo* skill = id ? KvDataMgr::getInstance()->getSkillInfo(id) : nullptr) {
      names.insert(names.end(), {skill->getReleaseName(), skill->getAttackName(), skill->getHurtName()});
    }
  }
  // A name may occur several times. The content depends on the name alone, so writing it again
  // changes nothing.
  for (const std::string& name : names) {
    if (name.empty() || engine::files().exists(name + ".ExportJson")) continue;
    // A name with "hurt" in it gets one key and no events. The others raise their events at frames
    // 3 to 9, inside the 12 frames of the movement, which last 0.4 s at 30 frames a second.
    const bool hurt = name.find("hurt") != std::string::npos;
    const std::string keys = hurt ? R"({"at": 0})"
                                  : R"({"at": 0}, {"at": 3, "event": "attack"}, {"at": 5, "event": "hurt1"},)"
                                    R"( {"at": 8, "event": "hurt1"}, {"at": 9, "event": "shake"})";
    // Doubled braces are literal ones to fmt; the single pair inside the track takes the keys.
    engine::writeFile(fmt::format("{}/{}.ExportJson", folder, name),
                      fmt::format(R"({{"frameRate": 30, "size": [60, 60], "bones": [{{"name": "b"}}],
        "movements": [{{"name": "m", "frames": 12, "tracks": {{"b": [{}]}}}}]}})",
                                  keys));
  }
}

/// A fight of nine against nine: every unit acts once a round, with a skill drawn from `skills`, on one to three
/// living targets (all of them for a screen effect), until a side has fallen or the rounds are over.
std::string nineAgainstNine(std::mt19937& random, const std::vector<int>& skills) {
  std::vector<int> hp(2 * Side, UnitHp);
  // Units 0 to 8 become 11 to 19 and units 9 to 17 become 21 to 29, so the last digit is the slot
  // from 1 to 9.
  auto code = [](int unit) { return unit < Side ? 11 + unit : 21 + unit - Side; };
  auto alive = [&](int first) {
    std::vector<int> units;
    for (int unit = first; unit < first + Side; ++unit) {
      if (hp[unit] > 0) units.push_back(unit);
    }
    return units;
  };
  std::string steps = "[";
  for (int round = 0; round < Rounds; ++round) {
    for (int actor = 0; actor < 2 * Side; ++actor) {
      if (hp[actor] <= 0) continue;
      // Gathered anew for each actor, so that a unit felled earlier in the same round is no longer
      // a target.
      std::vector<int> foes = alive(actor < Side ? Side : 0);
      if (foes.empty()) return steps + "]";
      const int skill = skills[random() % skills.size()];
      const KvSkillInfo* record = skill ? KvDataMgr::getInstance()->getSkillInfo(skill) : nullptr;
      std::shuffle(foes.begin(), foes.end(), random);
      // Cutting a shuffled list gives distinct targets. The min matters when few are left: with
      // two alive and a draw of three, resize would otherwise add a 0, which is a unit of its own.
      if (!record || record->getSkillType() != 3) foes.resize(std::min<std::size_t>(foes.size(), 1 + random() % 3));
      std::string targets, changes;
      for (int foe : foes) {
        // Between 200 and 599 points. The sum is made an int before it is negated, since the
        // generator's numbers are unsigned.
        const int change = -int(200 + random() % 400);
        hp[foe] += change;
        targets += (targets.empty() ? "" : ",") + std::to_string(code(foe));
        changes += fmt::format("{}[{}, 0, 0]", changes.empty() ? "" : ",", change);
      }
      // Every draw advances the shared generator, so adding, dropping or moving one changes all
      // blows and fights after it.
      const std::string effects = random() % 4 == 0 ? R"(, "e": [1, 40, 1])" : "";
      // The text starts as "[", so a size above 1 means that a step is already there and a comma
      // is due.
      steps += fmt::format(R"({}{{"a": {}, "b": {}, "c": [{}], "d": [{}]{}}})", steps.size() > 1 ? "," : "",
                           code(actor), skill, targets, changes, effects);
    }
  }
  return steps + "]";
}

/// The two grids and the step player on a fight layer, as the fight scene sets them up.
struct Fight {
  engine::Ref<engine::Layer> layer;
  engine::Ref<KvCardActionController> player;
  JsonView steps;

  Fight(engine::Scene* scene, const std::string& text) {
    layer = engine::Layer::create();
    layer->setTag(FightLayerTag);
    scene->addChild(layer);
    KvCardMatrix* own = KvCardMatrix::create();
    own->setSide(KvCardMatrix::OwnSide);
    KvCardMatrix* enemy = KvCardMatrix::create();
    enemy->setSide(KvCardMatrix::EnemySide);
    layer->addChild(own);
    layer->addChild(enemy);
    player = KvCardActionController::create();
    layer->addChild(player);
    // Text that does not parse leaves a default view in place of the steps.
    steps = JsonView::parse(text).value_or(JsonView());
    player->setMartrix(own, enemy)->setStep(steps)->setControllerType(KvCardActionController::NormalFight);
    player->setSpeed(TopSpeed);
    // Both grids start with the hit points the script counts down from. The card ids over slots 1
    // to 9 are 2, 3, 4, 5, 6, 1, 2, 3, 4, the same on both sides.
    for (int slot = 1; slot <= Side; ++slot) {
      for (KvCardMatrix* grid : {own, enemy}) {
        KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
        item->setItemServerType(ItemType::Card);
        item->setItemLocalID(slot % 6 + 1);
        grid->fillCardIntoMatrix(slot, UnitHp, item, player, true, 1.0f);
      }
    }
    own->setCardPositionInMatrix(false);
    enemy->setCardPositionInMatrix(false);
    // Played from the first step without the stage's story.
    player->storyDone();
  }
  bool over() const { return player->getStepIndex() >= static_cast<std::uint32_t>(steps.size()); }
  ~Fight() { layer->removeFromParent(); }
};

void NineAgainstNineFightAtTopSpeed(benchmark::State& state) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("korve-bench-fight-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  engine::files().setResourceRoot(KORVE_RESOURCES_DIR);
  engine::files().setSearchPaths({folder, ""});
  engine::stage().shutDown();
  engine::stage().setFrameSize({640, 960});
  engine::stage().setDesignSize({640, 960}, engine::FitPolicy::FixedWidth);
  engine::stage().startLoop();
  engine::Scene* scene = engine::Scene::create();
  engine::stage().runScene(scene);
  engine::NullRenderer renderer;

  const std::vector<int> skills = usableSkills();
  standInsFor(skills, folder);
  // The fixed seed makes the draws the same in each run.
  std::mt19937 random(20270101);
  std::vector<double> frames;
  int fights = 0;
  int steps = 0;
  int stalled = 0;
  while (state.KeepRunning()) {
    state.PauseTiming();
    const std::string text = nineAgainstNine(random, skills);
    auto fight = std::make_unique<Fight>(scene, text);
    steps += fight->steps.size();
    ++fights;
    state.ResumeTiming();
    // The first frames load what the cards show; a fight is measured from its first step on.
    for (int frame = 0; frame < 20000 && !fight->over(); ++frame) {
      const double start = threadSeconds();
      engine::stage().runFrame(1.0f / 60, renderer);
      const double spent = threadSeconds() - start;
      // The whole first fight is played but not recorded. With six iterations, the figures come
      // from the other five.
      if (fights > 1) frames.push_back(spent);
    }
    state.PauseTiming();
    // Has to come before the reset, since over() reads the player that the Fight holds.
    if (!fight->over()) ++stalled;
    fight.reset();
    // One untimed frame without a fight, so that whatever the removal leaves to the next frame
    // stays out of the following fight's figures.
    engine::stage().runFrame(1.0f / 60, renderer);
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  // Reads the sorted list at the truncated position: of 150 frames, a share of 0.99 gives 148.5
  // and so index 148, the second slowest. The min keeps a share of 1 inside the list.
  const auto at = [&](double share) {
    return frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, std::size_t(share * double(frames.size())))];
  };
  state.counters["p99_frame_ms"] = at(0.99) * 1000;
  state.counters["median_frame_ms"] = at(0.5) * 1000;
  state.counters["frames_measured"] = double(frames.size());
  state.counters["fights"] = fights;
  // A fight that never reaches its end within the frame limit.
  state.counters["stalled_fights"] = stalled;
  state.counters["steps_per_fight"] = fights ? double(steps) / fights : 0.0;
  engine::stage().shutDown();
  engine::setLogSink({});
  engine::files().setSearchPaths({""});
  std::filesystem::remove_all(folder);
}
// A fixed count, so that the number of fights does not depend on how fast they run.
BENCHMARK(NineAgainstNineFightAtTopSpeed)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

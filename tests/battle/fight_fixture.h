#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/fight/card.h"
#include "battle/fight/card_action_controller.h"
#include "battle/fight/card_matrix.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/core/log.h"
#include "platform/engine/drawing/bitmap_font.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/scene/stage.h"
#include "support/driver.h"

/// An armature file of one movement that plays once: `frames` long at 30 frames a second, with the named frame
/// events at the given frames.
inline std::string armatureText(int frames, const std::vector<std::pair<int, std::string>>& events, bool loop = false) {
  std::string keys = R"({"at": 0})";
  for (const auto& [frame, event] : events) keys += fmt::format(R"(, {{"at": {}, "event": "{}"}})", frame, event);
  return fmt::format(R"({{"frameRate": 30, "size": [40, 40], "bones": [{{"name": "glow"}}],
    "movements": [{{"name": "play", "frames": {}, "loop": {}, "tracks": {{"glow": [{}]}}}}]}})",
                     frames, loop ? "true" : "false", keys);
}

/// The fight's stage on the real pack, with armatures and a skill table of the test's own in a folder that is searched
/// first, so that the hits and events are known. Two grids and a step player stand on a field layer; steps
/// are played from their first without a story.
class FightFixture : public ::testing::Test {
 protected:
  // Skills of the test's table.
  static constexpr int Projectile = 1;
  static constexpr int ThreeHitsOnTarget = 2;
  static constexpr int ScreenEffect = 3;
  static constexpr int ThreeColumns = 4;
  static constexpr int ReleaseAtSpeedZero = 5;
  static constexpr int AttackFileMissing = 6;
  static constexpr int ReleaseWithoutAttackEvent = 7;
  static constexpr int UnknownType = 8;
  static constexpr int AttackNameEmpty = 9;
  static constexpr int HurtLoops = 10;

  FightFixture() {
    folder_ =
        (std::filesystem::temp_directory_path() / ("korve-fight-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::files().setSearchPaths({folder_, ""});
    engine::armatureStore().clear();
    KvDataMgr::destroyInstance();
    writeSkills();
    // The plain attack: two hits, each hurt lasting 0.3 s.
    writeArmature("effect_knife_1", armatureText(12, {{4, "hurt1"}, {8, "hurt1"}}));
    writeArmature("effect_hurt_1", armatureText(9, {}));
    writeArmature("t_release", armatureText(9, {{3, "attack"}, {5, "shake"}}));
    writeArmature("t_release_quiet", armatureText(9, {{3, "shake"}}));
    writeArmature("t_projectile", armatureText(30, {{2, "hurt1"}}));
    writeArmature("t_three_hits", armatureText(20, {{3, "hurt1"}, {9, "hurt1"}, {15, "hurt1"}, {16, "shake"}}));
    writeArmature("t_hurt", armatureText(8, {}));
    writeArmature("t_hurt_loop", armatureText(8, {}, true));
    // The built-in talents' art.
    writeArmature("effect_release_5", armatureText(9, {{3, "attack"}}));
    writeArmature("effect_release_6", armatureText(9, {{3, "attack"}}));
    writeArmature("effect_attack_9", armatureText(9, {{4, "hurt1"}}));
    writeArmature("effect_hurt_7", armatureText(8, {}));
    writeArmature("effect_hurt_8", armatureText(8, {}));

    driver.show(scene);
    field = engine::Layer::create();
    scene->addChild(field);
    own = KvCardMatrix::create();
    own->setSide(KvCardMatrix::OwnSide);
    enemy = KvCardMatrix::create();
    enemy->setSide(KvCardMatrix::EnemySide);
    field->addChild(own);
    field->addChild(enemy);
    controller = KvCardActionController::create();
    controller->setMartrix(own, enemy);
    field->addChild(controller);
  }

  ~FightFixture() override {
    engine::stage().shutDown();
    engine::armatureStore().clear();
    KvDataMgr::destroyInstance();
    engine::files().setSearchPaths({""});
    std::filesystem::remove_all(folder_);
  }

  void writeFile(const std::string& name, std::string bytes) {
    if (engine::cipher::isEnciphered(name)) {
      engine::cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()},
                               engine::cipher::resourceKey());
    }
    ASSERT_TRUE(engine::writeFile(folder_ + "/" + name, bytes));
  }
  /// Resource problems fail the test, except those naming `expected`.
  static void allowMissing(std::string_view expected) {
    engine::setLogSink([expected](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::BadResource && line.find(expected) == std::string_view::npos)
        ADD_FAILURE() << "resource problem: " << line;
    });
  }
  void writeArmature(const std::string& name, const std::string& text) { writeFile(name + ".ExportJson", text); }
  static std::string skillRow(int id, int type, std::string_view release, std::string_view attack,
                              std::string_view hurt, int releaseSpeed = 1) {
    const std::string effect =
        fmt::format(R"({{"release": {{"anim": "{}", "posX": -1, "posY": -1, "speed": {}, "sfx": 10}},)"
                    R"( "process": {{"anim": "{}", "posX": -1, "posY": 480, "speed": 1, "sfx": 17}},)"
                    R"( "result": {{"anim": "{}", "posX": -1, "posY": -1, "speed": 1, "sfx": 48}}}})",
                    release, releaseSpeed, attack, hurt);
    return fmt::format(R"({{"id": {}, "name": "技能{}", "color": 3, "type": {}, "effect": {}}})", id, id, type,
                       engine::JsonValue(effect).dump());
  }

  void writeSkills() {
    const std::vector<std::string> rows = {
        skillRow(Projectile, 1, "t_release", "t_projectile", "t_hurt"),
        skillRow(ThreeHitsOnTarget, 2, "t_release", "t_three_hits", "t_hurt"),
        skillRow(ScreenEffect, 3, "t_release", "t_three_hits", "t_hurt"),
        skillRow(ThreeColumns, 4, "t_release", "t_three_hits", "t_hurt"),
        skillRow(ReleaseAtSpeedZero, 2, "t_release", "t_three_hits", "t_hurt", 0),
        skillRow(AttackFileMissing, 2, "t_release", "t_no_such_file", "t_hurt"),
        skillRow(ReleaseWithoutAttackEvent, 2, "t_release_quiet", "t_three_hits", "t_hurt"),
        skillRow(UnknownType, 7, "t_release", "t_three_hits", "t_hurt"),
        skillRow(AttackNameEmpty, 3, "t_release", "", "t_hurt"),
        skillRow(HurtLoops, 1, "t_release", "t_projectile", "t_hurt_loop"),
    };
    std::string table = "[";
    for (const std::string& row : rows) table += (table.size() > 1 ? "," : "") + row;
    writeFile("tb_skill_info.json", table + "]");
  }

  static KvServerBaseItemInfo* cardItem(int localId) {
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemServerType(ItemType::Card);
    item->setItemLocalID(localId);
    return item;
  }

  /// Fills a grid slot with card 1 to 6 of the card table.
  KvCard* fill(KvCardMatrix* grid, int slot, int hp) {
    grid->fillCardIntoMatrix(slot, hp, cardItem((slot - 1) % 6 + 1), controller, true, 1.0f);
    return grid->getCardFromMatrix(slot);
  }
  void place() {
    own->setCardPositionInMatrix(true);
    enemy->setCardPositionInMatrix(true);
  }

  /// Plays the steps from the first, without a story, and records the labels and icons as they show.
  void play(const std::string& steps) {
    steps_ = engine::JsonView::parse(steps).value_or(engine::JsonView());
    const float speed = controller->getSpeed();
    controller->setStep(steps_);
    controller->setSpeed(speed);
    controller->storyDone();
  }

  /// Steps until every step has played or `frames` have passed; true when the last step has ended.
  bool runToEnd(int frames = 900) {
    for (int i = 0; i < frames; ++i) {
      if (controller->getStepIndex() >= static_cast<std::uint32_t>(steps_.size())) return true;
      frame();
    }
    return controller->getStepIndex() >= static_cast<std::uint32_t>(steps_.size());
  }

  /// One frame, noting what has newly appeared on the field.
  void frame() {
    driver.step();
    ++frames_;
    for (engine::Node* node : field->getChildren()) {
      if (!node->isVisible()) continue;
      // A node's address may come back for a new one once the old has gone.
      if (const auto known = seen_.find(node); known != seen_.end() && known->second.get()) continue;
      if (auto* label = dynamic_cast<engine::BitmapLabel*>(node)) {
        seen_[node] = node;
        labels.push_back(label->getText());
        labelFrames.push_back(frames_);
      } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
                 sprite && node->getLocalZOrder() == 101 && !sprite->getPictureName().empty()) {
        seen_[node] = node;
        icons.push_back(sprite->getPictureName());
        iconFrames.push_back(frames_);
      }
    }
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  korve::test::Driver driver;
  engine::Scene* scene = engine::Scene::create();
  engine::Ref<engine::Layer> field;
  engine::Ref<KvCardMatrix> own;
  engine::Ref<KvCardMatrix> enemy;
  engine::Ref<KvCardActionController> controller;
  std::vector<std::string> labels;
  std::vector<int> labelFrames;
  std::vector<std::string> icons;
  std::vector<int> iconFrames;

 private:
  std::string folder_;
  engine::JsonView steps_;
  std::map<engine::Node*, engine::WeakRef<engine::Node>> seen_;
  int frames_ = 0;
};

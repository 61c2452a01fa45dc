/*
 * Checks simulated fights, the rewards they bring and the art that shows them against each other.
 * The art tests walk the skill records, load the armatures these name and look at the events and
 * lengths the playback relies on. The model tests run seeded fights and hand the resulting JSON to
 * a replay that applies the client's HP rules and lists contradictions. The world tests change a
 * role through drops and arena cards, then compare the role with what the replies announced. Seeds
 * are fixed throughout, so a failing fight can be run again.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "battle/fight_samples.h"
#include "data/data_mgr.h"
#include "game_replies.h"
#include "growth/formulas.h"
#include "platform/engine/animation/armature.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/drawing/bitmap_font.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/files.h"
#include "support/driver.h"

namespace korve::test {
namespace {

using engine::ArmatureDefinition;

/// Reads the skill records from the build's pack through the game's data store.
class BattleTables : public ::testing::Test {
 protected:
  // The root has to be set before a test body asks for its first skill record, because the records
  // come from the pack below it.
  BattleTables() { engine::files().setResourceRoot(KORVE_RESOURCES_DIR); }
  ~BattleTables() override {
    // GoogleTest builds a new fixture for each test, so dropping the data store here keeps one
    // test's tables out of the next.
    KvDataMgr::destroyInstance();
    engine::drainFramePool();
  }
};
using BattleArt = BattleTables;
using BattleModel = BattleTables;

/// How often each frame event occurs in all movements of an armature, as the battle card counts its hits.
std::map<std::string, int> eventsOf(const ArmatureDefinition& armature) {
  // Events that do not occur have no key, so callers holding a const map ask count() before at().
  // Three "hurt1" frames and one "shake" frame give {hurt1: 3, shake: 1}.
  std::map<std::string, int> events;
  for (const engine::MovementData& movement : armature.movements)
    for (const engine::BoneTrack& track : movement.tracks)
      for (const engine::KeyFrame& frame : track.frames)
        if (!frame.event.empty()) ++events[frame.event];
  return events;
}

/// The three armatures a skill plays, and its playback type; the plain attack is skill 0.
struct SkillArt {
  // The type runs from 0 to 4 and decides which events the armatures must hold; type 1 is a
  // projectile. The names come without the file ending and also serve as keys into the armature
  // store.
  int id, type;
  std::string release, attack, hurt;
};

// Returns 250 entries when no record is missing: ids -3 to -1, 1 to 246, and the plain attack,
// which is written out by hand instead of being looked up.
std::vector<SkillArt> everySkillsArt() {
  std::vector<SkillArt> skills = {{0, 0, "effect_knife_1", "effect_knife_1", "effect_hurt_1"}};
  for (int id = -3; id <= 246; ++id) {
    if (id == 0) continue;
    KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(id);
    if (!skill) {
      // A missing id fails the test, but the walk goes on so that one run names every gap. ASSERT
      // macros cannot be used here, since they return nothing and this function returns a vector.
      ADD_FAILURE() << "no skill " << id;
      continue;
    }
    skills.push_back(
        {id, skill->getSkillType(), skill->getReleaseName(), skill->getAttackName(), skill->getHurtName()});
  }
  return skills;
}

// Playback moves on only through the armatures' events, so every effect that a skill names must hold them.
TEST_F(BattleArt, EverySkillsArmaturesKeepThePlaybackGoing) {
  Driver driver;  // resources from the pack; a missing picture or file fails the test
  // Sets, because many skills share an effect and the totals at the end count each name once.
  std::set<std::string> names, shaking;
  std::set<int> types;
  for (const SkillArt& skill : everySkillsArt()) {
    SCOPED_TRACE("skill " + std::to_string(skill.id));
    types.insert(skill.type);
    // The plain attack uses one armature for both release and attack and has no record to read
    // speeds from, so these checks leave it out.
    if (skill.id != 0) {
      EXPECT_NE(skill.release, skill.attack);
      EXPECT_NE(skill.attack, skill.hurt);
      EXPECT_NE(skill.release, skill.hurt);
      for (const int speed : {KvDataMgr::getInstance()->getSkillInfo(skill.id)->getreleaseSpeed(),
                              KvDataMgr::getInstance()->getSkillInfo(skill.id)->getAttackSpeed(),
                              KvDataMgr::getInstance()->getSkillInfo(skill.id)->getHurtSpeed()})
        EXPECT_GE(speed, 1);
    }
    std::map<std::string, const ArmatureDefinition*> art;
    for (const std::string& name : {skill.release, skill.attack, skill.hurt}) {
      // Must be fatal: the next line dereferences the armature data, which a file that failed to
      // load would not have supplied.
      ASSERT_TRUE(engine::armatureStore().addArmatureFile(name + ".ExportJson")) << name;
      art[name] = &engine::armatureStore().getArmatureData(name)->definition();
      names.insert(name);
      for (const engine::MovementData& movement : art[name]->movements) {
        // A looping movement would not come to an end by itself, and the playback waits for events
        // such as the end of a movement.
        EXPECT_FALSE(movement.loop) << name;
        EXPECT_GE(movement.speed, 1) << name;
        EXPECT_EQ(movement.speed, std::floor(movement.speed)) << name;
      }
      if (eventsOf(*art[name]).count("shake")) shaking.insert(name);
    }
    const auto release = eventsOf(*art[skill.release]), attack = eventsOf(*art[skill.attack]);
    // The number of hits is the number of "hurt1" frames. It must also divide 6 further down: 1,
    // 2, 3 and 6 pass, while 4 leaves 2 and 5 leaves 1. Zero, which a projectile may have, is let
    // through there without dividing by it.
    const int hits = attack.count("hurt1") ? attack.at("hurt1") : 0;
    if (skill.id == 0) {
      EXPECT_GE(hits, 1) << "the knife strikes";
    } else {
      // The release effect gives the signal to go on with the attack, so it has to occur exactly
      // once: not missing and not doubled.
      EXPECT_EQ(release.count("attack") ? release.at("attack") : 0, 1) << skill.release;
      if (skill.type == 0) {
        // count() on a map is 0 or 1, so this asks whether the release effect has a "hurt1" frame
        // at all, not how many.
        EXPECT_GE(release.count("hurt1"), 1u) << skill.release << " lands the plain kind's blow";
      }
      if (skill.type != 1) {
        EXPECT_GE(hits, 1) << skill.attack;
      } else {
        // A projectile can do without a "hurt1" frame, but may not have several; every other type
        // needs at least one.
        EXPECT_LE(hits, 1) << skill.attack << " is a projectile";
        // Projectiles are hidden when their animation ends, so it must outlast the longest flight (about 1.45 s).
        const engine::MovementData& flight = art[skill.attack]->movements.front();
        // Frames divided by frames per second and speed give seconds: 60 frames at 30 a second
        // last 2 s at speed 1 and pass, but only 1 s at speed 2 and fail.
        EXPECT_GE(flight.duration / (art[skill.attack]->frameRate * flight.speed), 1.5f) << skill.attack;
      }
    }
    // The sandbox makes HP changes multiples of 6, so that the client's split of a change over the hits adds up.
    EXPECT_EQ(hits == 0 ? 0 : 6 % hits, 0) << skill.attack << " has " << hits << " hits";
    // The same sum as for the projectile: 12 frames at 30 a second and speed 1 last 0.4 s. A much
    // shorter effect would hardly be seen.
    const engine::MovementData& hurt = art[skill.hurt]->movements.front();
    EXPECT_GE(hurt.duration / (art[skill.hurt]->frameRate * hurt.speed), 0.2f) << skill.hurt;
  }
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4}));
  // 1 + 8 + 6 + 9 = 24. Adding or dropping an effect in the skill records changes this total.
  EXPECT_EQ(names.size(), 24u) << "the knife, 8 hurt, 6 release and 9 attack effects";
  EXPECT_GE(shaking.size(), 3u);
}

// Each effect plays through, raising every event its file holds, and ends by itself however fast it runs.
TEST_F(BattleArt, EveryEffectPlaysOnceAndEnds) {
  Driver driver;
  auto* scene = engine::Scene::create();
  driver.show(scene);
  std::set<std::string> names;
  // Gathering the names first lets each effect play once, though many skills use the same one.
  for (const SkillArt& skill : everySkillsArt()) names.insert({skill.release, skill.attack, skill.hurt});
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::armatureStore().addArmatureFile(name + ".ExportJson"));
    engine::Armature* armature = engine::Armature::create(name);
    ASSERT_NE(armature, nullptr);
    armature->setPosition({320, 480});
    scene->addChild(armature);
    // Both callbacks write to locals of this pass, so the armature leaves the scene at the end of
    // the pass, before they go out of scope.
    std::map<std::string, int> raised;
    int completed = 0;
    armature->getAnimation()->setFrameEventCallFunc(
        armature, [&](engine::Armature*, const std::string&, const std::string& event, int) { ++raised[event]; });
    armature->getAnimation()->setMovementEventCallFunc(
        armature, [&](engine::Armature*, engine::MovementEventType type, const std::string&) {
          if (type == engine::MovementEventType::Complete) ++completed;
        });
    // At three times the speed a step can jump over key frames, so an event lost with a skipped
    // frame would show in the comparison below.
    armature->getAnimation()->setSpeedScale(3);
    armature->getAnimation()->playByIndex(0);
    EXPECT_TRUE(driver.stepUntil([&] { return completed > 0; }, 120));
    // The extra steps give a wrongly repeated movement time to raise further events or a second
    // completion.
    driver.step(20);
    EXPECT_EQ(completed, 1);
    // eventsOf counts all movements while only the first was played, so this also fails when
    // another movement holds events of its own.
    EXPECT_EQ(raised, eventsOf(armature->getArmatureData()));
    armature->removeFromParent();
  }
}

// The battle card's pictures, and fonts that can write every label a card shows.
TEST_F(BattleArt, TheCardsPicturesAndFontsAreThere) {
  Driver driver;
  for (const char* picture :
       {"battle_blood_progress_bar_bkg.png", "battle_blood_progress_bar.png", "battle_skill_name_bkg.png",
        "icon_battle_die.png", "font_xixue.png", "font_pofang.png", "font_xuanyun.png"}) {
    EXPECT_NE(engine::Sprite::create(picture), nullptr) << picture;
  }
  // The sheet has to be added before its frames can be found by name; the stun effect needs frames
  // 0 to 5 without a gap.
  ASSERT_TRUE(engine::spriteFrames().addSheet("effect_hurt_90.plist"));
  for (int frame = 0; frame <= 5; ++frame) {
    EXPECT_NE(engine::spriteFrames().find("effect_xuanyun_" + std::to_string(frame) + ".png"), nullptr) << frame;
  }
  // Each string lists the characters the labels are made of. A glyph missing from the font would
  // leave a hole in a number on the card.
  const std::pair<const char*, std::string_view> fonts[] = {{"font_add_blood.fnt", "0123456789+-"},
                                                            {"font_reduce_blood.fnt", "0123456789+-"},
                                                            {"fnt_add_def.fnt", "DEF+ATK0123456789"}};
  for (const auto& [file, characters] : fonts) {
    engine::BitmapFont* font = engine::BitmapFont::load(file);
    ASSERT_NE(font, nullptr) << file;
    // Casting one char to one code point works because these strings are plain ASCII; a Chinese
    // character would take several chars.
    for (const char c : characters) EXPECT_NE(font->find(static_cast<char32_t>(c)), nullptr) << file << " " << c;
  }
}

/// Plays fight data back the way the client's cards do (HP capped at the maximum, talents leave HP alone, the actor
/// heals by the sucked HP) and returns what is wrong with it.
std::vector<std::string> faultsOf(const Json::Value& data) {
  // Faults are collected instead of asserted, so one replay reports everything it finds. The data
  // is const, so a missing member reads as null: a fight without "step" replays as one with no
  // steps, and a missing number counts as 0.
  std::vector<std::string> faults;
  // Fallen units stay in the map with 0 HP or less, which keeps them apart from codes that were
  // never set up.
  std::map<int, int> hp, maxHp;
  std::set<int> stunned;
  for (const Json::Value& unit : data["init"]) {
    // The tens digit is the side and the last digit the slot: 13 stands in slot 3 of the own side,
    // 21 in slot 1 of the other. 10 and 20 are refused, as slots begin at 1.
    const int code = unit["a"].asInt();
    if (!((code >= 11 && code <= 19) || (code >= 21 && code <= 29)))
      faults.push_back("bad code " + std::to_string(code));
    if (hp.count(code)) faults.push_back("two units at " + std::to_string(code));
    if (unit["b"].asInt() < 1) faults.push_back("no HP at " + std::to_string(code));
    // Units start at full HP, so the starting value is also the cap for later healing.
    hp[code] = maxHp[code] = unit["b"].asInt();
  }
  const auto standing = [&](bool own) {
    return std::count_if(hp.begin(), hp.end(), [own](auto& u) { return (u.first < 20) == own && u.second > 0; });
  };
  const Json::Value& steps = data["step"];
  for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
    const Json::Value& step = steps[i];
    const std::string where = "step " + std::to_string(i) + ": ";
    const int actor = step["a"].asInt(), skill = step["b"].asInt();
    if (!hp.count(actor) || hp[actor] <= 0) faults.push_back(where + "the actor is not standing");
    // Asked before the step's changes are applied, so the last step may fell the last unit of a
    // side, but no step may follow it.
    if (standing(true) == 0 || standing(false) == 0) faults.push_back(where + "after the end");
    if (step["c"].size() != step["d"].size()) faults.push_back(where + "targets and changes differ in number");
    // erase() returns 1 for a stunned unit and clears the mark in the same go, so a stun costs one
    // step. If 21 is stunned, its next step must have no targets, and the one after may have some
    // again.
    if (stunned.erase(actor) && !step["c"].empty()) faults.push_back(where + "a stunned unit acts");
    for (Json::ArrayIndex t = 0; t < step["c"].size(); ++t) {
      const int target = step["c"][t].asInt();
      const Json::Value& change = step["d"][t];
      if (!hp.count(target) || hp[target] <= 0) faults.push_back(where + "the target is not standing");
      if (change.size() < 2 || change.size() > 3) faults.push_back(where + "a change of the wrong size");
      // A negative skill id is a talent and leaves HP alone. Otherwise healing stops at the cap:
      // 80 of 100 HP and a change of +30 give 100, not 110.
      if (skill >= 0) hp[target] = std::min(maxHp[target], hp[target] + change[0].asInt());
      // Looked at after the HP change, so a unit felled by the same blow is not marked as stunned.
      if (step.isMember("e") && step["e"][0].asInt() != 0 && hp[target] > 0) stunned.insert(target);
    }
    if (step.isMember("e")) {
      if (step["e"].size() != 3 || skill != 0) faults.push_back(where + "marks on a skill or of the wrong size");
      // The sucked HP goes to the actor once per step, after all targets have been dealt with, and
      // under the same cap.
      hp[actor] = std::min(maxHp[actor], hp[actor] + step["e"][1].asInt());
    }
  }
  // Each entry is the index of the step a round begins with. For 12 steps, 0, 5, 9 is in order; 0,
  // 5, 5 has an empty round and 0, 5, 12 points past the last step.
  const Json::Value& rounds = data["round"];
  if (!steps.empty() && (rounds.empty() || rounds[0].asInt() != 0)) faults.push_back("the rounds do not begin with 0");
  if (rounds.size() > 30) faults.push_back("more than 30 rounds");
  for (Json::ArrayIndex r = 1; r < rounds.size(); ++r)
    if (rounds[r].asInt() <= rounds[r - 1].asInt() || rounds[r].asUInt() >= steps.size())
      faults.push_back("round " + std::to_string(r) + " out of order");
  // If both sides still stand when the rounds run out, nobody has beaten the other side, and that
  // counts as a loss for the own side.
  const bool won = standing(true) > 0 && standing(false) == 0;
  if (data["result"].asInt() != (won ? 1 : 0)) faults.push_back("the result does not match the HP");
  const int stars = data["star"].asInt();
  // Reads as: after a win, fewer than 1 or more than 3 is wrong; after a loss, anything but 0 is.
  if (won ? stars < 1 || stars > 3 : stars != 0) faults.push_back("stars " + std::to_string(stars));
  return faults;
}

TEST_F(BattleModel, FightsAreTheSameForTheSameSeed) {
  EXPECT_EQ(sampleFight(7).fightData, sampleFight(7).fightData);
  // Without this, a simulation that ignored its seed would pass the line above.
  EXPECT_NE(sampleFight(7).fightData, sampleFight(8).fightData);
}

TEST_F(BattleModel, SeededFightsPlayBackConsistentlyAndShowEverySkillKind) {
  std::set<int> types;
  int talents = 0, marks = 0, wins = 0, empty = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    const sandbox::FightResult fight = sampleFight(seed);
    const std::vector<std::string> faults = faultsOf(fight.fightData);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.front();
    EXPECT_EQ(fight.won, fight.fightData["result"].asInt() == 1);
    EXPECT_EQ(fight.stars, fight.fightData["star"].asInt());
    wins += fight.won;
    for (const Json::Value& step : fight.fightData["step"]) {
      const int skill = step["b"].asInt();
      // Plain attacks are left out, so type 0 has to come from a real skill to be counted.
      if (skill > 0) types.insert(KvDataMgr::getInstance()->getSkillInfo(skill)->getSkillType());
      talents += skill < 0;
      marks += step.isMember("e");
      empty += step["c"].empty();
    }
  }
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_GT(talents, 0);
  EXPECT_GT(marks, 0);
  EXPECT_GT(empty, 0) << "stunned units lose turns";
  // Between 31 and 269 wins in 300 fights pass: a loose bound that catches a sample in which one
  // side nearly always wins.
  EXPECT_GT(wins, 30);
  EXPECT_LT(wins, 270);
}

TEST_F(BattleModel, ASkillDoesWhatItsRecordSays) {
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    for (const Json::Value& step : sampleFight(seed).fightData["step"]) {
      const int skill = step["b"].asInt();
      // Plain attacks and talents are passed over, as this test compares steps with the records of
      // positive skill ids.
      if (skill <= 0) continue;
      KvSkillInfo* record = KvDataMgr::getInstance()->getSkillInfo(skill);
      ASSERT_NE(record, nullptr) << skill;
      const bool ownActor = step["a"].asInt() < 20;
      for (Json::ArrayIndex t = 0; t < step["c"].size(); ++t) {
        const bool ownTarget = step["c"][t].asInt() < 20;
        const int change = step["d"][t][0].asInt(), addedDef = step["d"][t][1].asInt();
        // A record with an attack value must aim at the other side and cost every target HP.
        // Without one it must aim at its own side.
        if (record->getBaseAtk() > 0) {
          EXPECT_NE(ownActor, ownTarget) << skill;
          EXPECT_LT(change, 0) << skill;
        } else {
          EXPECT_EQ(ownActor, ownTarget) << skill;
          // Support skills do one thing only: with a defence value they raise defence and leave HP
          // unchanged, otherwise they heal and leave defence unchanged.
          EXPECT_TRUE(record->getBaseDef() > 0 ? addedDef > 0 && change == 0 : change > 0 && addedDef == 0) << skill;
        }
      }
    }
  }
}

TEST_F(BattleModel, EveryFightEndsWithinThirtyRounds) {
  // Two walls that barely scratch each other.
  std::vector<sandbox::Fighter> wall;
  // Both sides get the same nine fighters, so the round limit has to end the fight, not a victory.
  for (int slot = 1; slot <= 9; ++slot) wall.push_back({slot, false, 1, 1, 1, 1, 900000, 1, 5000, 0});
  std::mt19937_64 random(3);
  const sandbox::FightResult fight = sandbox::simulateFight(wall, wall, random);
  EXPECT_EQ(fight.fightData["round"].size(), 30u);
  EXPECT_FALSE(fight.won);
  EXPECT_EQ(fight.fightData["result"].asInt(), 0);
  EXPECT_TRUE(faultsOf(fight.fightData).empty());

  // An empty own side loses at once, without a single step.
  const sandbox::FightResult nobody = sandbox::simulateFight({}, wall, random);
  EXPECT_FALSE(nobody.won);
  EXPECT_TRUE(nobody.fightData["step"].empty());
}

TEST_F(BattleModel, StageDefendersGrowWithTheStage) {
  // Summed as double because the products get large: 900000 HP times 5000 attack is 4.5 billion,
  // more than a 32-bit int holds.
  const auto strength = [](int stage) {
    double total = 0;
    for (const sandbox::Fighter& f : sandbox::stageDefenders(stage)) total += double(f.hp) * f.atk;
    return total;
  };
  std::size_t count = 0;
  double last = 0;
  for (const int stage : {1, 25, 60, 120, 200, 275}) {
    SCOPED_TRACE(stage);
    const std::vector<sandbox::Fighter> defenders = sandbox::stageDefenders(stage);
    // Neighbouring stages in this list may have equally many defenders, but their strength has to
    // rise each time.
    EXPECT_GE(defenders.size(), count);
    EXPECT_GT(strength(stage), last);
    // Equal sizes mean that no two defenders share a slot. The set is sorted, so its first and
    // last elements bound all the others.
    std::set<int> slots;
    for (const sandbox::Fighter& f : defenders) slots.insert(f.pos);
    EXPECT_EQ(slots.size(), defenders.size());
    EXPECT_TRUE(*slots.begin() >= 1 && *slots.rbegin() <= 9);
    count = defenders.size();
    last = strength(stage);
  }
  // The comparison is with stage 1, not stage 275, so the elite stages may begin weaker than the
  // last normal ones.
  EXPECT_GT(strength(276), strength(1)) << "the first elite stage is harder than the first stage";
}

// Gives each test its own world with a fixed seed and a clock that stands still. The role refers
// into that world, so the world has to be declared, and thereby built, first.
class BattleModelWorld : public ::testing::Test {
 protected:
  sandbox::World world{5, [] { return std::int64_t(1'800'000'000); }};
  sandbox::Role& role = *world.role("demo01", 1);
};

TEST_F(BattleModelWorld, TheNewHeroWinsTheFirstStageAndTheVeteranFightsWithItsFormation) {
  sandbox::Role& fresh = world.createRole("novice", 1, 2, "新手");
  // The new role's first card has to be put into the formation before its side is built.
  fresh.matrix[0].id = static_cast<std::int64_t>(fresh.cards[0].pkgId);
  // All twenty fights draw from the world's one random stream, so each runs differently, and a
  // single loss fails the test.
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(sandbox::simulateFight(sandbox::ownSide(world, fresh), sandbox::stageDefenders(1), world.random()).won);

  const std::vector<sandbox::Fighter> side = sandbox::ownSide(world, role);
  std::set<int> slots;
  for (const sandbox::Fighter& f : side) slots.insert(f.pos);
  EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4})) << "cards in 1 and 3, the hero in 2, the hired hero in 4";
  const auto hero = std::find_if(side.begin(), side.end(), [](const sandbox::Fighter& f) { return f.pos == 2; });
  EXPECT_TRUE(hero->hero);
  EXPECT_EQ(hero->color, role.color);
  // The hero enters the fight with the first of the role's skills.
  EXPECT_EQ(hero->skillId, role.skills.front().skillId);
  EXPECT_TRUE(std::find_if(side.begin(), side.end(), [](const sandbox::Fighter& f) { return f.pos == 4; })->hero);
}

TEST_F(BattleModelWorld, AWinCreditsTheDropByTheGamesFormulas) {
  role.level = 10;
  role.curExp = 0;
  const std::uint64_t coin = role.coin;
  const std::size_t cards = role.cards.size(), equips = role.equips.size();
  std::set<std::uint64_t> ids;
  for (const auto& card : role.cards) ids.insert(card.pkgId);
  for (const auto& equip : role.equips) ids.insert(equip.pkgId);
  // The test keeps its own level and experience beside the role's and compares the two at the end.
  int level = role.level, exp = 0, gained = 0, dropped = 0;
  std::uint64_t coins = 0;
  for (int fight = 0; fight < 40; ++fight) {
    const Json::Value drop = sandbox::creditDrop(world, role, 100, true, 3);
    gained += drop["exp"].asInt();
    coins += drop["coin"].asUInt();
    EXPECT_EQ(drop["coin"].asInt(), 100 * 100) << "the stage's coins";
    exp += drop["exp"].asInt();
    // A loop, because one drop can cover several levels and each has its own price. If level 10
    // cost 50 and level 11 cost 60, 120 points would give level 12 with 10 left. No level cap is
    // applied here, so the role has to stay below its cap throughout.
    while (exp >= static_cast<int>(KvServerAlgUtil::getCharacterNextLevelExp(role.color, level))) {
      exp -= static_cast<int>(KvServerAlgUtil::getCharacterNextLevelExp(role.color, level));
      ++level;
    }
    for (const char* kind : {"card", "equip"}) {
      for (const Json::Value& item : drop[kind]) {
        ++dropped;
        // insert() reports false for a known id. Cards and equipment share the set, so an id may
        // not repeat across the two kinds either.
        EXPECT_TRUE(ids.insert(item["pkgId"].asUInt64()).second) << "package ids are new";
      }
    }
  }
  EXPECT_GT(gained, 0);
  EXPECT_EQ(role.level, level);
  EXPECT_EQ(role.curExp, exp);
  EXPECT_EQ(role.coin, coin + coins);
  EXPECT_GT(dropped, 0);
  EXPECT_EQ(role.cards.size() + role.equips.size(), cards + equips + dropped);
  for (const auto& card : role.cards) EXPECT_TRUE(ids.count(card.pkgId));
}

TEST_F(BattleModelWorld, ALossAndTheLevelCapCreditNoExperience) {
  // A copy, not a reference, so that it keeps the values from before the drop.
  const sandbox::Role before = role;
  const Json::Value drop = sandbox::creditDrop(world, role, 5, false, 0);
  EXPECT_EQ(drop["exp"].asInt() + drop["coin"].asInt() + drop["gem"].asInt(), 0);
  EXPECT_TRUE(drop["card"].empty() && drop["equip"].empty());
  EXPECT_EQ(role.coin, before.coin);
  EXPECT_EQ(role.cards.size(), before.cards.size());

  // The cap is 30 levels per colour: a role of colour 2 stops at 60. At the cap a win must not
  // pile up experience either.
  role.level = role.color * 30;
  role.curExp = 0;
  sandbox::creditDrop(world, role, 5, true, 2);
  EXPECT_EQ(role.level, role.color * 30);
  EXPECT_EQ(role.curExp, 0);
}

// Reply 366: three reward cards after an arena win, the first free, the others at the announced prices.
TEST_F(BattleModelWorld, ArenaCardsFlipOncePerWinAndAwardOneKind) {
  sandbox::GameReplies replies(world, {});
  std::string token;
  ASSERT_EQ(world.login("demo01", "demo01", token), sandbox::World::kOk);
  sandbox::Login login{"demo01", token, 1};
  // Sends one request and parses its answer. The check inside is EXPECT, since a lambda that
  // returns a value cannot use ASSERT.
  const auto flip = [&] {
    Json::Value reply;
    std::istringstream in(replies.answer(366, "{}", login));
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, &errors));
    return reply;
  };
  EXPECT_EQ(flip()["code"].asInt(), 410) << "no arena win";

  // Stands in for an arena win by setting the counters directly. 30 gems are enough for the free
  // card and the one at 20.
  role.arenaFlipsLeft = 3;
  role.arenaFlipsDone = 0;
  role.gem = 30;
  for (const int price : {0, 20}) {
    const sandbox::Role before = role;
    const Json::Value reply = flip();
    ASSERT_EQ(reply["code"].asInt(), 200);
    const Json::Value& award = reply["data"]["award"];
    // Each currency adds 1 if it was awarded, and each item adds 1, so two cards would count as
    // two kinds and fail.
    const int kinds = (award["coin"].asInt() > 0) + (award["gem"].asInt() > 0) + (award["energy"].asInt() > 0) +
                      int(award["equip"].size()) + int(award["card"].size());
    EXPECT_EQ(kinds, 1);
    // The award may itself be gems, so both sides enter the sum: 30 gems, a price of 20 and an
    // award of 5 leave 15.
    EXPECT_EQ(role.gem, before.gem - price + award["gem"].asInt());
    EXPECT_EQ(role.coin, before.coin + award["coin"].asUInt());
    EXPECT_EQ(role.cards.size(), before.cards.size() + award["card"].size());
    EXPECT_EQ(role.equips.size(), before.equips.size() + award["equip"].size());
    if (!award["card"].empty()) {
      EXPECT_EQ(role.cards.back().pkgId, award["card"][0]["pkgId"].asUInt64());
    }
  }
  // Set outright, because earlier awards may have changed the balance. One gem short must neither
  // charge anything nor use up the card, which is why the next try with 50 still succeeds.
  role.gem = 49;
  EXPECT_EQ(flip()["code"].asInt(), 411) << "the third costs 50";
  EXPECT_EQ(role.gem, 49);
  role.gem = 50;
  EXPECT_EQ(flip()["code"].asInt(), 200);
  EXPECT_EQ(flip()["code"].asInt(), 410) << "three cards per win";
}

}  // namespace
}  // namespace korve::test

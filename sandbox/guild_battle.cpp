// The guild battle: the player's assists and their gold (494, 498), the attempts used on a stage (495), the members
// who can fight beside him (496) and the fight itself (497), played by the fight model against the stage's
// defenders with the player's hero and the invited members' heroes in the formation that the client sends.

#include <json/json.h>

#include <algorithm>
#include <set>

#include "battle_model.h"
#include "game_replies.h"
#include "guild_rules.h"

namespace sandbox {

namespace {

/// The guild-battle stages of the sample stage table, with their contribution price, daily limit and times factor.
constexpr int kFirstStage = 346, kLastStage = 365;
constexpr std::uint64_t kStageContribution = 50;
constexpr int kStageDailyLimit = 3, kStageTimesFactor = 1;
constexpr int kSlots = 9;

bool isGuildStage(std::int64_t stageId) { return stageId >= kFirstStage && stageId <= kLastStage; }

/// A stage's attempts a day, as the client reckons them: daily limit + guild-battle level x times factor.
int stageAttempts(const Guild& guild) { return kStageDailyLimit + guild.fbLevel * kStageTimesFactor; }

int attemptsUsed(const GuildMember& me, int stageId) {
  const auto found = me.stageAttempts.find(stageId);
  return found == me.stageAttempts.end() ? 0 : found->second;
}

int assistsLeft(World& world, GuildMember& member) {
  rollMemberDay(member, world.now());
  return std::max(0, kAssistsPerDay - member.assistsGiven);
}

/// A member's hero as a fighter at a place: its row of the hero table at its job, colour and level.
Fighter memberFighter(World& world, const GuildMember& member, int pos) {
  Fighter fighter;
  fighter.pos = pos;
  fighter.hero = true;
  fighter.level = member.level;
  if (const Role* role = world.roleById(member.chrId)) {
    const HeroStats stats = heroStats(*role);
    fighter.job = role->job;
    fighter.color = role->color;
    fighter.atk = stats.atk;
    fighter.hp = stats.hp;
    fighter.def = stats.def;
    return fighter;
  }
  Role standIn;
  standIn.job = member.job;
  standIn.color = member.color;
  standIn.level = member.level;
  const HeroStats stats = heroRow(standIn, member.color);
  fighter.job = member.job;
  fighter.color = member.color;
  fighter.atk = stats.atk;
  fighter.hp = stats.hp;
  fighter.def = stats.def;
  return fighter;
}

}  // namespace

int GameReplies::guildBattle(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  if (!myGuild(me)) return guild_code::kNoGuild;
  // The assists given since the gold was last collected, and that gold.
  data["times"] = Json::UInt64(me->assistCoin / kAssistCoin);
  data["coin"] = Json::UInt64(me->assistCoin);
  return World::kOk;
}

int GameReplies::guildStageTimes(const Json::Value& request, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  if (!myGuild(me)) return guild_code::kNoGuild;
  const std::int64_t stageId = intField(request, "stageId");
  if (!isGuildStage(stageId)) return guild_code::kUnknown;
  data["recentTimes"] = attemptsUsed(*me, static_cast<int>(stageId));
  return World::kOk;
}

int GameReplies::guildBattleMembers(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  data = Json::arrayValue;
  for (GuildMember& member : guild->members) {
    if (member.chrId == role_->chrId) continue;
    refreshMember(world_, member);
    Json::Value row;
    row["a"] = Json::UInt64(member.chrId);
    row["b"] = Json::UInt64(member.chrId);
    row["c"] = Json::UInt64(member.force);
    row["d"] = Json::UInt64(member.contriTotal);
    row["e"] = Json::UInt64(member.contriLeft);
    row["f"] = member.lastLog;
    row["g"] = assistsLeft(world_, member);
    row["h"] = member.nickname;
    row["i"] = member.job;
    row["j"] = member.color;
    row["k"] = member.level;
    row["l"] = member.soulsLit;
    row["m"] = Json::UInt64(member.ranking);
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::guildFight(const Json::Value& request, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  const std::int64_t stageId = intField(request, "stageId");
  if (!isGuildStage(stageId)) return guild_code::kUnknown;
  const int stage = static_cast<int>(stageId);
  // The formation: the player (0) and members by role id in slots 0 to 8; without one the player stands alone.
  std::vector<std::pair<int, std::uint64_t>> placed;  // slot, role id (0 for the player)
  const Json::Value& matrix = request["matrix"];
  if (matrix.isNull()) {
    placed.emplace_back(0, 0);
  } else {
    if (!matrix.isArray() || matrix.size() != kSlots) return guild_code::kUnknown;
    std::set<std::uint64_t> seen;
    for (Json::ArrayIndex slot = 0; slot < matrix.size(); ++slot) {
      const Json::Value& value = matrix[slot];
      if (value.isInt64() && value.asInt64() == -1) continue;
      if (!value.isUInt64()) return guild_code::kUnknown;
      const std::uint64_t id = value.asUInt64() == role_->chrId ? 0 : value.asUInt64();
      if (!seen.insert(id).second) return guild_code::kUnknown;
      if (id != 0 && !findMember(*guild, id)) return guild_code::kUnknown;
      placed.emplace_back(static_cast<int>(slot), id);
    }
    if (!seen.count(0)) return guild_code::kUnknown;
  }
  if (static_cast<int>(placed.size()) > teamSize(guild->level)) return guild_code::kLimit;
  if (attemptsUsed(*me, stage) >= stageAttempts(*guild)) return guild_code::kLimit;
  for (const auto& [slot, id] : placed)
    if (id != 0 && assistsLeft(world_, *findMember(*guild, id)) == 0) return guild_code::kLimit;
  if (me->contriLeft < kStageContribution) return guild_code::kTooPoor;

  std::vector<Fighter> own;
  for (const auto& [slot, id] : placed) {
    if (id == 0) {
      Fighter hero = memberFighter(world_, *me, slot + 1);
      const EquipStats worn = heroEquipWorth(*role_);
      hero.atk += worn.atk;
      hero.hp += worn.hp;
      hero.def += worn.def;
      own.push_back(hero);
    } else {
      own.push_back(memberFighter(world_, *findMember(*guild, id), slot + 1));
    }
  }
  const FightResult fight = simulateFight(own, stageDefenders(stage), world_.random());
  spendContribution(*me, kStageContribution);
  ++me->stageAttempts[stage];
  for (const auto& [slot, id] : placed) {
    if (id == 0) continue;
    GuildMember& ally = *findMember(*guild, id);
    ++ally.assistsGiven;
    ally.assistCoin += kAssistCoin;
  }
  data["fightData"] = fight.fightData;
  data["dropout"] = creditDrop(world_, *role_, stage, fight.won, fight.stars);
  return World::kOk;
}

int GameReplies::guildAssistReward(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  if (!myGuild(me)) return guild_code::kNoGuild;
  role_->coin += me->assistCoin;
  data["coin"] = Json::UInt64(me->assistCoin);
  me->assistCoin = 0;
  return World::kOk;
}

}  // namespace sandbox

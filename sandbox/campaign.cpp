// The campaign's replies: progress, stars, free fights, stage and activity fights, sweeps and their cool-down. The
// stage rules mirror the sample stage, city and activity tables, and every cost is the client's own arithmetic, so
// that what the client shows after a reply is what the server keeps.

#include <json/json.h>

#include <algorithm>
#include <ctime>

#include "battle_model.h"
#include "game_replies.h"

namespace sandbox {

namespace {

/// Refusals of this stand-in; the client shows "str_error_<code>".
constexpr int kNoEnergy = 501, kNoGems = 502, kNoFreeFights = 503, kStageClosed = 504, kActivityClosed = 505,
              kSweepFrozen = 552, kNotFrozen = 553;

constexpr int kLastNormal = 275, kLastElite = 325, kLastActivity = 345;
constexpr int kNormalCities = 25, kEliteCities = 10, kActivities = 4;
constexpr int kNormalCityStages = 11, kEliteCityStages = 5, kActivityStages = 5;

/// A stage's row of the sample stage table.
struct StageRule {
  int kind = 0, number = 0, energy = 0, gemPrice = 0, dailyLimit = 0;
};

StageRule stageRule(int stageId) {
  StageRule rule;
  if (stageId < 1 || stageId > kLastActivity) return rule;
  rule.kind = stageId <= kLastNormal ? 1 : stageId <= kLastElite ? 2 : 4;
  rule.number = rule.kind == 1 ? stageId : rule.kind == 2 ? stageId - kLastNormal : stageId - kLastElite;
  rule.energy = 4 + rule.kind * 2 + rule.number / 50;
  rule.gemPrice = 10;
  rule.dailyLimit = rule.kind == 2 ? 3 : 0;
  return rule;
}

/// Whether an activity of the sample table is open at the server's local time: two afternoons a week and Sunday
/// evening, both ends included.
bool activityOpen(int activity, std::int64_t now) {
  const auto clock = static_cast<std::time_t>(now);
  std::tm local{};
  if (localtime_r(&clock, &local) == nullptr) return false;
  const int minute = local.tm_hour * 60 + local.tm_min;
  for (const int shift : {0, 3}) {
    if ((activity + shift) % 7 == local.tm_wday && minute >= 12 * 60 && minute <= 14 * 60) return true;
  }
  return local.tm_wday == 0 && minute >= 20 * 60 && minute <= 22 * 60 + 30;
}

int intOf(const Json::Value& request, const char* key) { return request[key].isInt() ? request[key].asInt() : 0; }

bool pays(const Json::Value& request) { return request["pay"].isInt() && request["pay"].asInt() > 0; }

/// The daily counters start again when the server's day moves on.
void rollDay(World& world, Role& role) {
  const std::int64_t day = world.now() / 86400;
  if (role.fightDay == day) return;
  role.fightsToday.clear();
  role.fightDay = day;
}

/// Whether the progress has reached a normal or elite stage.
bool reached(const Role& role, int stageId) {
  return stageId <= kLastNormal ? stageId <= role.stage : stageId <= role.eliteStage;
}

/// A win on the current stage moves the progress on, as the client's progress step does.
void advance(Role& role, int stageId) {
  if (stageId > kLastElite) return;
  const bool elite = stageId > kLastNormal;
  int& city = elite ? role.eliteCity : role.city;
  int& stage = elite ? role.eliteStage : role.stage;
  if (stageId != stage) return;
  const int last = elite ? kLastNormal + city * kEliteCityStages : city * kNormalCityStages;
  if (stage == last) {
    if (city < (elite ? kEliteCities : kNormalCities)) {
      ++city;
      ++stage;
    }
    return;
  }
  ++stage;
}

/// A stage or activity fight uses up the first hired hero of the formation.
void useUpHiredHero(Role& role) {
  for (Place& place : role.matrix) {
    if (!place.hired) continue;
    const std::int64_t id = place.id;
    place = {place.pos, -1, false};
    std::erase_if(role.hired, [id](const HiredHero& hero) { return static_cast<std::int64_t>(hero.id) == id; });
    return;
  }
}

/// Takes the gems of a paid fight, or refuses a fight that the day's free fights no longer cover.
int payForFights(Role& role, const StageRule& rule, int stageId, int fights, bool paid) {
  if (rule.dailyLimit < 1) return World::kOk;
  const int shortfall = fights - std::max(0, rule.dailyLimit - role.fightsToday[stageId]);
  if (shortfall > 0 && !paid) return kNoFreeFights;
  if (paid) {
    const int price = rule.gemPrice * std::max(1, shortfall);
    if (role.gem < price) return kNoGems;
    role.gem -= price;
  }
  role.fightsToday[stageId] += fights;
  return World::kOk;
}

}  // namespace

Json::Value GameReplies::fightStage(Role& role, int stageId, bool saveStars, bool& won) {
  const FightResult fight = simulateFight(ownSide(world_, role), stageDefenders(stageId), world_.random());
  won = fight.won;
  Json::Value drop = creditDrop(world_, role, stageId, fight.won, fight.stars);
  if (fight.won && saveStars) role.stars[stageId] = std::max(role.stars[stageId], fight.stars);
  Json::Value result;
  result["fightData"] = fight.fightData;
  result["dropout"] = drop;
  result["star"] = fight.stars;
  result["result"] = fight.won ? 1 : 0;
  return result;
}

int GameReplies::campaignProgress(const Json::Value&, Login&, Json::Value& data) {
  data["c"] = role_->city;
  data["s"] = role_->stage;
  data["ce"] = role_->eliteCity;
  data["se"] = role_->eliteStage;
  return World::kOk;
}

int GameReplies::cityStars(const Json::Value&, Login&, Json::Value& data) {
  data = Json::arrayValue;
  for (const auto& [stage, stars] : role_->stars) {
    Json::Value row;
    row["a"] = stage;
    row["b"] = stars;
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::stageTimes(const Json::Value& request, Login&, Json::Value& data) {
  const int stageId = intOf(request, "stageId");
  if (stageRule(stageId).kind == 0) return World::kBadRequest;
  rollDay(world_, *role_);
  data["recentTimes"] = role_->fightsToday[stageId];
  return World::kOk;
}

int GameReplies::stageFight(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int stageId = intOf(request, "stageId");
  const StageRule rule = stageRule(stageId);
  if (rule.kind != 1 && rule.kind != 2) return World::kBadRequest;
  if (!reached(role, stageId)) return kStageClosed;
  world_.settleEnergy(role);
  if (role.energy < rule.energy) return kNoEnergy;
  rollDay(world_, role);
  if (const int paid = payForFights(role, rule, stageId, 1, pays(request)); paid != World::kOk) return paid;
  role.energy -= rule.energy;
  bool won = false;
  const Json::Value fight = fightStage(role, stageId, true, won);
  useUpHiredHero(role);
  if (won) advance(role, stageId);
  data["fightData"] = fight["fightData"];
  data["dropout"] = fight["dropout"];
  return World::kOk;
}

int GameReplies::sweep(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int stageId = intOf(request, "stageId");
  const StageRule rule = stageRule(stageId);
  if (rule.kind == 0) return World::kBadRequest;
  if (rule.kind != 4 && !reached(role, stageId)) return kStageClosed;
  const std::int64_t now = world_.now();
  if (now < role.lastSwepTime + kSweepCoolDown) return kSweepFrozen;
  world_.settleEnergy(role);
  if (role.energy < rule.energy * kSweepFights) return kNoEnergy;
  rollDay(world_, role);
  if (const int paid = payForFights(role, rule, stageId, kSweepFights, pays(request)); paid != World::kOk) return paid;
  role.energy -= rule.energy * kSweepFights;
  bool anyWin = false;
  data["result"] = Json::arrayValue;
  for (int i = 0; i < kSweepFights; ++i) {
    bool won = false;
    Json::Value fight = fightStage(role, stageId, true, won);
    fight.removeMember("fightData");
    data["result"].append(fight);
    anyWin = anyWin || won;
  }
  if (anyWin) advance(role, stageId);
  role.lastSwepTime = static_cast<int>(now);
  data["time"] = Json::Int64(now);
  return World::kOk;
}

int GameReplies::unfreezeSweep(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  if (world_.now() >= role.lastSwepTime + kSweepCoolDown) return kNotFrozen;
  const int price = kUnfreezePrice * (role.swep + 1);
  if (role.gem < price) return kNoGems;
  role.gem -= price;
  role.swep += 1;
  role.lastSwepTime = 0;
  data = 0;
  return World::kOk;
}

int GameReplies::activityFight(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int activity = intOf(request, "activityId");
  const int stageId = intOf(request, "stageId");
  const int first = kLastElite + (activity - 1) * kActivityStages + 1;
  if (activity < 1 || activity > kActivities || stageId < first || stageId >= first + kActivityStages) {
    return World::kBadRequest;
  }
  if (!activityOpen(activity, world_.now())) return kActivityClosed;
  const StageRule rule = stageRule(stageId);
  world_.settleEnergy(role);
  if (role.energy < rule.energy) return kNoEnergy;
  role.energy -= rule.energy;
  bool won = false;
  const Json::Value fight = fightStage(role, stageId, false, won);
  useUpHiredHero(role);
  data["fightData"] = fight["fightData"];
  data["dropout"] = fight["dropout"];
  return World::kOk;
}

}  // namespace sandbox

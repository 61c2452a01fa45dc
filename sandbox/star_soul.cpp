// The star soul: its state (350) and lighting the next soul (351). Souls cost the stars of the stages won and coins,
// and add to the hero's attack, defence and life, all by the rule of the sample star-soul table, so that a new
// sign-in shows what the client showed.
#include <json/json.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string>

#include "game_replies.h"

namespace sandbox {

namespace {

/// The sample table's 30 souls: soul n costs n stars and 1000 × n coins, and the souls up to n add up to the totals
/// below.
constexpr int kSouls = 30;
constexpr std::uint64_t kCoinsPerSoul = 1000;
int soulAtk(int n) { return 5 * n * (n + 1) / 2; }
int soulDef(int n) { return 3 * n * (n + 1) / 2; }
int soulHp(int n) { return 10 * n * (n + 1); }

/// The soul counts at which the talent rises a level, and what each level gives: a hero of job 1 defence, of job 2
/// attack, of job 3 life.
constexpr int kTalentThresholds[] = {5, 10, 15, 20, 25, 30};
struct TalentRow {
  const char* member;
  const char* key;
  int perLevel;
};
constexpr TalentRow kTalents[] = {{"1", "def", 20}, {"2", "atk", 30}, {"3", "hp", 100}};

/// Codes of this stand-in for a refused light.
constexpr int kAllLit = 3510;
constexpr int kTooFewCoins = 3511;
constexpr int kTooFewStars = 3512;

/// Stars won in the campaign and not yet spent on souls.
int starsLeft(const Role& role) {
  const int won = std::accumulate(role.stars.begin(), role.stars.end(), 0,
                                  [](int sum, const auto& stage) { return sum + stage.second; });
  return won - role.soulStarsSpent;
}

}  // namespace

EquipStats soulWorth(const Role& role) {
  const int lit = std::min(role.soulsLit, kSouls);
  return {soulAtk(lit), soulDef(lit), soulHp(lit)};
}

int GameReplies::soulState(const Json::Value&, Login&, Json::Value& data) {
  const Role& role = *role_;
  // A role that has never won a star is told -1, the server's "none yet".
  data["star"] = role.stars.empty() && role.soulStarsSpent == 0 ? -1 : starsLeft(role);
  data["soul"] = role.soulsLit;
  Json::Value skills = Json::objectValue;
  for (const TalentRow& talent : kTalents) {
    Json::Value levels = Json::arrayValue;
    for (int level = 1; level <= static_cast<int>(std::size(kTalentThresholds)); ++level) {
      Json::Value entry;
      entry[talent.key] = talent.perLevel * level;
      levels.append(entry);
    }
    skills[talent.member] = levels;
  }
  data["skills"] = skills;
  data["lvls"] = Json::arrayValue;
  for (const int threshold : kTalentThresholds) data["lvls"].append(threshold);
  return World::kOk;
}

int GameReplies::soulLight(const Json::Value&, Login&, Json::Value&) {
  Role& role = *role_;
  const int next = role.soulsLit + 1;
  if (next > kSouls) return kAllLit;
  const std::uint64_t price = kCoinsPerSoul * static_cast<std::uint64_t>(next);
  if (role.coin < price) return kTooFewCoins;
  if (starsLeft(role) < next) return kTooFewStars;
  role.coin -= price;
  role.soulStarsSpent += next;
  role.soulsLit = next;
  return World::kOk;
}

}  // namespace sandbox

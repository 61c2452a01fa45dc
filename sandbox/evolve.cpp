// Evolving the hero (220 to 222) and cards (240, 242, 243), by the rules of the sample hero, card and VIP tables, so
// that a new login shows what the client worked out: the hero's colour and skills, the cards, coins and gems.

#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "game_replies.h"

namespace sandbox {

namespace {

constexpr int kEvolving = 2;
constexpr int kHeroMaxColour = 6;
/// Refusals of this stand-in: something already evolves or nothing does; the level, goal or cost cards fall short;
/// the coins or gems do.
constexpr int kBusy = 520, kNotEvolving = 521, kCannotEvolve = 522, kNoCoin = 523, kNoGem = 524, kBadCards = 525;

/// A regular card (1 to 738) is step (id - 1) mod 3 of its line; steps 0 and 1 evolve into the next id.
struct CardRule {
  int colour = 0;
  bool evolves = false;
};
CardRule cardRule(int cardId) {
  if (cardId < 1 || cardId > 738) return {};
  const int line = (cardId - 1) / 3, step = (cardId - 1) % 3;
  return {std::min(6, line % 4 + 1 + step), step < 2};
}

/// A skill line holds six colours; every step but the last has a next one.
int nextSkill(int skillId) { return skillId > 0 && (skillId - 1) % 6 + 1 < 6 ? skillId + 1 : skillId; }

OwnedCard* ownedCard(Role& role, std::uint64_t pkgId) {
  auto found =
      std::find_if(role.cards.begin(), role.cards.end(), [pkgId](const OwnedCard& c) { return c.pkgId == pkgId; });
  return found == role.cards.end() ? nullptr : &*found;
}

bool inFormation(const Role& role, std::uint64_t pkgId) {
  return std::any_of(role.matrix.begin(), role.matrix.end(), [pkgId](const Place& place) {
    return !place.hired && place.id == static_cast<std::int64_t>(pkgId);
  });
}

/// The new colour's row plus the surplus over the old row, as the client works the hero's evolve out.
void finishHero(Role& role) {
  role.evolveState = 0;
  role.evolveEnds = 0;
  if (role.color >= kHeroMaxColour || role.level < 30 * role.color) return;
  const HeroStats before = heroStats(role), oldRow = heroRow(role, role.color), newRow = heroRow(role, role.color + 1);
  ++role.color;
  const HeroStats plain = heroStats(role);
  role.evolvedAtk += newRow.atk + (before.atk - oldRow.atk) - plain.atk;
  role.evolvedHp += newRow.hp + (before.hp - oldRow.hp) - plain.hp;
  role.evolvedDef += newRow.def + (before.def - oldRow.def) - plain.def;
  for (std::size_t i = 0; i < role.skills.size() && i < 2; ++i)
    role.skills[i].skillId = nextSkill(role.skills[i].skillId);
}

/// The card becomes its goal card and stands idle, or placed when it is in the formation; returns its new id.
int finishCard(Role& role) {
  OwnedCard* card = ownedCard(role, role.cardEvolvePkgId);
  role.cardEvolvePkgId = 0;
  role.cardEvolveEnds = 0;
  if (!card) return 0;
  ++card->cardId;
  card->state = inFormation(role, card->pkgId) ? 3 : 0;
  return card->cardId;
}

/// The VIP row's time discount, as the table stores it.
float timeDiscount(int vipLevel) {
  return static_cast<float>(std::round((1.0 - 0.025 * std::clamp(vipLevel, 0, 12)) * 1000.0) / 1000.0);
}

}  // namespace

std::int64_t evolveSeconds(int seconds, const Role& role) {
  return static_cast<std::int64_t>(std::ceil(static_cast<float>(seconds) * timeDiscount(role.vipLevel)));
}

std::vector<GameReplies::Push> GameReplies::takePushes() {
  std::vector<Push> owed;
  owed.swap(pushes_);
  return owed;
}

void GameReplies::settleEvolves(Role& role) {
  const std::int64_t now = world_.now();
  if (role.evolveState == kEvolving && now >= role.evolveEnds) {
    finishHero(role);
    pushes_.push_back({10002, "{}"});
  }
  if (role.cardEvolvePkgId != 0 && now >= role.cardEvolveEnds) {
    const std::uint64_t pkgId = role.cardEvolvePkgId;
    const int cardId = finishCard(role);
    Json::Value body;
    body["result"]["pkgId"] = Json::UInt64(pkgId);
    body["result"]["cardId"] = cardId;
    pushes_.push_back({10003, compact(body)});
  }
}

int GameReplies::evolveState(const Json::Value&, Login&, Json::Value& data) {
  data["state"] = role_->evolveState;
  data["left"] = role_->evolveState == kEvolving ? static_cast<int>(role_->evolveEnds - world_.now()) : 0;
  return World::kOk;
}

int GameReplies::heroEvolveStart(const Json::Value&, Login&, Json::Value&) {
  Role& role = *role_;
  if (role.evolveState == kEvolving) return kBusy;
  if (role.color >= kHeroMaxColour || role.level < 30 * role.color) return kCannotEvolve;
  const std::uint64_t coin = 20000ull * role.color;
  if (role.coin < coin) return kNoCoin;
  role.coin -= coin;
  role.evolveState = kEvolving;
  role.evolveEnds = world_.now() + evolveSeconds(3600 * role.color, role);
  return World::kOk;
}

int GameReplies::heroEvolveSpeedUp(const Json::Value&, Login&, Json::Value&) {
  Role& role = *role_;
  if (role.evolveState != kEvolving) return kNotEvolving;
  const int gem = 50 * role.color;
  if (role.gem < gem) return kNoGem;
  role.gem -= gem;
  finishHero(role);
  return World::kOk;
}

int GameReplies::cardEvolveState(const Json::Value&, Login&, Json::Value& data) {
  data["list"] = Json::arrayValue;
  const OwnedCard* card = role_->cardEvolvePkgId != 0 ? ownedCard(*role_, role_->cardEvolvePkgId) : nullptr;
  if (!card) return World::kOk;
  Json::Value row;
  row["cardId"] = card->cardId;
  row["pkgId"] = Json::UInt64(card->pkgId);
  row["left"] = static_cast<int>(role_->cardEvolveEnds - world_.now());
  data["list"].append(row);
  return World::kOk;
}

int GameReplies::cardEvolveStart(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  if (role.cardEvolvePkgId != 0) return kBusy;
  const std::uint64_t pkgId = request["pkgId"].isUInt64() ? request["pkgId"].asUInt64() : 0;
  OwnedCard* card = ownedCard(role, pkgId);
  if (!card || (card->state != 0 && card->state != 3)) return kCannotEvolve;
  const CardRule rule = cardRule(card->cardId);
  if (!rule.evolves || card->level < 30 * rule.colour) return kCannotEvolve;
  const Json::Value& costs = request["pkgIdLst"];
  if (!costs.isArray() || costs.empty()) return kBadCards;
  std::vector<std::uint64_t> spent;
  for (const Json::Value& id : costs) {
    const std::uint64_t costId = id.isUInt64() ? id.asUInt64() : 0;
    const OwnedCard* cost = ownedCard(role, costId);
    if (!cost || costId == pkgId || cost->cardId != card->cardId || cost->level < 30 * rule.colour ||
        cost->state != 0 || inFormation(role, costId) || !cost->equips.empty() ||
        std::count(spent.begin(), spent.end(), costId) > 0)
      return kBadCards;
    spent.push_back(costId);
  }
  const std::uint64_t coin = 5000ull * rule.colour;
  if (role.coin < coin) return kNoCoin;
  role.coin -= coin;
  data["list"] = Json::arrayValue;
  for (const std::uint64_t id : spent) {
    std::erase_if(role.cards, [id](const OwnedCard& c) { return c.pkgId == id; });
    data["list"].append(Json::UInt64(id));
  }
  card = ownedCard(role, pkgId);
  card->state = 1;
  role.cardEvolvePkgId = pkgId;
  role.cardEvolveEnds = world_.now() + evolveSeconds(600 * rule.colour, role);
  return World::kOk;
}

int GameReplies::cardEvolveSpeedUp(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const std::uint64_t pkgId = request["pkgId"].isUInt64() ? request["pkgId"].asUInt64() : 0;
  const OwnedCard* card = role.cardEvolvePkgId != 0 ? ownedCard(role, role.cardEvolvePkgId) : nullptr;
  if (!card || pkgId != role.cardEvolvePkgId) return kNotEvolving;
  const int gem = 10 * cardRule(card->cardId).colour;
  if (role.gem < gem) return kNoGem;
  role.gem -= gem;
  finishCard(role);
  return World::kOk;
}

}  // namespace sandbox

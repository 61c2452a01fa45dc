// Compounding fragments into cards (280, 282, 283), by the rules of the sample card table: four pieces of 759 to 766
// make their card, three enhance stones of 769 to 771 one of the next colour. A timed compound yields its card only
// through the push 10004 once its time has run out; finishing it for gems yields it at once.

#include <json/json.h>

#include <algorithm>

#include "game_replies.h"

namespace sandbox {

namespace {

constexpr int kCompounding = 2;
/// Refusals of this stand-in: a compound already runs or none does; the fragment or its count falls short; the coins
/// or gems do.
constexpr int kBusy = 540, kNotCompounding = 541, kCannotCompound = 542, kNoCoin = 543, kNoGem = 544;

/// What compounding a card id takes and gives, as the sample card table has it; `number` 0 for a card that does not
/// compound.
struct CompoundRule {
  int number = 0, seconds = 0, goal = 0, gem = 0, coin = 0;
};
CompoundRule compoundRule(int cardId) {
  if (cardId == 759) return {4, 30, 3, 5, 2000};
  if (cardId > 759 && cardId <= 766) return {4, 1800 * (cardId - 759), (cardId - 759) * 30 + 3, 20, 10000};
  if (cardId >= 769 && cardId <= 771) return {3, 0, cardId + 1, 0, 2000 * (cardId - 766)};
  return {};
}

OwnedCard* ownedCard(Role& role, std::uint64_t pkgId) {
  auto found =
      std::find_if(role.cards.begin(), role.cards.end(), [pkgId](const OwnedCard& c) { return c.pkgId == pkgId; });
  return found == role.cards.end() ? nullptr : &*found;
}

/// The compounding fragment becomes its card, idle; returns the card id, or 0 when the fragment has gone.
int finishCompound(Role& role) {
  OwnedCard* card = ownedCard(role, role.compoundPkgId);
  role.compoundPkgId = 0;
  role.compoundEnds = 0;
  if (!card) return 0;
  card->cardId = compoundRule(card->cardId).goal;
  card->level = 1;
  card->exp = 0;
  card->state = 0;
  return card->cardId;
}

std::uint64_t pkgIdOf(const Json::Value& request) {
  return request["pkgId"].isUInt64() ? request["pkgId"].asUInt64() : 0;
}

}  // namespace

void GameReplies::settleCompound(Role& role) {
  if (role.compoundPkgId == 0 || world_.now() < role.compoundEnds) return;
  const std::uint64_t pkgId = role.compoundPkgId;
  const int cardId = finishCompound(role);
  if (cardId == 0) return;
  Json::Value body;
  body["result"]["pkgId"] = Json::UInt64(pkgId);
  body["result"]["cardId"] = cardId;
  pushes_.push_back({10004, compact(body)});
}

int GameReplies::compoundState(const Json::Value&, Login&, Json::Value& data) {
  data["list"] = Json::arrayValue;
  const OwnedCard* card = role_->compoundPkgId != 0 ? ownedCard(*role_, role_->compoundPkgId) : nullptr;
  if (!card) return World::kOk;
  Json::Value row;
  // The fragment's own id: the card it becomes follows from the table.
  row["cardId"] = card->cardId;
  row["pkgId"] = Json::UInt64(card->pkgId);
  row["left"] = static_cast<int>(role_->compoundEnds - world_.now());
  data["list"].append(row);
  return World::kOk;
}

int GameReplies::compoundStart(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  if (role.compoundPkgId != 0) return kBusy;
  const std::uint64_t pkgId = pkgIdOf(request);
  OwnedCard* fragment = ownedCard(role, pkgId);
  if (!fragment || fragment->state != 0) return kCannotCompound;
  const int cardId = fragment->cardId;
  const CompoundRule rule = compoundRule(cardId);
  if (rule.number == 0) return kCannotCompound;
  // The request's own fragment becomes the card; the others of its kind are spent.
  std::vector<std::uint64_t> spent;
  for (const OwnedCard& card : role.cards) {
    if (static_cast<int>(spent.size()) + 1 >= rule.number) break;
    if (card.cardId == cardId && card.pkgId != pkgId && card.state == 0) spent.push_back(card.pkgId);
  }
  if (static_cast<int>(spent.size()) + 1 < rule.number) return kCannotCompound;
  if (role.coin < static_cast<std::uint64_t>(rule.coin)) return kNoCoin;
  role.coin -= static_cast<std::uint64_t>(rule.coin);
  data["list"] = Json::arrayValue;
  for (const std::uint64_t id : spent) {
    std::erase_if(role.cards, [id](const OwnedCard& c) { return c.pkgId == id; });
    data["list"].append(Json::UInt64(id));
  }
  ownedCard(role, pkgId)->state = kCompounding;
  role.compoundPkgId = pkgId;
  role.compoundEnds = world_.now() + evolveSeconds(rule.seconds, role);
  return World::kOk;
}

int GameReplies::compoundSpeedUp(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const OwnedCard* fragment = role.compoundPkgId != 0 ? ownedCard(role, role.compoundPkgId) : nullptr;
  if (!fragment || pkgIdOf(request) != role.compoundPkgId) return kNotCompounding;
  const int gem = compoundRule(fragment->cardId).gem;
  if (role.gem < gem) return kNoGem;
  role.gem -= gem;
  finishCompound(role);
  return World::kOk;
}

}  // namespace sandbox

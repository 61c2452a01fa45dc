// The enhance screen's requests: one strengthen rank for two enhance stones and coins (461), and the advance of an
// item into the next colour for its evolve stones (462). The client applies its own price and formulas and reads
// nothing of these replies, so the rules here are those of the sample equipment table and the client's formulas.
#include <json/json.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game_replies.h"
#include "growth/formulas.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for the enhance screen's refusals.
constexpr int kAtMaximum = 470;    // the item is at its highest rank (461) or colour (462), or not yet at its top rank
constexpr int kWrongStones = 471;  // too few, unknown, busy, repeated or of the wrong kind
constexpr int kTooFewCoins = 472;
constexpr int kEnhanceStones = 2;
/// Enhance stones are the cards 766 + colour; white, green and blue items use the blue one.
constexpr int kStoneCardBase = 766, kLowestStoneColour = 3;
/// Evolve stones of colours 2 to 6 are the cards 773 to 777: an item advances with four of the next colour.
constexpr int kEvolveStoneBase = 771, kEvolveStones = 4;
constexpr int kColours = 6;

/// The sample equipment table: six colours per job and slot, in order, the highest rank ten times the colour.
int colourOf(int equipId) { return (equipId - 1) % kColours + 1; }
int maxRank(int equipId) { return 10 * colourOf(equipId); }

OwnedEquip* equipOf(Role& role, const Json::Value& request) {
  const Json::Value& id = request["pkgId"];
  if (!id.isIntegral()) return nullptr;
  for (OwnedEquip& equip : role.equips)
    if (equip.pkgId == id.asUInt64()) return &equip;
  return nullptr;
}

/// The idle cards of `cardId` that the request names, exactly `count` of them, or nothing.
std::vector<std::uint64_t> stonesOf(const Role& role, const Json::Value& request, int cardId, int count) {
  const Json::Value& ids = request["pkgIdLst"];
  if (!ids.isArray() || int(ids.size()) != count) return {};
  std::set<std::uint64_t> named;
  for (const Json::Value& id : ids) {
    if (!id.isIntegral()) return {};
    const std::uint64_t pkgId = id.asUInt64();
    const auto card = std::find_if(role.cards.begin(), role.cards.end(),
                                   [pkgId](const OwnedCard& owned) { return owned.pkgId == pkgId; });
    if (card == role.cards.end() || card->cardId != cardId || card->state != 0 || !named.insert(pkgId).second)
      return {};
  }
  return {named.begin(), named.end()};
}

void spend(Role& role, const std::vector<std::uint64_t>& stones) {
  std::erase_if(role.cards, [&stones](const OwnedCard& card) {
    return std::find(stones.begin(), stones.end(), card.pkgId) != stones.end();
  });
}

}  // namespace

int GameReplies::enhanceEquip(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  OwnedEquip* equip = equipOf(role, request);
  if (!equip) return World::kBadRequest;
  // "level" is the strengthen rank plus one.
  const int rank = equip->level - 1;
  if (rank >= maxRank(equip->equipId)) return kAtMaximum;
  const int stone = kStoneCardBase + std::max(colourOf(equip->equipId), kLowestStoneColour);
  const std::vector<std::uint64_t> stones = stonesOf(role, request, stone, kEnhanceStones);
  if (stones.empty()) return kWrongStones;
  const std::uint64_t price = std::uint64_t(KvServerAlgUtil::getEquipBoostPrice(rank + 1));
  if (role.coin < price) return kTooFewCoins;
  role.coin -= price;
  spend(role, stones);
  ++equip->level;
  return World::kOk;
}

int GameReplies::advanceEquip(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  OwnedEquip* equip = equipOf(role, request);
  if (!equip) return World::kBadRequest;
  const int colour = colourOf(equip->equipId);
  if (colour >= kColours || equip->level - 1 < maxRank(equip->equipId)) return kAtMaximum;
  const std::vector<std::uint64_t> stones = stonesOf(role, request, kEvolveStoneBase + colour + 1, kEvolveStones);
  if (stones.empty()) return kWrongStones;
  spend(role, stones);
  // The goal is the next colour of the same job and slot; the rank stays.
  ++equip->equipId;
  return World::kOk;
}

}  // namespace sandbox

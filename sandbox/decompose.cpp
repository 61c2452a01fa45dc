// Decomposing cards and equipment into coins and enhance stones (460). Each item gives back 100 coins per colour and
// what growing it cost (the levelling of a card, the enhancing of equipment), and by chance one enhance stone of a
// colour from blue up to its own. Items that may not be decomposed are named in "failLst" and stay.
#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>

#include "game_replies.h"
#include "growth/formulas.h"

namespace sandbox {

namespace {

constexpr int kCoinsPerColour = 100;
/// Only blue and better items are decomposed, cards only below this level.
constexpr int kLowestColour = 3, kCardLevelLimit = 21;
/// Enhance stones are the cards 766 + colour.
constexpr int kStoneCardBase = 766;
/// One item in this many gives a stone.
constexpr int kStoneChance = 2;
constexpr int kColours = 6;

int equipColour(int equipId) { return (equipId - 1) % kColours + 1; }

/// The colour of a regular card by the rule of the sample card table; 0 for the special cards, which are never
/// decomposed.
int cardColour(int cardId) {
  if (cardId < 1 || cardId > 738) return 0;
  const int line = (cardId - 1) / 3, step = (cardId - 1) % 3;
  return std::min(kColours, line % 4 + 1 + step);
}

bool inFormation(const Role& role, std::uint64_t pkgId) {
  return std::any_of(role.matrix.begin(), role.matrix.end(), [pkgId](const Place& place) {
    return !place.hired && place.id == static_cast<std::int64_t>(pkgId);
  });
}

/// The coins that feeding the card up to its level and experience cost, at the client's price per experience.
std::uint64_t levellingCoins(const OwnedCard& card, int colour) {
  std::uint64_t exp = static_cast<std::uint64_t>(std::max(card.exp, 0));
  for (int level = 1; level < card.level; ++level)
    exp += static_cast<std::uint64_t>(KvServerAlgUtil::getCardNextLevelExp(colour, level));
  return exp * static_cast<std::uint64_t>(colour);
}

std::uint64_t enhancingCoins(const OwnedEquip& equip) {
  std::uint64_t coins = 0;
  // "level" is the strengthen rank plus one.
  for (int rank = 1; rank < equip.level; ++rank)
    coins += static_cast<std::uint64_t>(KvServerAlgUtil::getEquipBoostPrice(rank));
  return coins;
}

/// The colour of a decomposable item of the role, or 0 with the reason it stays: not owned, worn, busy, in the
/// formation, wearing equipment, too low a colour or (a card) too high a level. Grown coins go to `coins`.
int decomposable(const Role& role, std::uint64_t pkgId, bool& isCard, std::uint64_t& coins) {
  const auto equip = std::find_if(role.equips.begin(), role.equips.end(),
                                  [pkgId](const OwnedEquip& owned) { return owned.pkgId == pkgId; });
  if (equip != role.equips.end()) {
    const int colour = equipColour(equip->equipId);
    if (equip->worn || colour < kLowestColour) return 0;
    isCard = false;
    coins = enhancingCoins(*equip);
    return colour;
  }
  const auto card = std::find_if(role.cards.begin(), role.cards.end(),
                                 [pkgId](const OwnedCard& owned) { return owned.pkgId == pkgId; });
  if (card == role.cards.end()) return 0;
  const int colour = cardColour(card->cardId);
  if (colour < kLowestColour || card->level >= kCardLevelLimit || card->state != 0 || !card->equips.empty() ||
      inFormation(role, pkgId))
    return 0;
  isCard = true;
  coins = levellingCoins(*card, colour);
  return colour;
}

/// The stone an item of the colour gives: the next one a test set, else by chance; 0 for none.
int stoneFor(Role& role, int colour, std::mt19937_64& random) {
  if (!role.nextStones.empty()) {
    const int stone = role.nextStones.front();
    role.nextStones.erase(role.nextStones.begin());
    return stone;
  }
  if (random() % kStoneChance != 0) return 0;
  std::uniform_int_distribution<int> stoneColour(kLowestColour, colour);
  return kStoneCardBase + stoneColour(random);
}

}  // namespace

int GameReplies::decompose(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const Json::Value& ids = request["pkgIdLst"];
  if (!ids.isArray() || ids.empty()) return World::kBadRequest;
  for (const Json::Value& id : ids) {
    if (!id.isIntegral()) return World::kBadRequest;
  }
  Json::Value failed = Json::arrayValue;
  Json::Value stones = Json::arrayValue;
  std::uint64_t coins = 0;
  std::set<std::uint64_t> seen;
  for (const Json::Value& id : ids) {
    const std::uint64_t pkgId = id.asUInt64();
    // An item named twice goes once.
    if (!seen.insert(pkgId).second) continue;
    bool isCard = false;
    std::uint64_t grown = 0;
    const int colour = decomposable(role, pkgId, isCard, grown);
    if (colour == 0) {
      failed.append(Json::UInt64(pkgId));
      continue;
    }
    coins += kCoinsPerColour * static_cast<std::uint64_t>(colour) + grown;
    if (isCard) {
      std::erase_if(role.cards, [pkgId](const OwnedCard& card) { return card.pkgId == pkgId; });
    } else {
      std::erase_if(role.equips, [pkgId](const OwnedEquip& equip) { return equip.pkgId == pkgId; });
    }
    if (const int stone = stoneFor(role, colour, world_.random()); stone != 0) {
      OwnedCard card;
      card.pkgId = world_.newId();
      card.cardId = stone;
      role.cards.push_back(card);
      Json::Value row;
      row["cardId"] = stone;
      row["pkgId"] = Json::UInt64(card.pkgId);
      stones.append(row);
    }
  }
  role.coin += coins;
  data["failLst"] = failed;
  data["stone"] = stones;
  data["coin"] = Json::UInt64(coins);
  return World::kOk;
}

}  // namespace sandbox

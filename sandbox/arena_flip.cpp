// Reply 366: one of the reward cards after an arena win is turned over.

#include <algorithm>

#include <json/json.h>

#include "game_replies.h"

namespace sandbox {

namespace {

/// No arena win has reward cards left to turn.
constexpr int kNoFlipLeft = 410;
/// The second and third card cost gems, and the role has too few.
constexpr int kTooFewGems = 411;
/// Gems asked for the second and third card, as the configuration reply (262) announces them.
constexpr int kFlipPrices[] = {0, 20, 50};
constexpr int kCardKinds = 246, kEquipCount = 108;

int roll(std::mt19937_64& random, int below) { return static_cast<int>(random() % below); }

}  // namespace

int GameReplies::arenaFlip(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  if (role.arenaFlipsLeft < 1) return kNoFlipLeft;
  const int price = kFlipPrices[std::min(role.arenaFlipsDone, 2)];
  if (role.gem < price) return kTooFewGems;
  role.gem -= price;
  --role.arenaFlipsLeft;
  ++role.arenaFlipsDone;

  // Exactly one kind of award: coins, gems, energy, a piece of equipment or a card.
  std::mt19937_64& random = world_.random();
  Json::Value award;
  award["coin"] = 0;
  award["gem"] = 0;
  award["energy"] = 0;
  award["equip"] = Json::arrayValue;
  award["card"] = Json::arrayValue;
  switch (roll(random, 5)) {
    case 0: {
      const int coin = 1000 * (1 + roll(random, 10));
      role.coin += coin;
      award["coin"] = coin;
      break;
    }
    case 1: {
      const int gem = 5 + roll(random, 16);
      role.gem += gem;
      award["gem"] = gem;
      break;
    }
    case 2: {
      const int energy = 5 + roll(random, 6);
      world_.settleEnergy(role);
      role.energy += energy;
      award["energy"] = energy;
      break;
    }
    case 3: {
      const int equipId = 1 + roll(random, kEquipCount);
      const std::uint64_t pkgId = world_.newId();
      role.equips.push_back({pkgId, equipId, 1, false});
      Json::Value row;
      row["equipId"] = equipId;
      row["pkgId"] = Json::UInt64(pkgId);
      award["equip"].append(row);
      break;
    }
    default: {
      const int cardId = 1 + roll(random, kCardKinds) * 3;
      const std::uint64_t pkgId = world_.newId();
      role.cards.push_back({pkgId, cardId});
      Json::Value row;
      row["cardId"] = cardId;
      row["pkgId"] = Json::UInt64(pkgId);
      award["card"].append(row);
      break;
    }
  }
  data["award"] = award;
  return World::kOk;
}

}  // namespace sandbox

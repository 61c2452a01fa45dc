// VIP rewards: which levels' one-time rewards the role has taken (420) and taking one (421). A level's reward follows
// the sample VIP table: 10000 coins and 20 gems a level, 3 + level broadcast horns, both bags enlarged by the level's
// bag sizes, and the card 740 + level mod 4.
#include <json/json.h>

#include "game_replies.h"

namespace sandbox {

namespace {

constexpr int kLevels = 13;

/// Codes of this stand-in for a refused reward.
constexpr int kBadLevel = 4210;
constexpr int kLevelNotReached = 4211;
constexpr int kAlreadyTaken = 4212;

/// The reward card of a level, 0 for none.
int rewardCard(int level) { return 740 + level % 4; }

}  // namespace

int GameReplies::vipRewards(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  role.vipRewards.resize(kLevels, 0);
  data["state"] = Json::arrayValue;
  for (const int taken : role.vipRewards) data["state"].append(taken);
  return World::kOk;
}

int GameReplies::vipReward(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int level = request["vipLevel"].isInt() ? request["vipLevel"].asInt() : -1;
  if (level < 0 || level >= kLevels) return kBadLevel;
  if (level > role.vipLevel) return kLevelNotReached;
  role.vipRewards.resize(kLevels, 0);
  if (role.vipRewards[static_cast<std::size_t>(level)] == 1) return kAlreadyTaken;
  role.vipRewards[static_cast<std::size_t>(level)] = 1;
  role.coin += 10000 * static_cast<std::uint64_t>(level);
  role.gem += 20 * level;
  role.worldTalkTimes += 3 + level;
  role.cardPkgTotal += 100 + 10 * level;
  role.equipPkgTotal += 60 + 10 * level;
  const int card = rewardCard(level);
  // Without a card the reply's data is null.
  data = Json::nullValue;
  if (card > 0) {
    const std::uint64_t pkgId = world_.newId();
    role.cards.push_back({pkgId, card});
    data["pkgId"] = Json::UInt64(pkgId);
    data["cardId"] = card;
  }
  return World::kOk;
}

}  // namespace sandbox

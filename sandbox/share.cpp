#include <json/json.h>

#include <algorithm>
#include <array>

#include "game_replies.h"

// The share reward (1037): a role has `share` rewarded shares left on the day (1034 and 103 tell it). The reward
// grows as the shares of the day run out, as the fight result announces it: 10 gems and 100000 coins with three left,
// 15 and 150000 with two, 20 and 200000 with the last.

namespace sandbox {

namespace {

/// No rewarded share left today.
constexpr int kNoShareLeft = 560;

struct ShareReward {
  int gem;
  std::uint64_t coin;
};

ShareReward rewardWith(int sharesLeft) {
  static constexpr std::array<ShareReward, 3> kRewards{{{20, 200000}, {15, 150000}, {10, 100000}}};
  const auto row = static_cast<std::size_t>(std::min(sharesLeft, static_cast<int>(kRewards.size())) - 1);
  return kRewards[row];
}

}  // namespace

int GameReplies::shareReward(const Json::Value&, Login&, Json::Value& data) {
  if (role_->share < 1) return kNoShareLeft;
  const ShareReward reward = rewardWith(role_->share);
  role_->gem += reward.gem;
  role_->coin += reward.coin;
  // The client counts down the same way: one less, and none once fewer than two were left.
  role_->share = role_->share < 2 ? 0 : role_->share - 1;
  data["gem"] = reward.gem;
  data["coin"] = Json::UInt64(reward.coin);
  return World::kOk;
}

}  // namespace sandbox

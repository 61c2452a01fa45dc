// The gold-coin draw: the draws left today (320) and drawing (321), which turns gems into coins. Draws a day follow
// the sample VIP table, the price is the base price at the VIP store discount as the client reckons it, and each draw
// brings at least 2500 coins a hero level.
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "data/records/role_info.h"
#include "game_replies.h"

namespace sandbox {

namespace {

/// The base price of one draw, "openGold" of the configuration (262).
constexpr int kBaseDrawPrice = 10;
constexpr std::uint64_t kCoinsPerLevel = 2500;

/// Codes of this stand-in for a refused draw.
constexpr int kBadDrawCount = 3210;
constexpr int kTooFewGems = 3211;

}  // namespace

int GameReplies::coinDrawsLeft(Role& role) {
  const std::int64_t day = world_.now() / 86400;
  if (role.coinDrawDay != day) {
    role.coinDrawDay = day;
    role.coinDrawsUsed = 0;
  }
  // The sample VIP table's "dailyOpenGoldTimes".
  return std::max(0, 2 + role.vipLevel / 2 - role.coinDrawsUsed);
}

int GameReplies::coinDrawTimes(const Json::Value&, Login&, Json::Value& data) {
  data["times"] = coinDrawsLeft(*role_);
  return World::kOk;
}

int GameReplies::coinDraw(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int times = request["times"].isInt() ? request["times"].asInt() : 0;
  if (times < 1 || times > coinDrawsLeft(role)) return kBadDrawCount;
  const float discount = static_cast<float>(std::round((1.0 - 0.025 * role.vipLevel) * 1000) / 1000);
  const std::int64_t price = std::int64_t{KvRoleInfo::discountedPrice(kBaseDrawPrice, discount)} * times;
  if (role.gem < price) return kTooFewGems;
  role.gem -= static_cast<int>(price);
  role.coinDrawsUsed += times;
  const std::uint64_t least = kCoinsPerLevel * static_cast<std::uint64_t>(std::max(role.level, 1));
  std::uniform_int_distribution<std::uint64_t> extra(0, least / 100);
  std::uint64_t coins = 0;
  for (int draw = 0; draw < times; ++draw) {
    if (!role.nextCoinDraws.empty()) {
      coins += role.nextCoinDraws.front();
      role.nextCoinDraws.erase(role.nextCoinDraws.begin());
    } else {
      coins += least + 100 * extra(world_.random());
    }
  }
  role.coin += coins;
  data["coin"] = Json::UInt64(coins);
  return World::kOk;
}

}  // namespace sandbox

#include "purchase.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "game_replies.h"

namespace sandbox {

namespace {

/// Refusals of 381. The client drops the receipt on each; on 581 it also tells the player to contact support.
constexpr int kUnknownReceipt = 581;     // not a receipt of the pay page: never paid, or garbled
constexpr int kCreditedReceipt = 583;    // credited before: a receipt sent again
constexpr int kOtherRolesReceipt = 584;  // paid for another role, which is credited instead

/// VIP experience (the gems bought, extras aside) that each VIP level needs, as the sample VIP table has it.
constexpr std::array<int, 13> kVipTotalExp = {0,     60,    300,    1000,   2000,   5000,   10000,
                                              20000, 50000, 100000, 200000, 500000, 1000000};

/// Credits a payment to its role: the row's gems and extras (twice on the role's first top-up), and the row's gems
/// as VIP experience, which raises the VIP level by the table (never lowers it). Returns the gems credited.
int credit(Role& role, Payment& payment) {
  const RechargeRow& row = kRechargeRows[payment.row];
  const int gems = (row.gems + row.extra) * (role.recharged ? 1 : 2);
  role.gem += gems;
  role.vipExp += row.gems;
  for (int level = role.vipLevel + 1; level < static_cast<int>(kVipTotalExp.size()); ++level) {
    if (role.vipExp >= kVipTotalExp[level]) role.vipLevel = level;
  }
  role.recharged = true;
  payment.credited = true;
  return gems;
}

}  // namespace

std::string payPage(World& world, const std::string& roleId, const std::string& price, int& status) {
  std::uint64_t chrId = 0;
  const auto [end, error] = std::from_chars(roleId.data(), roleId.data() + roleId.size(), chrId);
  float yuan = 0;
  const auto [priceEnd, priceError] = std::from_chars(price.data(), price.data() + price.size(), yuan);
  const auto row = std::find_if(std::begin(kRechargeRows), std::end(kRechargeRows),
                                [yuan](const RechargeRow& r) { return r.rmb == yuan; });
  const bool read = error == std::errc() && end == roleId.data() + roleId.size() && priceError == std::errc() &&
                    priceEnd == price.data() + price.size();
  if (!read || !world.roleById(chrId) || row == std::end(kRechargeRows)) {
    status = 400;
    return "";
  }
  std::vector<Payment>& payments = world.payments();
  payments.push_back({"r" + std::to_string(payments.size() + 1), chrId,
                      static_cast<int>(std::distance(std::begin(kRechargeRows), row)), false});
  status = 200;
  return payments.back().receipt;
}

int GameReplies::verifyReceipt(const Json::Value& request, Login&, Json::Value& data) {
  const std::string receipt = request["iap_data"].isString() ? request["iap_data"].asString() : "";
  if (receipt.empty() || request["platformId"] != 2 || request["channelId"] != 0) return World::kBadRequest;
  std::vector<Payment>& payments = world_.payments();
  const auto payment =
      std::find_if(payments.begin(), payments.end(), [&](const Payment& p) { return p.receipt == receipt; });
  if (payment == payments.end()) return kUnknownReceipt;
  if (payment->credited) return kCreditedReceipt;
  if (payment->chrId != role_->chrId) {
    // The receipt files are per account, not per role: whoever sends it, the role that paid gets the gems.
    if (Role* payer = world_.roleById(payment->chrId)) credit(*payer, *payment);
    return kOtherRolesReceipt;
  }
  data["gem"] = credit(*role_, *payment);
  data["vipLevel"] = role_->vipLevel;
  data["vipCurExp"] = role_->vipExp;
  return World::kOk;
}

}  // namespace sandbox

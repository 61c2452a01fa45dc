// The store's requests: the recharge table (380), the purchases left today (382) and buying a store row (383). Prices,
// daily limits and what each row gives follow the sample store and VIP tables and the client's own reckoning, so that
// a new sign-in shows the gems, energy, bags and cards that the client worked out.
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/records/role_info.h"
#include "game_replies.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for the store's refusals.
constexpr int kTooFewGems = 502;
constexpr int kNoTimesLeft = 503;
constexpr int kUnknownGoods = 540;
constexpr int kBadCount = 541;
constexpr int kCardBagFull = 542;

enum class Kind { Draw, Energy, Horn, EquipBag, CardBag, Coins, Cards };

/// A row of the sample store table, by store index: its goods id and price, what it gives, and the key of its
/// daily counter (none for an unlimited row).
struct StoreRow {
  int goodsId;
  int price;
  Kind kind;
  const char* counter;
};

// clang-format off
constexpr StoreRow kStore[] = {
    {801, 20, Kind::Draw, nullptr},      {802, 80, Kind::Draw, nullptr},      {803, 55, Kind::Draw, "buyCard"},
    {804, 18, Kind::Energy, "buyEnergy"}, {805, 10, Kind::Horn, nullptr},     {806, 50, Kind::EquipBag, nullptr},
    {807, 50, Kind::CardBag, nullptr},   {740, 20, Kind::Cards, "card740"},  {745, 20, Kind::Coins, "card745"},
    {741, 50, Kind::Cards, "card741"},   {746, 50, Kind::Coins, "card746"},  {769, 30, Kind::Cards, "card769"},
    {770, 60, Kind::Cards, "card770"},   {779, 40, Kind::Cards, "card779"},  {780, 80, Kind::Cards, "card780"},
    {781, 100, Kind::Cards, "card781"},  {782, 150, Kind::Cards, "card782"},
};
// clang-format on

constexpr int kTenDraws = 10;
constexpr int kEnergyBought = 100;
constexpr int kBagRoomBought = 10;

/// The daily limits of the sample VIP table at a level: "dailyBuyCardTimes" 10 + 5 x level, "dailyBuyEnergyTimes"
/// 3 + level, and the k-th card good of its key list 1 + level / 2 + k % 3.
int dailyLimit(const char* counter, int vipLevel) {
  static constexpr const char* kCardKeys[] = {"card740", "card741", "card745", "card746", "card769",
                                              "card770", "card779", "card780", "card781", "card782"};
  const std::string key = counter;
  if (key == "buyCard") return 10 + 5 * vipLevel;
  if (key == "buyEnergy") return 3 + vipLevel;
  const auto found = std::find(std::begin(kCardKeys), std::end(kCardKeys), key);
  const int k = static_cast<int>(std::distance(std::begin(kCardKeys), found)) + 1;
  return 1 + vipLevel / 2 + k % 3;
}

/// The store discount of the sample VIP table, in single precision as the client reads it.
float storeDiscount(int vipLevel) { return static_cast<float>(std::round((1.0 - 0.025 * vipLevel) * 1000) / 1000); }

/// The draws' colours by weight out of 100: the white draw gives colours 1 to 3, the gold draw 2 to 4, the daily
/// draw 3 and 4.
struct DrawOdds {
  int firstColour;
  int weights[3];
};
constexpr DrawOdds kOdds[] = {{1, {60, 30, 10}}, {2, {60, 30, 10}}, {3, {80, 20, 0}}};

/// A regular card's colour in the sample card table.
int cardColour(int cardId) {
  const int line = (cardId - 1) / 3, step = (cardId - 1) % 3;
  return std::min(6, line % 4 + 1 + step);
}

int drawCard(std::mt19937_64& random, int index) {
  const DrawOdds& odds = kOdds[index];
  int roll = static_cast<int>(random() % 100), colour = odds.firstColour;
  for (int k = 0; k < 3; ++k) {
    if (roll < odds.weights[k]) {
      colour = odds.firstColour + k;
      break;
    }
    roll -= odds.weights[k];
  }
  std::vector<int> cards;
  for (int card = 1; card <= 738; ++card)
    if (cardColour(card) == colour) cards.push_back(card);
  return cards[random() % cards.size()];
}

void addCard(Role& role, std::uint64_t pkgId, int cardId) {
  role.cards.push_back({pkgId, cardId});
  if (std::find(role.gallery.begin(), role.gallery.end(), cardId) == role.gallery.end()) role.gallery.push_back(cardId);
}

}  // namespace

void GameReplies::storeLeftToday(Role& role, Json::Value& data) {
  const std::int64_t day = world_.now() / 86400;
  if (role.storeDay != day) {
    role.storeDay = day;
    role.storeBought.clear();
  }
  for (std::size_t index = 0; index < std::size(kStore); ++index) {
    const char* counter = kStore[index].counter;
    if (counter == nullptr) continue;
    data[counter] = std::max(0, dailyLimit(counter, role.vipLevel) - role.storeBought[static_cast<int>(index)]);
  }
}

int GameReplies::rechargeTable(const Json::Value&, Login&, Json::Value& data) {
  for (const RechargeRow& row : kRechargeRows) {
    data["table"].append(row.gems);
    data["reward"].append(row.extra);
    data["rmb"].append(row.rmb);
  }
  data["first"] = role_->recharged ? 0 : 1;
  return World::kOk;
}

int GameReplies::storeCounters(const Json::Value&, Login&, Json::Value& data) {
  storeLeftToday(*role_, data);
  return World::kOk;
}

int GameReplies::storeBuy(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int goodsId = request["goods_id"].isInt() ? request["goods_id"].asInt() : 0;
  const auto found = std::find_if(std::begin(kStore), std::end(kStore),
                                  [goodsId](const StoreRow& row) { return row.goodsId == goodsId; });
  if (found == std::end(kStore)) return kUnknownGoods;
  const StoreRow& row = *found;
  const int index = static_cast<int>(std::distance(std::begin(kStore), found));
  const bool counted = row.kind == Kind::Draw || row.kind == Kind::Coins || row.kind == Kind::Cards;
  const int count = counted ? (request["count"].isInt() ? request["count"].asInt() : 0) : 1;
  if (count < 1 || (row.kind == Kind::Draw && count != 1 && count != kTenDraws)) return kBadCount;

  Json::Value left;
  storeLeftToday(role, left);
  if (row.counter != nullptr && left[row.counter].asInt() < count) return kNoTimesLeft;
  const int cost = count * KvRoleInfo::discountedPrice(row.price, storeDiscount(role.vipLevel));
  if (role.gem < cost) return kTooFewGems;
  // A ten-draw of the gold or the daily draw brings an eleventh card, free.
  const int cards = row.kind == Kind::Draw ? count + (count == kTenDraws && index > 0 ? 1 : 0)
                                           : (row.kind == Kind::Cards ? count : 0);
  if (cards > 0 && static_cast<int>(role.cards.size()) + cards > role.cardPkgTotal) return kCardBagFull;

  role.gem -= cost;
  role.storeBought[index] += count;
  switch (row.kind) {
    case Kind::Draw:
      data = Json::arrayValue;
      for (int n = 0; n < cards; ++n) {
        Json::Value card;
        card["pkgId"] = Json::UInt64(world_.newId());
        card["cardId"] = drawCard(world_.random(), index);
        addCard(role, card["pkgId"].asUInt64(), card["cardId"].asInt());
        data.append(card);
      }
      break;
    case Kind::Energy:
      world_.settleEnergy(role);
      role.energy += kEnergyBought;
      break;
    case Kind::Horn:
      ++role.worldTalkTimes;
      break;
    case Kind::EquipBag:
      role.equipPkgTotal += kBagRoomBought;
      break;
    case Kind::CardBag:
      role.cardPkgTotal += kBagRoomBought;
      break;
    case Kind::Coins: {
      // A pack is worth the sale price of its fortune card (the sample table's 5000 x colour squared).
      const int colour = row.goodsId - 743;
      const std::uint64_t coin = static_cast<std::uint64_t>(count) * 5000 * colour * colour;
      role.coin += coin;
      data["coin"] = Json::UInt64(coin);
      break;
    }
    case Kind::Cards:
      data["cardId"] = row.goodsId;
      data["pkgId"] = Json::arrayValue;
      for (int n = 0; n < count; ++n) {
        const std::uint64_t pkgId = world_.newId();
        addCard(role, pkgId, row.goodsId);
        data["pkgId"].append(Json::UInt64(pkgId));
      }
      break;
  }
  return World::kOk;
}

}  // namespace sandbox

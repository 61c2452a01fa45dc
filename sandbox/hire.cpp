// The hire screen's requests: the offer of heroes (160), free or for gems while it is frozen, and hiring one of them
// or a chat friend's hero (161). Hired heroes join the role's, so that a new sign-in lists them; prices follow the
// sample tables as the client reads them.
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/records/role_info.h"
#include "game_replies.h"
#include "kits/chat_peers.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for the hire screen's refusals (540 to 544 are the compound's).
constexpr int kStillFrozen = 545;  // a free refresh before the freeze has ended
constexpr int kTooFewGems = 546;
constexpr int kNoSuchOffer = 547;  // not in the offer, or hired already
constexpr int kNoHiresLeft = 548;
constexpr int kTooFewCoins = 549;

constexpr int kOfferSize = 4;
constexpr int kFreezeSeconds = 180;
/// The client counts the freeze down from the reply's arrival with a timer that may tick at once: a free refresh
/// this many seconds early on the server's clock is still taken.
constexpr int kFreezeSlack = 2;
/// Offer ids stand above 2^32, as the server's do.
constexpr std::uint64_t kOfferIdBase = std::uint64_t{1} << 33;
/// The sample skill table: lines of six colours, ids from 1; 41 lines. The sample star-soul table has 30 stars.
constexpr int kSkillLines = 41;
constexpr int kSoulStars = 30;

constexpr const char* kNames[] = {"铁壁", "疾风", "孤狼", "赤焰", "寒霜", "苍鹰", "落雷", "青锋"};

/// The offer's colours 1 to 5 by these weights out of 100.
int offerColour(std::mt19937_64& random) {
  static constexpr int kWeights[] = {30, 30, 20, 15, 5};
  int roll = static_cast<int>(random() % 100);
  for (int colour = 1; colour <= 5; ++colour) {
    if (roll < kWeights[colour - 1]) return colour;
    roll -= kWeights[colour - 1];
  }
  return 1;
}

int pick(std::mt19937_64& random, int from, int to) {
  return from + static_cast<int>(random() % static_cast<std::uint64_t>(to - from + 1));
}

/// The VIP row's store discount, as the sample table stores it.
float storeDiscount(int vipLevel) { return static_cast<float>(std::round((1.0 - 0.025 * vipLevel) * 1000) / 1000); }

/// The hire price of the sample hero table's row, grown by the level as the client reads it.
std::int64_t hirePrice(const HiredHero& hero) {
  const double base = 2000.0 * hero.color, factor = 50.5 * hero.color;
  return static_cast<std::int32_t>(base + factor * hero.level);
}

Json::Value offerRow(const HireOffer& offer) {
  const HiredHero& hero = offer.hero;
  Json::Value row;
  row["id"] = Json::UInt64(hero.id);
  row["color"] = hero.color;
  row["job"] = hero.job;
  row["nickname"] = hero.nickname;
  row["level"] = hero.level;
  for (const auto& [skill, tec] : {std::pair{hero.skill1, hero.tec1}, std::pair{hero.skill2, hero.tec2}}) {
    Json::Value entry;
    entry["skillId"] = skill;
    entry["tec"] = tec;
    row["skill"].append(entry);
  }
  row["soul"] = offer.soul;
  return row;
}

}  // namespace

int GameReplies::hiresLeft(Role& role) {
  const std::int64_t day = world_.now() / 86400;
  // A new day, like a VIP rise (the client refills its count to the new level's), starts the count afresh.
  if (role.hireDay != day || role.hireVipLevel != role.vipLevel) {
    role.hireDay = day;
    role.hireVipLevel = role.vipLevel;
    role.hiresUsed = 0;
  }
  // The sample VIP table's "dailyHireTimes".
  return std::max(0, 3 + role.vipLevel / 2 - role.hiresUsed);
}

void GameReplies::newHireOffer(Role& role) {
  std::mt19937_64& random = world_.random();
  role.hireOffer.clear();
  for (int i = 0; i < kOfferSize; ++i) {
    HireOffer offer;
    HiredHero& hero = offer.hero;
    hero.id = kOfferIdBase + world_.newId();
    hero.color = offerColour(random);
    hero.job = pick(random, 1, 3);
    hero.nickname = kNames[random() % std::size(kNames)];
    hero.level = std::max(1, role.level + pick(random, -5, 5));
    // A skill of the hero's colour; from green on a second, one colour lower. A proficiency of -1 is not shown.
    hero.skill1 = pick(random, 0, kSkillLines - 1) * 6 + hero.color;
    hero.tec1 = pick(random, -1, hero.color);
    if (hero.color > 1) {
      hero.skill2 = pick(random, 0, kSkillLines - 1) * 6 + hero.color - 1;
      hero.tec2 = pick(random, 0, hero.color);
    }
    offer.soul = pick(random, 0, kSoulStars);
    role.hireOffer.push_back(offer);
  }
}

int GameReplies::hireOffers(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const bool refresh = request.isObject() && request.isMember("pay");
  if (refresh) {
    const bool frozen = world_.now() + kFreezeSlack < role.hireFrozenUntil;
    if (request["pay"].asInt() == 1) {
      const int price = KvRoleInfo::discountedPrice(kHireRefreshPrice, storeDiscount(role.vipLevel));
      if (role.gem < price) return kTooFewGems;
      role.gem -= price;
    } else if (frozen) {
      return kStillFrozen;
    }
    newHireOffer(role);
  } else if (role.hireOffer.empty()) {
    newHireOffer(role);
  }
  // The client freezes the refresh after every list it gets.
  role.hireFrozenUntil = world_.now() + kFreezeSeconds;
  data["times"] = hiresLeft(role);
  data["list"] = Json::arrayValue;
  for (const HireOffer& offer : role.hireOffer) data["list"].append(offerRow(offer));
  return World::kOk;
}

int GameReplies::hire(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const Json::Value& id = request["hireId"];
  const std::uint64_t hireId = id.isIntegral() ? id.asUInt64() : 0;
  const auto found = std::find_if(role.hireOffer.begin(), role.hireOffer.end(),
                                  [hireId](const HireOffer& offer) { return offer.hero.id == hireId; });
  HiredHero hero;
  if (found != role.hireOffer.end()) {
    if (found->hired) return kNoSuchOffer;
    hero = found->hero;
  } else if (!friendsHero(hireId, hero)) {
    return kNoSuchOffer;
  }
  if (hiresLeft(role) <= 0) return kNoHiresLeft;
  const std::int64_t price = hirePrice(hero);
  if (role.coin < static_cast<std::uint64_t>(price)) return kTooFewCoins;
  role.coin -= static_cast<std::uint64_t>(price);
  ++role.hiresUsed;
  if (found != role.hireOffer.end()) found->hired = true;
  hero.id = world_.newId();
  hero.inMatrix = false;
  role.hired.push_back(hero);
  data["id"] = Json::UInt64(hero.id);
  data["skill"] = offerRow({hero, 0, false})["skill"];
  return World::kOk;
}

bool GameReplies::friendsHero(std::uint64_t chrId, HiredHero& hero) {
  // A chat friend: a scripted player of the chat kit, or another player's role.
  if (const ChatPeer* peer = findChatPeer(chrId)) {
    hero.nickname = peer->nickname;
    hero.job = peer->job;
    hero.color = peer->color;
    hero.level = peer->level;
  } else if (const Role* other = world_.roleById(chrId); other != nullptr && other != role_) {
    hero.nickname = other->nickname;
    hero.job = other->job;
    hero.color = other->color;
    hero.level = other->level;
  } else {
    return false;
  }
  // The friend's hero brings a skill of its colour and, from green on, one of the colour below.
  const int line = static_cast<int>(chrId % kSkillLines);
  hero.skill1 = line * 6 + hero.color;
  hero.tec1 = hero.color;
  if (hero.color > 1) {
    hero.skill2 = line * 6 + hero.color - 1;
    hero.tec2 = 1;
  }
  return true;
}

}  // namespace sandbox

// The arena's replies: the rivals on offer and the rank (360), a fight through the fight model that moves the
// player up on a win (361), the rank's daily reward (362), a rival's formation (363), the rival hero's equipment (364)
// and the equipment of a rival's card (107). Rivals are invented from their id, which is also the rank they start at;
// each role keeps its own ladder, in which a rival beaten from a better rank takes the role's old one.

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "battle_model.h"
#include "data/records/role_info.h"
#include "game_replies.h"

namespace sandbox {

namespace {

/// Refusals of this stand-in; the client shows "str_error_<code>".
constexpr int kTooFewGems = 502, kNoSuchRival = 3601, kNoFightsLeft = 3602, kRewardTaken = 3603;

constexpr int kRivals = 5000;
constexpr int kOffered = 5;
constexpr int kTopTen = 10;
/// The refresh price before the VIP discount, as the configuration reply (262) gives it as "athleticsRefresh".
constexpr int kRefreshPrice = 10;
/// Coins of a won and of a lost fight.
constexpr int kWinCoins = 1500, kLossCoins = 300;

// Rivals' cards, hired heroes and the equipment of their cards have package ids above 2^32, in blocks by rival.
constexpr std::uint64_t kCardBase = 1ULL << 32, kCardEquipBase = 1ULL << 33;
constexpr int kCardsPerRival = 16, kEquipsPerCard = 4;

constexpr std::array<const char*, 12> kSurnames = {"赵", "钱", "孙", "李", "周", "吴",
                                                   "郑", "王", "冯", "陈", "褚", "卫"};
constexpr std::array<const char*, 16> kGivenNames = {"云", "飞", "羽", "亮", "超", "忠", "翼", "瑜",
                                                     "权", "策", "备", "操", "昭", "仁", "岱", "统"};

int intOf(const Json::Value& request, const char* key) { return request[key].isInt() ? request[key].asInt() : 0; }

/// The day's counters start again when the server's day moves on.
void rollDay(const World& world, Role& role) {
  const std::int64_t day = world.now() / 86400;
  if (role.arenaDay == day) return;
  role.arenaDay = day;
  role.arenaFightsUsed = 0;
}

/// Who stands at a rank other than the role's own.
int rivalAt(const Role& role, int rank) {
  const auto moved = role.arenaLadder.find(rank);
  return moved == role.arenaLadder.end() ? rank : moved->second;
}

/// The rank of a rival, or 0 for an id no rival has.
int rankOf(const Role& role, int rivalId) {
  for (const auto& [rank, id] : role.arenaLadder)
    if (id == rivalId) return rank;
  if (rivalId < 1 || rivalId > kRivals || rivalId == role.arenaRank || role.arenaLadder.contains(rivalId)) return 0;
  return rivalId;
}

/// The hero's colour of a rival: the best ranks are red.
int colourOf(int rivalId) {
  if (rivalId <= 3) return 6;
  if (rivalId <= 10) return 5;
  if (rivalId <= 50) return 4;
  if (rivalId <= 1000) return 3;
  return 2;
}

/// A rival as a role of its own: hero, skills, formation of cards (and a hired hero from colour 4), worn equipment.
Role rivalRole(int rivalId) {
  Role rival;
  rival.nickname = std::string(kSurnames[rivalId % kSurnames.size()]) +
                   kGivenNames[(rivalId / kSurnames.size()) % kGivenNames.size()] +
                   kGivenNames[(rivalId * 7) % kGivenNames.size()];
  rival.job = 1 + rivalId % 3;
  rival.color = colourOf(rivalId);
  rival.level = std::clamp(40 - rivalId / 12, 5, rival.color * 30);
  // Skill lines of six colours: a first skill of the hero's colour, a second one colour lower on three rivals of four.
  rival.skills.push_back({((rivalId * 3) % 41) * 6 + std::min(rival.color, 6), 0, rivalId % 5, 0});
  if (rivalId % 4 != 0)
    rival.skills.push_back({((rivalId * 7 + 5) % 41) * 6 + std::max(1, rival.color - 1), 0, rivalId % 3, 0});
  for (int slot = 1; slot <= std::min(6, 2 + rival.color / 2); ++slot) {
    const int equipId = (rival.job - 1) * 36 + (slot - 1) * 6 + std::min(rival.color, 6);
    rival.equips.push_back({0, equipId, 1 + rivalId % (rival.color * 10), true});
  }
  rival.matrix.clear();
  for (int pos = 1; pos <= 9; ++pos) rival.matrix.push_back({pos, pos == 9 && rival.color < 5 ? -2 : -1, false});
  rival.matrix[1].id = 0;
  static constexpr int kCardPlaces[] = {1, 3, 5, 4, 6};
  const int cards = 2 + (rival.color >= 4) + (rival.color >= 5) + (rival.color >= 6);
  const int shift = std::min(3, rival.color - 1);
  for (int i = 0; i < cards; ++i) {
    OwnedCard card;
    card.pkgId = kCardBase + static_cast<std::uint64_t>(rivalId) * kCardsPerRival + static_cast<std::uint64_t>(i) + 1;
    // A card line whose first card has the wanted colour (up to blue-violet): line mod 4 + 1.
    card.cardId = ((rivalId * 5 + i * 11) % 60) * 12 + shift * 3 + 1;
    card.level = std::max(1, rival.level - 5 + i);
    card.tec = i % 4;
    rival.cards.push_back(card);
    rival.matrix[kCardPlaces[i] - 1].id = static_cast<std::int64_t>(card.pkgId);
  }
  if (rival.color >= 4) {
    HiredHero hired;
    hired.id = kCardBase + static_cast<std::uint64_t>(rivalId) * kCardsPerRival + kCardsPerRival - 1;
    hired.nickname = rival.nickname + "的随从";
    hired.job = 1 + (rivalId + 1) % 3;
    hired.color = rival.color - 1;
    hired.level = rival.level;
    hired.skill1 = rival.skills.front().skillId;
    rival.hired.push_back(hired);
    rival.matrix[7] = {8, static_cast<std::int64_t>(hired.id), true};
  }
  return rival;
}

/// The star soul a rival has lit; its table row tells the talent's level.
int soulOf(int rivalId) { return rivalId <= 100 ? (100 - rivalId) % 31 : 0; }

Json::Value rivalRow(const Role& role, int rivalId) {
  const Role rival = rivalRole(rivalId);
  Json::Value row;
  row["rivalId"] = rivalId;
  row["ranking"] = rankOf(role, rivalId);
  row["nickname"] = rival.nickname;
  row["job"] = rival.job;
  row["color"] = rival.color;
  row["level"] = rival.level;
  row["soul"] = soulOf(rivalId);
  row["skill"] = Json::arrayValue;
  for (std::size_t i = 0; i < 2; ++i) {
    Json::Value skill;
    skill["skillId"] = i < rival.skills.size() ? rival.skills[i].skillId : 0;
    skill["tec"] = i < rival.skills.size() ? rival.skills[i].tec : 0;
    row["skill"].append(skill);
  }
  return row;
}

/// The daily reward of a rank.
struct Award {
  int gem, coin;
};
Award awardOf(int rank) {
  static constexpr std::array<std::pair<int, Award>, 6> kAwards = {{{1, {200, 100000}},
                                                                    {3, {150, 80000}},
                                                                    {10, {100, 50000}},
                                                                    {50, {60, 30000}},
                                                                    {100, {40, 20000}},
                                                                    {500, {20, 10000}}}};
  for (const auto& [last, award] : kAwards)
    if (rank <= last) return award;
  return {10, 5000};
}

/// Five rivals drawn from the ranks just above the role's; at the top of the ladder, the ranks just below.
void drawOffer(Role& role, std::mt19937_64& random) {
  const int rank = role.arenaRank;
  const int span = std::max(kOffered, rank / 10);
  std::vector<int> ranks;
  for (int r = std::max(1, rank - span); r < rank; ++r) ranks.push_back(r);
  if (static_cast<int>(ranks.size()) > kOffered) {
    std::shuffle(ranks.begin(), ranks.end(), random);
    ranks.resize(kOffered);
  }
  for (int r = rank + 1; static_cast<int>(ranks.size()) < kOffered && r <= kRivals; ++r) ranks.push_back(r);
  std::sort(ranks.begin(), ranks.end());
  role.arenaOffer.clear();
  for (const int r : ranks) role.arenaOffer.push_back(rivalAt(role, r));
}

/// A rival's card or hired hero from its package id, with the rival's id; null for any other id.
const OwnedCard* rivalCard(std::uint64_t pkgId, Role& rival) {
  if (pkgId <= kCardBase || pkgId >= kCardEquipBase) return nullptr;
  const auto rivalId = static_cast<int>((pkgId - kCardBase) / kCardsPerRival);
  if (rivalId < 1 || rivalId > kRivals) return nullptr;
  rival = rivalRole(rivalId);
  return findCard(rival, static_cast<std::int64_t>(pkgId));
}

/// The hired hero of the formation leaves after the fight, as the client drops it then.
void useUpHiredHero(Role& role) {
  for (Place& place : role.matrix) {
    if (!place.hired) continue;
    const std::int64_t id = place.id;
    place = {place.pos, -1, false};
    std::erase_if(role.hired, [id](const HiredHero& hero) { return static_cast<std::int64_t>(hero.id) == id; });
    return;
  }
}

}  // namespace

int GameReplies::arenaFightsLeft(Role& role) {
  rollDay(world_, role);
  // The sample VIP table's "dailyAthleticsTimes".
  return std::max(0, 1 + role.vipLevel / 2 - role.arenaFightsUsed);
}

int GameReplies::arenaEnter(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  rollDay(world_, role);
  if (request["pay"].isInt() && request["pay"].asInt() > 0) {
    // The price the client shows: the base price with the VIP level's store discount of the sample table.
    const float discount = static_cast<float>(std::round((1.0 - 0.025 * role.vipLevel) * 1000) / 1000);
    const int price = KvRoleInfo::discountedPrice(kRefreshPrice, discount);
    if (role.gem < price) return kTooFewGems;
    role.gem -= price;
  }
  if (request.isMember("pay") || role.arenaOffer.empty()) drawOffer(role, world_.random());
  data["list"] = Json::arrayValue;
  for (const int rivalId : role.arenaOffer) data["list"].append(rivalRow(role, rivalId));
  data["times"] = arenaFightsLeft(role);
  data["ranking"] = role.arenaRank;
  data["receive"] = role.arenaRewardDay == role.arenaDay ? 1 : 0;
  const Award award = awardOf(role.arenaRank);
  data["award"]["gem"] = award.gem;
  data["award"]["coin"] = award.coin;
  data["lblist"] = Json::arrayValue;
  for (int rank = 1; rank <= kTopTen; ++rank)
    if (rank != role.arenaRank) data["lblist"].append(rivalRow(role, rivalAt(role, rank)));
  return World::kOk;
}

int GameReplies::arenaFight(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const int rivalId = intOf(request, "rivalId");
  if (std::find(role.arenaOffer.begin(), role.arenaOffer.end(), rivalId) == role.arenaOffer.end()) return kNoSuchRival;
  if (arenaFightsLeft(role) < 1) return kNoFightsLeft;
  ++role.arenaFightsUsed;
  const Role rival = rivalRole(rivalId);
  const FightResult fight = simulateFight(ownSide(world_, role), ownSide(world_, rival), world_.random());
  useUpHiredHero(role);
  const int rivalRank = rankOf(role, rivalId);
  if (fight.won) {
    if (rivalRank > 0 && rivalRank < role.arenaRank) {
      role.arenaLadder[role.arenaRank] = rivalId;
      role.arenaLadder.erase(rivalRank);
      role.arenaRank = rivalRank;
    }
    role.arenaFlipsLeft = 3;
    role.arenaFlipsDone = 0;
  }
  const int coin = fight.won ? kWinCoins : kLossCoins;
  role.coin += coin;
  data["fightData"] = fight.fightData;
  data["fightData"]["result"] = fight.won ? 1 : 0;
  data["dropout"]["coin"] = coin;
  return World::kOk;
}

int GameReplies::arenaReward(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  rollDay(world_, role);
  if (role.arenaRewardDay == role.arenaDay) return kRewardTaken;
  role.arenaRewardDay = role.arenaDay;
  const Award award = awardOf(role.arenaRank);
  role.gem += award.gem;
  role.coin += static_cast<std::uint64_t>(award.coin);
  data["award"]["gem"] = award.gem;
  data["award"]["coin"] = award.coin;
  return World::kOk;
}

int GameReplies::rivalFormation(const Json::Value& request, Login&, Json::Value& data) {
  const int rivalId = intOf(request, "rivalId");
  if (rankOf(*role_, rivalId) == 0) return kNoSuchRival;
  const Role rival = rivalRole(rivalId);
  data["matrix"] = Json::arrayValue;
  for (const Place& place : rival.matrix) {
    Json::Value row;
    row["id"] = Json::Int64(place.id);
    row["type"] = place.hired ? 1 : 0;
    row["pos"] = place.pos;
    if (const HiredHero* hero = place.hired ? findHired(rival, place.id) : nullptr) {
      row["nickname"] = hero->nickname;
      row["job"] = hero->job;
      row["color"] = hero->color;
      row["level"] = hero->level;
    } else if (const OwnedCard* card = place.id > 0 ? findCard(rival, place.id) : nullptr) {
      row["cardId"] = card->cardId;
      row["level"] = card->level;
      row["tec"] = card->tec;
    }
    data["matrix"].append(row);
  }
  return World::kOk;
}

int GameReplies::rivalEquips(const Json::Value& request, Login&, Json::Value& data) {
  const int rivalId = intOf(request, "rivalId");
  if (rankOf(*role_, rivalId) == 0) return kNoSuchRival;
  data["dress"] = Json::arrayValue;
  for (const OwnedEquip& equip : rivalRole(rivalId).equips) {
    Json::Value row;
    row["equipId"] = equip.equipId;
    row["level"] = equip.level;
    data["dress"].append(row);
  }
  return World::kOk;
}

int GameReplies::cardEquips(const Json::Value& request, Login& login, Json::Value& data) {
  const std::uint64_t pkgId = request["pkgId"].isUInt64() ? request["pkgId"].asUInt64() : 0;
  if (pkgId <= kCardBase) return wornEquips(request, login, data);
  Role rival;
  const OwnedCard* card = rivalCard(pkgId, rival);
  data = Json::arrayValue;
  if (!card) return World::kOk;
  // Two pieces of the card's own job and colour, on the body and the head.
  const int cardIndex = static_cast<int>((pkgId - kCardBase) % kCardsPerRival);
  const int line = (card->cardId - 1) / 3;
  const int job = line % 3 + 1, colour = std::min(6, line % 4 + 1);
  for (int i = 0; i < 2; ++i) {
    const int slot = i == 0 ? 3 : 2;
    Json::Value row;
    row["equipId"] = (job - 1) * 36 + (slot - 1) * 6 + colour;
    row["pkgId"] = Json::UInt64(kCardEquipBase + pkgId % kCardBase * kEquipsPerCard + static_cast<std::uint64_t>(i));
    row["level"] = 1 + (cardIndex + i) % (colour * 10);
    data.append(row);
  }
  return World::kOk;
}

}  // namespace sandbox

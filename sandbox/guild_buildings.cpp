// The guild's buildings: the hall's build options, donations and log (484 to 486), the temple's rewards, state and
// worship (487 to 489), building level-ups (490), the guild log (491), the guild store and its purchases (492, 493)
// and the server clock that the store counts its refresh by (1038). Costs, limits and counts are the client's own
// arithmetic, so that what the client shows after a reply is what the server keeps.

#include <json/json.h>

#include <algorithm>
#include <iterator>

#include "game_replies.h"
#include "guild_rules.h"

namespace sandbox {

namespace {

/// A hall donation option: its name, the personal and guild contribution it brings, its gold and gem price and the
/// VIP level it asks.
struct BuildOption {
  const char* name;
  std::uint64_t memberContri, armyContri, coin;
  int gem, vipLevel;
};
// A row's position is the itemIdx that guildBuild accepts and the order in which guildBuildOptions
// lists them, so reordering changes what a request buys.
constexpr BuildOption kBuildOptions[] = {
    {"初级建设", 10, 10, 1000, 0, 0}, {"中级建设", 100, 100, 5000, 0, 0}, {"高级建设", 300, 300, 0, 50, 3}};

/// The temple's worship price in contribution, its step per worship done, and its highest level.
constexpr int kTemplePrice = 40, kTempleFactor = 15, kTempleLevels = 20;
/// The hall's highest level.
constexpr int kHallTop = 30;
// Limits only the reply of guildHall; the stored donation list is not cut to this length.
constexpr int kHallDonationsShown = 20;

struct TempleReward {
  std::uint64_t coin;
  int energy;
  std::vector<std::pair<int, int>> cards;  // card id and count
};

// Used both for the listing and for the payout, so the two agree. Level 4 gives 4000 gold, 9
// energy and card 740; level 5 gives 5000 gold, 10 energy, card 741 and also card 769.
TempleReward templeReward(int level) {
  TempleReward reward{1000 * static_cast<std::uint64_t>(level), 5 + level, {{740 + level % 4, 1}}};
  if (level >= 5) reward.cards.emplace_back(769, 1);
  return reward;
}

/// A row of the sample guild-store table, by template id: its kind (0 special, 1 normal), what it gives (0 a card,
/// 1 an equipment item, 2 a hundred gold coins, 3 a free hire, 6 a skill draw, 7 a free arena fight), the card or
/// item id, the contribution price, the base purchases a day and the extra ones per guild level, and the store
/// level it asks.
struct StoreTemplate {
  // The purchases a day are base + guild level x factor. extra is 0 for the types that give
  // neither a card nor an item.
  int id, kind, type, extra, price, base, factor, storeLevel;
};
// clang-format off
constexpr StoreTemplate kStoreTemplates[] = {
    {1, 0, 3, 0, 200, 1, 0, 1},    {2, 0, 7, 0, 150, 1, 0, 1},    {3, 0, 6, 0, 250, 1, 0, 2},
    {4, 0, 0, 742, 300, 1, 0, 1},  {5, 0, 0, 772, 500, 1, 0, 3},  {6, 1, 0, 740, 50, 1, 1, 1},
    {7, 1, 0, 745, 50, 1, 1, 1},   {8, 1, 0, 769, 80, 1, 0, 2},   {9, 1, 1, 3, 120, 1, 0, 1},
    {10, 1, 1, 45, 200, 1, 0, 3},  {11, 1, 2, 0, 10, 2, 1, 1},    {12, 1, 0, 779, 100, 1, 0, 4},
};
// clang-format on
constexpr std::uint64_t kGoldOfAGood = 100;

// Returns null for an id without a row. guildStore and guildStoreBuy dereference the result
// directly, so an offer's templateId must be in the table; offers() copies it from there.
const StoreTemplate* storeTemplate(int id) {
  for (const StoreTemplate& row : kStoreTemplates)
    if (row.id == id) return &row;
  return nullptr;
}

/// The store's offers of a kind, made the first time they are asked for.
std::vector<GuildOffer>& offers(World& world, Guild& guild, int kind) {
  // A filled list is returned as it is, so its package ids stay the same between calls. That
  // matters because members' purchases are counted by package id.
  std::vector<GuildOffer>& list = guild.offers[kind];
  if (list.empty()) {
    for (const StoreTemplate& row : kStoreTemplates)
      if (row.kind == kind) list.push_back({world.newId(), row.id});
  }
  return list;
}

// Template 6 has base 1 and factor 1, so at guild level 3 the total is 4, and after one purchase 3
// are left. The result stops at 0 if more were bought than the total allows.
int purchasesLeft(const Guild& guild, const GuildMember& me, const GuildOffer& offer, const StoreTemplate& row) {
  const int total = row.base + guild.level * row.factor;
  const auto bought = me.storeBought.find(offer.pkgId);
  return std::max(0, total - (bought == me.storeBought.end() ? 0 : bought->second));
}

}  // namespace

int GameReplies::guildBuildOptions(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  if (!myGuild(me)) return guild_code::kNoGuild;
  data = Json::arrayValue;
  for (const BuildOption& option : kBuildOptions) {
    Json::Value row;
    row["name"] = option.name;
    row["memberContri"] = Json::UInt64(option.memberContri);
    row["armyContri"] = Json::UInt64(option.armyContri);
    row["coin"] = Json::UInt64(option.coin);
    row["gem"] = option.gem;
    row["vipLevel"] = option.vipLevel;
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::guildHall(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  data["log"] = Json::arrayValue;
  // guildBuild puts new donations at the front, so these are the latest ones, newest first.
  for (std::size_t i = 0; i < guild->donations.size() && i < kHallDonationsShown; ++i) {
    const HallDonation& donation = guild->donations[i];
    Json::Value row;
    row["contri"] = Json::UInt64(donation.contri);
    row["name"] = donation.name;
    row["color"] = donation.color;
    data["log"].append(row);
  }
  data["done"] = me->builtToday ? 1 : 0;
  return World::kOk;
}

int GameReplies::guildBuild(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  // The fallback of -1 fails the range check below, so a request without an index does not pick
  // the first option.
  const std::int64_t index = intField(request, "itemIdx", -1);
  if (index < 0 || index >= static_cast<std::int64_t>(std::size(kBuildOptions))) return guild_code::kUnknown;
  const BuildOption& option = kBuildOptions[index];
  // Every check comes before the first change, so a refused donation costs nothing and leaves the
  // day's donation unused.
  if (me->builtToday || role_->vipLevel < option.vipLevel) return guild_code::kLimit;
  if (role_->coin < option.coin || role_->gem < option.gem) return guild_code::kTooPoor;
  role_->coin -= option.coin;
  role_->gem -= option.gem;
  // The guild and the member each keep two figures: what is left to spend and the running total. A
  // donation raises both, while guildLevelUp takes only from the guild's contriLeft.
  guild->contriLeft += option.armyContri;
  guild->contriTotal += option.armyContri;
  me->contriLeft += option.memberContri;
  me->contriTotal += option.memberContri;
  me->builtToday = true;
  // The hall's log records the personal contribution, not the guild's share, and goes at the front
  // because guildHall reads from there.
  guild->donations.insert(guild->donations.begin(), {option.memberContri, me->nickname, me->color});
  Json::Value content;
  content["idx"] = static_cast<int>(index);
  content["memberContri"] = Json::UInt64(option.memberContri);
  content["armyContri"] = Json::UInt64(option.armyContri);
  addGuildLog(world_, *guild, *me, 1, content);
  return World::kOk;
}

int GameReplies::guildTempleRewards(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  if (!myGuild(me)) return guild_code::kNoGuild;
  data = Json::arrayValue;
  // Levels count from 1, so the first row of the reply is level 1 and the last is level 20,
  // whatever level the guild's temple has.
  for (int level = 1; level <= kTempleLevels; ++level) {
    const TempleReward reward = templeReward(level);
    Json::Value row;
    row["coin"] = Json::UInt64(reward.coin);
    row["energy"] = reward.energy;
    row["card"] = Json::arrayValue;
    for (const auto& [card, count] : reward.cards) {
      Json::Value entry;
      entry["id"] = card;
      entry["num"] = count;
      row["card"].append(entry);
    }
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::guildTemple(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  if (!myGuild(me)) return guild_code::kNoGuild;
  data["price"] = kTemplePrice;
  data["factor"] = kTempleFactor;
  // Clamped at 0, so a member who has done more worships than his VIP level now allows is not
  // shown a negative number.
  data["times"] = std::max(0, worshipsPerDay(role_->vipLevel) - me->worshipsDone);
  return World::kOk;
}

int GameReplies::guildWorship(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (me->worshipsDone >= worshipsPerDay(role_->vipLevel)) return guild_code::kLimit;
  // A temple level of 0 is paid as level 1, and one above the table's end as level 20.
  const TempleReward reward = templeReward(std::clamp(guild->templeLevel, 1, kTempleLevels));
  int cards = 0;
  for (const auto& entry : reward.cards) cards += entry.second;
  // Room is checked for all the reward's cards together, before anything is paid. At temple level
  // 5 two cards come, so a role with one free place is refused.
  if (static_cast<int>(role_->cards.size()) + cards > role_->cardPkgTotal) return guild_code::kLimit;
  // The client's price: (worships a day - worships left) x factor + price.
  const auto cost = static_cast<std::uint64_t>(me->worshipsDone * kTempleFactor + kTemplePrice);
  // This is the last check and also the payment, so nothing has changed if it fails. The cost uses
  // the count before it is raised: 40 for the first worship, 55 for the second, 70 for the third.
  if (!spendContribution(*me, cost)) return guild_code::kTooPoor;
  ++me->worshipsDone;
  data["card"] = Json::arrayValue;
  Json::Value content;
  content["card"] = Json::arrayValue;
  for (const auto& [card, count] : reward.cards) {
    for (int n = 0; n < count; ++n) {
      // Each copy becomes its own card with a fresh package id. The reply carries that id with the
      // card id, while the guild log keeps only the card id.
      role_->cards.push_back({world_.newId(), card});
      Json::Value entry;
      entry["pkgId"] = Json::UInt64(role_->cards.back().pkgId);
      entry["cardId"] = card;
      data["card"].append(entry);
      content["card"].append(card);
    }
  }
  role_->coin += reward.coin;
  // Energy is settled before the reward is added, so the reward goes on top of the settled figure.
  world_.settleEnergy(*role_);
  role_->energy += reward.energy;
  content["coin"] = Json::UInt64(reward.coin);
  content["gem"] = 0;
  content["energy"] = reward.energy;
  addGuildLog(world_, *guild, *me, 2, content);
  return World::kOk;
}

int GameReplies::guildLevelUp(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  const std::int64_t what = intField(request, "what", -1);
  // The order of this array is the meaning of what: 0 the hall, 1 the store, 2 the temple, 3 the
  // guild battle. The ceiling below and levelUpCost take the same number.
  int* levels[] = {&guild->level, &guild->storeLevel, &guild->templeLevel, &guild->fbLevel};
  if (what < 0 || what >= static_cast<std::int64_t>(std::size(levels))) return guild_code::kUnknown;
  int& level = *levels[what];
  // The hall's level, which is the guild's level, caps the other buildings, and the temple also
  // has its own limit. In a guild of level 25 the store can reach 25 but the temple stops at 20.
  const int top = what == 0 ? kHallTop : what == 2 ? std::min(guild->level, kTempleLevels) : guild->level;
  if (level >= top) return guild_code::kLimit;
  // The price is worked out from the level before the step, so it must come ahead of the
  // increment; the log below then records the new level.
  const std::uint64_t cost = levelUpCost(level, static_cast<int>(what));
  if (guild->contriLeft < cost) return guild_code::kTooPoor;
  guild->contriLeft -= cost;
  ++level;
  Json::Value content;
  content["type"] = static_cast<int>(what);
  content["level"] = level;
  addGuildLog(world_, *guild, *me, 3, content);
  return World::kOk;
}

int GameReplies::guildLog(const Json::Value& request, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  const std::int64_t page = intField(request, "page");
  if (page < 1) return guild_code::kUnknown;
  // Starting from an empty array makes a page past the end come back as an empty list, not as
  // null.
  data = Json::arrayValue;
  // Pages count from 1: page 1 starts at entry 0, and page 2 at entry kGuildPageSize.
  const auto first = static_cast<std::size_t>(page - 1) * kGuildPageSize;
  for (std::size_t i = first; i < guild->logs.size() && i < first + kGuildPageSize; ++i) {
    const GuildLog& line = guild->logs[i];
    Json::Value row;
    row["a"] = Json::UInt64(line.id);
    row["b"] = line.type;
    row["c"] = line.content;
    row["d"] = line.time;
    row["e"] = line.nickname;
    row["f"] = line.color;
    row["g"] = line.job;
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::guildStore(const Json::Value& request, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  const std::int64_t kind = intField(request, "kind", -1);
  if (kind != 0 && kind != 1) return guild_code::kUnknown;
  data = Json::arrayValue;
  for (const GuildOffer& offer : offers(world_, *guild, static_cast<int>(kind))) {
    Json::Value row;
    row["a"] = Json::UInt64(offer.pkgId);
    row["b"] = offer.templateId;
    // The number left is worked out for the asking member, although the offers themselves are
    // shared by the whole guild.
    row["c"] = purchasesLeft(*guild, *me, offer, *storeTemplate(offer.templateId));
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::guildStoreBuy(const Json::Value& request, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  const std::uint64_t pkgId = u64Field(request, "pkgId");
  const GuildOffer* offer = nullptr;
  // The request does not say which kind the offer is, so both lists are searched. offers() also
  // fills a list that nobody has opened yet. The pointer goes into the guild's own list, which
  // must not change while it is used below.
  for (int kind = 0; kind < 2 && !offer; ++kind)
    for (const GuildOffer& candidate : offers(world_, *guild, kind))
      if (candidate.pkgId == pkgId) offer = &candidate;
  if (!offer) return guild_code::kUnknown;
  const StoreTemplate& row = *storeTemplate(offer->templateId);
  if (guild->storeLevel < row.storeLevel) return guild_code::kLimit;
  if (purchasesLeft(*guild, *me, *offer, row) == 0) return guild_code::kSoldOut;
  // Only cards and equipment take up room, so a full bag does not block gold, hires, draws or
  // fights.
  if (row.type == 0 && static_cast<int>(role_->cards.size()) >= role_->cardPkgTotal) return guild_code::kLimit;
  if (row.type == 1 && static_cast<int>(role_->equips.size()) >= role_->equipPkgTotal) return guild_code::kLimit;
  // Payment comes after all the other checks, because from here on the purchase is counted and
  // delivered with no way back.
  if (!spendContribution(*me, static_cast<std::uint64_t>(row.price))) return guild_code::kTooPoor;
  ++me->storeBought[offer->pkgId];
  // Only cards and equipment add an entry; for the other types the client gets an empty array.
  data = Json::arrayValue;
  Json::Value entry;
  switch (row.type) {
    case 0:
      role_->cards.push_back({world_.newId(), row.extra});
      entry["pkgId"] = Json::UInt64(role_->cards.back().pkgId);
      entry["cardId"] = row.extra;
      data.append(entry);
      break;
    case 1:
      role_->equips.push_back({world_.newId(), row.extra});
      entry["pkgId"] = Json::UInt64(role_->equips.back().pkgId);
      entry["equipId"] = row.extra;
      data.append(entry);
      break;
    case 2:
      role_->coin += kGoldOfAGood;
      break;
    case 3:
      // The extra hire is given by taking one off the used count, so 2 used becomes 1. hiresLeft
      // runs first and its result is dropped, so the decrement applies to the count as that call
      // leaves it. The skill draw and arena cases work the same way.
      hiresLeft(*role_);
      --role_->hiresUsed;
      break;
    case 6:
      skillDrawsLeft(*role_);
      --role_->skillDrawsUsed;
      break;
    case 7:
      arenaFightsLeft(*role_);
      --role_->arenaFightsUsed;
      break;
    default:
      break;
  }
  return World::kOk;
}

int GameReplies::serverTime(const Json::Value&, Login&, Json::Value& data) {
  // The clock goes out as a JSON string of decimal digits, not as a number.
  data = std::to_string(world_.now());
  return World::kOk;
}

}  // namespace sandbox

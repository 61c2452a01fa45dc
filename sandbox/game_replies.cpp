/*
 * Turns one game request, given as an id and a JSON body, into the text of its reply. answer()
 * looks the id up in a static table, parses the body, finds the caller's role and settles its
 * timed processes, then runs the handler. A handler returns the result code and fills the "data"
 * value it is given; answer() wraps both into the envelope. Handlers share the current role
 * through role_, which is looked up afresh for each parsed request, so entering a server and
 * creating a role take effect for the requests that follow. The handlers defined here cover
 * signing in, role creation and the screens that mostly read the role's state.
 */
#include "game_replies.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

namespace sandbox {

namespace {

// Handled in answer() and knows() directly; it has no row in the route table.
constexpr int kHeartbeat = 100;
constexpr int kUnknownRequest = 404;

// One item as the equipment lists show it. The cast selects the unsigned 64-bit JSON type, so a
// large pkgId keeps all its digits.
Json::Value equipRow(const OwnedEquip& equip) {
  Json::Value row;
  row["equipId"] = equip.equipId;
  row["pkgId"] = Json::UInt64(equip.pkgId);
  row["level"] = equip.level;
  return row;
}

}  // namespace

// Works in double and truncates only the finished sums. For job 2, colour 3, level 10: attack 360
// + 20 + 195 = 575, life 1800 + 200 + 765 = 2765, defence 180 + 10 + 97.5 = 287.5, cut to 287.
HeroStats heroRow(const Role& role, int colour) {
  const double c = colour, j = role.job, level = role.level;
  // The values are positional and follow HeroStats: attack, life, defence. EquipStats declares
  // defence before life, so an initialiser copied between the two would swap them.
  return {static_cast<int>(120 * c + 10 * j + 6.5 * c * level), static_cast<int>(600 * c + 100 * j + 25.5 * c * level),
          static_cast<int>(60 * c + 5 * j + 3.25 * c * level)};
}

// The evolved bonuses are added after heroRow has truncated, so they count in full and are not
// scaled by colour or level.
HeroStats heroStats(const Role& role) {
  const HeroStats row = heroRow(role, role.color);
  return {row.atk + role.evolvedAtk, row.hp + role.evolvedHp, row.def + role.evolvedDef};
}

// Keeps a reference to the world, which must therefore outlive this object. The elsewhere check
// may be an empty function; enterServer then skips it.
GameReplies::GameReplies(World& world, ElsewhereCheck elsewhere) : world_(world), elsewhere_(std::move(elsewhere)) {}

// Linear search by id, so the rows need no order; were an id listed twice, the first row would
// win. The table is static, so the returned pointer stays valid. A new request needs a row here as
// well as its handler, or answer() replies as for an unknown id.
const GameReplies::Route* GameReplies::route(int id) {
  // clang-format off
  static const Route kRoutes[] = {
      {101, &GameReplies::enterServer, false},
      {102, &GameReplies::createRole, false},
      {103, &GameReplies::roleInfo, true},
      {104, &GameReplies::equipment, true},
      {105, &GameReplies::wearEquip, true},
      {106, &GameReplies::takeOffEquip, true},
      {107, &GameReplies::cardEquips, true},
      {260, &GameReplies::sellEquip, true},
      {2601, &GameReplies::sellEquips, true},
      {108, &GameReplies::moveEquips, true},
      {126, &GameReplies::unreadMail, true},
      {180, &GameReplies::formation, true},
      {183, &GameReplies::changeFormation, true},
      {184, &GameReplies::unlockSlot, true},
      {201, &GameReplies::feedHero, true},
      {202, &GameReplies::feedCard, true},
      {220, &GameReplies::evolveState, true},
      {221, &GameReplies::heroEvolveStart, true},
      {222, &GameReplies::heroEvolveSpeedUp, true},
      {240, &GameReplies::cardEvolveState, true},
      {242, &GameReplies::cardEvolveStart, true},
      {243, &GameReplies::cardEvolveSpeedUp, true},
      {261, &GameReplies::sellCard, true},
      {262, &GameReplies::configuration, true},
      {1031, &GameReplies::energy, true},
      {1032, &GameReplies::cards, true},
      {1033, &GameReplies::hiredHeroes, true},
      {1034, &GameReplies::dailySync, true},
      {1036, &GameReplies::notices, true},
      {2611, &GameReplies::sellCards, true},
      {300, &GameReplies::skillState, true},
      {301, &GameReplies::drawSkill, true},
      {302, &GameReplies::learnSkill, true},
      {303, &GameReplies::evolveSkill, true},
      {304, &GameReplies::swallowSkill, true},
      {305, &GameReplies::swallowSkillIntoCard, true},
      {366, &GameReplies::arenaFlip, true},
      {340, &GameReplies::campaignProgress, true},
      {341, &GameReplies::cityStars, true},
      {342, &GameReplies::stageTimes, true},
      {343, &GameReplies::stageFight, true},
      {344, &GameReplies::unfreezeSweep, true},
      {345, &GameReplies::sweep, true},
      {401, &GameReplies::activityFight, true},
      {461, &GameReplies::enhanceEquip, true},
      {462, &GameReplies::advanceEquip, true},
      {160, &GameReplies::hireOffers, true},
      {161, &GameReplies::hire, true},
      {1039, &GameReplies::chatPlayers, true},
      {1040, &GameReplies::chatGuild, true},
      {460, &GameReplies::decompose, true},
      {280, &GameReplies::compoundState, true},
      {282, &GameReplies::compoundStart, true},
      {283, &GameReplies::compoundSpeedUp, true},
      {360, &GameReplies::arenaEnter, true},
      {361, &GameReplies::arenaFight, true},
      {362, &GameReplies::arenaReward, true},
      {363, &GameReplies::rivalFormation, true},
      {364, &GameReplies::rivalEquips, true},
      {381, &GameReplies::verifyReceipt, true},
      {380, &GameReplies::rechargeTable, true},
      {382, &GameReplies::storeCounters, true},
      {383, &GameReplies::storeBuy, true},
      {350, &GameReplies::soulState, true},
      {351, &GameReplies::soulLight, true},
      {320, &GameReplies::coinDrawTimes, true},
      {321, &GameReplies::coinDraw, true},
      {420, &GameReplies::vipRewards, true},
      {421, &GameReplies::vipReward, true},
      {440, &GameReplies::taskList, true},
      {441, &GameReplies::taskReward, true},
      {470, &GameReplies::guildInfo, true},
      {471, &GameReplies::guildFound, true},
      {472, &GameReplies::guildList, true},
      {473, &GameReplies::guildApply, true},
      {474, &GameReplies::guildWithdraw, true},
      {475, &GameReplies::guildApplicants, true},
      {476, &GameReplies::guildAccept, true},
      {477, &GameReplies::guildReject, true},
      {478, &GameReplies::guildMembers, true},
      {479, &GameReplies::guildExpel, true},
      {480, &GameReplies::guildQuit, true},
      {481, &GameReplies::guildDismiss, true},
      {482, &GameReplies::guildPassword, true},
      {483, &GameReplies::guildManifesto, true},
      {484, &GameReplies::guildBuildOptions, true},
      {485, &GameReplies::guildHall, true},
      {486, &GameReplies::guildBuild, true},
      {487, &GameReplies::guildTempleRewards, true},
      {488, &GameReplies::guildTemple, true},
      {489, &GameReplies::guildWorship, true},
      {490, &GameReplies::guildLevelUp, true},
      {491, &GameReplies::guildLog, true},
      {492, &GameReplies::guildStore, true},
      {493, &GameReplies::guildStoreBuy, true},
      {1038, &GameReplies::serverTime, true},
      {494, &GameReplies::guildBattle, true},
      {495, &GameReplies::guildStageTimes, true},
      {496, &GameReplies::guildBattleMembers, true},
      {497, &GameReplies::guildFight, true},
      {498, &GameReplies::guildAssistReward, true},
      {124, &GameReplies::sendMail, true},
      {140, &GameReplies::hornCount, true},
      {141, &GameReplies::sendBroadcast, true},
      {1037, &GameReplies::shareReward, true},
      {120, &GameReplies::mailCount, true},
      {121, &GameReplies::mailList, true},
      {122, &GameReplies::mailRead, true},
      {123, &GameReplies::mailDelete, true},
      {125, &GameReplies::mailTake, true},
      {127, &GameReplies::mailDeleteAll, true},
  };
  // clang-format on
  const auto found = std::find_if(std::begin(kRoutes), std::end(kRoutes), [id](const Route& r) { return r.id == id; });
  return found == std::end(kRoutes) ? nullptr : &*found;
}

// Must agree with answer(): the heartbeat counts as known although route() finds nothing for it.
bool GameReplies::knows(int id) const { return id == kHeartbeat || route(id) != nullptr; }

std::string GameReplies::compact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

// Sends an empty object as "data", so the envelope has the same shape as other replies.
std::string GameReplies::unknown() {
  Json::Value reply;
  reply["code"] = kUnknownRequest;
  reply["data"] = Json::objectValue;
  return compact(reply);
}

// Order matters here: the heartbeat returns before any parsing, the role is found before it is
// settled, and both come before the handler. The settling steps run even when the handler later
// refuses the request.
std::string GameReplies::answer(int id, const std::string& body, Login& login) {
  if (id == kHeartbeat) return std::to_string(world_.now());
  const Route* found = route(id);
  if (!found) return unknown();
  Json::Value request;
  Json::CharReaderBuilder reader;
  std::istringstream in(body);
  std::string errors;
  Json::Value reply;
  // Starts as an empty object, so a request that fails before its handler writes anything still
  // replies with {} rather than null.
  Json::Value data = Json::objectValue;
  // Valid JSON that is not an object, such as [1], is refused too, because the handlers read their
  // fields by key.
  if (!Json::parseFromStream(reader, in, &request, &errors) || !request.isObject()) {
    reply["code"] = World::kBadRequest;
  } else {
    // Looked up on each request instead of being kept from the last one, since this object serves
    // whichever login is passed in. Without an account role_ is null, which also clears the
    // previous caller's role.
    role_ = login.account.empty() ? nullptr : world_.role(login.account, login.server);
    // Evolves and compounds whose time has run out are finished first, so the handler works on the
    // role as it stands now.
    if (role_) settleEvolves(*role_);
    if (role_) settleCompound(*role_);
    // This check is what lets handlers marked needsRole dereference role_ without testing it. A
    // route marked false must cope with null itself.
    if (found->needsRole && !role_) {
      reply["code"] = World::kNotLoggedIn;
    } else {
      // Points at a local variable, so it is set only while the handler runs and cleared straight
      // after.
      envelope_ = &reply;
      reply["code"] = (this->*found->handler)(request, login, data);
      envelope_ = nullptr;
    }
  }
  // Written after the handler, so a "data" field put into the envelope directly would be
  // overwritten here.
  reply["data"] = data;
  return compact(reply);
}

// Checks the token, then the server, then other connections, and writes the login only when all
// pass. A refused attempt leaves the connection's earlier login as it was.
int GameReplies::enterServer(const Json::Value& request, Login& login, Json::Value&) {
  // A missing key reads as a null value, so an absent field and one of the wrong type both end up
  // as the empty string.
  const std::string token = request["taken"].isString() ? request["taken"].asString() : "";
  const auto account = world_.accountOfToken(token);
  if (!account) return World::kBadToken;
  const int server = request["svrId"].isInt() ? request["svrId"].asInt() : -1;
  if (!world_.hasServer(server)) return World::kBadRequest;
  if (elsewhere_ && elsewhere_(*account, server, token)) return World::kElsewhere;
  // Assigned even if the account has no role on this server: kNoRole still signs the connection
  // in, which createRole relies on.
  login = {*account, token, server};
  // Asks the world rather than role_, because role_ was looked up with the login as it was before
  // this request.
  return world_.role(*account, server) ? World::kOk : World::kNoRole;
}

// Its route does not need a role, so it checks the sign-in itself. All checks come before the
// world is changed, so a refusal creates nothing.
int GameReplies::createRole(const Json::Value& request, Login& login, Json::Value& data) {
  if (login.account.empty()) return World::kNotLoggedIn;
  if (role_) return World::kRoleExists;
  // A missing or non-integer job becomes 0, which the range check of 1 to 3 below rejects.
  const int job = request["job"].isInt() ? request["job"].asInt() : 0;
  const std::string name = request["nickname"].isString() ? request["nickname"].asString() : "";
  if (job < 1 || job > 3) return World::kBadRequest;
  // Refuses an empty name and one holding a single or double quote anywhere.
  if (name.empty() || name.find_first_of("\"'") != std::string::npos) return World::kBadName;
  // Names are checked within the login's server.
  if (world_.nameTaken(login.server, name)) return World::kNameTaken;
  // role_ stays null for the rest of this request; the next one finds the new role.
  data["chrId"] = Json::UInt64(world_.createRole(login.account, login.server, job, name).chrId);
  return World::kOk;
}

int GameReplies::roleInfo(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  // Must come before curEnergy is read below, or the reply would show the energy from before the
  // settling.
  world_.settleEnergy(role);
  const HeroStats stats = heroStats(role);
  const EquipStats worn = heroEquipWorth(role);
  const EquipStats souls = soulWorth(role);
  data["skill"] = Json::arrayValue;
  for (const HeroSkill& skill : role.skills) {
    Json::Value row;
    row["skillId"] = skill.skillId;
    row["pkgId"] = Json::UInt64(skill.pkgId);
    row["tec"] = skill.tec;
    row["exp"] = skill.exp;
    data["skill"].append(row);
  }
  data["job"] = role.job;
  data["color"] = role.color;
  data["coin"] = Json::UInt64(role.coin);
  data["gem"] = role.gem;
  data["vipLevel"] = role.vipLevel;
  // Each total adds three sources: the hero's own row with its evolved bonus, the worn items and
  // the lit souls.
  data["atk"] = stats.atk + worn.atk + souls.atk;
  data["hp"] = stats.hp + worn.hp + souls.hp;
  data["def"] = stats.def + worn.def + souls.def;
  data["nickname"] = role.nickname;
  data["level"] = role.level;
  data["curExp"] = role.curExp;
  data["nxtExp"] = World::nextLevelExp(role);
  data["vipCurExp"] = role.vipExp;
  data["cardPkgTotalSize"] = role.cardPkgTotal;
  // A role may hold more than its total, so the free space stops at zero: 53 cards in 50 places
  // give 0, not -3.
  data["cardPkgFreeSize"] = std::max(0, role.cardPkgTotal - static_cast<int>(role.cards.size()));
  data["equipPkgTotalSize"] = role.equipPkgTotal;
  data["equipPkgFreeSize"] = std::max(0, role.equipPkgTotal - static_cast<int>(role.equips.size()));
  data["curEnergy"] = role.energy;
  data["maxEnergy"] = role.maxEnergy;
  data["rated"] = role.rated ? 1 : 0;
  data["worldTalkTimes"] = role.worldTalkTimes;
  data["chrId"] = Json::UInt64(role.chrId);
  data["share"] = role.share;
  data["swep"] = role.swep;
  data["lastSwepTime"] = role.lastSwepTime;
  data["dress"] = Json::arrayValue;
  // What the hero wears: the worn items that no card has on.
  for (const OwnedEquip& equip : role.equips) {
    // The worn flag is also set for items on cards, so it cannot tell the hero's items by itself;
    // each item's pkgId is looked for on the cards as well.
    const bool onCard = std::any_of(role.cards.begin(), role.cards.end(), [&](const OwnedCard& card) {
      return std::find(card.equips.begin(), card.equips.end(), equip.pkgId) != card.equips.end();
    });
    if (!equip.worn || onCard) continue;
    Json::Value row;
    row["pkgId"] = Json::UInt64(equip.pkgId);
    data["dress"].append(row);
  }
  data["gallery"] = Json::arrayValue;
  for (const int card : role.gallery) data["gallery"].append(card);
  return World::kOk;
}

int GameReplies::equipment(const Json::Value&, Login&, Json::Value& data) {
  // Two screens read this reply under different names, so both pairs of lists are sent.
  Json::Value unused = Json::arrayValue, used = Json::arrayValue;
  // The conditional yields a reference to one of the two arrays, so the row is appended to the
  // list itself and not to a copy.
  for (const OwnedEquip& equip : role_->equips) (equip.worn ? used : unused).append(equipRow(equip));
  data["unused"] = unused;
  data["used"] = used;
  data["pkgList"] = unused;
  data["drsList"] = used;
  return World::kOk;
}

int GameReplies::unreadMail(const Json::Value&, Login&, Json::Value& data) {
  data["unread"] = role_->unreadMail;
  return World::kOk;
}

int GameReplies::formation(const Json::Value&, Login&, Json::Value& data) {
  data["matrix"] = Json::arrayValue;
  // Every place gets a row, empty ones included. The name, level and similar fields are added only
  // if the hired hero or card is found, so a row may hold just pos, id and type.
  for (const Place& place : role_->matrix) {
    Json::Value row;
    row["pos"] = place.pos;
    // Signed, because an emptied place carries the id -1.
    row["id"] = Json::Int64(place.id);
    row["type"] = place.hired ? 1 : 0;
    if (place.hired) {
      if (const HiredHero* hero = findHired(*role_, place.id)) {
        row["nickname"] = hero->nickname;
        row["job"] = hero->job;
        row["color"] = hero->color;
        row["level"] = hero->level;
      }
    } else if (const OwnedCard* card = place.id > 0 ? findCard(*role_, place.id) : nullptr) {
      row["cardId"] = card->cardId;
      row["level"] = card->level;
    }
    data["matrix"].append(row);
  }
  return World::kOk;
}

int GameReplies::configuration(const Json::Value&, Login&, Json::Value& data) {
  // The sweep and hire values come from the class constants, so changing a constant also changes
  // what the client is told.
  static constexpr std::pair<const char*, int> kValues[] = {
      {"randomSkill", 20},
      {"openGold", 10},
      {"hireRefresh", kHireRefreshPrice},
      {"athleticsRefresh", 10},
      {"athleticsLottery2", 20},
      {"athleticsLottery3", 50},
      {"armyChrMinLvl", 10},
      {"armyCreatePrice", 300},
      {"swepCD", kSweepCoolDown},
      {"swepTimes", kSweepFights},
      {"paySwepPrice", kUnfreezePrice},
      {"worldTalkLvl", 5},
  };
  for (const auto& [key, value] : kValues) data[key] = value;
  Json::Value unlocks = Json::objectValue;
  for (const auto& [slot, unlock] : role_->unlocks) {
    Json::Value row;
    row["color"] = unlock.color;
    row["level"] = unlock.level;
    row["price"] = unlock.price;
    // JSON object keys are strings, so slot 4 is sent under "4".
    unlocks[std::to_string(slot)] = row;
  }
  data["unlockMatrixEye"] = unlocks;
  return World::kOk;
}

int GameReplies::energy(const Json::Value&, Login&, Json::Value& data) {
  // Settles first and then reads the energy; reversed, "left" would belong to a newer state than
  // curEnergy.
  const int left = world_.settleEnergy(*role_);
  data["curEnergy"] = role_->energy;
  data["maxEnergy"] = role_->maxEnergy;
  data["left"] = left;
  return World::kOk;
}

int GameReplies::cards(const Json::Value&, Login&, Json::Value& data) {
  // Replaces the object that answer() prepared, so "data" is a plain list here, and [] when there
  // are no cards.
  data = Json::arrayValue;
  for (const OwnedCard& card : role_->cards) {
    Json::Value row;
    row["a"] = Json::UInt64(card.pkgId);
    row["b"] = card.cardId;
    row["c"] = card.level;
    row["d"] = card.exp;
    row["e"] = card.tec;
    row["f"] = card.skillExp;
    row["g"] = card.state;
    // Set up before the loop so that a card without equipment sends [] instead of leaving the key
    // out.
    row["h"] = Json::arrayValue;
    for (const std::uint64_t equip : card.equips) row["h"].append(Json::UInt64(equip));
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::hiredHeroes(const Json::Value&, Login&, Json::Value& data) {
  data = Json::arrayValue;
  for (const HiredHero& hero : role_->hired) {
    Json::Value row;
    row["nickname"] = hero.nickname;
    row["job"] = hero.job;
    row["color"] = hero.color;
    row["level"] = hero.level;
    row["id"] = Json::UInt64(hero.id);
    // Always sends two skill entries, in the order skill1, skill2; the first append turns
    // row["skill"] into an array.
    for (const auto& [skill, tec] : {std::pair{hero.skill1, hero.tec1}, std::pair{hero.skill2, hero.tec2}}) {
      Json::Value entry;
      entry["skillId"] = skill;
      entry["tec"] = tec;
      row["skill"].append(entry);
    }
    row["inMatrix"] = hero.inMatrix ? 1 : 0;
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::dailySync(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  // Hired heroes serve until the server's day moves on, as the client drops them then.
  const std::int64_t day = world_.now() / 86400;
  // A syncDay of 0 means the role has not synced yet, so nothing is dropped. With syncDay 20000,
  // the first sync on day 20001 resets the role, and later ones that day do not.
  if (role.syncDay != 0 && day > role.syncDay) {
    // The hired heroes and their places in the formation go together; otherwise a place would keep
    // the id of a hero no longer in the list. The emptied place keeps its pos.
    role.hired.clear();
    for (Place& place : role.matrix)
      if (place.hired) place = {place.pos, -1, false};
    // Unfreezes of the sweep cool-down are counted by the day, as "swep" below tells the client.
    role.swep = 0;
  }
  // Stored after the comparison above; storing it earlier would make the day always look
  // unchanged.
  role.syncDay = day;
  data["gem"] = role.gem;
  data["coin"] = Json::UInt64(role.coin);
  // These keys are sent as zero. storeLeftToday fills the same object later, so whatever it writes
  // under one of them replaces the zero.
  for (const char* key : {"buyEnergy", "buyCard", "card740", "card745", "card741", "card746", "card769", "card770",
                          "card779", "card780", "card781", "card782"})
    data[key] = 0;
  data["openGold"] = coinDrawsLeft(role);
  data["athletics"] = arenaFightsLeft(role);
  data["randomSkill"] = skillDrawsLeft(role);
  data["hire"] = hiresLeft(role);
  data["share"] = role.share;
  // Read after the day check, so the first sync of a new day reports 0.
  data["swep"] = role.swep;
  storeLeftToday(role, data);
  return World::kOk;
}

// The notices belong to the world, so every role gets the same list.
int GameReplies::notices(const Json::Value&, Login&, Json::Value& data) {
  data = Json::arrayValue;
  for (const Notice& notice : world_.notices()) {
    Json::Value row;
    row["title"] = notice.title;
    row["content"] = notice.content;
    data.append(row);
  }
  return World::kOk;
}

// An id without a case of its own gets an empty object, so the result is valid JSON for any id.
std::string GameReplies::defaultPush(int id) {
  Json::Value body = Json::objectValue;
  switch (id) {
    case 10001:
      body["type"] = 9;
      body["content"] = "服务器将于今晚维护。";
      break;
    case 10003:
    case 10004:
      // Indexing a missing key creates it, so "result" becomes a nested object without being set
      // up first.
      body["result"]["pkgId"] = Json::UInt64(0);
      body["result"]["cardId"] = 0;
      break;
    default:
      break;
  }
  return compact(body);
}

}  // namespace sandbox

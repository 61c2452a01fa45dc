// The guild's membership and management: the player's guild (470), founding one (471), the paged guild list (472),
// applying and withdrawing (473, 474), the applicants and their acceptance or rejection (475 to 477), the members and
// expelling (478, 479), leaving (480), dismissing (481) and the password and manifesto (482, 483).

#include <json/json.h>

#include <algorithm>
#include <set>

#include "game_replies.h"
#include "guild_rules.h"

namespace sandbox {

namespace {

/// Fresh applicants, invented, who apply to a newly founded guild so that its leader has work.
constexpr std::uint64_t kFirstNewcomer = 990001;
constexpr int kNewcomers = 3;

// Leadership rests on the guild's ownerChrId alone; a member record carries no rank. The
// leader-only requests below test this after myGuild has found the guild.
bool isLeader(const Guild& guild, const Role& role) { return guild.ownerChrId == role.chrId; }

/// The ids of "pkgIdLst", or none when it is not a list of ids.
std::vector<std::uint64_t> idList(const Json::Value& request) {
  std::vector<std::uint64_t> ids;
  const Json::Value& list = request["pkgIdLst"];
  if (!list.isArray()) return ids;
  for (const Json::Value& id : list) {
    // One bad element, such as a string, a negative number or a fraction, throws the whole list
    // away, so a request is never half honoured. Callers refuse an empty result with kUnknown,
    // which covers a missing list, an empty one and a malformed one alike.
    if (!id.isUInt64()) return {};
    ids.push_back(id.asUInt64());
  }
  return ids;
}

// Fills the "army" and "member" parts of the reply, for both the guild screen and a fresh
// founding. `me` must be the player's own record inside this guild, since the personal
// contribution is read from it.
void ownGuild(const Guild& guild, const GuildMember& me, Json::Value& data) {
  Json::Value& army = data["army"];
  army["name"] = guild.name;
  army["ownerChrId"] = Json::UInt64(guild.ownerChrId);
  army["templeLevel"] = guild.templeLevel;
  army["storeLevel"] = guild.storeLevel;
  army["contriTotal"] = Json::UInt64(guild.contriTotal);
  army["contriLeft"] = Json::UInt64(guild.contriLeft);
  army["armyLevel"] = guild.level;
  army["manifesto"] = guild.manifesto;
  army["fbLevel"] = guild.fbLevel;
  army["memberCnt"] = static_cast<int>(guild.members.size());
  army["password"] = guild.password;
  army["id"] = Json::UInt64(guild.id);
  // Despite its name this is a count: with three applicants waiting the reply carries 3, and 0
  // when nobody waits.
  army["hasRequest"] = static_cast<int>(guild.applicants.size());
  data["member"]["contriLeft"] = Json::UInt64(me.contriLeft);
  data["member"]["contriTotal"] = Json::UInt64(me.contriTotal);
}

Json::Value personRow(World& world, GuildMember& person) {
  // The refresh writes into the stored record, so an applicant who has levelled up since applying
  // is shown, and kept, with today's values.
  refreshMember(world, person);
  Json::Value row;
  row["a"] = Json::UInt64(person.chrId);
  row["b"] = person.nickname;
  row["c"] = person.job;
  row["d"] = person.color;
  row["e"] = person.level;
  row["f"] = Json::UInt64(person.force);
  row["g"] = Json::UInt64(person.ranking);
  return row;
}

/// The guild's members by contribution earned, the most first; the leader heads a tie.
std::vector<GuildMember*> byContribution(Guild& guild) {
  // The pointers lead into guild.members itself, so callers can update the records through them,
  // but they hold only until a member is added or removed.
  std::vector<GuildMember*> members;
  for (GuildMember& member : guild.members) members.push_back(&member);
  std::stable_sort(members.begin(), members.end(), [&guild](const GuildMember* a, const GuildMember* b) {
    if (a->contriTotal != b->contriTotal) return a->contriTotal > b->contriTotal;
    // Must be false when both sides are the same person, or the order would not be a valid one for
    // the sort. With totals 340, 340 and 500 the 500 comes first, then the leader if he is one of
    // the 340s; other ties keep the order of guild.members.
    return a->chrId == guild.ownerChrId && b->chrId != guild.ownerChrId;
  });
  return members;
}

// Shared by expelling and quitting. Both callers turn the leader away first, so the owner stays
// among the members for as long as the guild exists. The personal contribution goes with the
// record, and someone who is accepted again starts from 0.
void leave(World& world, Guild& guild, std::uint64_t chrId) {
  GuildMember* member = findMember(guild, chrId);
  if (!member) return;
  Json::Value content;
  content["type"] = 1;
  // The line is logged while the record still exists, because it takes the nickname, colour and
  // job from `member`; the erase below leaves that pointer invalid. Content type 1 marks a
  // departure, 0 a joining.
  addGuildLog(world, guild, *member, 4, content);
  auto& list = guild.members;
  list.erase(std::remove_if(list.begin(), list.end(), [chrId](const GuildMember& m) { return m.chrId == chrId; }),
             list.end());
}

}  // namespace

// Common entry of the requests that act on one's own guild. It returns null with `me` null, or a
// guild with `me` pointing at the player's record in it. On the way it resets outdated daily
// counters and copies the role's current values into the record, so handlers work with today's
// state.
Guild* GameReplies::myGuild(GuildMember*& me) {
  me = nullptr;
  Guild* guild = world_.guildOf(role_->chrId);
  if (!guild) return nullptr;
  me = findMember(*guild, role_->chrId);
  // `me` cannot be null here: guildOf chose this guild because findMember found the same id in it.
  rollMemberDay(*me, world_.now());
  refreshMember(world_, *me);
  return guild;
}

int GameReplies::guildInfo(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  // Having no guild is a normal answer here, not a refusal: the code is kOk and `data` stays as it
  // came, whereas the member requests return kNoGuild.
  if (guild) ownGuild(*guild, *me, data);
  return World::kOk;
}

int GameReplies::guildFound(const Json::Value& request, Login& login, Json::Value& data) {
  GuildMember* me = nullptr;
  if (myGuild(me)) return guild_code::kInAGuild;
  const std::string name = textField(request, "name");
  const std::string password = textField(request, "password");
  if (name.empty() || password.empty()) return guild_code::kUnknown;
  // Names are unique within one server only; the stocked guilds carry the same names on each
  // server.
  for (const Guild& other : world_.guilds())
    if (other.server == login.server && other.name == name) return guild_code::kNameTaken;
  // The last refusal. Everything that can fail is checked before the gems are taken, so a refused
  // founding costs nothing.
  if (role_->gem < kGuildCreatePrice) return guild_code::kTooPoor;
  role_->gem -= kGuildCreatePrice;
  Guild guild;
  std::uint64_t id = 1;
  // One above the highest id present, whatever the server, because guildById searches all of them
  // by id alone; 1 when there are no guilds.
  for (const Guild& other : world_.guilds()) id = std::max(id, other.id + 1);
  guild.id = id;
  guild.server = login.server;
  guild.name = name;
  guild.password = password;
  guild.manifesto = textField(request, "manifesto");
  guild.ownerChrId = role_->chrId;
  // Starts above the highest id still waiting as an applicant in any guild. If 990001 to 990003
  // wait somewhere and are the highest, the next three are 990004 to 990006; otherwise two guilds
  // could list applicants with the same id.
  std::uint64_t newcomer = kFirstNewcomer;
  for (const Guild& other : world_.guilds())
    for (const GuildMember& applicant : other.applicants) newcomer = std::max(newcomer, applicant.chrId + 1);
  for (int n = 0; n < kNewcomers; ++n) {
    GuildMember applicant;
    // For n = 0 to 2 the applicants get jobs 1 to 3, colours 1 to 3, levels 45 to 47, forces 4000,
    // 4300 and 4600 and rankings 800, 820 and 840. The lowest level equals kGuildApplyLevel, so
    // they meet the rule that players have to meet.
    applicant.chrId = newcomer + static_cast<std::uint64_t>(n);
    applicant.nickname = "新兵" + std::to_string(applicant.chrId % 1000);
    applicant.job = 1 + n % 3;
    applicant.color = 1 + n % 4;
    applicant.level = 45 + n;
    applicant.force = 4000 + 300 * static_cast<std::uint64_t>(n);
    applicant.ranking = 800 + 20 * static_cast<std::uint64_t>(n);
    guild.applicants.push_back(applicant);
  }
  // Adding to the vector may move all guilds in memory, so pointers to guilds taken earlier are
  // void from here on. The new guild is therefore taken from back() and joined only once it stands
  // in its final place.
  world_.guilds().push_back(std::move(guild));
  Guild& founded = world_.guilds().back();
  // joinGuild also takes back the founder's applications elsewhere and writes the first log line,
  // so founding leaves the same traces as being accepted.
  GuildMember& founder = joinGuild(world_, founded, *role_);
  rollMemberDay(founder, world_.now());
  ownGuild(founded, founder, data);
  return World::kOk;
}

int GameReplies::guildList(const Json::Value& request, Login& login, Json::Value& data) {
  if (role_->level < kGuildApplyLevel) return guild_code::kLimit;
  const std::int64_t page = intField(request, "page");
  // Pages count from 1. A missing or non-numeric page reads as 0 and is refused here, which also
  // keeps the subtraction below from going negative.
  if (page < 1) return guild_code::kUnknown;
  std::vector<Guild*> guilds;
  for (Guild& guild : world_.guilds())
    if (guild.server == login.server) guilds.push_back(&guild);
  // Highest level first, then the greater force. The stable sort keeps full ties in the order of
  // the world's list, so a guild does not jump between pages from one request to the next while
  // nothing changes.
  std::stable_sort(guilds.begin(), guilds.end(), [](const Guild* a, const Guild* b) {
    return a->level != b->level ? a->level > b->level : a->force > b->force;
  });
  data["ls"] = Json::arrayValue;
  data["rq"] = Json::arrayValue;
  const auto first = static_cast<std::size_t>(page - 1) * kGuildPageSize;
  // Page 2 starts at index 20 and ends before 40; with 45 guilds page 3 holds the last five. A
  // page past the end gives an empty "ls" and still kOk.
  for (std::size_t i = first; i < guilds.size() && i < first + kGuildPageSize; ++i) {
    Guild& guild = *guilds[i];
    const GuildMember* owner = findMember(guild, guild.ownerChrId);
    Json::Value row;
    row["a"] = Json::UInt64(guild.id);
    row["b"] = guild.name;
    row["c"] = guild.manifesto;
    row["d"] = guild.level;
    row["e"] = Json::UInt64(guild.force);
    row["f"] = static_cast<int>(guild.members.size());
    row["g"] = owner ? owner->nickname : "";
    row["h"] = owner ? owner->level : 0;
    data["ls"].append(row);
  }
  // Runs over all guilds of the server, not just the page, so the client learns of applications to
  // guilds it is not showing.
  for (Guild* guild : guilds)
    if (findApplicant(*guild, role_->chrId)) data["rq"].append(Json::UInt64(guild->id));
  return World::kOk;
}

int GameReplies::guildApply(const Json::Value& request, Login& login, Json::Value&) {
  if (role_->level < kGuildApplyLevel) return guild_code::kLimit;
  GuildMember* me = nullptr;
  if (myGuild(me)) return guild_code::kInAGuild;
  // A missing or malformed id reads as 0. Guild ids start at 1, so it ends in kNoSuchGuild, as
  // does a guild of another server.
  Guild* guild = world_.guildById(u64Field(request, "armyId"));
  if (!guild || guild->server != login.server) return guild_code::kNoSuchGuild;
  if (findApplicant(*guild, role_->chrId)) return guild_code::kAppliedAlready;
  int pending = 0;
  // Counts the applications waiting in all guilds. Two pending allow a third, three refuse a
  // fourth; withdrawing, being rejected or the guild's dismissal frees a place, because nothing
  // but the lists is counted.
  for (Guild& other : world_.guilds()) pending += findApplicant(other, role_->chrId) ? 1 : 0;
  if (pending >= kMaxApplications) return guild_code::kThreeApplications;
  // The applicant is a copy of the role's values at this moment; personRow and guildAccept bring
  // it up to date later.
  guild->applicants.push_back(memberOfRole(*role_));
  return World::kOk;
}

int GameReplies::guildWithdraw(const Json::Value& request, Login&, Json::Value&) {
  Guild* guild = world_.guildById(u64Field(request, "armyId"));
  // Needs neither a guild of one's own nor the level for applying, only that the application is
  // still there. A second withdrawal is therefore refused with kUnknown.
  if (!guild || !findApplicant(*guild, role_->chrId)) return guild_code::kUnknown;
  const std::uint64_t chrId = role_->chrId;
  auto& list = guild->applicants;
  list.erase(std::remove_if(list.begin(), list.end(), [chrId](const GuildMember& a) { return a.chrId == chrId; }),
             list.end());
  return World::kOk;
}

int GameReplies::guildApplicants(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  // Set before the loop so that an empty list reaches the client as an array rather than as null.
  data = Json::arrayValue;
  for (GuildMember& applicant : guild->applicants) data.append(personRow(world_, applicant));
  return World::kOk;
}

int GameReplies::guildAccept(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  const std::vector<std::uint64_t> ids = idList(request);
  // Duplicates are refused because the first pass of the joining loop removes the applicant; the
  // second would dereference a null findApplicant result. They would also count twice against the
  // member cap.
  if (ids.empty() || std::set<std::uint64_t>(ids.begin(), ids.end()).size() != ids.size()) return guild_code::kUnknown;
  // All ids are checked before the first is taken in, so the request is accepted whole or changes
  // nothing.
  for (const std::uint64_t id : ids) {
    if (!findApplicant(*guild, id)) return guild_code::kUnknown;
    if (world_.guildOf(id)) return guild_code::kInAGuild;
  }
  // A guild of level 5 holds 18: with 16 members two applicants fit, while three are refused
  // together rather than two of them let in.
  if (guild->members.size() + ids.size() > static_cast<std::size_t>(memberCap(guild->level))) return guild_code::kLimit;
  for (const std::uint64_t id : ids) {
    // Has to be a copy: the next call erases the applicant from this very list and from those of
    // all other guilds, which would leave a reference pointing at nothing.
    GuildMember joined = *findApplicant(*guild, id);
    withdrawApplications(world_, id);
    refreshMember(world_, joined);
    // Membership begins with no contribution and no last log, whatever the applicant's record
    // held. The log line added below then fills lastLog of the stored member, found by id, not of
    // this copy.
    joined.contriTotal = joined.contriLeft = 0;
    joined.lastLog.clear();
    guild->members.push_back(joined);
    guild->force += joined.force;
    Json::Value content;
    content["type"] = 0;
    addGuildLog(world_, *guild, joined, 4, content);
  }
  return World::kOk;
}

int GameReplies::guildReject(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  const std::vector<std::uint64_t> ids = idList(request);
  if (ids.empty()) return guild_code::kUnknown;
  // Checked as a whole before anything is removed, so one unknown id leaves all applicants in
  // place. Repeated ids do no harm here, unlike in guildAccept: the set folds them into one.
  for (const std::uint64_t id : ids)
    if (!findApplicant(*guild, id)) return guild_code::kUnknown;
  const std::set<std::uint64_t> rejected(ids.begin(), ids.end());
  auto& list = guild->applicants;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&rejected](const GuildMember& a) { return rejected.count(a.chrId) > 0; }),
             list.end());
  return World::kOk;
}

int GameReplies::guildMembers(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  data = Json::arrayValue;
  // Sorted before the refresh, which is sound because refreshMember leaves contributions alone and
  // does not resize the list, so both the order and the pointers hold.
  for (GuildMember* member : byContribution(*guild)) {
    refreshMember(world_, *member);
    Json::Value row;
    row["a"] = Json::UInt64(member->chrId);
    // Mail goes to the role's id.
    row["b"] = Json::UInt64(member->chrId);
    row["c"] = Json::UInt64(member->force);
    row["d"] = Json::UInt64(member->contriTotal);
    row["e"] = Json::UInt64(member->contriLeft);
    row["f"] = member->lastLog;
    row["g"] = member->nickname;
    row["h"] = member->job;
    row["i"] = member->color;
    row["j"] = member->level;
    row["k"] = member->soulsLit;
    row["l"] = Json::UInt64(member->ranking);
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::guildExpel(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  const std::uint64_t id = u64Field(request, "pkgId");
  // The leader may not expel himself; without this the guild would lose the member that its
  // ownerChrId names.
  if (id == guild->ownerChrId) return guild_code::kNotAllowed;
  if (!findMember(*guild, id)) return guild_code::kUnknown;
  leave(world_, *guild, id);
  return World::kOk;
}

int GameReplies::guildQuit(const Json::Value&, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  // The leader dismisses the guild instead.
  if (isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  leave(world_, *guild, role_->chrId);
  return World::kOk;
}

int GameReplies::guildDismiss(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  if (textField(request, "pwd") != guild->password) return guild_code::kWrongPassword;
  // Copied out first, because remove_if moves later guilds over the erased one and `guild` would
  // then point at another guild's data, changing the comparison midway. Members, applicants and
  // log go with the guild, and its people count as guildless at once, as guildOf searches the
  // list.
  const std::uint64_t id = guild->id;
  auto& guilds = world_.guilds();
  guilds.erase(std::remove_if(guilds.begin(), guilds.end(), [id](const Guild& g) { return g.id == id; }), guilds.end());
  return World::kOk;
}

int GameReplies::guildPassword(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  if (textField(request, "oldPwd") != guild->password) return guild_code::kWrongPassword;
  const std::string password = textField(request, "newPwd");
  // An empty new password is refused as in founding, so a request that lacks the password field
  // cannot match a guild's password by both being empty.
  if (password.empty()) return guild_code::kUnknown;
  guild->password = password;
  return World::kOk;
}

int GameReplies::guildManifesto(const Json::Value& request, Login&, Json::Value&) {
  GuildMember* me = nullptr;
  Guild* guild = myGuild(me);
  if (!guild) return guild_code::kNoGuild;
  if (!isLeader(*guild, *role_)) return guild_code::kNotAllowed;
  // Tested directly instead of through textField, which turns a missing field into an empty text.
  // Here an empty manifesto is allowed and clears the old one, while a missing one is refused.
  if (!request["manifesto"].isString()) return guild_code::kUnknown;
  guild->manifesto = request["manifesto"].asString();
  return World::kOk;
}

}  // namespace sandbox

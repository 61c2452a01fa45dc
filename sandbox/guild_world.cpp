// The world's guilds: invented guilds on every server, with members, applicants, donations and log lines enough to
// page through, and the rules that the guild replies share.

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>

#include "game_replies.h"
#include "guild_rules.h"

namespace sandbox {

namespace {

// Builds the guilds on the first call of World::guilds and holds the helpers that the replies use
// to change them. Each lookup goes through that call, so whichever request comes first triggers
// the stocking, and later ones work on the same live list. People are plain records matched by
// chrId: those with a role are refreshed from it, invented ones keep the values made here.
// Pointers from the lookups lead into vectors, so they must not be kept across adding or removing
// guilds, members or applicants.
constexpr int kGuildsPerServer = 45;
/// Invented people have ids from here on, far from the ids of roles and items.
constexpr std::uint64_t kFirstPerson = 900001;
constexpr int kLogsPerGuild = 45;

// Nine beginnings and four endings give 36 names, fewer than the 45 guilds of a server, which is
// why later guilds get a number added.
constexpr const char* kGuildFirst[] = {"青龙", "白虎", "朱雀", "玄武", "麒麟", "苍狼", "烈焰", "寒霜", "雷霆"};
constexpr const char* kGuildLast[] = {"盟", "堂", "会", "营"};
constexpr const char* kSurnames[] = {"赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈", "褚", "卫"};
constexpr const char* kGivenNames[] = {"云", "风", "霜", "雪", "月", "星", "山", "海", "林", "石", "剑", "歌"};

// Written in UTC, down to the minute, so the text does not depend on the machine's time zone. A
// time that cannot be converted gives an empty text.
std::string logTime(std::int64_t seconds) {
  const auto clock = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&clock, &utc) == nullptr) return "";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
  return text;
}

// Everything follows from the id, so the same id yields the same person. Id 900014 gives n = 13:
// name "钱风13", job 2, colour 4, level 33, force 4781, ranking 699. The id must not lie below
// kFirstPerson, or the unsigned subtraction wraps.
GuildMember inventedPerson(std::uint64_t id) {
  GuildMember person;
  person.chrId = id;
  const std::uint64_t n = id - kFirstPerson;
  person.nickname = std::string(kSurnames[n % std::size(kSurnames)]) +
                    kGivenNames[(n / std::size(kSurnames)) % std::size(kGivenNames)] + std::to_string(n % 97);
  person.job = static_cast<int>(1 + n % 3);
  person.color = static_cast<int>(1 + n % 5);
  person.level = static_cast<int>(20 + n % 50);
  person.force = 3000 + (n * 137) % 9000;
  person.ranking = 10 + (n * 53) % 2900;
  person.soulsLit = static_cast<int>(n % 12);
  return person;
}

/// What a line of the log holds, by its type, for an invented guild's past.
Json::Value pastContent(int type, int n) {
  Json::Value content;
  switch (type) {
    case 1:
      content["idx"] = n % 3;
      content["memberContri"] = 10 * (1 + n % 3);
      content["armyContri"] = 10 * (1 + n % 3);
      break;
    case 2:
      content["card"].append(740 + n % 4);
      content["coin"] = 1000;
      content["gem"] = 0;
      content["energy"] = 6;
      break;
    case 3:
      content["type"] = n % 4;
      content["level"] = 2 + n % 5;
      break;
    default:
      content["type"] = n % 2;
      break;
  }
  return content;
}

}  // namespace

// Level 19 gives 46 and level 20 gives 48, where the formula meets the fixed cap without a jump.
int memberCap(int level) { return level > 19 ? 48 : 2 * (level + 4); }

// Whole-number division raises the size at odd levels: levels 1 and 2 give 2, level 3 gives 3, and
// from level 13 on it stays at 8.
int teamSize(int level) { return std::min(8, (level + 1) / 2 + 1); }

std::uint64_t levelUpCost(int level, int what) {
  const float factor = what == 1 || what == 2 ? 1500.0f : what == 3 ? 2000.0f : 3000.0f;
  // Level 1 costs the bare factor; the formula would already give 1800 instead of 1500. Level 5
  // with factor 1500 costs (1 + 5) x 1500 = 9000.
  if (level == 1) return static_cast<std::uint64_t>(factor);
  const auto l = static_cast<float>(level);
  return static_cast<std::uint64_t>((l / 5.0f + l) * factor);
}

int worshipsPerDay(int vipLevel) { return 3 + vipLevel / 2; }

// No timer resets the counters; they are put right when a request touches the member, so this has
// to run before any of them is read. Days change at midnight UTC, and contributions are left
// alone.
void rollMemberDay(GuildMember& member, std::int64_t now) {
  const std::int64_t day = now / 86400;
  if (member.day == day) return;
  member.day = day;
  member.builtToday = false;
  member.worshipsDone = 0;
  member.storeBought.clear();
  member.stageAttempts.clear();
  member.assistsGiven = 0;
}

bool spendContribution(GuildMember& member, std::uint64_t cost) {
  // Tested before anything is changed, so a refusal leaves both figures as they were and the
  // subtraction cannot wrap.
  if (member.contriLeft < cost) return false;
  member.contriLeft -= cost;
  // As the client keeps it, spending lowers the total too.
  member.contriTotal -= std::min(member.contriTotal, cost);
  return true;
}

GuildMember memberOfRole(const Role& role) {
  GuildMember member;
  member.chrId = role.chrId;
  member.nickname = role.nickname;
  member.job = role.job;
  member.color = role.color;
  member.level = role.level;
  const HeroStats stats = heroStats(role);
  // Attack 120, defence 80 and 1000 hit points make 400. The floor of 0 comes before the cast,
  // since a negative sum would turn into a huge unsigned number.
  member.force = static_cast<std::uint64_t>(std::max(0, stats.atk + stats.def + stats.hp / 5));
  member.ranking = static_cast<std::uint64_t>(role.arenaRank);
  return member;
}

void refreshMember(World& world, GuildMember& member) {
  const Role* role = world.roleById(member.chrId);
  // Invented people have no role behind them and keep their values. For the others only what the
  // role knows is copied; contributions, daily counters, soulsLit and the last log belong to the
  // member record and stay.
  if (!role) return;
  const GuildMember fresh = memberOfRole(*role);
  member.nickname = fresh.nickname;
  member.job = fresh.job;
  member.color = fresh.color;
  member.level = fresh.level;
  member.force = fresh.force;
  member.ranking = fresh.ranking;
}

GuildMember* findMember(Guild& guild, std::uint64_t chrId) {
  for (GuildMember& member : guild.members)
    if (member.chrId == chrId) return &member;
  return nullptr;
}

GuildMember* findApplicant(Guild& guild, std::uint64_t chrId) {
  for (GuildMember& applicant : guild.applicants)
    if (applicant.chrId == chrId) return &applicant;
  return nullptr;
}

void withdrawApplications(World& world, std::uint64_t chrId) {
  for (Guild& guild : world.guilds()) {
    auto& list = guild.applicants;
    list.erase(std::remove_if(list.begin(), list.end(), [chrId](const GuildMember& a) { return a.chrId == chrId; }),
               list.end());
  }
}

// `who` supplies the name, colour and job frozen into the line, so later changes of the person do
// not alter old entries. It may be a copy, as in guildAccept.
void addGuildLog(World& world, Guild& guild, const GuildMember& who, int type, const Json::Value& content) {
  GuildLog line;
  line.id = world.newId();
  line.type = type;
  line.content = GameReplies::compact(content);
  line.time = logTime(world.now());
  line.nickname = who.nickname;
  line.color = who.color;
  line.job = who.job;
  guild.logs.insert(guild.logs.begin(), line);
  // Looked up by id because `who` is constant and may not be the stored record. Someone who is not
  // a member gets the guild's line but no last log.
  if (GuildMember* member = findMember(guild, who.chrId)) {
    Json::Value last;
    last["logType"] = type;
    last["logContent"] = content;
    member->lastLog = GameReplies::compact(last);
  }
}

GuildMember& joinGuild(World& world, Guild& guild, const Role& role) {
  withdrawApplications(world, role.chrId);
  // Joining twice returns the existing record and writes no second log line. Neither the member
  // cap nor membership of another guild is checked here; that is up to the caller.
  if (GuildMember* member = findMember(guild, role.chrId)) return *member;
  guild.members.push_back(memberOfRole(role));
  Json::Value content;
  content["type"] = 0;
  addGuildLog(world, guild, guild.members.back(), 4, content);
  return *findMember(guild, role.chrId);
}

std::uint64_t u64Field(const Json::Value& request, const char* key) {
  const Json::Value& value = request[key];
  return value.isUInt64() ? value.asUInt64() : 0;
}

std::int64_t intField(const Json::Value& request, const char* key, std::int64_t fallback) {
  const Json::Value& value = request[key];
  return value.isInt64() ? value.asInt64() : fallback;
}

std::string textField(const Json::Value& request, const char* key) {
  const Json::Value& value = request[key];
  return value.isString() ? value.asString() : "";
}

std::vector<Guild>& World::guilds() {
  // A flag, not a test for an empty list, decides this, so dismissed guilds do not come back even
  // when none are left.
  if (guildsStocked_) return guilds_;
  guildsStocked_ = true;
  // Both counters run on across the servers, so no person or guild id occurs twice and the lookups
  // can search by id alone.
  std::uint64_t person = kFirstPerson;
  std::uint64_t guildId = 1;
  for (const ServerEntry& server : servers_) {
    for (int i = 0; i < kGuildsPerServer; ++i) {
      Guild guild;
      guild.id = guildId++;
      guild.server = server.id;
      // i = 10 takes the second beginning and the second ending, 白虎堂; i = 36 starts over as 青龙盟
      // and so becomes 青龙盟36.
      guild.name = std::string(kGuildFirst[i % std::size(kGuildFirst)]) +
                   kGuildLast[(i / std::size(kGuildFirst)) % std::size(kGuildLast)] +
                   (i < static_cast<int>(std::size(kGuildFirst) * std::size(kGuildLast)) ? "" : std::to_string(i));
      guild.manifesto = "欢迎各路英雄加入" + guild.name + "，一起征战天下！";
      guild.password = "p" + std::to_string(guild.id);
      // Levels spread over 1 to 20 and the buildings follow them: level 1 has all three at 1,
      // level 20 has them at 10, 7 and 5.
      guild.level = 1 + (i * 7) % 20;
      guild.templeLevel = 1 + (guild.level - 1) / 2;
      guild.storeLevel = 1 + (guild.level - 1) / 3;
      guild.fbLevel = 1 + (guild.level - 1) / 4;
      guild.contriTotal = 3000 * static_cast<std::uint64_t>(guild.level) + 500 * static_cast<std::uint64_t>(i);
      guild.contriLeft = guild.contriTotal / 4;
      // Every seventh guild is full; the others hold a few members more or less.
      const int cap = memberCap(guild.level);
      // i = 3 has level 2 and is filled to its 12 places; i = 4 has level 9 with room for 26 but
      // holds 7. The count never falls below 3, so front() below has a member to name as leader.
      const int count = i % 7 == 3 ? cap : std::min(cap, 3 + i % 9);
      for (int m = 0; m < count; ++m) {
        GuildMember member = inventedPerson(person++);
        // Falls with the position: of 12 members the first has 1240 and the last 140. The first
        // becomes the owner, so the leader heads the list by contribution.
        member.contriTotal = 100 * static_cast<std::uint64_t>(count - m) + 40;
        member.contriLeft = member.contriTotal / 2;
        guild.force += member.force;
        guild.members.push_back(member);
      }
      guild.ownerChrId = guild.members.front().chrId;
      for (int a = 0; a < 2; ++a) guild.applicants.push_back(inventedPerson(person++));
      // The log, oldest first as it happened, then turned newest first.
      for (int n = 0; n < kLogsPerGuild; ++n) {
        const GuildMember& who = guild.members[static_cast<std::size_t>(n) % guild.members.size()];
        const int type = 1 + n % 4;
        // Ten minutes lie between lines: n = 0 happened 450 minutes ago, n = 44 ten minutes ago.
        // Inserting each at the front leaves the newest first, as addGuildLog does.
        GuildLog line{newId(),
                      type,
                      GameReplies::compact(pastContent(type, n)),
                      logTime(now() - 600 * (kLogsPerGuild - n)),
                      who.nickname,
                      who.color,
                      who.job};
        guild.logs.insert(guild.logs.begin(), line);
        Json::Value last;
        last["logType"] = type;
        last["logContent"] = pastContent(type, n);
        // Members take turns, and a later line overwrites an earlier one, so each ends with his
        // newest. In the full level 20 guild (i = 17) the last three of 48 members get no line and
        // no last log.
        guild.members[static_cast<std::size_t>(n) % guild.members.size()].lastLog = GameReplies::compact(last);
      }
      for (int d = 0; d < 6; ++d) {
        const GuildMember& who = guild.members[static_cast<std::size_t>(d) % guild.members.size()];
        guild.donations.push_back({10 * static_cast<std::uint64_t>(1 + d % 3), who.nickname, who.color});
      }
      guilds_.push_back(std::move(guild));
    }
  }
  return guilds_;
}

// Searches all servers; a caller that must stay on the player's own has to compare guild->server,
// as guildApply does.
Guild* World::guildById(std::uint64_t id) {
  for (Guild& guild : guilds())
    if (guild.id == id) return &guild;
  return nullptr;
}

// Returns the first guild that lists the person. One guild at a time is enough to expect, because
// founding, applying and accepting all refuse someone for whom this finds one.
Guild* World::guildOf(std::uint64_t chrId) {
  for (Guild& guild : guilds())
    if (findMember(guild, chrId)) return &guild;
  return nullptr;
}

}  // namespace sandbox

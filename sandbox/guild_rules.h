#pragma once

// What the guild replies share: the rules of the client that the server keeps (member cap, formation size, costs),
// the daily counters of a member and the making of members and log lines.

#include <json/json.h>

#include <cstdint>
#include <string>

#include "world.h"

namespace sandbox {

/// Refusals of the guild requests (codes of this stand-in; the client reads most of them as "请重试!").
namespace guild_code {
/// The player's guild name is taken, he has three applications, he has applied already, no such guild.
inline constexpr int kNameTaken = 654, kThreeApplications = 662, kAppliedAlready = 663, kNoSuchGuild = 664;
/// The request needs a guild and the player has none.
inline constexpr int kNoGuild = 682;
/// The player (or the applicant to accept) is in a guild already.
inline constexpr int kInAGuild = 695;
/// His place in the guild does not allow it: leader's work by a member, the leader leaving or being expelled.
inline constexpr int kNotAllowed = 703;
/// A limit is reached: hero level below 45, the member cap, a daily count, a building's level, a full bag.
inline constexpr int kLimit = 753;
/// Too little gold, gems or contribution.
inline constexpr int kTooPoor = 782;
/// The request names something that does not exist: an option, building, offer, stage, member or applicant.
inline constexpr int kUnknown = 796;
inline constexpr int kWrongPassword = 712, kSoldOut = 794;
}  // namespace guild_code

/// The hero level that applying and the guild list ask.
inline constexpr int kGuildApplyLevel = 45;
/// Gems that founding a guild costs; the configuration (262) announces the same "armyCreatePrice".
inline constexpr int kGuildCreatePrice = 300;
inline constexpr int kMaxApplications = 3;
inline constexpr int kGuildPageSize = 20;
/// Guild-battle assists a member gives a day, and the gold each one earns him.
inline constexpr int kAssistsPerDay = 3;
inline constexpr std::uint64_t kAssistCoin = 500;

/// Members a guild of level L holds: 48 above level 19, else 2 x (L + 4).
int memberCap(int level);
/// Places of a guild-battle team, the player included: min(8, (L + 1) / 2 + 1).
int teamSize(int level);
/// A building's level-up cost as the client reckons it: k at level 1, else (L / 5 + L) x k in single precision.
std::uint64_t levelUpCost(int level, int what);
/// Worships a day by the VIP level (the sample VIP table's "dailyTempleRewardsTimes").
int worshipsPerDay(int vipLevel);

/// A member's daily counters start again when the server's day moves on.
void rollMemberDay(GuildMember& member, std::int64_t now);
/// Takes personal contribution from what is left and from the total, as the client does; false when too little is left.
bool spendContribution(GuildMember& member, std::uint64_t cost);
/// A member for a role: its name, job, colour, level, force and ranking.
GuildMember memberOfRole(const Role& role);
/// Brings a member's name, job, colour, level and force up to its role's, when one stands behind it.
void refreshMember(World& world, GuildMember& member);
GuildMember* findMember(Guild& guild, std::uint64_t chrId);
GuildMember* findApplicant(Guild& guild, std::uint64_t chrId);
/// Takes the role's applications back from every guild.
void withdrawApplications(World& world, std::uint64_t chrId);

/// Adds a line to the guild log (newest first) and makes it the member's last log; `content` is the line's JSON.
void addGuildLog(World& world, Guild& guild, const GuildMember& who, int type, const Json::Value& content);

/// Puts the role into the guild as a member, as accepting it would (a hook for tests and the guild's founder).
GuildMember& joinGuild(World& world, Guild& guild, const Role& role);

/// A request's field as a number, 0 (or `fallback`) when it is missing or of another type.
std::uint64_t u64Field(const Json::Value& request, const char* key);
std::int64_t intField(const Json::Value& request, const char* key, std::int64_t fallback = 0);
std::string textField(const Json::Value& request, const char* key);

}  // namespace sandbox

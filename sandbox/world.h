#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sandbox {

/// Seconds since the epoch; tests replace it to move the server's day.
using Clock = std::function<std::int64_t()>;

struct OwnedCard {
  std::uint64_t pkgId = 0;
  int cardId = 0;
  int level = 1;
  int exp = 0;
  int tec = 0;
  std::uint32_t skillExp = 0;
  int state = 0;
  std::vector<std::uint64_t> equips;
};

struct OwnedEquip {
  std::uint64_t pkgId = 0;
  int equipId = 0;
  int level = 1;
  bool worn = false;
};

struct HiredHero {
  std::uint64_t id = 0;
  std::string nickname;
  int job = 1, color = 1, level = 1;
  int skill1 = 0, tec1 = 0, skill2 = 0, tec2 = 0;
  bool inMatrix = false;
};

/// One hero of the hire screen's offer, with its star-soul star; `hired` once the player has taken it.
struct HireOffer {
  HiredHero hero;
  int soul = 0;
  bool hired = false;
};

/// One place of the formation: `id` is a card's or hired hero's id, 0 the player's hero, -1 open, -2 locked.
struct Place {
  int pos = 0;
  std::int64_t id = -2;
  bool hired = false;
};

/// What unlocking a formation slot asks: the hero's colour or level (0 for none) and a price in gems.
struct SlotUnlock {
  int color = 0, level = 0, price = 0;
};

struct HeroSkill {
  int skillId = 0;
  std::uint64_t pkgId = 0;
  int tec = 0;
  std::uint32_t exp = 0;
};

/// A mail that a player or the system (sender 0) sent to a role: the sender's "chrId", title and content, unread
/// until opened.
struct Mail {
  std::uint64_t id = 0;
  std::uint64_t senderId = 0;
  std::string senderName, title, content;
  bool read = false;
  /// When it was sent (server clock), what it carries (equipment and card ids), and whether that has been taken.
  std::int64_t sentAt = 0;
  int coin = 0, gem = 0;
  std::vector<int> equips, cards;
  bool taken = false;
};

/// One task of a role: the chain's entry keeps its id while its template moves along the chain (tasks.cpp).
struct TaskEntry {
  std::uint64_t taskId = 0;
  int templateId = 0;
  /// 1 once the reward of a final task has been taken.
  int receive = 0;
};

/// A player's role on one game server, kept by the game's own rules.
struct Role {
  std::string nickname;
  int job = 1, color = 1, level = 1, curExp = 0;
  std::uint64_t chrId = 0;
  std::uint64_t coin = 0;
  int gem = 0, vipLevel = 0, vipExp = 0;
  int maxEnergy = 60;
  /// Energy at `energySince`; a point comes back every `World::kEnergyPeriod` seconds below the maximum.
  int energy = 60;
  std::int64_t energySince = 0;
  int cardPkgTotal = 50, equipPkgTotal = 50;
  int worldTalkTimes = 5, share = 1, swep = 0, lastSwepTime = 0;
  bool rated = false;
  int evolveState = 0;
  /// When the hero's running evolve ends (server clock), while `evolveState` is 2.
  std::int64_t evolveEnds = 0;
  /// The card whose evolve runs (0 for none) and when it ends.
  std::uint64_t cardEvolvePkgId = 0;
  std::int64_t cardEvolveEnds = 0;
  /// The fragment whose compound runs (0 for none) and when it ends.
  std::uint64_t compoundPkgId = 0;
  std::int64_t compoundEnds = 0;
  /// Evolving keeps the hero's attributes above its table row: the new row plus the old surplus, by the client's
  /// reading of the row (grown by the whole level). These parts carry that over onto the role's stats.
  int evolvedAtk = 0, evolvedHp = 0, evolvedDef = 0;
  int unreadMail = 0;
  /// The hero's skill slots 1 and 2 in order; an empty slot has skill 0 and package id 0.
  std::vector<HeroSkill> skills;
  /// The drawn skill waiting to be learned or swallowed (skill 0 for none), the paid draws used on the server day
  /// `skillDrawDay`, and the skills that the next draws give before the random ones (tests set them).
  HeroSkill drawnSkill;
  int skillDrawsUsed = 0;
  std::int64_t skillDrawDay = 0;
  std::vector<int> nextDraws;
  std::vector<OwnedCard> cards;
  std::vector<OwnedEquip> equips;
  std::vector<HiredHero> hired;
  std::vector<Place> matrix;
  std::map<int, SlotUnlock> unlocks;
  std::vector<int> gallery;
  /// The server day (epoch days) of the last daily sync; hired heroes leave when it moves on.
  std::int64_t syncDay = 0;
  /// Campaign progress: the next stage to win and its city, normal and elite (elite cities count from 1).
  int city = 1, stage = 1, eliteCity = 1, eliteStage = 276;
  /// The best stars of each stage won.
  std::map<int, int> stars;
  /// Fights used on each daily-limited stage on the server day `fightDay`.
  std::map<int, int> fightsToday;
  std::int64_t fightDay = 0;
  /// Reward cards still to flip after the last arena win (an arena win sets 3) and those already flipped.
  int arenaFlipsLeft = 0, arenaFlipsDone = 0;
  /// The hire screen's offer, when its refresh freeze ends (server clock), and the hires used on the server day
  /// `hireDay` at the VIP level `hireVipLevel`.
  std::vector<HireOffer> hireOffer;
  std::int64_t hireFrozenUntil = 0;
  int hiresUsed = 0;
  std::int64_t hireDay = 0;
  int hireVipLevel = 0;
  /// The enhance stones (card ids) that the next decomposed items give before the random ones, one per item in the
  /// order of the request, 0 for none (tests set them).
  std::vector<int> nextStones;
  /// The arena: the role's rank; the rivals that no longer stand at the rank of their id (rank to rival id); the
  /// rivals on offer; the fights used on the server day `arenaDay`; the day the rank's reward was last taken.
  int arenaRank = 3000;
  std::map<int, int> arenaLadder;
  std::vector<int> arenaOffer;
  int arenaFightsUsed = 0;
  std::int64_t arenaDay = -1, arenaRewardDay = -1;
  /// Store purchases by store index on the server day `storeDay`.
  std::map<int, int> storeBought;
  std::int64_t storeDay = 0;
  /// Whether a top-up has been credited; the first one brings its gems twice (purchase.cpp).
  bool recharged = false;
  /// Mails received, oldest first (messages.cpp); a new one raises `unreadMail`.
  std::vector<Mail> inbox;
  /// Star souls lit, and the stage stars spent on them: the stars to spend are the best stars of the stages won less
  /// these (star_soul.cpp).
  int soulsLit = 0;
  int soulStarsSpent = 0;
  /// Gold-coin draws used on the server day `coinDrawDay`, and the coins that the next draws bring before the random
  /// ones (tests set them; lottery_coin.cpp).
  int coinDrawsUsed = 0;
  std::int64_t coinDrawDay = -1;
  std::vector<std::uint64_t> nextCoinDraws;
  /// VIP rewards taken, by VIP level 0 to 12 (vip.cpp).
  std::vector<int> vipRewards = std::vector<int>(13, 0);
  /// The task chains (seeded at the first list) and the days the role has signed in, which login tasks count.
  std::vector<TaskEntry> tasks;
  int loginDays = 1;
};

/// One row of the recharge table that 380 announces: the price in yuan, the gems and the extra gems it brings.
struct RechargeRow {
  float rmb;
  int gems, extra;
};
inline constexpr RechargeRow kRechargeRows[] = {{6, 60, 0},       {30, 300, 30},    {68, 680, 102},
                                                {128, 1280, 256}, {328, 3280, 820}, {648, 6480, 1944}};

/// A payment that the pay page took: the receipt it issued, the role (by "chrId") and the recharge row paid for, and
/// whether a game server has credited it.
struct Payment {
  std::string receipt;
  std::uint64_t chrId = 0;
  int row = 0;
  bool credited = false;
};

/// The role's card or hired hero of that id, or null.
const OwnedCard* findCard(const Role& role, std::int64_t id);
const HiredHero* findHired(const Role& role, std::int64_t id);

/// One person of a guild: a member, an applicant or someone invented to fill the guilds. `chrId` is a role's "chrId"
/// when a player's role stands behind the entry; its name, job, colour and level then come from the role.
struct GuildMember {
  std::uint64_t chrId = 0;
  std::string nickname;
  int job = 1, color = 1, level = 1;
  std::uint64_t force = 0, ranking = 0;
  /// Personal contribution earned in all and left to spend.
  std::uint64_t contriTotal = 0, contriLeft = 0;
  int soulsLit = 0;
  /// The member's last guild log line as JSON text {"logType", "logContent"}, empty for none.
  std::string lastLog;
  /// Daily counters, valid on the server day `day`: built in the hall, worships done, store purchases by offer id,
  /// guild-battle attempts by stage id and assists given.
  std::int64_t day = -1;
  bool builtToday = false;
  int worshipsDone = 0;
  std::map<std::uint64_t, int> storeBought;
  std::map<int, int> stageAttempts;
  int assistsGiven = 0;
  /// Gold earned by assisting in guild battles and not yet collected.
  std::uint64_t assistCoin = 0;
};

/// A line of the guild log: its id, type (1 donation, 2 worship, 3 level-up, 4 joining or leaving), content as JSON
/// text, time as the server writes it, and who with the colour of the name and the job.
struct GuildLog {
  std::uint64_t id = 0;
  int type = 0;
  std::string content;
  std::string time;
  std::string nickname;
  int color = 1, job = 1;
};

/// A donation of the hall's log: the contribution given, who and the colour of the name.
struct HallDonation {
  std::uint64_t contri = 0;
  std::string name;
  int color = 1;
};

/// An offer of the guild store: its id and the row of the guild-store table it sells.
struct GuildOffer {
  std::uint64_t pkgId = 0;
  int templateId = 0;
};

/// A guild ("army") of a game server with its buildings, people and logs.
struct Guild {
  std::uint64_t id = 0;
  int server = 1;
  std::string name, manifesto, password;
  std::uint64_t ownerChrId = 0;
  /// The guild's level is the hall's; the other buildings never pass it.
  int level = 1, templeLevel = 1, storeLevel = 1, fbLevel = 1;
  /// Guild contribution earned in all and left for level-ups.
  std::uint64_t contriTotal = 0, contriLeft = 0;
  std::uint64_t force = 0;
  /// Members in the order of the member list, the leader first; applicants in the order they applied.
  std::vector<GuildMember> members;
  std::vector<GuildMember> applicants;
  /// The guild log, newest first, and the hall's donations, newest first.
  std::vector<GuildLog> logs;
  std::vector<HallDonation> donations;
  /// The store's offers of kind 0 (special) and of kind 1 (normal).
  std::vector<GuildOffer> offers[2];
};

/// One row of the account server's server list. A port of 0 is the sandbox's game server; tests name another to list
/// a server that does not answer.
struct ServerEntry {
  int id = 0;
  std::string name;
  int state = 0;
  int port = 0;
};

struct Notice {
  std::string title, content;
};

/// Accounts, login tokens and roles, all in memory, with a seedable random source. Callers hold `mutex()` while
/// they read or change anything.
class World {
 public:
  static constexpr int kEnergyPeriod = 300;
  static constexpr int kClientVersion = 4;
  /// Account-server failure codes of this stand-in.
  static constexpr int kBadRequest = 400, kWrongPassword = 401, kNoAccount = 404, kAccountTaken = 409;
  /// Game-server codes.
  static constexpr int kOk = 200, kElsewhere = 203, kNoRole = 314, kNameTaken = 325, kBadToken = 401, kBadName = 402,
                       kRoleExists = 409, kNotLoggedIn = 403;

  World(std::uint64_t seed, Clock clock);

  std::mutex& mutex() { return mutex_; }
  std::int64_t now() const { return clock_(); }
  void setClock(Clock clock) { clock_ = std::move(clock); }

  /// Both return a code; on 200 `token` is the account's new login token.
  int registerAccount(const std::string& account, const std::string& password, std::string& token);
  int login(const std::string& account, const std::string& password, std::string& token);
  std::optional<std::string> accountOfToken(const std::string& token) const;

  /// The role of an account on a server, or null.
  Role* role(const std::string& account, int server);
  bool nameTaken(int server, const std::string& nickname) const;
  /// A new role stocked for the tutorial.
  Role& createRole(const std::string& account, int server, int job, const std::string& nickname);

  /// Brings the energy up to now and returns the seconds to the next point (0 at the maximum).
  int settleEnergy(Role& role);
  static int nextLevelExp(const Role& role);

  const std::vector<Notice>& notices() const { return notices_; }
  std::vector<ServerEntry>& servers() { return servers_; }
  bool hasServer(int id) const;
  std::uint64_t newId() { return nextId_++; }
  std::mt19937_64& random() { return random_; }
  /// The role with that "chrId" on any server, or null.
  Role* roleById(std::uint64_t chrId);
  /// Every payment the pay page took, in order; receipts are "r1", "r2", ...
  std::vector<Payment>& payments() { return payments_; }
  /// The guilds of every server, stocked with invented guilds on first use (guild_world.cpp).
  std::vector<Guild>& guilds();
  /// The guild with that id, or the guild of which the role with that "chrId" is a member; null for none.
  Guild* guildById(std::uint64_t id);
  Guild* guildOf(std::uint64_t chrId);

 private:
  std::string newToken();
  void stockVeteran();

  mutable std::mutex mutex_;
  Clock clock_;
  std::mt19937_64 random_;
  std::uint64_t nextId_ = 1000;
  std::map<std::string, std::string> passwords_;
  std::map<std::string, std::string> tokens_;  // token to account
  std::map<std::pair<std::string, int>, Role> roles_;
  std::vector<Notice> notices_;
  std::vector<Payment> payments_;
  std::vector<Guild> guilds_;
  bool guildsStocked_ = false;
  std::vector<ServerEntry> servers_ = {{1, "青龙", 1}, {7, "白虎", 0}};
};

}  // namespace sandbox

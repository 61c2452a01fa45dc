#pragma once

#include <functional>
#include <string>
#include <vector>

#include "world.h"

namespace Json {
class Value;
}

namespace sandbox {

/// Attack, defence and life that equipment adds.
struct EquipStats {
  int atk = 0, def = 0, hp = 0;
};
/// What the hero's worn items add to the hero's values (equipment.cpp).
EquipStats heroEquipWorth(const Role& role);
struct HeroStats {
  int atk, hp, def;
};
/// A hero's attributes by its job and level in a colour, the rule of the sample hero table (base + factor x level,
/// in double and truncated), as the client's hero detail works them out.
HeroStats heroRow(const Role& role, int colour);
/// The role's hero: its row in its colour plus what evolving carried over.
HeroStats heroStats(const Role& role);
/// Attack, defence and life that the lit star souls add (star_soul.cpp).
EquipStats soulWorth(const Role& role);
/// Whole seconds of a timed process of `seconds` at the role's VIP time discount, as the client counts them down.
std::int64_t evolveSeconds(int seconds, const Role& role);

/// Who is signed in on one connection of the game server.
struct Login {
  std::string account;
  std::string token;
  int server = 0;
};

/// The game server's answers, computed from the world. Each takes the request's JSON body and returns the reply's
/// body text: the envelope {"code", "data"}, or for the heartbeat the server's clock in decimal seconds.
class GameReplies {
 public:
  /// Whether another live connection holds this account on this server under a different token.
  using ElsewhereCheck = std::function<bool(const std::string& account, int server, const std::string& token)>;

  GameReplies(World& world, ElsewhereCheck elsewhere);

  bool knows(int id) const;
  /// The reply to a request the server knows; the caller holds the world's mutex.
  std::string answer(int id, const std::string& body, Login& login);
  /// The reply to an id the server does not know.
  static std::string unknown();
  /// The body a push carries when a test does not give one.
  static std::string defaultPush(int id);

  static std::string compact(const Json::Value& value);

  /// A push the world owes the connection that made the last request: an evolve that ended on its own.
  struct Push {
    int id;
    std::string body;
  };
  /// Hands over, and forgets, the pushes owed since the last call.
  std::vector<Push> takePushes();

  /// Fights of one sweep, the seconds of the cool-down after it, and the gems of the first unfreeze.
  static constexpr int kSweepFights = 5, kSweepCoolDown = 600, kUnfreezePrice = 10;
  /// Gems of a hire refresh while the offer is frozen, before the VIP discount.
  static constexpr int kHireRefreshPrice = 10;

 private:
  using Handler = int (GameReplies::*)(const Json::Value& request, Login& login, Json::Value& data);

  int enterServer(const Json::Value& request, Login& login, Json::Value& data);
  int createRole(const Json::Value& request, Login& login, Json::Value& data);
  int roleInfo(const Json::Value& request, Login& login, Json::Value& data);
  int equipment(const Json::Value& request, Login& login, Json::Value& data);
  int unreadMail(const Json::Value& request, Login& login, Json::Value& data);
  int formation(const Json::Value& request, Login& login, Json::Value& data);
  int evolveState(const Json::Value& request, Login& login, Json::Value& data);
  int configuration(const Json::Value& request, Login& login, Json::Value& data);
  int energy(const Json::Value& request, Login& login, Json::Value& data);
  int cards(const Json::Value& request, Login& login, Json::Value& data);
  int hiredHeroes(const Json::Value& request, Login& login, Json::Value& data);
  int dailySync(const Json::Value& request, Login& login, Json::Value& data);
  int notices(const Json::Value& request, Login& login, Json::Value& data);
  // The formation screen (formation.cpp).
  int changeFormation(const Json::Value& request, Login& login, Json::Value& data);
  int unlockSlot(const Json::Value& request, Login& login, Json::Value& data);
  int sellCard(const Json::Value& request, Login& login, Json::Value& data);
  int sellCards(const Json::Value& request, Login& login, Json::Value& data);
  // The feeding screen (feeding.cpp).
  int feedHero(const Json::Value& request, Login& login, Json::Value& data);
  int feedCard(const Json::Value& request, Login& login, Json::Value& data);
  // Taking equipment off cards about to be consumed (move_equips.cpp).
  int moveEquips(const Json::Value& request, Login& login, Json::Value& data);
  // The equipment screen (equipment.cpp).
  int wearEquip(const Json::Value& request, Login& login, Json::Value& data);
  int takeOffEquip(const Json::Value& request, Login& login, Json::Value& data);
  int wornEquips(const Json::Value& request, Login& login, Json::Value& data);
  int sellEquip(const Json::Value& request, Login& login, Json::Value& data);
  int sellEquips(const Json::Value& request, Login& login, Json::Value& data);
  // The skill study screen (skills.cpp).
  int skillState(const Json::Value& request, Login& login, Json::Value& data);
  int drawSkill(const Json::Value& request, Login& login, Json::Value& data);
  int learnSkill(const Json::Value& request, Login& login, Json::Value& data);
  int evolveSkill(const Json::Value& request, Login& login, Json::Value& data);
  int swallowSkill(const Json::Value& request, Login& login, Json::Value& data);
  int swallowSkillIntoCard(const Json::Value& request, Login& login, Json::Value& data);
  /// The paid skill draws the role has left today.
  int skillDrawsLeft(Role& role);
  // The arena's card flip (arena_flip.cpp).
  // The campaign (campaign.cpp).
  int campaignProgress(const Json::Value& request, Login& login, Json::Value& data);
  int cityStars(const Json::Value& request, Login& login, Json::Value& data);
  int stageTimes(const Json::Value& request, Login& login, Json::Value& data);
  int stageFight(const Json::Value& request, Login& login, Json::Value& data);
  int unfreezeSweep(const Json::Value& request, Login& login, Json::Value& data);
  int sweep(const Json::Value& request, Login& login, Json::Value& data);
  int activityFight(const Json::Value& request, Login& login, Json::Value& data);
  /// One fight of the role on a stage: the fight data, the drop credited, the stars and progress of a win.
  Json::Value fightStage(Role& role, int stageId, bool saveStars, bool& won);
  int arenaFlip(const Json::Value& request, Login& login, Json::Value& data);
  // The arena (arena.cpp): rivals and rank, fights, the daily reward, rivals' formations and equipment.
  int arenaEnter(const Json::Value& request, Login& login, Json::Value& data);
  int arenaFight(const Json::Value& request, Login& login, Json::Value& data);
  int arenaReward(const Json::Value& request, Login& login, Json::Value& data);
  int rivalFormation(const Json::Value& request, Login& login, Json::Value& data);
  int rivalEquips(const Json::Value& request, Login& login, Json::Value& data);
  /// The equipment a rival's card wears, or for any other id what one of the role's own cards wears.
  int cardEquips(const Json::Value& request, Login& login, Json::Value& data);
  /// The arena fights the role has left today.
  int arenaFightsLeft(Role& role);
  // The enhance and advance screen (enhance.cpp).
  int enhanceEquip(const Json::Value& request, Login& login, Json::Value& data);
  int advanceEquip(const Json::Value& request, Login& login, Json::Value& data);
  // The decompose screen (decompose.cpp).
  int decompose(const Json::Value& request, Login& login, Json::Value& data);

  // Top-up receipts (purchase.cpp).
  int verifyReceipt(const Json::Value& request, Login& login, Json::Value& data);
  // The store (store.cpp).
  int rechargeTable(const Json::Value& request, Login& login, Json::Value& data);
  int storeCounters(const Json::Value& request, Login& login, Json::Value& data);
  int storeBuy(const Json::Value& request, Login& login, Json::Value& data);
  /// The store's purchases left today by their reply keys, for 382 and the daily sync.
  void storeLeftToday(Role& role, Json::Value& data);

  // Evolving the hero and cards (evolve.cpp).
  int heroEvolveStart(const Json::Value& request, Login& login, Json::Value& data);
  int heroEvolveSpeedUp(const Json::Value& request, Login& login, Json::Value& data);
  int cardEvolveState(const Json::Value& request, Login& login, Json::Value& data);
  int cardEvolveStart(const Json::Value& request, Login& login, Json::Value& data);
  int cardEvolveSpeedUp(const Json::Value& request, Login& login, Json::Value& data);
  /// Finishes every evolve of the role whose time has run out, owing a push for each.
  void settleEvolves(Role& role);

  // The hire screen (hire.cpp).
  int hireOffers(const Json::Value& request, Login& login, Json::Value& data);
  int hire(const Json::Value& request, Login& login, Json::Value& data);
  /// The hero of a chat friend (a scripted chat player or another role) by player id; false for no such player.
  bool friendsHero(std::uint64_t chrId, HiredHero& hero);
  /// Hires left on the server day, for the daily values and the offer.
  int hiresLeft(Role& role);
  void newHireOffer(Role& role);
  // Compounding fragments into cards (compound.cpp).
  int compoundState(const Json::Value& request, Login& login, Json::Value& data);
  int compoundStart(const Json::Value& request, Login& login, Json::Value& data);
  int compoundSpeedUp(const Json::Value& request, Login& login, Json::Value& data);
  /// Finishes the role's compound when its time has run out, owing the push that yields the card.
  void settleCompound(Role& role);

  // Mail and world broadcasts (messages.cpp).
  int sendMail(const Json::Value& request, Login& login, Json::Value& data);
  int hornCount(const Json::Value& request, Login& login, Json::Value& data);
  int sendBroadcast(const Json::Value& request, Login& login, Json::Value& data);
  // The share reward (share.cpp).
  int shareReward(const Json::Value& request, Login& login, Json::Value& data);
  // Chat (chat.cpp): friends' details and the guild of the chat's guild channel.
  int chatPlayers(const Json::Value& request, Login& login, Json::Value& data);
  int chatGuild(const Json::Value& request, Login& login, Json::Value& data);
  // The mail box (mail.cpp).
  int mailCount(const Json::Value& request, Login& login, Json::Value& data);
  int mailList(const Json::Value& request, Login& login, Json::Value& data);
  int mailRead(const Json::Value& request, Login& login, Json::Value& data);
  int mailDelete(const Json::Value& request, Login& login, Json::Value& data);
  int mailTake(const Json::Value& request, Login& login, Json::Value& data);
  int mailDeleteAll(const Json::Value& request, Login& login, Json::Value& data);
  // The star soul (star_soul.cpp).
  int soulState(const Json::Value& request, Login& login, Json::Value& data);
  int soulLight(const Json::Value& request, Login& login, Json::Value& data);
  // The gold-coin draw (lottery_coin.cpp).
  int coinDrawTimes(const Json::Value& request, Login& login, Json::Value& data);
  int coinDraw(const Json::Value& request, Login& login, Json::Value& data);
  /// The gold-coin draws the role has left today.
  int coinDrawsLeft(Role& role);
  // VIP rewards (vip.cpp) and tasks (tasks.cpp).
  int vipRewards(const Json::Value& request, Login& login, Json::Value& data);
  int vipReward(const Json::Value& request, Login& login, Json::Value& data);
  int taskList(const Json::Value& request, Login& login, Json::Value& data);
  int taskReward(const Json::Value& request, Login& login, Json::Value& data);
  // Guilds (guild_membership.cpp, guild_buildings.cpp, guild_battle.cpp).
  int guildInfo(const Json::Value& request, Login& login, Json::Value& data);
  int guildFound(const Json::Value& request, Login& login, Json::Value& data);
  int guildList(const Json::Value& request, Login& login, Json::Value& data);
  int guildApply(const Json::Value& request, Login& login, Json::Value& data);
  int guildWithdraw(const Json::Value& request, Login& login, Json::Value& data);
  int guildApplicants(const Json::Value& request, Login& login, Json::Value& data);
  int guildAccept(const Json::Value& request, Login& login, Json::Value& data);
  int guildReject(const Json::Value& request, Login& login, Json::Value& data);
  int guildMembers(const Json::Value& request, Login& login, Json::Value& data);
  int guildExpel(const Json::Value& request, Login& login, Json::Value& data);
  int guildQuit(const Json::Value& request, Login& login, Json::Value& data);
  int guildDismiss(const Json::Value& request, Login& login, Json::Value& data);
  int guildPassword(const Json::Value& request, Login& login, Json::Value& data);
  int guildManifesto(const Json::Value& request, Login& login, Json::Value& data);
  int guildBuildOptions(const Json::Value& request, Login& login, Json::Value& data);
  int guildHall(const Json::Value& request, Login& login, Json::Value& data);
  int guildBuild(const Json::Value& request, Login& login, Json::Value& data);
  int guildTempleRewards(const Json::Value& request, Login& login, Json::Value& data);
  int guildTemple(const Json::Value& request, Login& login, Json::Value& data);
  int guildWorship(const Json::Value& request, Login& login, Json::Value& data);
  int guildLevelUp(const Json::Value& request, Login& login, Json::Value& data);
  int guildLog(const Json::Value& request, Login& login, Json::Value& data);
  int guildStore(const Json::Value& request, Login& login, Json::Value& data);
  int guildStoreBuy(const Json::Value& request, Login& login, Json::Value& data);
  int serverTime(const Json::Value& request, Login& login, Json::Value& data);
  int guildBattle(const Json::Value& request, Login& login, Json::Value& data);
  int guildStageTimes(const Json::Value& request, Login& login, Json::Value& data);
  int guildBattleMembers(const Json::Value& request, Login& login, Json::Value& data);
  int guildFight(const Json::Value& request, Login& login, Json::Value& data);
  int guildAssistReward(const Json::Value& request, Login& login, Json::Value& data);
  /// The role's guild and the role as its member (both null without a guild), the member's day brought up to now.
  Guild* myGuild(GuildMember*& me);

  struct Route {
    int id;
    Handler handler;
    /// False for the requests that come before a role exists.
    bool needsRole;
  };
  static const Route* route(int id);

  World& world_;
  ElsewhereCheck elsewhere_;
  Role* role_ = nullptr;
  std::vector<Push> pushes_;
  /// The reply being built, for the few answers that put fields beside "code" and "data".
  Json::Value* envelope_ = nullptr;
};

}  // namespace sandbox

// The guild battle: its state and stages, the attempts left on a stage, the members who can be asked along, the
// nine-slot formation that the player arranges here, the fight and the assist reward.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "battle/fight/battle_layer.h"
#include "battle/fight/card_action_controller.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_fb_info_list_object.h"
#include "data/records/army_fb_main_object.h"
#include "data/records/army_fb_member_list_object.h"
#include "data/records/army_fb_member_matrix_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "data/value_types.h"
#include "net/remote_proxy.h"
#include "platform/engine/core/random.h"
#include "platform/engine/files/json.h"
#include "ui/value_bundle.h"

namespace {

using Scheme = KvDataFormatScheme;
using Formation = KvArmyFBMemberMatrixObject;

/// Attempts left of a stage whose count has not been asked for since the list was built or the day turned.
constexpr std::uint32_t kNotFetched = 2147483647u;
/// The guild-battle stages among the stage table's rows.
constexpr std::uint32_t kGuildStageKind = 3;
// Slots run from 0 to 8. The count itself serves as the "none free" answer of `firstFreeSlot` and
// as the exclusive bound for both positions in `battleChangePos`.
constexpr unsigned kSlots = 9;
constexpr int kCities = 17;
/// The guild whose members the cached formation was made of; lives and goes with the formation.
const std::string kFormationArmyKey = "CacheKey_FBInvitedArmy";

// Gives 0 without a role. The formation code compares this id with the members' role ids to tell
// the player's own entry from those of his guests.
std::uint64_t playerId() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  return role != nullptr ? role->getUserServerID() : 0;
}

/// The player as the formation holds him: job, colour and role id from the role.
KvArmyMemberInfoObject* newPlayerMember() {
  // The record is returned even without a role, then with none of these fields set. Name, level
  // and force are not filled in either, so a reader of the formation must not rely on them for the
  // player's entry.
  KvArmyMemberInfoObject* member = KvArmyMemberInfoObject::create();
  if (const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo()) {
    member->setArmyMemberJob(static_cast<std::uint32_t>(role->getMyJob()));
    member->setArmyMemberColor(static_cast<std::uint32_t>(role->getMycolor()));
    member->setArmyMemberServerID(role->getUserServerID());
  }
  return member;
}

/// How many may stand in the formation, the player included, for a guild of that level.
std::size_t formationCap(std::uint32_t level) { return std::min<std::size_t>(8, (level + 1) / 2 + 1); }

/// The daily limit plus the guild-battle level's extra attempts.
std::uint32_t totalAttempts(const KvStageInfo& stage, std::uint32_t battleLevel) {
  // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number. Example: a limit of 3, a factor of 2 and battle level 4 give 3 + 4 * 2 = 11
  // attempts.
  const auto daily = static_cast<std::uint32_t>(std::max(0, stage.getDailyLimit()));
  return daily + battleLevel * stage.getTimesFactor();
}

// `used` stays 64 bits wide until it has been compared, so a large count cannot wrap. A total of 5
// with 2 used leaves 3; with 7 used it leaves 0.
std::uint32_t attemptsLeft(std::uint32_t total, std::uint64_t used) {
  return used >= total ? 0 : static_cast<std::uint32_t>(total - used);
}

// Unsigned subtraction that stops at 0 instead of wrapping: 200 less 50 is 150, 30 less 50 is 0.
std::uint64_t lessBy(std::uint64_t value, std::uint64_t amount) { return value > amount ? value - amount : 0; }

/// The first empty slot, or `kSlots` when all are taken.
unsigned firstFreeSlot(const Formation& formation) {
  unsigned slot = 0;
  while (slot < kSlots && formation.Slots.contains(slot)) ++slot;
  return slot;
}

/// The slot holding the member with that role id, or the end.
auto slotOf(Formation& formation, std::uint64_t id) {
  // The map is keyed by slot, so finding a role id means walking the entries. The formation is
  // taken non-const because `battleUnInvite` changes and erases through the returned iterator.
  return std::find_if(formation.Slots.begin(), formation.Slots.end(),
                      [id](const auto& entry) { return entry.second->getArmyMemberServerID() == id; });
}

// The returned pointer is borrowed from the list and null when nobody has that id. A caller that
// keeps the record has to hold its own reference.
KvArmyMemberInfoObject* memberOf(const KvArmyFBMemberListObject& list, std::uint64_t id) {
  for (const auto& member : list.Items) {
    if (member->getArmyMemberServerID() == id) return member.get();
  }
  return nullptr;
}

// `ranking` is the caller's running count over the reply, while "m" fills the separate
// `ArmyMemberRanking`. The invited mark is not set here; `onReply496` sets it afterwards for those
// who stand in the formation.
KvArmyMemberInfoObject* memberFromReply(const engine::JsonView& entry, std::uint64_t ranking, std::uint64_t leader) {
  KvArmyMemberInfoObject* member = KvArmyMemberInfoObject::create();
  member->setArmyMemberContriRanking(ranking);
  member->setArmyMemberServerID(entry["a"].asUInt64());
  member->setArmyMemberMailID(entry["b"].asUInt64());
  member->setArmyMemberForce(entry["c"].asUInt64());
  member->setArmyMemberContributeLeft(entry["e"].asUInt64());
  member->setArmyMemberContributeTotal(entry["d"].asUInt64());
  member->setArmyMemberLastLog(entry["f"].asString());
  member->setArmyMemberName(entry["h"].asString());
  member->setArmyMemberJob(entry["i"].asUInt());
  member->setArmyMemberColor(static_cast<std::uint32_t>(entry["j"].asInt()));
  member->setArmyMemberLevel(entry["k"].asUInt());
  member->setArmyMemberRanking(entry["m"].asUInt64());
  member->setArmyMemberLeftAssistTimes(entry["g"].asUInt());
  member->setArmyMemberSoulNum(entry["l"].asUInt());
  member->setArmyMemberLeaderID(leader);
  return member;
}

}  // namespace

void KvRemoteProxy::battleEnter() {
  // The request carries no fields; the map's value type merely selects one of the `getServer`
  // instantiations.
  std::map<std::string, int> fields;
  getServer(msg::ArmyBattleEnter, fields);
}

void KvRemoteProxy::battleFBInfo(void* content) {
  auto* stage = static_cast<KvStageInfo*>(content);
  if (stage == nullptr) return;
  // Remembered before any check, because `battleMatrix`, `battleStart` and the handlers 495 and
  // 497 work on the stage opened last. It stays set even when the request is refused below.
  currentStage_ = stage;
  const auto* me = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo);
  if (me == nullptr) return;
  // Having exactly the cost is enough: 100 left passes for a cost of 100. Nothing is deducted
  // here; `onReply497` does that once the fight has come back.
  if (me->getArmyMemberContributeLeft() < stage->getCostContribute()) {
    postError(proxy_error::ERR_CONTRIBUTION_SHORT);
    return;
  }
  // The marker is not a real count and must be caught before the number is posted. `onReply495`
  // replaces it with the true count, and later openings of the stage are then answered locally.
  if (stage->getLeftTimes() == kNotFetched) {
    std::map<std::string, int> fields = {{"stageId", stage->getStageID()}};
    getServer(msg::ArmyBattleFBInfo, fields);
    return;
  }
  // The notification carries the address of a local variable, so a receiver has to read the number
  // before this method returns and must not keep the pointer.
  int left = static_cast<int>(stage->getLeftTimes());
  post(note::V2M_Army_Battle_FBInfo_CB, &left);
}

void KvRemoteProxy::battleMemberList() {
  // A non-zero result means that the cache has already posted the answer; sending the request as
  // well would answer the screen twice.
  if (getCache(msg::ArmyBattleMembers, nullptr) != 0) return;
  std::map<std::string, int> fields;
  getServer(msg::ArmyBattleMembers, fields);
}

void KvRemoteProxy::battleMatrix() {
  const auto* guild = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  // A formation of another guild's members (the player has left, was expelled or the guild was dismissed) is not
  // sent again.
  if (guild != nullptr && cacheMgr_->hasKey(Scheme::CacheKey_FBInvited) &&
      cacheMgr_->getUInt64(kFormationArmyKey) != guild->getArmyServerID()) {
    // With the key gone, the next check builds a new formation in the same call.
    cacheMgr_->removeKey(Scheme::CacheKey_FBInvited);
  }
  if (!cacheMgr_->hasKey(Scheme::CacheKey_FBInvited)) {
    Formation* formation = Formation::create();
    formation->Slots[0] = newPlayerMember();
    cacheMgr_->putObject(Scheme::CacheKey_FBInvited, formation);
    // Stored together with the formation so that the check above can compare the two guilds.
    // Without a cached guild the id is 0, which makes a later call with a non-zero guild id start
    // a new formation.
    cacheMgr_->putUInt64(kFormationArmyKey, guild != nullptr ? guild->getArmyServerID() : 0);
  }
  // `cachedBundle` makes a new bundle for each call, so adding the attempts below does not touch
  // the cache. The receiver must cope with that key being absent.
  ValueBundle* bundle = cachedBundle({Scheme::CacheKey_FBInvited});
  // Attempts not fetched again since the daily reset are no number to show.
  if (currentStage_ && currentStage_->getLeftTimes() != kNotFetched) {
    bundle->putUInt(Scheme::CacheKey_FBLeftTimes, currentStage_->getLeftTimes());
  }
  post(note::V2M_Army_Battle_GetMatrix_CB, bundle);
}

void KvRemoteProxy::battleInvite(void* content) {
  auto* member = static_cast<KvArmyMemberInfoObject*>(content);
  if (member == nullptr) return;
  auto* formation = cached<Formation>(Scheme::CacheKey_FBInvited);
  const auto* guild = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  // Without the guild its cap is unknown, so nobody joins; a member already standing does not join twice.
  if (formation != nullptr && guild != nullptr &&
      slotOf(*formation, member->getArmyMemberServerID()) == formation->Slots.end()) {
    // The size includes the player. Level 1 gives (1 + 1) / 2 + 1 = 2, the player and one guest;
    // level 5 gives 4; from level 13 on the cap stays at 8, one below the number of slots.
    if (formation->Slots.size() >= formationCap(guild->getArmyLevel())) {
      postError(proxy_error::ERR_TEAM_FULL);
      return;
    }
    // The lowest gap is filled: with slots 0, 1 and 3 taken, the member gets slot 2.
    if (const unsigned slot = firstFreeSlot(*formation); slot < kSlots) formation->Slots[slot] = member;
  }
  // Also posted when nobody was added because the member already stands or the guild is not
  // cached. A full team ends with the error instead.
  post(note::V2M_Army_Battle_Invite_CB);
}

void KvRemoteProxy::battleUnInvite(void* content) {
  auto* member = static_cast<KvArmyMemberInfoObject*>(content);
  if (member == nullptr) return;
  if (auto* formation = cached<Formation>(Scheme::CacheKey_FBInvited)) {
    const std::uint64_t id = member->getArmyMemberServerID();
    // The player always stands in his own formation.
    if (id != playerId()) {
      // The record passed in and the one in the slot can be different objects with the same role
      // id, since `onReply496` swaps new records into the formation. Both marks are therefore
      // cleared.
      member->setArmyMemberInvited(false);
      if (const auto slot = slotOf(*formation, id); slot != formation->Slots.end()) {
        slot->second->setArmyMemberInvited(false);
        // The others keep their positions. Removing slot 1 from 0, 1, 2 leaves 0 and 2, and the
        // next guest takes slot 1.
        formation->Slots.erase(slot);
      }
    }
  }
  post(note::V2M_Army_Battle_UnInvite_CB);
}

void KvRemoteProxy::battleChangePos(void* content) {
  const auto* positions = static_cast<ValueBundle*>(content);
  if (positions == nullptr) return;
  const std::uint32_t from = positions->getUInt(Scheme::CacheKey_FromPos);
  const std::uint32_t to = positions->getUInt(Scheme::CacheKey_ToPos);
  auto* formation = cached<Formation>(Scheme::CacheKey_FBInvited);
  if (formation != nullptr && from < kSlots && to < kSlots && from != to) {
    auto& slots = formation->Slots;
    // Both entries are taken out before either is put back, so a swap overwrites nobody. Moving
    // slot 2 to an empty slot 5 leaves 2 without an entry. The two checks matter: an empty slot
    // must stay absent from the map, because other code dereferences each entry it finds.
    const auto fromEntry = slots.extract(from);
    const auto toEntry = slots.extract(to);
    if (toEntry) slots[from] = toEntry.mapped();
    if (fromEntry) slots[to] = fromEntry.mapped();
  }
  post(note::V2M_Army_Battle_MatrixChangePos_CB);
}

void KvRemoteProxy::battleStart() {
  const auto* me = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo);
  if (!currentStage_ || me == nullptr) return;
  // Checked again, since the contribution may have changed after the stage was opened.
  if (me->getArmyMemberContributeLeft() < currentStage_->getCostContribute()) {
    postError(proxy_error::ERR_CONTRIBUTION_SHORT);
    return;
  }
  // Answered locally with the same notification as `battleFBInfo`. A count not fetched yet is not
  // 0, so that case goes on to the request.
  if (currentStage_->getLeftTimes() == 0) {
    int none = 0;
    post(note::V2M_Army_Battle_FBInfo_CB, &none);
    return;
  }
  engine::JsonObject body;
  body.set("stageId", currentStage_->getStageID());
  if (const auto* formation = cached<Formation>(Scheme::CacheKey_FBInvited)) {
    const std::uint64_t player = playerId();
    // The array index is the slot, so empty slots need a placeholder: -1 for nobody, 0 for the
    // player, otherwise the role id. The player in slot 0 and member 5001 in slot 4 give [0, -1,
    // -1, -1, 5001, -1, -1, -1, -1]. Without a cached formation the field is left out.
    engine::JsonValue matrix = engine::JsonValue::array();
    for (unsigned slot = 0; slot < kSlots; ++slot) {
      const auto entry = formation->Slots.find(slot);
      if (entry == formation->Slots.end()) {
        matrix.append(-1);
      } else if (const std::uint64_t id = entry->second->getArmyMemberServerID(); id == player) {
        matrix.append(0);
      } else {
        matrix.append(id);
      }
    }
    body.set("matrix", matrix);
  }
  // The body mixes a number with an array, which the single-typed map of `getServer` cannot hold,
  // hence `sendJson`.
  sendJson(msg::ArmyBattleFight, body.dump(), true);
}

void KvRemoteProxy::battleReward() {
  std::map<std::string, int> fields;
  getServer(msg::ArmyBattleReward, fields);
}

void KvRemoteProxy::onReply494(const engine::JsonView& data) {
  const auto* guild = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  // Without a cached guild there is no battle level to work out totals from, so the stage list is
  // left as it is; the assist figures are still posted.
  if (guild != nullptr) {
    const std::uint32_t level = guild->getArmyBattleleLevel();
    auto* stages = cached<KvArmyFBInfoListObject>(Scheme::CacheKey_FBListInfo);
    if (stages == nullptr) {
      stages = KvArmyFBInfoListObject::create();
      KvDataMgr* dataMgr = KvDataMgr::getInstance();
      // The first row supplies the number of rows to scan. If it is missing, the count is 0 and an
      // empty list is cached.
      const KvStageInfo* first = dataMgr->getStageInfo(1);
      const int count = first != nullptr ? static_cast<int>(first->getStageNum()) : 0;
      for (int id = 1; id <= count; ++id) {
        KvStageInfo* stage = dataMgr->getStageInfo(id);
        // The list refers to the very records that `getStageInfo` returned, not to copies, so the
        // totals and counts set below are written into those records.
        if (stage != nullptr && stage->getKind() == kGuildStageKind) stages->Items.emplace_back(stage);
      }
      cacheMgr_->putObject(Scheme::CacheKey_FBListInfo, stages);
    }
    // The guild-battle level (or the guild) may have changed since the list was built: a stage whose total moved is
    // asked for again.
    for (const auto& stage : stages->Items) {
      const std::uint32_t total = totalAttempts(*stage, level);
      if (total == stage->getTotalTimes()) continue;
      // Example: with a limit of 3 and a factor of 2, a rise from battle level 1 to 2 moves the
      // total from 5 to 7, and the count is marked as not fetched. An unchanged total keeps the
      // count already known.
      stage->setTotalTimes(total);
      stage->setLeftTimes(kNotFetched);
    }
  }
  KvArmyFBMainObject* assists = KvArmyFBMainObject::create();
  assists->setFBAssistTimes(data["times"].asUInt());
  assists->setFBAssistCoins(data["coin"].asUInt64());
  ValueBundle* bundle = cachedBundle({Scheme::CacheKey_ArmyInfo, Scheme::CacheKey_FBListInfo});
  // The assist figures travel in the bundle alone and are not cached; each reply brings its own.
  bundle->putObject(Scheme::CacheKey_FBMain, assists);
  post(note::V2M_Army_Start_Battle_CB, bundle);
}

void KvRemoteProxy::onReply495(const engine::JsonView& data) {
  if (!currentStage_) return;
  // The reply tells the attempts used, not those left, so the total set by `onReply494` must
  // already be in place. A total of 7 with 2 used leaves 5.
  int left = static_cast<int>(attemptsLeft(currentStage_->getTotalTimes(), data["recentTimes"].asUInt64()));
  currentStage_->setLeftTimes(static_cast<std::uint32_t>(left));
  post(note::V2M_Army_Battle_FBInfo_CB, &left);
}

void KvRemoteProxy::onReply496(const engine::JsonView& data) {
  // An empty or unexpected reply keeps the cached list and the formation as they are and posts
  // nothing.
  if (!data.isArray() || data.empty()) return;
  const auto* guild = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  const std::uint64_t leader = guild != nullptr ? guild->getArmyOwnerID() : 0;
  KvArmyFBMemberListObject* members = KvArmyFBMemberListObject::create();
  std::uint64_t ranking = 0;
  for (const engine::JsonView& entry : data.elements()) {
    // The rank comes from the position in the reply; the increment before the call makes the first
    // entry number 1.
    members->Items.emplace_back(memberFromReply(entry, ++ranking, leader));
  }
  cacheMgr_->putObject(Scheme::CacheKey_FBMemberListInfo, members);

  // The formation outlives the member list: its members are found again by role id, and those no longer listed
  // leave it.
  if (auto* formation = cached<Formation>(Scheme::CacheKey_FBInvited)) {
    const std::uint64_t player = playerId();
    // The loop header does not advance, because `erase` already returns the next entry; an
    // increment there would skip one.
    for (auto slot = formation->Slots.begin(); slot != formation->Slots.end();) {
      const std::uint64_t id = slot->second->getArmyMemberServerID();
      if (id == player) {
        ++slot;
      } else if (KvArmyMemberInfoObject* listed = memberOf(*members, id)) {
        listed->setArmyMemberInvited(true);
        // The slot now shares its record with the new list, so later changes to marks and assists
        // reach both.
        slot->second = listed;
        ++slot;
      } else {
        slot = formation->Slots.erase(slot);
      }
    }
  }
  postCached(note::V2M_Army_Battle_FBMemberList_CB, {Scheme::CacheKey_FBMemberListInfo});
}

void KvRemoteProxy::onReply497(const engine::JsonView& data) {
  if (currentStage_) {
    const std::uint32_t left = currentStage_->getLeftTimes();
    // The marker must be tested first: one less than it would look like a real count. When the
    // count was never fetched, this fight is taken as the first, so a total of 5 leaves 4; a known
    // 3 becomes 2.
    currentStage_->setLeftTimes(left == kNotFetched ? attemptsLeft(currentStage_->getTotalTimes(), 1)
                                                    : attemptsLeft(left, 1));
    if (auto* me = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo)) {
      const std::uint64_t cost = currentStage_->getCostContribute();
      // The cost comes off both figures, each stopping at 0: a cost of 50 turns 30 left and 200 in
      // total into 0 and 150.
      me->setArmyMemberContributeLeft(lessBy(me->getArmyMemberContributeLeft(), cost));
      me->setArmyMemberContributeTotal(lessBy(me->getArmyMemberContributeTotal(), cost));
      postCached(note::V2M_Army_MyMemberInfo_Updated, {Scheme::CacheKey_ArmyMyMemberInfo});
    }
  }

  if (auto* formation = cached<Formation>(Scheme::CacheKey_FBInvited)) {
    // Everyone who came along has spent an assist; the next fight starts with the player alone.
    if (const auto* members = cached<KvArmyFBMemberListObject>(Scheme::CacheKey_FBMemberListInfo)) {
      for (const auto& [slot, standing] : formation->Slots) {
        KvArmyMemberInfoObject* listed = memberOf(*members, standing->getArmyMemberServerID());
        if (listed == nullptr) continue;
        // This has to run before the slots are cleared, as the formation is the record of who came
        // along.
        listed->setArmyMemberLeftAssistTimes(
            static_cast<std::uint32_t>(lessBy(listed->getArmyMemberLeftAssistTimes(), 1)));
        listed->setArmyMemberInvited(false);
        standing->setArmyMemberInvited(false);
      }
    }
    formation->Slots.clear();
    // The cached formation object is reused, so the guild id stored beside it stays valid.
    formation->Slots[0] = newPlayerMember();
  }

  KvBattleLayer* layer = KvBattleLayer::create();
  // The attempt, the cost and the assists are already booked at this point, whether or not the
  // fight can be shown.
  if (layer == nullptr) return;
  const engine::JsonView fight = data["fightData"];
  layer->setMatrixData(fight["init"])->setStepData(fight["step"])->setRoundData(fight["round"]);
  // The drops are read from the reply itself, beside "fightData", unlike the other parts of the
  // fight.
  layer->setResultData(fight["result"])->setStarData(fight["star"])->setDropData(data["dropout"]);
  layer->setBattleType(KvBattleLayer::BATTLE_GUILD);
  layer->setCity(engine::randomInt(1, kCities));
  layer->setShouldUpdateStar(false);
  // The layer may outlive the proxy, so the listener holds a weak reference and posts nothing once
  // the proxy is gone. The notification is thus sent when the result disappears, not when the
  // fight begins.
  layer->setOnResultDisappearListener([self = engine::WeakRef<KvRemoteProxy>(this)](int /*result*/) {
    if (const engine::Ref<KvRemoteProxy> proxy = self.lock()) proxy->post(note::V2M_Army_Battle_StartFight_CB);
  });
  // Shown last, after the data and the listener are in place.
  layer->show(KvCardActionController::NormalFight);
}

void KvRemoteProxy::onReply498(const engine::JsonView& data) {
  unsigned long long coin = data["coin"].asUInt64();
  // The role is updated before the notification, so a receiver that reads the role's money finds
  // it already changed.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::Money, static_cast<std::int64_t>(coin));
  // The content points to a local `unsigned long long`; it has to be read as that type and before
  // this method returns.
  post(note::V2M_Army_Battle_FBGETREWARD_CB, &coin);
}

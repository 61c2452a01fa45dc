// The guild's buildings: the hall with its donation log and options, the temple and its worship, building levels,
// the paged guild log with the texts of its entries, and the guild store.
//
// Every operation that reads a cached record sends nothing while it is absent (a push can drop the cache with a
// request in flight); every reply skips only what needs an absent record and leaves its key out of the bundles.

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/army_formulas.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_build_item_list_object.h"
#include "data/records/army_hall_log_list_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_log_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_store_item_list_object.h"
#include "data/records/base_item.h"
#include "data/records/daily_reset_info.h"
#include "data/records/item_detail_info.h"
#include "data/records/role_info.h"
#include "data/records/temple_main_object.h"
#include "data/records/temple_reward_item_list_object.h"
#include "data/sentinels.h"
#include "data/tables/config_records.h"
#include "data/value_types.h"
#include "net/remote_proxy.h"
#include "ui/value_bundle.h"

namespace {

using Scheme = KvDataFormatScheme;
using StoreItem = KvArmyStoreItemObject;

/// Entries of the guild log per page.
constexpr std::size_t kLogPageSize = 20;

/// A raisable building: what "what" names, its level on the guild record and its level-up factor.
struct Building {
  // Code of the building as the caller of updateArmyLevel passes it; the same number goes to the
  // server as "what".
  int target;
  // The getter and the setter of one row must belong to the same building: onReply490 reads the
  // level through this pointer and writes the level plus one through setLevel.
  std::uint32_t (KvArmyInfoObject::*level)() const;
  void (KvArmyInfoObject::*setLevel)(std::uint32_t);
  // Passed to guild::levelUpCost together with the current level, so it decides what onReply490
  // takes from the guild's contribution.
  float factor;
};

// The hall's level is the guild's level; anything that is not one of the others counts as the hall.
constexpr Building kHall{note::V2M_ARMY_UPDATE_LEVEL_HALL, &KvArmyInfoObject::getArmyLevel,
                         &KvArmyInfoObject::setArmyLevel, guild::HallBase};
// The buildings whose level may not pass the hall's. A new building needs a row here, otherwise
// buildingOf treats its code as the hall and a level-up raises the guild level instead.
constexpr std::array<Building, 3> kCappedBuildings = {{
    {note::V2M_ARMY_UPDATE_LEVEL_STORE, &KvArmyInfoObject::getArmyStoreLevel, &KvArmyInfoObject::setArmyStoreLevel,
     guild::StoreBase},
    {note::V2M_ARMY_UPDATE_LEVEL_TEMPLE, &KvArmyInfoObject::getArmyTempleLevel, &KvArmyInfoObject::setArmyTempleLevel,
     guild::TempleBase},
    {note::V2M_ARMY_UPDATE_LEVEL_BATTLE, &KvArmyInfoObject::getArmyBattleleLevel,
     &KvArmyInfoObject::setArmyBattleleLevel, guild::BattleBase},
}};

// Returns a reference into the tables above, never a copy, because updateArmyLevel recognises the
// hall by comparing the address with that of kHall.
const Building& buildingOf(int target) {
  for (const Building& building : kCappedBuildings) {
    if (building.target == target) return building;
  }
  return kHall;
}

/// Contribution after spending: never below 0.
std::uint64_t spent(std::uint64_t left, std::uint64_t cost) { return left > cost ? left - cost : 0; }

// A donation raises the spendable amount and the lifetime total alike: with 100 left of 400 in
// total, an amount of 50 gives 150 and 450.
void addContribution(KvArmyInfoObject& army, std::uint64_t amount) {
  army.setArmyContributeLeft(army.getArmyContributeLeft() + amount);
  army.setArmyContributeTotal(army.getArmyContributeTotal() + amount);
}

void addContribution(KvArmyMemberInfoObject& member, std::uint64_t amount) {
  member.setArmyMemberContributeLeft(member.getArmyMemberContributeLeft() + amount);
  member.setArmyMemberContributeTotal(member.getArmyMemberContributeTotal() + amount);
}

// Both figures drop, and each stops at 0 by itself: with 30 left, a total of 200 and a cost of 50,
// the result is 0 left and a total of 150.
void spendContribution(KvArmyMemberInfoObject& member, std::uint64_t cost) {
  member.setArmyMemberContributeLeft(spent(member.getArmyMemberContributeLeft(), cost));
  member.setArmyMemberContributeTotal(spent(member.getArmyMemberContributeTotal(), cost));
}

/// A daily counter that a guild-store item of this type raises by one.
struct DailyCounter {
  // Key of the table; onReply493 searches for the bought item's type through this field and takes
  // the first match.
  StoreItem::ItemType type;
  // Getter and setter have to address the same counter, since the new value is the one read
  // through get plus one.
  std::int32_t (KvDailyResetInfo::*get)() const;
  void (KvDailyResetInfo::*set)(std::int32_t);
};

// Item types that have no row here change no daily counter when they are bought. Cards and
// equipment are handled before this table is consulted.
constexpr std::array<DailyCounter, 5> kDailyCounters = {{
    {StoreItem::FreeHire, &KvDailyResetInfo::getMyEmployFreeTimes, &KvDailyResetInfo::setMyEmployFreeTimes},
    {StoreItem::FreeArenaFight, &KvDailyResetInfo::getMyArenaFreeTimes, &KvDailyResetInfo::setMyArenaFreeTimes},
    {StoreItem::CardDraw, &KvDailyResetInfo::getDailyRandomCardTimes, &KvDailyResetInfo::setDailyRandomCardTimes},
    {StoreItem::CoinDraw, &KvDailyResetInfo::getlotteryPayTimes, &KvDailyResetInfo::setlotteryPayTimes},
    {StoreItem::SkillDraw, &KvDailyResetInfo::getskillPayTimes, &KvDailyResetInfo::setskillPayTimes},
}};

/// The local name of a card template, or "" when the table lacks it.
std::string cardName(int cardId) {
  // The lookup takes an item record and not a bare id, so a throwaway record is filled with just
  // the type and the template id.
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemServerType(ItemType::Card);
  card->setItemLocalID(cardId);
  const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(card);
  return detail != nullptr ? detail->getItemLocalName() : std::string();
}

// Turns the "type" number of a level-up log entry into a display name. A number outside 0 to 3
// gives an empty string, so the line then shows empty brackets instead of failing.
std::string buildingName(int what) {
  static const std::map<int, std::string> names = {{0, "大厅"}, {1, "商城"}, {2, "神殿"}, {3, "副本"}};
  const auto found = names.find(what);
  return found != names.end() ? found->second : std::string();
}

// 0 means joined and 1 means left; other values give an empty text, which keeps the rest of the
// log line readable.
std::string joinOrLeave(int what) { return what == 0 ? "加入" : what == 1 ? "退出" : ""; }

// The texts of the log lines. The server's texts (names) are only ever arguments.
constexpr char kDonationLine[] = "[%s]使用[%d级建设]获得个人贡献度%u,增加军团建设度%u";
// The conversions have to stay in the order in which parseLog passes the arguments: nickname,
// coins, gems, energy and the joined card names.
constexpr char kWorshipLine[] = "[%s]参拜神庙获得%u金币,%d宝石,%d体力以及卡牌:%s";
constexpr char kLevelUpLine[] = "[%s]把[%s]升级到%d级";
constexpr char kJoinLine[] = "[%s][%s]军团";
/// What a log entry that cannot be read shows.
constexpr char kBlankLine[] = " ";

}  // namespace

// Hall.

void KvRemoteProxy::hallEnter() {
  // A nonzero result from getCache ends the call here, so the server is asked only when the cache
  // did not answer. The other plain getters follow the same pattern.
  if (getCache(msg::ArmyHallEnter, nullptr) != 0) return;
  std::map<std::string, int> body;
  getServer(msg::ArmyHallEnter, body);
}

void KvRemoteProxy::getHallBuildItems() {
  if (getCache(msg::ArmyHallBuildItems, nullptr) != 0) return;
  std::map<std::string, int> body;
  getServer(msg::ArmyHallBuildItems, body);
}

// Checks a donation locally before it is sent, and the first condition that fails decides the
// message: VIP level, already donated today, coins, then gems. The content must really point to a
// KvArmyBuildItemObject, because a static_cast from void* checks nothing.
void KvRemoteProxy::startBuild(void* content) {
  auto* item = static_cast<KvArmyBuildItemObject*>(content);
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  if (item == nullptr || role == nullptr || army == nullptr) return;

  if (static_cast<std::uint32_t>(role->getMyVipLevel()) < item->getBuildVipLevelCondition()) {
    int condition = static_cast<int>(item->getBuildVipLevelCondition());
    // The payload is the address of a local variable, so a receiver has to read the required VIP
    // level during the call and must not keep the pointer.
    post(note::V2M_Army_Hall_Start_Build_VIPFAIL, &condition);
    return;
  }
  // onReply470 builds the guild record without this flag. It is filled from "done" in onReply485
  // and set to 1 by onReply486, so the hall has to be entered before it reflects the server.
  if (army->getArmyBuildedToday() == 1) return postError(proxy_error::ERR_BUILT_TODAY);
  if (role->getMyMoney() < item->getBuildCostCoin()) return postError(proxy_error::ERR_GOLD_SHORT);
  // Both sides are widened to signed 64 bits, so that mixing a signed balance with an unsigned
  // cost cannot distort the comparison.
  if (static_cast<std::int64_t>(role->getMyGem()) < static_cast<std::int64_t>(item->getBuildCostGem())) {
    return postError(proxy_error::ERR_GEM_SHORT);
  }
  // The option is remembered because onReply486 ignores its reply data and takes the costs and
  // contributions from this object.
  pendingBuildItem_ = item;
  std::map<std::string, unsigned int> body = {{"itemIdx", item->getBuildIndex()}};
  getServer(msg::ArmyHallBuild, body);
}

// Rebuilds the list of donation options from scratch. An empty reply keeps whatever is cached and
// posts nothing.
void KvRemoteProxy::onReply484(const engine::JsonView& data) {
  const std::vector<engine::JsonView> entries = data.elements();
  if (entries.empty()) return;
  KvArmyBuildItemListObject* options = KvArmyBuildItemListObject::create();
  std::uint32_t index = 0;
  for (const engine::JsonView& entry : entries) {
    KvArmyBuildItemObject* option = KvArmyBuildItemObject::create();
    option->setBuildName(entry["name"].asString());
    option->setBuildMemberContri(entry["memberContri"].asUInt64());
    option->setBuildArmyContri(entry["armyContri"].asUInt64());
    option->setBuildCostCoin(entry["coin"].asUInt64());
    option->setBuildCostGem(entry["gem"].asUInt());
    option->setBuildVipLevelCondition(entry["vipLevel"].asUInt());
    // The index is the option's position in the reply, starting at 0, and startBuild sends it back
    // as "itemIdx". Sorting or filtering the entries before this point would make the server book
    // a different option.
    option->setBuildIndex(index++);
    options->Items.emplace_back(option);
  }
  cacheMgr_->putObject(Scheme::CacheKey_Hall_BuildItems, options);
  postCached(note::V2M_Army_Hall_Get_BuildItems_CB, {Scheme::CacheKey_Hall_BuildItems});
}

// Answers hallEnter with the donation log and today's flag, and then goes on to the donation
// options. The bundle is posted even if both parts are missing, so receivers must cope with absent
// keys.
void KvRemoteProxy::onReply485(const engine::JsonView& data) {
  ValueBundle* content = ValueBundle::create();
  const std::vector<engine::JsonView> lines = data["log"].elements();
  // An empty log is neither cached nor put in the bundle; a log cached earlier stays as it is.
  if (!lines.empty()) {
    KvArmyHallLogListObject* logs = KvArmyHallLogListObject::create();
    for (const engine::JsonView& line : lines) {
      KvArmyHallLogObject* log = KvArmyHallLogObject::create();
      log->setLogContri(line["contri"].asUInt64());
      log->setLogName(line["name"].asString());
      log->setLogColor(line["color"].asUInt());
      logs->Items.emplace_back(log);
    }
    cacheMgr_->putObject(Scheme::CacheKey_Hall_Logs, logs);
    content->putObject(Scheme::CacheKey_Hall_Logs, logs);
  }
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    army->setArmyBuildedToday(data["done"].asUInt());
    content->putObject(Scheme::CacheKey_ArmyInfo, army);
  }
  post(note::V2M_Army_Start_Hall_CB, content);
  // Requested after the hall notification, so the options arrive later with their own notification
  // from onReply484.
  getHallBuildItems();
}

// Books a confirmed donation locally: coins and gems are deducted, the guild and the member gain
// contribution, and the hall log is fetched again.
void KvRemoteProxy::onReply486(const engine::JsonView& /*data*/) {
  // The local copy ties the whole reply to one option, even if a receiver of the notifications
  // below starts something that replaces pendingBuildItem_.
  const engine::Ref<KvArmyBuildItemObject> item = pendingBuildItem_;
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  if (item != nullptr && dataMgr->getMyRoleInfo() != nullptr) {
    // Costs are negated after the conversion to signed 64 bits; negating the unsigned value itself
    // would wrap around to a huge positive number.
    dataMgr->updateRoleInfoByType(ValueType::Money, -static_cast<std::int64_t>(item->getBuildCostCoin()));
    dataMgr->updateRoleInfoByType(ValueType::Gem, -static_cast<std::int64_t>(item->getBuildCostGem()));
  }
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    if (item != nullptr) addContribution(*army, item->getBuildArmyContri());
    army->setArmyBuildedToday(1);
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
  // The old log lacks the new donation. It has to go before hallEnter runs, because that method
  // looks in the cache first and could otherwise be content with the outdated log.
  cacheMgr_->removeKey(Scheme::CacheKey_Hall_Logs);
  hallEnter();
  if (auto* member = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo)) {
    if (item != nullptr) addContribution(*member, item->getBuildMemberContri());
    postCached(note::V2M_Army_MyMemberInfo_Updated, {Scheme::CacheKey_ArmyMyMemberInfo});
  }
  post(note::V2M_Army_Hall_Start_Build_CB);
}

// Temple.

void KvRemoteProxy::templeEnter() {
  if (getCache(msg::ArmyTempleEnter, nullptr) != 0) return;
  std::map<std::string, int> body;
  // Entering takes two round trips: the rewards are requested first, onReply487 then sends
  // ArmyTempleEnter, and onReply488 finally posts the notification that the temple is ready.
  getServer(msg::ArmyTempleRewards, body);
}

void KvRemoteProxy::getTempleReward() {
  if (getCache(msg::ArmyTempleRewards, nullptr) != 0) return;
  std::map<std::string, int> body;
  getServer(msg::ArmyTempleRewards, body);
}

// Verifies a worship before sending it. Card space comes first, then the times left, then the
// member's contribution, and each failure has its own message.
void KvRemoteProxy::startTempleWorship() {
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  const auto* temple = cached<KvTempleMainObject>(Scheme::CacheKey_Temple_Main);
  const auto* member = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo);
  if (army == nullptr || temple == nullptr || member == nullptr || dataMgr->getMyRoleInfo() == nullptr) return;

  // Without a cached reward list the card space cannot be worked out, so this check is skipped and
  // the remaining ones still apply.
  if (const auto* rewards = cached<KvTempleRewardItemListObject>(Scheme::CacheKey_Temple_RewardItems)) {
    const std::uint32_t level = army->getArmyTempleLevel();
    // Items[0] belongs to temple level 1, so level 3 reads Items[2]. Level 0 or a level beyond the
    // list has no reward row, and the call ends without a message.
    if (level == 0 || level > rewards->Items.size()) return;
    unsigned cards = 0;
    // Cards maps a card id to its count, so the counts are summed and not the rows: two of one
    // card and one of another need room for 3.
    for (const auto& [cardId, count] : rewards->Items[level - 1]->Cards) cards += count;
    if (!dataMgr->isCardPackageEmpty(static_cast<int>(cards))) return postError(proxy_error::ERR_CARD_PACKAGE_FULL);
  }
  if (temple->getTempleLeftTimes() == 0) return post(note::V2M_Army_Temple_Worship_CB_NoCondTimes);
  if (member->getArmyMemberContributeLeft() < temple->getTempleCostContribute()) {
    return post(note::V2M_Army_Temple_Worship_CB_NoCondContri);
  }
  std::map<std::string, int> body;
  getServer(msg::ArmyTempleWorship, body);
}

// Stores one reward row per temple level in the order of the reply, which is what makes the level
// - 1 indexing in startTempleWorship and onReply489 work.
void KvRemoteProxy::onReply487(const engine::JsonView& data) {
  const std::vector<engine::JsonView> levels = data.elements();
  if (!levels.empty()) {
    KvTempleRewardItemListObject* rewards = KvTempleRewardItemListObject::create();
    for (const engine::JsonView& level : levels) {
      KvTempleRewardItemObject* reward = KvTempleRewardItemObject::create();
      reward->setTempleRewardCoin(level["coin"].asUInt64());
      reward->setTempleRewardEnergy(level["energy"].asUInt());
      for (const engine::JsonView& card : level["card"].elements()) {
        // Assignment through the key means that a card id listed twice within a level keeps the
        // last count and does not add them up.
        reward->Cards[card["id"].asUInt()] = card["num"].asUInt();
      }
      rewards->Items.emplace_back(reward);
    }
    cacheMgr_->putObject(Scheme::CacheKey_Temple_RewardItems, rewards);
  }
  // Sent even when the reply had no levels, because the temple's own record and the notification
  // depend on the next reply.
  std::map<std::string, int> body;
  getServer(msg::ArmyTempleEnter, body);
}

// Replaces the temple record as a whole. Price, factor and times left are stored separately, and
// callers obtain the cost through getTempleCostContribute.
void KvRemoteProxy::onReply488(const engine::JsonView& data) {
  KvTempleMainObject* temple = KvTempleMainObject::create();
  temple->setTempleCostContributePrice(data["price"].asUInt());
  temple->setTempleCostContributeFactor(data["factor"].asUInt());
  temple->setTempleLeftTimes(data["times"].asUInt());
  cacheMgr_->putObject(Scheme::CacheKey_Temple_Main, temple);
  postCached(note::V2M_Army_Start_Temple_CB, {Scheme::CacheKey_Temple_Main, Scheme::CacheKey_ArmyInfo});
}

// Books a finished worship. The drawn cards come from the reply, while coins and energy come from
// the cached reward row of the current temple level and the cost from the cached temple record.
void KvRemoteProxy::onReply489(const engine::JsonView& data) {
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  auto* temple = cached<KvTempleMainObject>(Scheme::CacheKey_Temple_Main);
  const auto* rewards = cached<KvTempleRewardItemListObject>(Scheme::CacheKey_Temple_RewardItems);
  const KvTempleRewardItemObject* reward = nullptr;
  if (army != nullptr && rewards != nullptr) {
    const std::uint32_t level = army->getArmyTempleLevel();
    // The same bounds as in startTempleWorship; outside them reward stays null and the coins and
    // energy are not added.
    if (level >= 1 && level <= rewards->Items.size()) reward = rewards->Items[level - 1];
  }
  // The cost of this worship, before its times left change.
  const std::uint64_t cost = temple != nullptr ? temple->getTempleCostContribute() : 0;

  for (const engine::JsonView& card : data["card"].elements()) {
    dataMgr->addCards(card["pkgId"].asUInt64(), card["cardId"].asInt());
  }
  if (reward != nullptr && dataMgr->getMyRoleInfo() != nullptr) {
    dataMgr->updateRoleInfoByType(ValueType::Money, static_cast<std::int64_t>(reward->getTempleRewardCoin()));
    dataMgr->updateRoleInfoByType(ValueType::CurEnergy, reward->getTempleRewardEnergy());
  }
  if (army != nullptr) postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  if (auto* member = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo)) {
    spendContribution(*member, cost);
    postCached(note::V2M_Army_MyMemberInfo_Updated, {Scheme::CacheKey_ArmyMyMemberInfo});
  }
  // The count is unsigned, so taking one from 0 would wrap to the largest value and make worships
  // look available.
  if (temple != nullptr && temple->getTempleLeftTimes() > 0) {
    temple->setTempleLeftTimes(temple->getTempleLeftTimes() - 1);
  }
  postCached(note::V2M_Army_Temple_Worship_CB_OK, {Scheme::CacheKey_Temple_Main});
}

// Building levels.

void KvRemoteProxy::updateArmyLevel(void* content) {
  const auto* target = static_cast<const int*>(content);
  if (target == nullptr) return;
  // Kept for onReply490, whose reply data is not read and so cannot tell which building was
  // raised.
  pendingLevelTarget_ = *target;
  const Building& building = buildingOf(pendingLevelTarget_);
  // The hall has no upper neighbour to compare with, so its request goes out without this check.
  // For the others, a store at level 5 under a hall at level 5 is refused, while one at level 4
  // passes.
  if (&building != &kHall) {
    const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
    if (army == nullptr) return;
    // No building may pass the hall, whose level is the guild's.
    if ((army->*building.level)() >= army->getArmyLevel()) return post(note::V2M_Army_Update_Level_CB_LIMIT);
  }
  std::map<std::string, int> body = {{"what", pendingLevelTarget_}};
  getServer(msg::ArmyUpdateLevel, body);
}

// Repeats the level-up on the cached guild record, using the target remembered by updateArmyLevel.
void KvRemoteProxy::onReply490(const engine::JsonView& /*data*/) {
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    const Building& building = buildingOf(pendingLevelTarget_);
    // Read before the setter runs, because the price is that of the old level: going from 4 to 5
    // is charged with level 4.
    const std::uint32_t level = (army->*building.level)();
    army->setArmyContributeLeft(spent(army->getArmyContributeLeft(), guild::levelUpCost(level, building.factor)));
    (army->*building.setLevel)(level + 1);
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
  post(note::V2M_Army_Update_Level_CB_OK);
}

// Guild log.

void KvRemoteProxy::getArmyLogList() {
  // Opens the log at page 1; later pages come through moreArmyLogList.
  if (getCache(msg::ArmyLogList, nullptr) != 0) return;
  std::map<std::string, int> body = {{"page", 1}};
  getServer(msg::ArmyLogList, body);
}

// Derives the next page from the number of entries held. With nothing cached it asks for page 1,
// just like getArmyLogList.
void KvRemoteProxy::moreArmyLogList() {
  int page = 1;
  if (const auto* logs = cached<KvArmyLogListObject>(Scheme::CacheKey_ArmyLogList)) {
    if (!logs->getMoreLogsInServer()) return;
    // Pages count from 1. With 40 entries, 40 / 20 + 1 asks for page 3; with 45 the division
    // rounds down and page 3 is asked for again, to pick up its remaining entries.
    page = static_cast<int>(logs->AllItems.size() / kLogPageSize) + 1;
  }
  std::map<std::string, int> body = {{"page", page}};
  getServer(msg::ArmyLogList, body);
}

// Adds one page to the log. AllItems spans the pages and sets the next page number, whereas
// LastPage is emptied first so that it covers this reply alone.
void KvRemoteProxy::onReply491(const engine::JsonView& data) {
  engine::Ref<KvArmyLogListObject> logs = cached<KvArmyLogListObject>(Scheme::CacheKey_ArmyLogList);
  if (logs != nullptr) {
    logs->LastPage.clear();
  } else {
    logs = KvArmyLogListObject::create();
  }
  const std::vector<engine::JsonView> entries = data.elements();
  for (const engine::JsonView& entry : entries) {
    KvArmyLogObject* log = KvArmyLogObject::create();
    const int type = entry["b"].asInt();
    log->setArmyLogType(static_cast<KvArmyLogObject::LogType>(type));
    log->setArmyLogNickName(entry["e"].asString());
    log->setArmyLogNickColor(entry["f"].asInt());
    log->setArmyLogTime(entry["d"].asString());
    log->setArmyLogJob(entry["g"].asInt());
    log->setArmyLogID(entry["a"].asUInt64());
    // The raw text is turned into its display line once, on arrival, so screens need no knowledge
    // of the JSON inside.
    log->setArmyLogContent(parseLog(entry["c"].asString(), entry["e"].asString(), type));
    logs->addArmyItem(log);
    // The list enters the cache with its first entry. An empty first reply therefore leaves the
    // key unset, and the next request goes to the server again.
    if (!cacheMgr_->hasKey(Scheme::CacheKey_ArmyLogList))
      cacheMgr_->putObject(Scheme::CacheKey_ArmyLogList, logs.get());
  }
  // A reply that had entries but left LastPage empty clears the flag, and from then on
  // moreArmyLogList sends nothing.
  if (!entries.empty() && logs->LastPage.empty()) logs->setMoreLogsInServer(false);
  ValueBundle* content = ValueBundle::create();
  content->putObject(Scheme::CacheKey_ArmyLogList, logs.get());
  post(note::V2M_Army_LogList_CB_Server, content);
}

// Builds the display line of one log entry. Text that does not parse, is not an object or has an
// unknown type gives a single space and no error. onReply478 uses it too, for the last log of a
// member.
std::string KvRemoteProxy::parseLog(const std::string& text, const std::string& nickname, int type) {
  const std::optional<engine::JsonView> parsed = engine::JsonView::parse(text);
  if (!parsed || !parsed->isObject()) return kBlankLine;
  engine::JsonView root = *parsed;
  // With -1 the caller does not know the type, and the text is an envelope: "logType" supplies the
  // type and "logContent" the object with the actual fields.
  if (type == -1) {
    type = root["logType"].asInt();
    root = root["logContent"];
    if (!root.isObject()) return kBlankLine;
  }
  switch (type) {
    case KvArmyLogObject::LogDonation:
      // The index counts from 0 but is shown from 1, so idx 0 reads as level 1. It is widened
      // before the addition, so that even the largest int cannot overflow.
      return fmt::sprintf(kDonationLine, nickname, std::int64_t{root["idx"].asInt()} + 1, root["memberContri"].asUInt(),
                          root["armyContri"].asUInt());
    case KvArmyLogObject::LogWorship: {
      std::string cards;
      // Each card gets its own brackets, for instance [A][B]; an unknown id adds an empty pair,
      // and without cards the text stays empty.
      for (const engine::JsonView& card : root["card"].elements()) cards += "[" + cardName(card.asInt()) + "]";
      return fmt::sprintf(kWorshipLine, nickname, root["coin"].asUInt(), root["gem"].asInt(), root["energy"].asInt(),
                          cards);
    }
    case KvArmyLogObject::LogBuildingLevelUp:
      return fmt::sprintf(kLevelUpLine, nickname, buildingName(root["type"].asInt()), root["level"].asInt());
    case KvArmyLogObject::LogJoinOrLeave:
      return fmt::sprintf(kJoinLine, nickname, joinOrLeave(root["type"].asInt()));
    default:
      return kBlankLine;
  }
}

// Guild store.

void KvRemoteProxy::storeEnter(void* content) {
  const auto* kind = static_cast<const int*>(content);
  if (kind == nullptr) return;
  // The item reply does not say which kind it belongs to, so onReply492 uses this value to choose
  // its notification. There is no cache check here, so each visit fetches the items anew.
  pendingStoreKind_ = *kind;
  std::map<std::string, int> body = {{"kind", pendingStoreKind_}};
  getServer(msg::ArmyStoreItems, body);
}

// Checks a purchase locally in a fixed order: store level, times left, contribution, then package
// space. Just the first failure is reported.
void KvRemoteProxy::storeBuy(void* content) {
  auto* item = static_cast<KvArmyStoreItemObject*>(content);
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  const auto* member = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo);
  if (item == nullptr || army == nullptr || member == nullptr || dataMgr->getMyRoleInfo() == nullptr) return;

  if (army->getArmyStoreLevel() < static_cast<std::uint32_t>(item->getItemLimit())) {
    return postError(proxy_error::ERR_STORE_LEVEL_LOW);
  }
  if (item->getItemLeftTimes() == 0) return postError(proxy_error::ERR_NO_TIMES_TODAY);
  if (member->getArmyMemberContributeLeft() < item->getItemCostContribute()) {
    return postError(proxy_error::ERR_CONTRIBUTION_SHORT);
  }
  // Package space matters only for goods that land in a package, and a purchase needs one free
  // slot in the matching one.
  if (item->getItemType() == StoreItem::Equipment && !dataMgr->isEquipPackageEmpty(1)) {
    return postError(proxy_error::ERR_EQUIP_PACKAGE_FULL);
  }
  if (item->getItemType() == StoreItem::Card && !dataMgr->isCardPackageEmpty(1)) {
    return postError(proxy_error::ERR_CARD_PACKAGE_FULL);
  }
  // onReply493 depends on this object for the price and the type, and it also lowers the times
  // left on it.
  pendingStoreItem_ = item;
  std::map<std::string, unsigned long long> body = {{"pkgId", item->getItemPkgID()}};
  getServer(msg::ArmyStoreBuy, body);
}

// Joins two sources: the server sends the package id, the template id and the times left, and the
// local store table supplies the rest through the template id.
void KvRemoteProxy::onReply492(const engine::JsonView& data) {
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  KvArmyStoreItemListObject* items = KvArmyStoreItemListObject::create();
  for (const engine::JsonView& entry : data.elements()) {
    KvArmyStoreItemObject* item = KvArmyStoreItemObject::create();
    item->setItemPkgID(entry["a"].asUInt64());
    item->setItemTemplateID(entry["b"].asInt());
    item->setItemLeftTimes(entry["c"].asUInt());
    // An item whose template is missing from the table is still listed, but with nothing beyond
    // the three values set above.
    if (const KvArmyStoreItemInfo* row = dataMgr->getArmyStoreItemInfo(item->getItemTemplateID())) {
      item->setItemKind(static_cast<StoreItem::ItemKind>(row->getItemKind()));
      item->setItemType(static_cast<StoreItem::ItemType>(row->getItemType()));
      item->setItemBaseTimes(row->getItemBaseTimes());
      item->setItemCostContribute(row->getItemCostContribute());
      item->setItemDes(row->getItemDes());
      item->setItemExtraID(row->getItemExtraID());
      item->setItemFactor(row->getItemFactor());
      item->setItemLimit(row->getItemLimit());
      // Reads the type back from the item, so it has to follow setItemType. The total times below
      // likewise depend on the base times and the factor already being set: base 2, guild level 5
      // and factor 1 give 7.
      item->setItemNum(item->getItemType() == StoreItem::Goods ? 100 : 1);
      item->setItemName(row->getItemName());
      if (army != nullptr)
        item->setItemTotalTimes(item->getItemBaseTimes() + army->getArmyLevel() * item->getItemFactor());
    }
    items->Items.emplace_back(item);
  }
  // The item list travels in the bundle alone and is not stored in the cache here.
  ValueBundle* content = cachedBundle({Scheme::CacheKey_ArmyInfo});
  content->putObject(Scheme::CacheKey_ArmyStoreList, items);
  post(pendingStoreKind_ == 0 ? note::V2M_Army_Start_Store_CB_Special : note::V2M_Army_Start_Store_CB_Normal, content);
}

// Books a purchase: contribution is spent first, then the item's type decides whether cards,
// equipment or a daily counter change.
void KvRemoteProxy::onReply493(const engine::JsonView& data) {
  const engine::Ref<KvArmyStoreItemObject> item = pendingStoreItem_;
  // Without a remembered item there is no price or type to book, but the notification still goes
  // out, without a payload.
  if (item == nullptr) return post(note::V2M_Army_Start_Store_Buy_CB);
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  if (auto* member = cached<KvArmyMemberInfoObject>(Scheme::CacheKey_ArmyMyMemberInfo)) {
    spendContribution(*member, item->getItemCostContribute());
    postCached(note::V2M_Army_MyMemberInfo_Updated, {Scheme::CacheKey_ArmyMyMemberInfo});
  }
  const StoreItem::ItemType type = item->getItemType();
  if (type == StoreItem::Card) {
    // Package ids are assigned by the server, so cards and equipment are added from the reply and
    // not from the store item.
    for (const engine::JsonView& card : data.elements()) {
      dataMgr->addCards(card["pkgId"].asUInt64(), card["cardId"].asInt());
    }
  } else if (type == StoreItem::Equipment) {
    for (const engine::JsonView& equip : data.elements()) {
      dataMgr->addEquipToPackage(equip["pkgId"].asUInt64(), equip["equipId"].asInt());
    }
  } else if (KvDailyResetInfo* daily = dataMgr->getMyDailyResetInfo()) {
    const auto counter = std::ranges::find(kDailyCounters, type, &DailyCounter::type);
    // NotSent marks a counter that has no value from the server yet. Adding one would turn the
    // marker into a number that looks real, so such a counter is left alone.
    if (counter != kDailyCounters.end() && (daily->*counter->get)() != NotSent) {
      (daily->*counter->set)((daily->*counter->get)() + 1);
    }
  }
  // The draw screen counts its draws in the cache: a bought draw must be usable there too.
  if (type == StoreItem::CoinDraw && cacheMgr_->hasKey(Scheme::CacheKey_LotteryCoinTime)) {
    // Done in addition to the daily counter raised above, and just when the key already exists, so
    // that a purchase does not create a count the cache never received.
    cacheMgr_->putUInt(Scheme::CacheKey_LotteryCoinTime, cacheMgr_->getUInt(Scheme::CacheKey_LotteryCoinTime) + 1);
  }
  // Guards the unsigned count against wrapping below 0. The object is the one given to storeBuy,
  // so whoever still holds it sees the lower number.
  if (item->getItemLeftTimes() != 0) item->setItemLeftTimes(item->getItemLeftTimes() - 1);
  post(note::V2M_Army_Start_Store_Buy_CB, item.get());
}

/*
 * Answers the data requests of the lottery, soul and guild screens, from the cache or from the
 * server. getCache posts the cached records and returns 1, or returns 0 when it has no answer;
 * getServer and sendJson send a request whose reply comes to parseServerData. That method checks
 * the reply and lets dispatchReply choose the onReply method for its id, while failures go through
 * onServerError. Cached records are shared through KvCacheMgr, and the pending and current members
 * hold further records that cleanCache has to release with them.
 */
#include "net/remote_proxy.h"

#include <array>
#include <exception>
#include <utility>

#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_fb_info_list_object.h"
#include "data/records/army_fb_member_list_object.h"
#include "data/records/army_fb_member_matrix_object.h"
#include "data/records/army_info_object.h"
#include "data/records/army_list_object.h"
#include "data/records/army_store_item_object.h"
#include "data/value_types.h"
#include "net/network_mgr.h"
#include "platform/engine/core/log.h"
#include "ui/layers/loading.h"
#include "ui/value_bundle.h"

using Keys = KvDataFormatScheme;

namespace {

/// The keys that "V2M_InvalidCache" drops, in the order of registration.
const std::string* const kInvalidatedKeys[] = {
    &Keys::CacheKey_ArmyMyMemberInfo, &Keys::CacheKey_ArmyList,           &Keys::CacheKey_ArmyInfo,
    &Keys::CacheKey_MemberList,       &Keys::CacheKey_ApplyingMemberList, &Keys::CacheKey_Hall_Logs,
    &Keys::CacheKey_Temple_Main,      &Keys::CacheKey_ArmyLogList,        &Keys::CacheKey_FBMemberListInfo,
};

/// A cache answer that posts one notification with a bundle of cached records, when the tested key is cached.
struct CachedAnswer {
  int messageId;
  // This key alone decides whether there is an answer. A carried record that is not cached is
  // simply missing from the bundle.
  const std::string* tested;
  /// The records the bundle carries; unused places are null.
  std::array<const std::string*, 2> carried;
  const char* notification;
};

// Requests that one bundle of records can answer; those that need a number, several notifications
// or further work are in the switch of getCache. For example, ArmyTempleEnter is answered as soon
// as CacheKey_Temple_Main is cached, with CacheKey_ArmyInfo added if it is there. The rows hold
// addresses of the key strings, so no key text is read before a lookup.
const CachedAnswer kCachedAnswers[] = {
    {msg::SoulStar, &Keys::CacheKey_SoulStar, {&Keys::CacheKey_SoulStar}, note::V2M_Soul_Enter_CB},
    {msg::ArmyApplyingList,
     &Keys::CacheKey_ApplyingMemberList,
     {&Keys::CacheKey_ApplyingMemberList},
     note::V2M_Army_Get_ApplyingMemberList_CB},
    {msg::ArmyMemberList, &Keys::CacheKey_MemberList, {&Keys::CacheKey_MemberList}, note::V2M_Army_Get_MemberList_CB},
    {msg::ArmyHallBuildItems,
     &Keys::CacheKey_Hall_BuildItems,
     {&Keys::CacheKey_Hall_BuildItems},
     note::V2M_Army_Hall_Get_BuildItems_CB},
    {msg::ArmyTempleRewards,
     &Keys::CacheKey_Temple_RewardItems,
     {&Keys::CacheKey_Temple_RewardItems},
     note::V2M_Army_Temple_GetReward_CB},
    {msg::ArmyTempleEnter,
     &Keys::CacheKey_Temple_Main,
     {&Keys::CacheKey_Temple_Main, &Keys::CacheKey_ArmyInfo},
     note::V2M_Army_Start_Temple_CB},
    {msg::ArmyLogList, &Keys::CacheKey_ArmyLogList, {&Keys::CacheKey_ArmyLogList}, note::V2M_Army_LogList_CB_Cache},
};

}  // namespace

KvRemoteProxy* KvRemoteProxy::create() { return engine::make<KvRemoteProxy>(); }

KvRemoteProxy::KvRemoteProxy() : cacheMgr_(KvCacheMgr::getInstance()), networkMgr_(KvNetworkMgr::getInstance()) {
  // What invalidCache drops depends on these registrations, so they are made before the proxy can
  // receive a command.
  registerInvalidatedKeys();
}

KvRemoteProxy::~KvRemoteProxy() = default;

// Sending.

template <class T>
void KvRemoteProxy::getServer(int messageId, std::map<std::string, T>& fields) {
  if (networkMgr_ == nullptr) return;
  // The proxy is the owner of the handler, so a reply that comes after the proxy has gone does not
  // run the lambda on a dead pointer. The overlay shown here is removed in parseServerData.
  networkMgr_->sendMessage(
      messageId, fields,
      KvNetworkMgr::Handler(this, [this](int id, std::string text) { parseServerData(id, std::move(text)); }), true);
}

// Each type here needs its counterpart among the instantiations of KvNetworkMgr::sendMessage,
// which getServer calls with the same field type.
template void KvRemoteProxy::getServer<int>(int, std::map<std::string, int>&);
template void KvRemoteProxy::getServer<unsigned int>(int, std::map<std::string, unsigned int>&);
template void KvRemoteProxy::getServer<unsigned long long>(int, std::map<std::string, unsigned long long>&);
template void KvRemoteProxy::getServer<std::string>(int, std::map<std::string, std::string>&);

// Does for a finished JSON text what the typed sendMessage does for fields: overlay, handler, then
// the request. The text goes out as given, without an added line feed.
void KvRemoteProxy::sendJson(int messageId, const std::string& json, bool showLoading) {
  if (networkMgr_ == nullptr) return;
  if (showLoading) KvLoading::create();
  networkMgr_->registerHandler(messageId, this, &KvRemoteProxy::parseServerData);
  networkMgr_->sendMessage(json.c_str(), messageId);
}

// Cache answers.

int KvRemoteProxy::getCache(int messageId, void* /*content*/) {
  for (const CachedAnswer& answer : kCachedAnswers) {
    if (answer.messageId != messageId) continue;
    // A row that matches but has no cached record ends the search with 0; the switch below is not
    // tried for the same id.
    if (!cacheMgr_->hasKey(*answer.tested)) return 0;
    ValueBundle* bundle = ValueBundle::create();
    for (const std::string* key : answer.carried) {
      if (key == nullptr) continue;
      if (engine::Object* object = cachedObject(*key)) bundle->putObject(*key, object);
    }
    post(answer.notification, bundle);
    return 1;
  }

  switch (messageId) {
    case msg::LotteryCoinTimes: {
      if (!cacheMgr_->hasKey(Keys::CacheKey_LotteryCoinTime)) return 0;
      ValueBundle* bundle = ValueBundle::create();
      // The count is a plain number in the cache, not an object, so it cannot take the way of the
      // table above.
      bundle->putUInt(Keys::CacheKey_LotteryCoinTime, cacheMgr_->getUInt(Keys::CacheKey_LotteryCoinTime));
      post(note::V2M_LotterCoin_TimesCB, bundle);
      return 1;
    }
    case msg::ArmyInfo:
      if (!cacheMgr_->hasKey(Keys::CacheKey_ArmyInfo)) return 0;
      // Only CacheKey_ArmyInfo was tested, so the member bundle of the next line may be empty. The
      // last notification has no content and follows once both records have been announced.
      postCached(note::V2M_Army_ArmyInfo_Updated, {Keys::CacheKey_ArmyInfo});
      postCached(note::V2M_Army_MyMemberInfo_Updated, {Keys::CacheKey_ArmyMyMemberInfo});
      post(note::V2M_Army_GeArmyInfo_CB);
      return 1;
    case msg::ArmyList: {
      if (!cacheMgr_->hasKey(Keys::CacheKey_ArmyList)) return 0;
      const auto* list = cached<KvArmyListObject>(Keys::CacheKey_ArmyList);
      // Receivers get a copy of the entries, so changes they make to the container do not reach
      // the cached list. It is a local, valid only while the notification is being handled; a
      // missing list object gives an empty one.
      KvArmyListObject::Entries guilds = list != nullptr ? list->AllItems : KvArmyListObject::Entries();
      post(note::V2M_Army_ArmyList_Updated, &guilds);
      return 1;
    }
    case msg::ArmyHallEnter:
      if (!cacheMgr_->hasKey(Keys::CacheKey_Hall_Logs)) return 0;
      postCached(note::V2M_Army_Start_Hall_CB, {Keys::CacheKey_Hall_Logs, Keys::CacheKey_ArmyInfo});
      // The bundle above does not contain the build items, so they are fetched by a separate call
      // after the hall has been announced.
      getHallBuildItems();
      return 1;
    case msg::ArmyBattleMembers:
      if (!cacheMgr_->hasKey(Keys::CacheKey_FBMemberListInfo)) return 0;
      // The marks are set before the notification goes out, so its receivers already see who is
      // invited.
      markInvitedMembers();
      postCached(note::V2M_Army_Battle_FBMemberList_CB, {Keys::CacheKey_FBMemberListInfo});
      return 1;
    default:
      return 0;
  }
}

// Brings the squad formation and the member list into agreement. If a slot holds an older record
// with id 7 and the list has its own record with id 7, the listed record is marked as invited and
// takes the slot. The marks of listed members who stand in no slot are not touched.
void KvRemoteProxy::markInvitedMembers() {
  auto* formation = cached<KvArmyFBMemberMatrixObject>(Keys::CacheKey_FBInvited);
  const auto* members = cached<KvArmyFBMemberListObject>(Keys::CacheKey_FBMemberListInfo);
  if (formation == nullptr) return;
  // Members are the same person when their role ids agree, whichever record the slot still holds; the slot then
  // takes the listed record, so that the list shows who stands in the squad.
  for (auto& [slot, member] : formation->Slots) {
    if (member == nullptr) continue;
    KvArmyMemberInfoObject* listed = nullptr;
    if (members != nullptr) {
      for (const auto& item : members->Items) {
        if (item != nullptr && item->getArmyMemberServerID() == member->getArmyMemberServerID()) {
          listed = item.get();
          break;
        }
      }
    }
    // A member who is no longer listed keeps the slot but loses the mark. Without any list this
    // happens to every occupied slot.
    if (listed == nullptr) {
      member->setArmyMemberInvited(false);
      continue;
    }
    listed->setArmyMemberInvited(true);
    member = listed;
  }
}

// Replies.

void KvRemoteProxy::parseServerData(int messageId, std::string text) {
  // Each registration serves one reply. It is removed before the reply is handled, because a reply
  // method may send the same id again and its new handler must not be removed afterwards. Removing
  // it from inside the handler works because the dispatch runs a copy.
  if (networkMgr_ != nullptr) networkMgr_->unRegisterHandler(messageId);
  // Comes before the checks that can return early, so a failed reply also takes the overlay away.
  KvLoading::remove(TAG_LOADING);

  // The network manager stores each reply under its id before it calls the handler; the argument is the same text.
  std::string stored = KvDataMgr::getInstance()->getMessageDataByID(messageId);
  if (stored.empty()) stored = std::move(text);
  const std::optional<engine::JsonView> root = engine::JsonView::parse(stored);
  if (!root || !root->isObject()) {
    // An unreadable reply takes the same way as a server error, so the screens have one error
    // notification to listen to.
    onServerError(proxy_error::UNREADABLE_REPLY);
    return;
  }
  const int code = (*root)["code"].asInt();
  // Only code 200 reaches the reply methods; other codes are passed on unchanged.
  if (code != 200) {
    onServerError(code);
    return;
  }
  const engine::JsonView data = (*root)["data"];
  // A reply must never take the engine thread down; what a handler had done before it failed stays done.
  try {
    dispatchReply(messageId, data);
  } catch (const std::exception& error) {
    engine::logWarning("reply {} could not be handled: {}", messageId, error.what());
  }
}

// Returns false when no row has the id. parseServerData does not look at the result, so an id
// without a row ends there without a notification.
bool KvRemoteProxy::dispatchReply(int messageId, const engine::JsonView& data) {
  struct Row {
    int messageId;
    ReplyHandler handler;
  };
  // The rows are searched from the top and the first match runs, so an id belongs here once. A new
  // reply needs its row as well as its method.
  static constexpr Row kRows[] = {
      {msg::LotteryCoinTimes, &KvRemoteProxy::onReply320},   {msg::LotteryCoinDraw, &KvRemoteProxy::onReply321},
      {msg::SoulStar, &KvRemoteProxy::onReply350},           {msg::SoulLight, &KvRemoteProxy::onReply351},
      {msg::ArmyInfo, &KvRemoteProxy::onReply470},           {msg::ArmyNew, &KvRemoteProxy::onReply471},
      {msg::ArmyList, &KvRemoteProxy::onReply472},           {msg::ArmyApply, &KvRemoteProxy::onReply473},
      {msg::ArmyUnApply, &KvRemoteProxy::onReply474},        {msg::ArmyApplyingList, &KvRemoteProxy::onReply475},
      {msg::ArmyPassMember, &KvRemoteProxy::onReply476},     {msg::ArmyRejectMember, &KvRemoteProxy::onReply477},
      {msg::ArmyMemberList, &KvRemoteProxy::onReply478},     {msg::ArmyKickMember, &KvRemoteProxy::onReply479},
      {msg::ArmyQuit, &KvRemoteProxy::onReply480},           {msg::ArmyDismiss, &KvRemoteProxy::onReply481},
      {msg::ArmyChangePass, &KvRemoteProxy::onReply482},     {msg::ArmyChangeNotice, &KvRemoteProxy::onReply483},
      {msg::ArmyHallBuildItems, &KvRemoteProxy::onReply484}, {msg::ArmyHallEnter, &KvRemoteProxy::onReply485},
      {msg::ArmyHallBuild, &KvRemoteProxy::onReply486},      {msg::ArmyTempleRewards, &KvRemoteProxy::onReply487},
      {msg::ArmyTempleEnter, &KvRemoteProxy::onReply488},    {msg::ArmyTempleWorship, &KvRemoteProxy::onReply489},
      {msg::ArmyUpdateLevel, &KvRemoteProxy::onReply490},    {msg::ArmyLogList, &KvRemoteProxy::onReply491},
      {msg::ArmyStoreItems, &KvRemoteProxy::onReply492},     {msg::ArmyStoreBuy, &KvRemoteProxy::onReply493},
      {msg::ArmyBattleEnter, &KvRemoteProxy::onReply494},    {msg::ArmyBattleFBInfo, &KvRemoteProxy::onReply495},
      {msg::ArmyBattleMembers, &KvRemoteProxy::onReply496},  {msg::ArmyBattleFight, &KvRemoteProxy::onReply497},
      {msg::ArmyBattleReward, &KvRemoteProxy::onReply498},   {msg::ServerTime, &KvRemoteProxy::onReply1038},
  };
  for (const Row& row : kRows) {
    if (row.messageId == messageId) {
      (this->*row.handler)(data);
      return true;
    }
  }
  return false;
}

void KvRemoteProxy::onServerError(int code) {
  if (code == proxy_error::STORE_SOLD_OUT) {
    // The item being bought is set to no purchases left before it is sent out, so the store can
    // show it at once. Without a pending item the notification carries null, which its receivers
    // have to expect.
    if (pendingStoreItem_ != nullptr) pendingStoreItem_->setItemLeftTimes(0);
    sendNotification(note::V2M_Army_Start_Store_Buy_CB, pendingStoreItem_.get(), StoreSoldOutType);
  }
  // Also runs after the sold-out notification, so that case produces two: one for the store and
  // the general error.
  postError(code);
}

// Commands of the frame.

void KvRemoteProxy::cleanCache() {
  cacheMgr_->clean();
  // Emptying forgets the registrations too; without them leaving the guild screens would drop nothing.
  registerInvalidatedKeys();
  // The proxy's own references go too, or they would still point to records from before the cache
  // was emptied.
  pendingArmy_ = nullptr;
  pendingMember_ = nullptr;
  pendingBuildItem_ = nullptr;
  pendingStoreItem_ = nullptr;
  currentStage_ = nullptr;
}

// Drops only the registered keys and leaves the rest of the cache, unlike cleanCache.
void KvRemoteProxy::invalidCache() { cacheMgr_->notificationRecycle(); }

// Applies the change of day to what is already cached, without asking the server. The content is
// read as a pointer to an unsigned lottery count, so a sender must pass exactly that type; null
// leaves the cached count as it is. Records that are not cached are skipped.
void KvRemoteProxy::expiredWhen24Hour(void* content) {
  if (const auto* draws = static_cast<const unsigned*>(content)) {
    cacheMgr_->putUInt(Keys::CacheKey_LotteryCoinTime, *draws);
  }
  if (auto* army = cached<KvArmyInfoObject>(Keys::CacheKey_ArmyInfo)) army->setArmyBuildedToday(0);
  if (auto* stages = cached<KvArmyFBInfoListObject>(Keys::CacheKey_FBListInfo)) {
    // Not yet fetched today: the next stage inquiry asks the server again.
    for (const engine::Ref<KvStageInfo>& stage : stages->Items) {
      if (stage != nullptr) stage->setLeftTimes(0x7fffffff);
    }
  }
}

void KvRemoteProxy::changeGem() {
  // The amount comes from armyCreateGemChange_, which must hold the right value before this
  // command arrives.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::Gem, armyCreateGemChange_);
}

void KvRemoteProxy::sendWorldMsg() { post(note::V2M_Chat_SendWorldMsg_CB); }

// Helpers.

void KvRemoteProxy::postError(int code) {
  int value = code;
  // Receivers get the address of a local and must read the code before the call returns.
  post(note::V2M_ServerMessage_Error, &value);
}

// Sends with an empty type. A notification whose receivers tell cases apart by type, like the
// sold-out one, has to call sendNotification itself.
void KvRemoteProxy::post(const std::string& name, void* content) { sendNotification(name, content, ""); }

ValueBundle* KvRemoteProxy::cachedBundle(std::initializer_list<std::string> keys) const {
  ValueBundle* bundle = ValueBundle::create();
  for (const std::string& key : keys) {
    // Keys without a cached object are left out without notice, so a receiver must be ready for a
    // bundle that lacks them.
    if (engine::Object* object = cachedObject(key)) bundle->putObject(key, object);
  }
  return bundle;
}

void KvRemoteProxy::postCached(const std::string& name, std::initializer_list<std::string> keys) {
  post(name, cachedBundle(keys));
}

engine::Object* KvRemoteProxy::cachedObject(const std::string& key) const {
  // The key is tested first, so callers get null for an absent record and getObject is asked only
  // for keys that exist.
  return cacheMgr_->hasKey(key) ? cacheMgr_->getObject(key) : nullptr;
}

void KvRemoteProxy::registerInvalidatedKeys() {
  // Runs from the constructor and again from cleanCache; a key added to the table is covered in
  // both places.
  for (const std::string* key : kInvalidatedKeys) cacheMgr_->registerNotificationRecycle(*key);
}

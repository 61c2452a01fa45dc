// The guild requests of the remote proxy: the own guild, creating one, the guild list and applications, the
// applicants and members, leaving, dismissing, and the password and manifesto (messages 470 to 483).

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/army_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_member_list_object.h"
#include "data/records/role_info.h"
#include "net/remote_proxy.h"
#include "platform/engine/files/json.h"
#include "social/chat/chat_mgr.h"
#include "ui/sound.h"
#include "ui/value_bundle.h"

namespace {

using Scheme = KvDataFormatScheme;

/// Applying and opening the guild list need this hero level.
constexpr int kApplyHeroLevel = 45;
/// At most this many applications may wait at once.
constexpr std::uint32_t kMaxPendingApplications = 3;
/// The guild list comes in pages of this many guilds.
constexpr std::size_t kArmyPageSize = 20;

// The result may be null, so callers test it before use.
KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }

// An absent role counts as too low a level, so the callers then post the level notification and
// send nothing.
bool heroMayApply() {
  const KvRoleInfo* info = role();
  return info != nullptr && info->getMyHeroLevel() >= kApplyHeroLevel;
}

/// Members a guild of this level may have.
std::uint32_t memberCap(std::uint32_t level) { return level > 19 ? 48 : 2 * (level + 4); }

/// The body of 476 and 477: the role ids of the applicants.
std::string roleIdBody(const std::vector<std::uint64_t>& ids) {
  // A single applicant is sent as a list of one, so accepting, rejecting and rejecting all share
  // one format. The ids 7 and 9 become an object whose "pkgIdLst" holds both, followed by a
  // newline.
  return engine::JsonObject{{"pkgIdLst", ids}}.dump() + "\n";
}

// For requests that carry no fields of their own; each call returns a fresh empty map.
std::map<std::string, int> noFields() { return {}; }

/// A bundle's text, empty when the key is missing.
std::string textOf(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// Own guild (470, 471).

void KvRemoteProxy::getArmyInfo() {
  if (getCache(msg::ArmyInfo, nullptr) != 0) return;
  auto fields = noFields();
  getServer(msg::ArmyInfo, fields);
}

void KvRemoteProxy::newArmy(const std::string& name, const std::string& password, const std::string& manifesto,
                            long gemChange) {
  // The gem change is just stored here, so a creation that the server refuses leaves the local gem
  // count untouched. The value is narrowed to 32 bits and has to fit in them.
  armyCreateGemChange_ = static_cast<std::int32_t>(gemChange);
  std::map<std::string, std::string> fields = {{"manifesto", manifesto}, {"name", name}, {"password", password}};
  getServer(msg::ArmyNew, fields);
}

// Replaces the cached guild record and the player's own member record with new objects. Pointers
// to the earlier records do not see the new values, so they have to be fetched from the cache
// again.
void KvRemoteProxy::onReply470(const engine::JsonView& data) {
  // An empty reply changes no record and posts nothing, not even the final notification.
  if (data.empty()) return;
  const engine::JsonView army = data["army"];
  KvArmyInfoObject* info = KvArmyInfoObject::create();
  info->setArmyName(army["name"].asString());
  info->setArmyOwnerID(army["ownerChrId"].asUInt64());
  info->setArmyTempleLevel(army["templeLevel"].asUInt());
  info->setArmyStoreLevel(army["storeLevel"].asUInt());
  info->setArmyContributeTotal(army["contriTotal"].asUInt64());
  info->setArmyContributeLeft(army["contriLeft"].asUInt64());
  info->setArmyLevel(army["armyLevel"].asUInt());
  info->setArmyNotice(army["manifesto"].asString());
  info->setArmyBattleleLevel(army["fbLevel"].asUInt());
  info->setArmyMemberNumbers(army["memberCnt"].asUInt());
  info->setArmyPassWord(army["password"].asString());
  info->setArmyServerID(army["id"].asUInt64());
  // This is the applicant badge. onReply475 and onReply477 later overwrite it with the real length
  // of the applicant list.
  info->setArmyRequestNum(static_cast<int>(army["hasRequest"].asUInt()));
  cacheMgr_->putObject(Scheme::CacheKey_ArmyInfo, info);
  postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});

  const engine::JsonView member = data["member"];
  KvArmyMemberInfoObject* me = KvArmyMemberInfoObject::create();
  me->setArmyMemberContributeLeft(member["contriLeft"].asUInt64());
  me->setArmyMemberContributeTotal(member["contriTotal"].asUInt64());
  // The reply's member part is read for contributions alone, so the id comes from the local role
  // and stays unset while there is none.
  if (const KvRoleInfo* info = role()) me->setArmyMemberServerID(info->getUserServerID());
  cacheMgr_->putObject(Scheme::CacheKey_ArmyMyMemberInfo, me);
  postCached(note::V2M_Army_MyMemberInfo_Updated, {Scheme::CacheKey_ArmyMyMemberInfo});

  // Posted last, when both records are in the cache, so a receiver can rely on finding the two
  // together.
  post(note::V2M_Army_GeArmyInfo_CB);
}

// Finishes a guild creation: gems, sound, role, chat group, and finally the records. The reply has
// the layout that onReply470 expects, so it is handed on unchanged.
void KvRemoteProxy::onReply471(const engine::JsonView& data) {
  if (data.empty()) return;
  changeGem();
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  if (KvRoleInfo* info = role()) {
    // The founder is the leader, so the owner fields are copied from the role itself. This happens
    // before the chat group is created and before onReply470 notifies anyone, so those steps
    // already meet a role that has its guild.
    info->setArmyOwnerID(info->getUserServerID());
    info->setArmyOwnerJob(info->getMyJob());
    info->setArmyOwnerName(info->getMyHeroName());
    info->setArmyID(data["army"]["id"].asUInt64());
  }
  KvChatMgr::getInstance()->createGroup();
  onReply470(data);
}

// The guild list and applications (472 to 474).

void KvRemoteProxy::getArmyList() {
  // The level gate comes before the cache check, so a hero below level 45 gets the level
  // notification even if a list is cached.
  if (!heroMayApply()) {
    post(note::V2M_Army_Apply_CB_Level);
    return;
  }
  if (getCache(msg::ArmyList, nullptr) != 0) return;
  std::map<std::string, int> fields = {{"page", 1}};
  getServer(msg::ArmyList, fields);
}

// Fetches the page after the guilds already held, or page 1 when no list is cached. There is no
// level check here, unlike in getArmyList.
void KvRemoteProxy::moreArmyList() {
  int page = 1;
  if (const auto* list = cached<KvArmyListObject>(Scheme::CacheKey_ArmyList)) {
    if (!list->getMoreLogsInServer()) return;
    // With 20 guilds held this gives page 2. With 25 it also gives page 2, and onReply472 drops
    // the 5 guilds that are already known.
    page = static_cast<int>(list->AllItems.size() / kArmyPageSize) + 1;
  }
  std::map<std::string, int> fields = {{"page", page}};
  getServer(msg::ArmyList, fields);
}

// Merges one page into the guild list. AllItems collects the guilds of all pages, while LastPage
// is cleared first and ends up with the guilds this reply added.
void KvRemoteProxy::onReply472(const engine::JsonView& data) {
  KvArmyListObject* list = cached<KvArmyListObject>(Scheme::CacheKey_ArmyList);
  if (list != nullptr) {
    list->LastPage.clear();
  } else {
    list = KvArmyListObject::create();
  }
  const std::vector<engine::JsonView> entries = data["ls"].elements();
  // An empty page is announced without a payload, so receivers have to accept null. The
  // application count and the cache stay unchanged.
  if (entries.empty()) {
    post(note::V2M_Army_ArmyList_Updated);
    return;
  }
  // "rq" holds the ids of the guilds this player has applied to. It marks the entries below, and
  // its length is the number of waiting applications.
  const std::vector<engine::JsonView> applied = data["rq"].elements();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const engine::JsonView& entry = entries[i];
    KvArmyInfoObject* army = KvArmyInfoObject::create();
    army->setArmyServerID(entry["a"].asUInt64());
    army->setArmyName(entry["b"].asString());
    army->setArmyNotice(entry["c"].asString());
    army->setArmyLevel(entry["d"].asUInt());
    army->setArmyForce(entry["e"].asUInt64());
    army->setArmyMemberNumbers(entry["f"].asUInt());
    army->setArmyOwnerName(entry["g"].asString());
    army->setArmyOwnerLevel(entry["h"].asUInt());
    const std::size_t count = list->AllItems.size();
    // The rank follows from the page start and the position within the page. With 25 guilds held
    // and page 2 fetched again, entry i = 5 gets 20 * (25 / 20) + 5 + 1 = 26. Counting from i and
    // not from the list size keeps the rank right when known guilds are skipped.
    army->setArmyRankList(static_cast<std::uint32_t>(kArmyPageSize * (count / kArmyPageSize) + i + 1));
    const std::uint64_t id = army->getArmyServerID();
    if (std::any_of(applied.begin(), applied.end(), [id](const engine::JsonView& v) { return v.asUInt64() == id; })) {
      army->setArmyApplyed(true);
    }
    // Compared by server id, because a partly filled page is requested again and the order on the
    // server may shift between two pages.
    const bool known = std::any_of(list->AllItems.begin(), list->AllItems.end(),
                                   [id](const auto& other) { return other->getArmyServerID() == id; });
    if (known) continue;
    list->LastPage.emplace_back(army);
    list->AllItems.emplace_back(army);
  }
  // Takes the server's number in place of the local count that onReply473 and onReply474 adjust in
  // between.
  list->setApplyNumber(static_cast<std::uint32_t>(applied.size()));
  // Every guild on the page was already known, so there is nothing further to fetch and
  // moreArmyList stops asking.
  if (list->LastPage.empty()) list->setMoreLogsInServer(false);
  if (!cacheMgr_->hasKey(Scheme::CacheKey_ArmyList)) cacheMgr_->putObject(Scheme::CacheKey_ArmyList, list);
  // The receivers get the address of this local copy. It is valid during post alone, so they must
  // copy the entries they want to keep.
  KvArmyListObject::Entries page = list->LastPage;
  post(note::V2M_Army_ArmyList_Updated, &page);
}

// A search by id goes out under the same message as an application. The reply cannot be told apart
// by its number, which is why searchPending_ records which of the two is waiting.
void KvRemoteProxy::searchArmy(void* content) {
  if (!heroMayApply()) {
    post(note::V2M_Army_Apply_CB_Level);
    return;
  }
  // The content must point to a 64-bit id; a pointer to a narrower integer would be read past its
  // end.
  const auto* armyId = static_cast<const std::uint64_t*>(content);
  if (armyId == nullptr) return;
  searchPending_ = true;
  std::map<std::string, unsigned long long> fields = {{"armyId", *armyId}};
  getServer(msg::ArmyApply, fields);
}

// Tests the waiting applications first and the hero level second, so a player who fails both sees
// the message about the maximum.
void KvRemoteProxy::applyArmy(void* content) {
  const auto* list = cached<KvArmyListObject>(Scheme::CacheKey_ArmyList);
  if (list == nullptr) return;
  // The limit relies on the count that the list replies deliver, so a cached list is a
  // precondition for applying.
  if (list->getApplyNumber() >= kMaxPendingApplications) {
    post(note::V2M_Army_Apply_CB_MAX);
    return;
  }
  if (!heroMayApply()) {
    post(note::V2M_Army_Apply_CB_Level);
    return;
  }
  pendingArmy_ = static_cast<KvArmyInfoObject*>(content);
  // Cleared here so that an earlier search does not make onReply473 treat this application's reply
  // as a search result.
  searchPending_ = false;
  if (pendingArmy_ == nullptr) return;
  std::map<std::string, unsigned long long> fields = {{"armyId", pendingArmy_->getArmyServerID()}};
  getServer(msg::ArmyApply, fields);
}

// Withdrawing needs neither the level nor the cached list; a guild record to take the id from is
// enough.
void KvRemoteProxy::unApplyArmy(void* content) {
  pendingArmy_ = static_cast<KvArmyInfoObject*>(content);
  if (pendingArmy_ == nullptr) return;
  std::map<std::string, unsigned long long> fields = {{"armyId", pendingArmy_->getArmyServerID()}};
  getServer(msg::ArmyUnApply, fields);
}

void KvRemoteProxy::onReply473(const engine::JsonView& /*data*/) {
  // A search ends here: the count and pendingArmy_ stay as they were, since the guild held there
  // belongs to some earlier request.
  if (searchPending_) {
    post(note::V2M_Army_Search_CB);
    return;
  }
  if (auto* list = cached<KvArmyListObject>(Scheme::CacheKey_ArmyList))
    list->setApplyNumber(list->getApplyNumber() + 1);
  // This is the very object given to applyArmy, so a screen that shows it sees the mark without
  // another list request.
  if (pendingArmy_ != nullptr) pendingArmy_->setArmyApplyed(true);
  post(note::V2M_Army_Apply_CB, pendingArmy_.get());
}

// Mirror image of onReply473: one application fewer, and the mark on the withdrawn guild is
// cleared.
void KvRemoteProxy::onReply474(const engine::JsonView& /*data*/) {
  if (auto* list = cached<KvArmyListObject>(Scheme::CacheKey_ArmyList)) {
    // Every page reply overwrites the count, so it may already be 0.
    list->setApplyNumber(list->getApplyNumber() > 0 ? list->getApplyNumber() - 1 : 0);
  }
  if (pendingArmy_ != nullptr) pendingArmy_->setArmyApplyed(false);
  post(note::V2M_Army_Cancle_CB, pendingArmy_.get());
}

// Applicants (475 to 477).

void KvRemoteProxy::getApplyingList(int /*page*/) {
  // The page parameter is unused, as the request has no page field and the reply is read as the
  // complete list.
  if (getCache(msg::ArmyApplyingList, nullptr) != 0) return;
  auto fields = noFields();
  getServer(msg::ArmyApplyingList, fields);
}

// Fills the applicant list and brings the guild's badge into line with it.
void KvRemoteProxy::onReply475(const engine::JsonView& data) {
  KvArmyMemberListObject* list = cached<KvArmyMemberListObject>(Scheme::CacheKey_ApplyingMemberList);
  if (list == nullptr) list = KvArmyMemberListObject::create();
  const std::vector<engine::JsonView> entries = data.elements();
  // Comes before the test for an empty reply, so that no applicants also means a badge of 0.
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    army->setArmyRequestNum(static_cast<int>(entries.size()));
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
  if (entries.empty()) {
    post(note::V2M_Army_Get_ApplyingMemberList_CB);
    return;
  }
  for (const engine::JsonView& entry : entries) {
    KvArmyMemberInfoObject* applicant = KvArmyMemberInfoObject::create();
    applicant->setArmyMemberServerID(entry["a"].asUInt64());
    applicant->setArmyMemberName(entry["b"].asString());
    applicant->setArmyMemberJob(entry["c"].asUInt());
    // Read as signed and stored as unsigned, so the bits survive: -1 is stored as 4294967295.
    applicant->setArmyMemberColor(static_cast<std::uint32_t>(entry["d"].asInt()));
    applicant->setArmyMemberLevel(entry["e"].asUInt());
    applicant->setArmyMemberForce(entry["f"].asUInt64());
    applicant->setArmyMemberRanking(entry["g"].asUInt64());
    list->Items.emplace_back(applicant);
  }
  if (!cacheMgr_->hasKey(Scheme::CacheKey_ApplyingMemberList)) {
    cacheMgr_->putObject(Scheme::CacheKey_ApplyingMemberList, list);
  }
  postCached(note::V2M_Army_Get_ApplyingMemberList_CB, {Scheme::CacheKey_ApplyingMemberList});
}

// Accepts one applicant if the guild has room. Without a cached guild record the room cannot be
// checked, and the request is sent all the same.
void KvRemoteProxy::passMember(void* content) {
  if (const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    // The cap grows by 2 per level and then stays fixed: level 5 allows 2 * (5 + 4) = 18 members,
    // level 19 allows 46, and from level 20 on it is 48.
    if (army->getArmyMemberNumbers() == memberCap(army->getArmyLevel())) {
      post(note::V2M_Army_ApplyingMemberList_Pass_CB_MAX);
      return;
    }
  }
  pendingMember_ = static_cast<KvArmyMemberInfoObject*>(content);
  if (pendingMember_ == nullptr) return;
  // With the overlay, like every other request, so that only one acceptance or rejection is in flight.
  sendJson(msg::ArmyPassMember, roleIdBody({pendingMember_->getArmyMemberServerID()}), true);
}

// Moves the accepted applicant out of the applicant list and adjusts both counts on the guild
// record.
void KvRemoteProxy::onReply476(const engine::JsonView& /*data*/) {
  if (auto* applicants = cached<KvArmyMemberListObject>(Scheme::CacheKey_ApplyingMemberList)) {
    applicants->removeMemberItem(pendingMember_);
  }
  pendingMember_ = nullptr;
  // The member list is dropped and not extended, because an applicant record lacks the
  // contribution and log fields that onReply478 fills. The next getMemberList can then fetch a
  // complete list.
  cacheMgr_->removeKey(Scheme::CacheKey_MemberList);
  postCached(note::V2M_Army_ApplyingMemberList_Pass_CB, {Scheme::CacheKey_ApplyingMemberList});
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    army->setArmyMemberNumbers(army->getArmyMemberNumbers() + 1);
    army->setArmyRequestNum(army->getArmyRequestNum() - 1);
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
}

void KvRemoteProxy::rejectMember(void* content) {
  pendingMember_ = static_cast<KvArmyMemberInfoObject*>(content);
  // Reset before the request, because onReply477 serves both kinds of rejection and would
  // otherwise clear the whole list for a single applicant.
  rejectAllPending_ = false;
  if (pendingMember_ == nullptr) return;
  sendJson(msg::ArmyRejectMember, roleIdBody({pendingMember_->getArmyMemberServerID()}), true);
}

// Rejects all cached applicants with one request. An empty list sends nothing.
void KvRemoteProxy::rejectAllMember() {
  const auto* applicants = cached<KvArmyMemberListObject>(Scheme::CacheKey_ApplyingMemberList);
  if (applicants == nullptr) return;
  rejectAllPending_ = true;
  if (applicants->Items.empty()) return;
  std::vector<std::uint64_t> ids;
  ids.reserve(applicants->Items.size());
  for (const auto& applicant : applicants->Items) ids.push_back(applicant->getArmyMemberServerID());
  sendJson(msg::ArmyRejectMember, roleIdBody(ids), true);
}

// Handles the reply to a single rejection as well as to a rejection of all; rejectAllPending_
// decides which records go.
void KvRemoteProxy::onReply477(const engine::JsonView& /*data*/) {
  auto* applicants = cached<KvArmyMemberListObject>(Scheme::CacheKey_ApplyingMemberList);
  if (applicants != nullptr) {
    if (rejectAllPending_) {
      applicants->Items.clear();
    } else {
      applicants->removeMemberItem(pendingMember_);
    }
  }
  // Rejecting all never sets pendingMember_, so in that case it is left untouched.
  if (!rejectAllPending_) pendingMember_ = nullptr;
  postCached(note::V2M_Army_ApplyingMemberList_Reject_CB, {Scheme::CacheKey_ApplyingMemberList});
  // The applicant badge follows the applicants who are left.
  auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  // Counts what is left and does not subtract, so both kinds of rejection end with the right
  // badge: after rejecting one of 4 it shows 3, after rejecting all it shows 0.
  if (army != nullptr && applicants != nullptr) {
    army->setArmyRequestNum(static_cast<int>(applicants->Items.size()));
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
}

// Members (478, 479).

void KvRemoteProxy::getMemberList(int /*page*/) {
  if (getCache(msg::ArmyMemberList, nullptr) != 0) return;
  auto fields = noFields();
  getServer(msg::ArmyMemberList, fields);
}

// Turns the member entries into records and also derives values that are not sent: the
// contribution rank, the leader's id and the readable last log.
void KvRemoteProxy::onReply478(const engine::JsonView& data) {
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  KvArmyMemberListObject* list = cached<KvArmyMemberListObject>(Scheme::CacheKey_MemberList);
  if (list == nullptr) list = KvArmyMemberListObject::create();
  const std::vector<engine::JsonView> entries = data.elements();
  // Announced without a payload, and an empty list is not cached, so a later call is free to ask
  // again.
  if (entries.empty()) {
    post(note::V2M_Army_Get_MemberList_CB);
    return;
  }
  std::uint64_t position = 0;
  for (const engine::JsonView& entry : entries) {
    KvArmyMemberInfoObject* member = KvArmyMemberInfoObject::create();
    // The rank is the position in the reply, starting at 1, so the entries have to be processed in
    // the order in which they arrive.
    member->setArmyMemberContriRanking(++position);
    member->setArmyMemberServerID(entry["a"].asUInt64());
    member->setArmyMemberMailID(entry["b"].asUInt64());
    member->setArmyMemberForce(entry["c"].asUInt64());
    member->setArmyMemberContributeTotal(entry["d"].asUInt64());
    member->setArmyMemberContributeLeft(entry["e"].asUInt64());
    const std::string lastLog = entry["f"].asString();
    const std::string name = entry["g"].asString();
    // A member without a log entry arrives as an empty text or "{}" and shows a blank. Any other
    // text carries its own type, which is why parseLog gets -1.
    member->setArmyMemberLastLog(lastLog.empty() || lastLog == "{}" ? " " : parseLog(lastLog, name, -1));
    member->setArmyMemberName(name);
    member->setArmyMemberJob(entry["h"].asUInt());
    member->setArmyMemberColor(static_cast<std::uint32_t>(entry["i"].asInt()));
    member->setArmyMemberLevel(entry["j"].asUInt());
    member->setArmyMemberRanking(entry["l"].asUInt64());
    member->setArmyMemberSoulNum(entry["k"].asUInt());
    // Every member carries the leader's id, so a row can tell whether it shows the leader without
    // the guild record. It stays unset if that record is absent.
    if (army != nullptr) member->setArmyMemberLeaderID(army->getArmyOwnerID());
    list->Items.emplace_back(member);
  }
  if (!cacheMgr_->hasKey(Scheme::CacheKey_MemberList)) cacheMgr_->putObject(Scheme::CacheKey_MemberList, list);
  postCached(note::V2M_Army_Get_MemberList_CB, {Scheme::CacheKey_MemberList});
}

void KvRemoteProxy::kickMember(void* content) {
  // The kick confirmation hands the member over as an engine object.
  pendingMember_ = dynamic_cast<KvArmyMemberInfoObject*>(static_cast<engine::Object*>(content));
  // Covers null content and an object of another type alike, since the dynamic_cast gives null for
  // both.
  if (pendingMember_ == nullptr) return;
  std::map<std::string, unsigned long long> fields = {{"pkgId", pendingMember_->getArmyMemberServerID()}};
  getServer(msg::ArmyKickMember, fields);
}

// Removes the member from the cached list and keeps the list itself, because the remaining entries
// are still complete. onReply476, in contrast, discards it.
void KvRemoteProxy::onReply479(const engine::JsonView& /*data*/) {
  if (auto* members = cached<KvArmyMemberListObject>(Scheme::CacheKey_MemberList)) {
    members->removeMemberItem(pendingMember_);
  }
  pendingMember_ = nullptr;
  postCached(note::V2M_Army_Get_MemberList_CB, {Scheme::CacheKey_MemberList});
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    army->setArmyMemberNumbers(army->getArmyMemberNumbers() - 1);
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
}

// Management (no request, 480 to 483).

void KvRemoteProxy::startManager() {
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  if (army == nullptr) return;
  const KvRoleInfo* info = role();
  // Leadership is decided by comparing the guild's owner id with the player's own id. Without a
  // role the plain member view is chosen.
  const bool leader = info != nullptr && army->getArmyOwnerID() == info->getUserServerID();
  post(leader ? note::V2M_Army_Start_ManagerLeader_CB : note::V2M_Army_Start_ManagerMember_CB);
}

// Leaves the guild without a local check; the content is ignored, and the local state changes in
// onReply480 once the server has agreed.
void KvRemoteProxy::quit(void* /*content*/) {
  auto fields = noFields();
  getServer(msg::ArmyQuit, fields);
}

// The chat group is left while the role still carries the guild's id. Only then is the id set to
// 0, the value for having no guild.
void KvRemoteProxy::onReply480(const engine::JsonView& /*data*/) {
  KvChatMgr::getInstance()->leaveGroup();
  if (KvRoleInfo* info = role()) info->setArmyID(0);
  post(note::V2M_Army_Start_Manager_Quit_CB);
}

// Dissolving the guild requires its password to be typed in as confirmation; the content points to
// that text.
void KvRemoteProxy::dismiss(void* content) {
  const auto* typed = static_cast<const std::string*>(content);
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  if (typed == nullptr || army == nullptr) return;
  // Compared with the password that onReply470 cached, so a typing error is reported at once and
  // costs no request.
  if (*typed != army->getArmyPassWord()) {
    postError(proxy_error::WRONG_PASSWORD);
    return;
  }
  std::map<std::string, std::string> fields = {{"pwd", *typed}};
  getServer(msg::ArmyDismiss, fields);
}

// Same sequence as in onReply480, except that the chat group is dissolved and not just left.
void KvRemoteProxy::onReply481(const engine::JsonView& /*data*/) {
  KvChatMgr::getInstance()->dissmissGroup();
  if (KvRoleInfo* info = role()) info->setArmyID(0);
  post(note::V2M_Army_Start_Manager_Dismiss_CB);
}

// Expects a bundle with the old password under "p1" and the new one under "p2". A missing key
// counts as an empty text.
void KvRemoteProxy::changePass(void* content) {
  const auto* passwords = static_cast<const ValueBundle*>(content);
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  if (passwords == nullptr || army == nullptr) return;
  const std::string oldPassword = textOf(passwords->getString("p1"));
  const std::string newPassword = textOf(passwords->getString("p2"));
  if (oldPassword != army->getArmyPassWord()) {
    postError(proxy_error::WRONG_PASSWORD);
    return;
  }
  // An unchanged password ends the call silently, with neither an error nor a success
  // notification.
  if (newPassword == oldPassword) return;
  // Held back until the server confirms, so a refused change leaves the cached password valid for
  // later checks.
  pendingPassword_ = newPassword;
  std::map<std::string, std::string> fields = {{"newPwd", newPassword}, {"oldPwd", oldPassword}};
  getServer(msg::ArmyChangePass, fields);
}

// The cached password has to follow the server's, as dismiss and the next changePass compare
// against it.
void KvRemoteProxy::onReply482(const engine::JsonView& /*data*/) {
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) army->setArmyPassWord(pendingPassword_);
  post(note::V2M_Army_Start_Manager_Suc_CB);
}

// Sends a new manifesto if it differs from the cached one. An unchanged text ends the call without
// any notification.
void KvRemoteProxy::changeNotice(void* content) {
  const auto* notice = static_cast<const std::string*>(content);
  if (notice == nullptr) return;
  pendingNotice_ = *notice;
  const auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo);
  if (army == nullptr || pendingNotice_ == army->getArmyNotice()) return;
  std::map<std::string, std::string> fields = {{"manifesto", pendingNotice_}};
  getServer(msg::ArmyChangeNotice, fields);
}

// Applies the confirmed text to the guild record and announces it. The success notification
// follows even if the record is no longer cached.
void KvRemoteProxy::onReply483(const engine::JsonView& /*data*/) {
  if (auto* army = cached<KvArmyInfoObject>(Scheme::CacheKey_ArmyInfo)) {
    army->setArmyNotice(pendingNotice_);
    postCached(note::V2M_Army_ArmyInfo_Updated, {Scheme::CacheKey_ArmyInfo});
  }
  post(note::V2M_Army_Start_Manager_Suc_CB);
}

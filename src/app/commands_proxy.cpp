/*
 * Turns notifications into calls on the remote proxy. `kvRemoteProxy` finds the proxy by its
 * registered name, the `execute` shared by these commands passes it to a static `call`, and each
 * `call` picks one `KvRemoteProxy` method. Some hand the notification's content on as an untyped
 * pointer, others ignore it, and only the lottery draw reads it here. The sender and the proxy
 * method must therefore agree on what the content points to, as the compiler cannot check it.
 */
#include "app/commands_proxy.h"

#include "app/application_facade.h"
#include "net/remote_proxy.h"

// Looks the proxy up afresh on each call and keeps no copy, so callers see whatever is registered
// at that moment. They must test the result before use.
KORVE::IProxy* kvRemoteProxy() {
  KORVE::IFacade* facade = KORVE::Notifier::getFacde();
  // A null facade gives null here instead of being dereferenced, so a request made before the
  // facade exists ends quietly in the caller.
  return facade != nullptr ? facade->retrieveProxy(KvApplicationModel::RemoteProxyName) : nullptr;
}

// Each is one call of the remote proxy.

void KvCommand24HoursExpired::call(KORVE::IProxy& proxy, void* content) {
  // This downcast, like the others below, is unchecked. It holds because
  // `KvApplicationFacade::initializeModel` registers a `KvRemoteProxy` under the name used for the
  // lookup; registering another type there would make every one of these calls undefined.
  static_cast<KvRemoteProxy&>(proxy).expiredWhen24Hour(content);
}

void KvCommandLotteryCoinGetTime::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getLotteryCoinTimes();
}

void KvCommandLotteryCoinGetCoin::call(KORVE::IProxy& proxy, void* content) {
  // The content points to the number of draws.
  const auto* count = static_cast<const unsigned int*>(content);
  // Null content means no count was given, so no draw is requested. A count of 0 is not filtered
  // and goes on to the proxy.
  if (count == nullptr) return;
  // The number is copied out of the content at this point: content pointing to 10 becomes
  // `getLotteryCoinGold(10, true)`. The second argument is fixed for this request.
  static_cast<KvRemoteProxy&>(proxy).getLotteryCoinGold(*count, true);
}

void KvCommandArmyGetArmyInfo::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getArmyInfo();
}

void KvCommandArmyStartHall::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).hallEnter();
}

void KvCommandArmyApply::call(KORVE::IProxy& proxy, void* content) {
  // The pointer is passed through without a null check, so `applyArmy` sees exactly what the
  // sender supplied.
  static_cast<KvRemoteProxy&>(proxy).applyArmy(content);
}

void KvCommandArmyCancle::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).unApplyArmy(content);
}

void KvCommandArmyList::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getArmyList();
}

void KvCommandArmyListMore::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).moreArmyList();
}

void KvCommandArmyStartBattle::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).battleEnter();
}

void KvCommandArmyStartStore::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).storeEnter(content);
}

void KvCommandArmyStartTemple::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).templeEnter();
}

void KvCommandArmyGetApplyingMemberList::call(KORVE::IProxy& proxy, void* /*content*/) {
  // The literal is the whole request; a notification has no way to ask for another value.
  static_cast<KvRemoteProxy&>(proxy).getApplyingList(1);
}

void KvCommandArmyGetMemberList::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getMemberList(1);
}

void KvCommandInvalidCache::call(KORVE::IProxy& proxy, void* /*content*/) {
  // Drops nothing itself: what counts as invalid is decided entirely in the proxy.
  static_cast<KvRemoteProxy&>(proxy).invalidCache();
}

void KvCommandArmyMemberListPass::call(KORVE::IProxy& proxy, void* content) {
  // Needs the content to tell which applicant is meant, as does the single rejection below.
  static_cast<KvRemoteProxy&>(proxy).passMember(content);
}

void KvCommandArmyMemberListReject::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).rejectMember(content);
}

void KvCommandArmyMemberListRejectAll::call(KORVE::IProxy& proxy, void* /*content*/) {
  // No content goes along, so the proxy must find the applicants concerned by itself.
  static_cast<KvRemoteProxy&>(proxy).rejectAllMember();
}

void KvCommandArmyStartManager::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).startManager();
}

void KvCommandArmyManagerNotice::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).changeNotice(content);
}

void KvCommandArmyManagerPassword::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).changePass(content);
}

void KvCommandArmyManagerDismiss::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).dismiss(content);
}

void KvCommandArmyManagerQuit::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).quit(content);
}

void KvCommandArmyHallBuild::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).startBuild(content);
}

void KvCommandArmyTempleGetReward::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getTempleReward();
}

void KvCommandArmyTempleWorship::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).startTempleWorship();
}

void KvCommandArmyUpdateLevel::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).updateArmyLevel(content);
}

void KvCommandArmyGetLogList::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getArmyLogList();
}

void KvCommandArmyMoreLogList::call(KORVE::IProxy& proxy, void* /*content*/) {
  // Nothing tells the proxy how much of the log has been shown, so it must know itself where to go
  // on.
  static_cast<KvRemoteProxy&>(proxy).moreArmyLogList();
}

void KvCommandArmyStoreBuy::call(KORVE::IProxy& proxy, void* content) {
  // What is bought is described only by the content; this command adds neither a price nor a check
  // of the gems.
  static_cast<KvRemoteProxy&>(proxy).storeBuy(content);
}

void KvCommandGetServerTime::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).getServerTime();
}

void KvCommandSoulEnter::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).soulEnter();
}

void KvCommandSoulLight::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).soulLight();
}

void KvCommandCleanCache::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).cleanCache();
}

void KvCommandSoulChangeStar::call(KORVE::IProxy& proxy, void* content) {
  // Unlike the two other soul requests, this one depends on its content.
  static_cast<KvRemoteProxy&>(proxy).soulChangeStar(content);
}

void KvCommandArmyBattleGetReward::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).battleReward();
}

void KvCommandArmyBattleFBInfo::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).battleFBInfo(content);
}

void KvCommandArmyBattleGetMemberList::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).battleMemberList();
}

void KvCommandArmyBattleInvite::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).battleInvite(content);
}

void KvCommandArmyBattleUnInvite::call(KORVE::IProxy& proxy, void* content) {
  static_cast<KvRemoteProxy&>(proxy).battleUnInvite(content);
}

void KvCommandArmyBattleGetMatrix::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).battleMatrix();
}

void KvCommandArmyBattleStartFight::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).battleStart();
}

void KvCommandArmyBattleMatrixMovePos::call(KORVE::IProxy& proxy, void* content) {
  // The content alone describes the move, and its layout is a matter between the sender and
  // `battleChangePos`.
  static_cast<KvRemoteProxy&>(proxy).battleChangePos(content);
}

void KvCommandArmySearch::call(KORVE::IProxy& proxy, void* content) {
  // An empty or null search is not stopped here; `searchArmy` receives whatever was sent.
  static_cast<KvRemoteProxy&>(proxy).searchArmy(content);
}

void KvCommandChatSendWorldMsg::call(KORVE::IProxy& proxy, void* /*content*/) {
  static_cast<KvRemoteProxy&>(proxy).sendWorldMsg();
}

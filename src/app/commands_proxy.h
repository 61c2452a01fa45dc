/*
 * Declares the commands that amount to a single remote proxy call, with the template that runs
 * them. A notification reaches the inherited `execute`, which looks the proxy up and hands it,
 * together with the content, to the static `call` of the concrete class. The commands hold no
 * state of their own, so all input comes from the notification or from the proxy. The signatures
 * name only `KORVE::IProxy`; the cast to the concrete proxy stays in the source file, so including
 * this header does not bring in the proxy's own.
 */
#pragma once

#include "framework/command.h"
#include "framework/proxy.h"
#include "platform/engine/core/object.h"

/// The remote proxy registered with the facade, or null.
KORVE::IProxy* kvRemoteProxy();

/// The standard command: when the remote proxy is registered, `Derived::call` runs with it and the notification's
/// content, which is handed on unread; without the proxy nothing happens.
template <class Derived>
class KvProxyCommand : public KORVE::Command {
 public:
  // The command table's `factory<T>` calls this inherited function. Each class must name itself as
  // the template argument: a class A deriving from `KvProxyCommand<B>` would still compile, but
  // `A::create()` would make a B and run B's `call`.
  static Derived* create() { return engine::make<Derived>(); }
  // Overriding once here saves each command from repeating the lookup and the null test. A command
  // that must first ask the player something, such as `KvCommandArmyNew`, derives from
  // `KORVE::Command` directly and does its own lookup.
  void execute(const KORVE::INotification& notification) override {
    // `Derived::call` is resolved at compile time, so a derived class without a matching static
    // `call` fails to build instead of doing nothing at run time. Null content does not stop the
    // call: `KvCommandArmyList` works with it, while `KvCommandLotteryCoinGetCoin` returns early.
    if (KORVE::IProxy* proxy = kvRemoteProxy()) Derived::call(*proxy, notification.getContent());
  }
};

/// "V2M_ServerMessage_24_Expired": expiredWhen24Hour(content).
class KvCommand24HoursExpired : public KvProxyCommand<KvCommand24HoursExpired> {
 public:
  // The content is passed on even when null; this command makes no test of its own.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_LotterCoin_Times": getLotteryCoinTimes().
class KvCommandLotteryCoinGetTime : public KvProxyCommand<KvCommandLotteryCoinGetTime> {
 public:
  // The parameter is unused but must stay, because the shared `execute` passes two arguments to
  // every `call`.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_LotterCoin_Start": getLotteryCoinGold(count, true).
class KvCommandLotteryCoinGetCoin : public KvProxyCommand<KvCommandLotteryCoinGetCoin> {
 public:
  // `content` must be the address of an `unsigned int`, not the number itself cast to a pointer,
  // since it is dereferenced. The variable has to live until the notification has been handled.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_GeArmyInfo": getArmyInfo().
class KvCommandArmyGetArmyInfo : public KvProxyCommand<KvCommandArmyGetArmyInfo> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Hall": hallEnter().
class KvCommandArmyStartHall : public KvProxyCommand<KvCommandArmyStartHall> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Apply": applyArmy(content).
class KvCommandArmyApply : public KvProxyCommand<KvCommandArmyApply> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Cancle": unApplyArmy(content).
class KvCommandArmyCancle : public KvProxyCommand<KvCommandArmyCancle> {
 public:
  // Counterpart of `applyArmy`. Each hands its content to a different proxy method, so check both
  // methods before changing what a sender passes.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_List": getArmyList().
class KvCommandArmyList : public KvProxyCommand<KvCommandArmyList> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_List_More": moreArmyList().
class KvCommandArmyListMore : public KvProxyCommand<KvCommandArmyListMore> {
 public:
  // The content is dropped, so a sender cannot say where the list should continue; that position
  // has to be known to the proxy.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Battle": battleEnter().
class KvCommandArmyStartBattle : public KvProxyCommand<KvCommandArmyStartBattle> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Store": storeEnter(content).
class KvCommandArmyStartStore : public KvProxyCommand<KvCommandArmyStartStore> {
 public:
  // The only one of the hall, battle, store and temple entries that passes its content on.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Temple": templeEnter().
class KvCommandArmyStartTemple : public KvProxyCommand<KvCommandArmyStartTemple> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Get_ApplyingMemberList": getApplyingList(1).
class KvCommandArmyGetApplyingMemberList : public KvProxyCommand<KvCommandArmyGetApplyingMemberList> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Get_MemberList": getMemberList(1).
class KvCommandArmyGetMemberList : public KvProxyCommand<KvCommandArmyGetMemberList> {
 public:
  // Sends the same fixed argument as the applicant list, but to a separate proxy method.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_InvalidCache": invalidCache().
class KvCommandInvalidCache : public KvProxyCommand<KvCommandInvalidCache> {
 public:
  // Easily confused with "V2M_Clean_Cache", which calls `cleanCache`. They are two different proxy
  // methods, so check which one is meant before sending.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_ApplyingMemberList_Pass": passMember(content).
class KvCommandArmyMemberListPass : public KvProxyCommand<KvCommandArmyMemberListPass> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_ApplyingMemberList_Reject": rejectMember(content).
class KvCommandArmyMemberListReject : public KvProxyCommand<KvCommandArmyMemberListReject> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_ApplyingMemberList_Reject_All": rejectAllMember().
class KvCommandArmyMemberListRejectAll : public KvProxyCommand<KvCommandArmyMemberListRejectAll> {
 public:
  // A member record sent with this request is ignored and does not narrow it to one applicant.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Manager": startManager().
class KvCommandArmyStartManager : public KvProxyCommand<KvCommandArmyStartManager> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Manager_Notice": changeNotice(content).
class KvCommandArmyManagerNotice : public KvProxyCommand<KvCommandArmyManagerNotice> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Manager_Pass": changePass(content).
class KvCommandArmyManagerPassword : public KvProxyCommand<KvCommandArmyManagerPassword> {
 public:
  // Shares the word Pass with "V2M_Army_ApplyingMemberList_Pass", but that request ends in
  // `passMember`, not here.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Manager_Dismiss": dismiss(content).
class KvCommandArmyManagerDismiss : public KvProxyCommand<KvCommandArmyManagerDismiss> {
 public:
  // Shows no confirmation, unlike the kick command: the request goes to the proxy as soon as the
  // notification is handled.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Manager_Quit": quit(content).
class KvCommandArmyManagerQuit : public KvProxyCommand<KvCommandArmyManagerQuit> {
 public:
  // As with dismissing, the command itself asks nothing before it calls the proxy.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Hall_Start_Build": startBuild(content).
class KvCommandArmyHallBuild : public KvProxyCommand<KvCommandArmyHallBuild> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Temple_GetReward": getTempleReward().
class KvCommandArmyTempleGetReward : public KvProxyCommand<KvCommandArmyTempleGetReward> {
 public:
  // The sender cannot choose a reward, since nothing from the notification reaches the proxy.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Temple_Worship": startTempleWorship().
class KvCommandArmyTempleWorship : public KvProxyCommand<KvCommandArmyTempleWorship> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Update_Level": updateArmyLevel(content).
class KvCommandArmyUpdateLevel : public KvProxyCommand<KvCommandArmyUpdateLevel> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_LogList": getArmyLogList().
class KvCommandArmyGetLogList : public KvProxyCommand<KvCommandArmyGetLogList> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_LogList_More": moreArmyLogList().
class KvCommandArmyMoreLogList : public KvProxyCommand<KvCommandArmyMoreLogList> {
 public:
  // Follows the same pattern as the guild list: a first request and a separate one for more, both
  // without content.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Start_Store_Buy": storeBuy(content).
class KvCommandArmyStoreBuy : public KvProxyCommand<KvCommandArmyStoreBuy> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Get_SERVERTIMER": getServerTime().
class KvCommandGetServerTime : public KvProxyCommand<KvCommandGetServerTime> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Soul_Enter": soulEnter().
class KvCommandSoulEnter : public KvProxyCommand<KvCommandSoulEnter> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Soul_Light": soulLight().
class KvCommandSoulLight : public KvProxyCommand<KvCommandSoulLight> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Clean_Cache": cleanCache().
class KvCommandCleanCache : public KvProxyCommand<KvCommandCleanCache> {
 public:
  // Takes no content, so the cleaning cannot be limited to one part by the sender.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Soul_StarChange": soulChangeStar(content).
class KvCommandSoulChangeStar : public KvProxyCommand<KvCommandSoulChangeStar> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_FBGETREWARD": battleReward().
class KvCommandArmyBattleGetReward : public KvProxyCommand<KvCommandArmyBattleGetReward> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_FBInfo": battleFBInfo(content).
class KvCommandArmyBattleFBInfo : public KvProxyCommand<KvCommandArmyBattleFBInfo> {
 public:
  // Unlike the reward and member list requests beside it, this one needs content to say what is
  // asked for.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_FBMemberList": battleMemberList().
class KvCommandArmyBattleGetMemberList : public KvProxyCommand<KvCommandArmyBattleGetMemberList> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_Invite": battleInvite(content).
class KvCommandArmyBattleInvite : public KvProxyCommand<KvCommandArmyBattleInvite> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_UnInvite": battleUnInvite(content).
class KvCommandArmyBattleUnInvite : public KvProxyCommand<KvCommandArmyBattleUnInvite> {
 public:
  // Takes its content separately from the invitation; nothing here remembers who was invited.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_GetMatrix": battleMatrix().
class KvCommandArmyBattleGetMatrix : public KvProxyCommand<KvCommandArmyBattleGetMatrix> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_StartFight": battleStart().
class KvCommandArmyBattleStartFight : public KvProxyCommand<KvCommandArmyBattleStartFight> {
 public:
  // A line-up sent as content would be ignored. Position changes go through
  // "V2M_Army_Battle_MatrixChangePos" instead.
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Battle_MatrixChangePos": battleChangePos(content).
class KvCommandArmyBattleMatrixMovePos : public KvProxyCommand<KvCommandArmyBattleMatrixMovePos> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Army_Search": searchArmy(content).
class KvCommandArmySearch : public KvProxyCommand<KvCommandArmySearch> {
 public:
  static void call(KORVE::IProxy& proxy, void* content);
};

/// "V2M_Chat_SendWorldMsg": sendWorldMsg().
class KvCommandChatSendWorldMsg : public KvProxyCommand<KvCommandChatSendWorldMsg> {
 public:
  // The message is not taken from the notification: text sent as content is lost, so
  // `sendWorldMsg` must get it from elsewhere.
  static void call(KORVE::IProxy& proxy, void* content);
};

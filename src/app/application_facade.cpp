/*
 * Builds the game's facade and fills it with what other code reaches by name: one remote proxy,
 * one common mediator and a table of commands. `KvApplicationFacade::getInstance` makes the facade
 * on first use and then starts its initialisation; the three overrides below supply the model, the
 * view and the controller. A request name leads through `kCommands` to a factory function, which
 * makes the command whose `execute` does the work. A new request therefore needs a command class
 * and a row in the table.
 */
#include "app/application_facade.h"

#include <iterator>

#include "app/commands_army.h"
#include "app/commands_proxy.h"
#include "app/commands_scene.h"
#include "app/common_mediator.h"
#include "data/notification_names.h"
#include "framework/controller.h"
#include "framework/view.h"
#include "net/remote_proxy.h"

// Registration here and the lookup in `kvRemoteProxy` share this constant, so the two keys cannot
// drift apart. It is built during static initialisation, whose order across source files is not
// fixed, so static initialisers elsewhere must not read it.
const std::string KvApplicationModel::RemoteProxyName = "RemoteProxyName";

KvApplicationModel* KvApplicationModel::getInstance() {
  // The `Ref` itself is allocated and never deleted, so its hold on the model is not dropped by
  // static destructors at exit. The local static is initialised once, even if two threads arrive
  // together.
  static auto* const instance = new engine::Ref<KvApplicationModel>(engine::makeRef<KvApplicationModel>());
  return instance->get();
}

namespace {

// Gives every command the same function type. A `T*` converts to `ICommand*`, but a pointer to a
// function returning `T*` does not convert to one returning `ICommand*`, so `&T::create` could not
// stand in the table directly.
template <class T>
KORVE::ICommand* factory() {
  return T::create();
}

// Holds only plain pointers, which lets the whole table be a compile-time constant. `make` is a
// function to call later, not a command already made.
struct CommandRow {
  const char* name;
  KORVE::ICommand* (*make)();
};

/// Every request name that has a command, in the order of registration.
constexpr CommandRow kCommands[] = {
    {note::V2M_ServerMessage_24_Expired, &factory<KvCommand24HoursExpired>},
    {note::V2M_App_StartGame, &factory<KvCommandStartGame>},
    {note::V2M_App_StartLogin, &factory<KvCommandStartLogin>},
    {note::V2M_LotterCoin_Times, &factory<KvCommandLotteryCoinGetTime>},
    {note::V2M_LotterCoin_Start, &factory<KvCommandLotteryCoinGetCoin>},
    {note::V2M_LotterCoin_Launch, &factory<KvCommandStartLotteryCoinUI>},
    {note::V2M_App_StartArmy, &factory<KvCommandStartArmy>},
    {note::V2M_Army_GeArmyInfo, &factory<KvCommandArmyGetArmyInfo>},
    {note::V2M_Army_Start_Hall, &factory<KvCommandArmyStartHall>},
    {note::V2M_Army_New, &factory<KvCommandArmyNew>},
    {note::V2M_Army_Apply, &factory<KvCommandArmyApply>},
    {note::V2M_Army_Cancle, &factory<KvCommandArmyCancle>},
    {note::V2M_Army_List, &factory<KvCommandArmyList>},
    {note::V2M_Army_List_More, &factory<KvCommandArmyListMore>},
    {note::V2M_Army_Start_Battle, &factory<KvCommandArmyStartBattle>},
    {note::V2M_Army_Start_Store, &factory<KvCommandArmyStartStore>},
    {note::V2M_Army_Start_Temple, &factory<KvCommandArmyStartTemple>},
    {note::V2M_Army_Get_ApplyingMemberList, &factory<KvCommandArmyGetApplyingMemberList>},
    {note::V2M_Army_Get_MemberList, &factory<KvCommandArmyGetMemberList>},
    {note::V2M_InvalidCache, &factory<KvCommandInvalidCache>},
    {note::V2M_Army_ApplyingMemberList_Pass, &factory<KvCommandArmyMemberListPass>},
    {note::V2M_Army_ApplyingMemberList_Reject, &factory<KvCommandArmyMemberListReject>},
    {note::V2M_Army_ApplyingMemberList_Reject_All, &factory<KvCommandArmyMemberListRejectAll>},
    {note::V2M_Army_MemberList_Kick, &factory<KvCommandArmyMemberListKick>},
    {note::V2M_Army_MemberList_SendMail, &factory<KvCommandArmyMemberListMail>},
    {note::V2M_Army_Start_Manager, &factory<KvCommandArmyStartManager>},
    {note::V2M_Army_Start_Manager_Notice, &factory<KvCommandArmyManagerNotice>},
    {note::V2M_Army_Start_Manager_Pass, &factory<KvCommandArmyManagerPassword>},
    {note::V2M_Army_Start_Manager_Dismiss, &factory<KvCommandArmyManagerDismiss>},
    {note::V2M_Army_Start_Manager_Quit, &factory<KvCommandArmyManagerQuit>},
    {note::V2M_Army_Hall_Start_Build, &factory<KvCommandArmyHallBuild>},
    {note::V2M_Army_Temple_GetReward, &factory<KvCommandArmyTempleGetReward>},
    {note::V2M_Army_Temple_Worship, &factory<KvCommandArmyTempleWorship>},
    {note::V2M_Army_Update_Level, &factory<KvCommandArmyUpdateLevel>},
    {note::V2M_Army_LogList, &factory<KvCommandArmyGetLogList>},
    {note::V2M_Army_LogList_More, &factory<KvCommandArmyMoreLogList>},
    {note::V2M_Army_Start_Store_Timer, &factory<KvCommandArmyStoreStartTimer>},
    {note::V2M_Army_End_Store_Timer, &factory<KvCommandArmyStoreStopTimer>},
    {note::V2M_Army_Start_Store_Buy, &factory<KvCommandArmyStoreBuy>},
    {note::V2M_Get_SERVERTIMER, &factory<KvCommandGetServerTime>},
    {note::V2M_Soul_Enter, &factory<KvCommandSoulEnter>},
    {note::V2M_Soul_Light, &factory<KvCommandSoulLight>},
    {note::V2M_Clean_Cache, &factory<KvCommandCleanCache>},
    {note::V2M_Soul_StarChange, &factory<KvCommandSoulChangeStar>},
    {note::V2M_Army_Battle_FBGETREWARD, &factory<KvCommandArmyBattleGetReward>},
    {note::V2M_Army_Battle_FBInfo, &factory<KvCommandArmyBattleFBInfo>},
    {note::V2M_Army_Battle_FBMemberList, &factory<KvCommandArmyBattleGetMemberList>},
    {note::V2M_Army_Battle_Invite, &factory<KvCommandArmyBattleInvite>},
    {note::V2M_Army_Battle_UnInvite, &factory<KvCommandArmyBattleUnInvite>},
    {note::V2M_Army_Battle_GetMatrix, &factory<KvCommandArmyBattleGetMatrix>},
    {note::V2M_Army_Battle_StartFight, &factory<KvCommandArmyBattleStartFight>},
    {note::V2M_Army_Battle_MatrixChangePos, &factory<KvCommandArmyBattleMatrixMovePos>},
    {note::V2M_Army_Search, &factory<KvCommandArmySearch>},
    {note::V2M_Chat_SendWorldMsg, &factory<KvCommandChatSendWorldMsg>},
};

}  // namespace

KvApplicationFacade* KvApplicationFacade::getInstance() {
  // The cast also fails when the base class returns null or a facade of another type; in both
  // cases a new facade is made.
  if (auto* facade = dynamic_cast<KvApplicationFacade*>(KORVE::Facade::getInstance())) return facade;
  // Never destroyed: the facade serves the whole process, restarts at the login scene included.
  auto* facade = new KvApplicationFacade();
  // Called after construction because virtual calls made from a base constructor would not reach
  // the overrides of this class.
  facade->initializeFacade();
  return facade;
}

// Counts rows, not distinct names: the 54 rows give 54, and a name listed twice would count twice.
int KvApplicationFacade::commandCount() { return static_cast<int>(std::size(kCommands)); }

void KvApplicationFacade::initializeModel() {
  // Unlike the view and controller steps, this one does not call the base version. It sets
  // `model_` to the game's own singleton first, before the proxy is registered.
  model_ = KvApplicationModel::getInstance();
  registerProxy(KvApplicationModel::RemoteProxyName, KvRemoteProxy::create());
}

void KvApplicationFacade::initializeView() {
  // The base step runs first, so that the mediator is registered with a view already set up by the
  // framework.
  KORVE::Facade::initializeView();
  registerMediator(KvCommonMediator::create());
}

void KvApplicationFacade::initializeController() {
  KORVE::Facade::initializeController();
  // Passes the factory pointer on without calling it, so this loop itself creates no command.
  for (const CommandRow& row : kCommands) registerCommand(row.name, row.make);
}

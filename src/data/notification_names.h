/*
 * Defines the keys by which parts of the game address notifications to each other, and gathers
 * them in one table. Each key is a character array whose text equals its identifier, so a sender
 * and a receiver that use the same constant agree on the text, and a misspelt constant fails to
 * compile instead of naming a notification nobody handles. `kAllNames` views the same arrays in
 * order of definition, for code that has to walk through all of them. The integers at the end are
 * not keys: they are values for the content of one notification.
 */
#pragma once

#include <array>
#include <string_view>

// The game's notification names. Each holds exactly its own name; request names have a command, names ending in
// "_CB" (or "CB") are results. Senders and receivers use these constants, never a spelled-out text.
//
// Contents are fixed per name by sender and receiver and are valid only while the notification is delivered. One
// needs care: "V2M_Army_MemberList_Kick" carries the member record as an `engine::Object*`
// (`static_cast<engine::Object*>(member)`), because its confirmation keeps the record alive until it closes.

namespace note {

// `inline` gives the whole program one array per name, although many source files include this
// header. Compare names by text, for example as `std::string_view`: `==` between two character
// arrays compares addresses. The array holds 18 characters here, 17 of text and the closing zero,
// and its view in `kAllNames` has length 17. A rename touches three places: the identifier, the
// literal and the table entry.
inline constexpr char V2M_App_StartGame[] = "V2M_App_StartGame";
inline constexpr char V2M_App_StartLogin[] = "V2M_App_StartLogin";
inline constexpr char V2M_Chat_SendWorldMsg[] = "V2M_Chat_SendWorldMsg";
inline constexpr char V2M_Chat_SendWorldMsg_CB[] = "V2M_Chat_SendWorldMsg_CB";
inline constexpr char V2M_LotterCoin_Launch[] = "V2M_LotterCoin_Launch";
inline constexpr char V2M_LotterCoin_Times[] = "V2M_LotterCoin_Times";
inline constexpr char V2M_LotterCoin_Start[] = "V2M_LotterCoin_Start";
// The two results of this group end in "CB" without an underscore. Appending "_CB" to a request
// name therefore does not always give its result: "V2M_LotterCoin_Times" is answered under
// "V2M_LotterCoin_TimesCB".
inline constexpr char V2M_LotterCoin_TimesCB[] = "V2M_LotterCoin_TimesCB";
inline constexpr char V2M_LotterCoin_StartCB[] = "V2M_LotterCoin_StartCB";
inline constexpr char V2M_App_StartArmy[] = "V2M_App_StartArmy";
inline constexpr char V2M_Army_GeArmyInfo[] = "V2M_Army_GeArmyInfo";
inline constexpr char V2M_Army_GeArmyInfo_CB[] = "V2M_Army_GeArmyInfo_CB";
inline constexpr char V2M_Army_Start_Hall[] = "V2M_Army_Start_Hall";
inline constexpr char V2M_Army_Start_Hall_CB[] = "V2M_Army_Start_Hall_CB";
// A result with no request of the same stem in this list, so do not look for "V2M_Army_Sub_Exit".
inline constexpr char V2M_Army_Sub_Exit_CB[] = "V2M_Army_Sub_Exit_CB";
inline constexpr char V2M_Army_New[] = "V2M_Army_New";
inline constexpr char V2M_Army_New_CB[] = "V2M_Army_New_CB";
// Match names by their whole text, never by prefix. This one is also the beginning of
// "V2M_Army_Apply_CB" and even of "V2M_Army_ApplyingMemberList_Pass", which belongs to another
// group.
inline constexpr char V2M_Army_Apply[] = "V2M_Army_Apply";
inline constexpr char V2M_Army_Apply_CB[] = "V2M_Army_Apply_CB";
// Here and in the next name the outcome follows "_CB", so a test for names that end in "_CB"
// misses both. A receiver that wants every outcome of the application has to register for the
// plain result and for these two.
inline constexpr char V2M_Army_Apply_CB_MAX[] = "V2M_Army_Apply_CB_MAX";
inline constexpr char V2M_Army_Apply_CB_Level[] = "V2M_Army_Apply_CB_Level";
inline constexpr char V2M_Army_Cancle[] = "V2M_Army_Cancle";
inline constexpr char V2M_Army_Cancle_CB[] = "V2M_Army_Cancle_CB";
inline constexpr char V2M_Army_List[] = "V2M_Army_List";
// Has no result name of its own in this list, unlike "V2M_Army_List", which is paired with
// "V2M_Army_List_CB".
inline constexpr char V2M_Army_List_More[] = "V2M_Army_List_More";
inline constexpr char V2M_Army_List_CB[] = "V2M_Army_List_CB";
inline constexpr char V2M_Army_LogList[] = "V2M_Army_LogList";
inline constexpr char V2M_Army_LogList_More[] = "V2M_Army_LogList_More";
// The log list has two result names and no plain "V2M_Army_LogList_CB". A receiver registered for
// one of them is not reached by the other.
inline constexpr char V2M_Army_LogList_CB_Server[] = "V2M_Army_LogList_CB_Server";
inline constexpr char V2M_Army_LogList_CB_Cache[] = "V2M_Army_LogList_CB_Cache";
inline constexpr char V2M_Army_Start_Battle[] = "V2M_Army_Start_Battle";
inline constexpr char V2M_Army_Start_Battle_CB[] = "V2M_Army_Start_Battle_CB";
inline constexpr char V2M_Army_Start_Store[] = "V2M_Army_Start_Store";
// Opening the store has no plain "_CB" result either; its results are told apart by the word after
// "_CB". The request's text is the beginning of six longer names, among them
// "V2M_Army_Start_Store_Buy", which is a request in its own right.
inline constexpr char V2M_Army_Start_Store_CB_Special[] = "V2M_Army_Start_Store_CB_Special";
inline constexpr char V2M_Army_Start_Store_CB_Normal[] = "V2M_Army_Start_Store_CB_Normal";
inline constexpr char V2M_Army_Start_Temple[] = "V2M_Army_Start_Temple";
inline constexpr char V2M_Army_Start_Temple_CB[] = "V2M_Army_Start_Temple_CB";
inline constexpr char V2M_Army_Temple_GetReward[] = "V2M_Army_Temple_GetReward";
inline constexpr char V2M_Army_Temple_GetReward_CB[] = "V2M_Army_Temple_GetReward_CB";
inline constexpr char V2M_Army_Temple_Worship[] = "V2M_Army_Temple_Worship";
// Worship is answered under one of three names rather than by one result with a status, so a
// screen that listens for the OK name alone hears nothing when a condition is not met.
inline constexpr char V2M_Army_Temple_Worship_CB_OK[] = "V2M_Army_Temple_Worship_CB_OK";
inline constexpr char V2M_Army_Temple_Worship_CB_NoCondTimes[] = "V2M_Army_Temple_Worship_CB_NoCondTimes";
inline constexpr char V2M_Army_Temple_Worship_CB_NoCondContri[] = "V2M_Army_Temple_Worship_CB_NoCondContri";
// This name and the next two carry neither a request form nor "_CB": they announce that data has
// changed and are not tied by name to one request.
inline constexpr char V2M_Army_ArmyInfo_Updated[] = "V2M_Army_ArmyInfo_Updated";
inline constexpr char V2M_Army_MyMemberInfo_Updated[] = "V2M_Army_MyMemberInfo_Updated";
inline constexpr char V2M_Army_ArmyList_Updated[] = "V2M_Army_ArmyList_Updated";
inline constexpr char V2M_Army_Get_MemberList[] = "V2M_Army_Get_MemberList";
inline constexpr char V2M_Army_Get_MemberList_CB[] = "V2M_Army_Get_MemberList_CB";
inline constexpr char V2M_Army_Get_ApplyingMemberList[] = "V2M_Army_Get_ApplyingMemberList";
inline constexpr char V2M_Army_Get_ApplyingMemberList_CB[] = "V2M_Army_Get_ApplyingMemberList_CB";
inline constexpr char V2M_Army_ApplyingMemberList_Pass[] = "V2M_Army_ApplyingMemberList_Pass";
inline constexpr char V2M_Army_ApplyingMemberList_Pass_CB[] = "V2M_Army_ApplyingMemberList_Pass_CB";
inline constexpr char V2M_Army_ApplyingMemberList_Reject[] = "V2M_Army_ApplyingMemberList_Reject";
// A separate request from "V2M_Army_ApplyingMemberList_Reject". There is no "_All_CB" beside it,
// so the list offers one rejection result for the two.
inline constexpr char V2M_Army_ApplyingMemberList_Reject_All[] = "V2M_Army_ApplyingMemberList_Reject_All";
inline constexpr char V2M_Army_ApplyingMemberList_Reject_CB[] = "V2M_Army_ApplyingMemberList_Reject_CB";
inline constexpr char V2M_Army_ApplyingMemberList_Pass_CB_MAX[] = "V2M_Army_ApplyingMemberList_Pass_CB_MAX";
// A pointer that travels as untyped content must be read back as the type it was sent as, here
// `engine::Object*`, and only then cast down to the member record. Reading it straight as the
// record type can give a wrong address when the two types do not start at the same place.
inline constexpr char V2M_Army_MemberList_Kick[] = "V2M_Army_MemberList_Kick";
inline constexpr char V2M_Army_MemberList_SendMail[] = "V2M_Army_MemberList_SendMail";
inline constexpr char V2M_Army_Start_Manager[] = "V2M_Army_Start_Manager";
// The manager request has two results, for leader and member, and no plain
// "V2M_Army_Start_Manager_CB". A screen that serves both kinds of player needs both names.
inline constexpr char V2M_Army_Start_ManagerLeader_CB[] = "V2M_Army_Start_ManagerLeader_CB";
inline constexpr char V2M_Army_Start_ManagerMember_CB[] = "V2M_Army_Start_ManagerMember_CB";
inline constexpr char V2M_Army_Start_Manager_Notice[] = "V2M_Army_Start_Manager_Notice";
inline constexpr char V2M_Army_Start_Manager_Pass[] = "V2M_Army_Start_Manager_Pass";
inline constexpr char V2M_Army_Start_Manager_Dismiss[] = "V2M_Army_Start_Manager_Dismiss";
inline constexpr char V2M_Army_Start_Manager_Dismiss_CB[] = "V2M_Army_Start_Manager_Dismiss_CB";
// Stands without a request of its own stem. The notice and pass requests above have no "_CB"
// partner, whereas dismissing and quitting each have one.
inline constexpr char V2M_Army_Start_Manager_Suc_CB[] = "V2M_Army_Start_Manager_Suc_CB";
inline constexpr char V2M_Army_Start_Manager_Quit[] = "V2M_Army_Start_Manager_Quit";
inline constexpr char V2M_Army_Start_Manager_Quit_CB[] = "V2M_Army_Start_Manager_Quit_CB";
// Only the result exists here; there is no "V2M_Army_Hall_Get_BuildItems" to send.
inline constexpr char V2M_Army_Hall_Get_BuildItems_CB[] = "V2M_Army_Hall_Get_BuildItems_CB";
inline constexpr char V2M_Army_Hall_Start_Build[] = "V2M_Army_Hall_Start_Build";
// An outcome of "V2M_Army_Hall_Start_Build" although its name lacks "_CB". Code that sorts names
// into requests and results by that mark would take it for a request.
inline constexpr char V2M_Army_Hall_Start_Build_VIPFAIL[] = "V2M_Army_Hall_Start_Build_VIPFAIL";
inline constexpr char V2M_Army_Hall_Start_Build_CB[] = "V2M_Army_Hall_Start_Build_CB";
inline constexpr char V2M_Army_Update_Level[] = "V2M_Army_Update_Level";
// Raising a level is answered under this name or the LIMIT one. The content of the request selects
// the building, through the constants at the end of the namespace.
inline constexpr char V2M_Army_Update_Level_CB_OK[] = "V2M_Army_Update_Level_CB_OK";
inline constexpr char V2M_Army_Update_Level_CB_LIMIT[] = "V2M_Army_Update_Level_CB_LIMIT";
inline constexpr char V2M_Army_Start_Store_Timer[] = "V2M_Army_Start_Store_Timer";
inline constexpr char V2M_Army_End_Store_Timer[] = "V2M_Army_End_Store_Timer";
// "CB" stands in the middle here, between "Store" and "Timer"; the name is not formed by adding
// "_CB" to "V2M_Army_Start_Store_Timer".
inline constexpr char V2M_Army_Start_Store_CB_Timer[] = "V2M_Army_Start_Store_CB_Timer";
inline constexpr char V2M_Army_Start_Store_Buy[] = "V2M_Army_Start_Store_Buy";
inline constexpr char V2M_Army_Start_Store_Buy_CB[] = "V2M_Army_Start_Store_Buy_CB";
inline constexpr char V2M_Soul_Enter[] = "V2M_Soul_Enter";
inline constexpr char V2M_Soul_Enter_CB[] = "V2M_Soul_Enter_CB";
inline constexpr char V2M_Soul_Light[] = "V2M_Soul_Light";
inline constexpr char V2M_Soul_Light_CB[] = "V2M_Soul_Light_CB";
inline constexpr char V2M_Soul_StarChange[] = "V2M_Soul_StarChange";
inline constexpr char V2M_Soul_StarChange_CB[] = "V2M_Soul_StarChange_CB";
// The three requests come first and their three results follow in the same order, unlike the
// request and result pairs used in most groups.
inline constexpr char V2M_Army_Battle_FBInfo[] = "V2M_Army_Battle_FBInfo";
inline constexpr char V2M_Army_Battle_FBMemberList[] = "V2M_Army_Battle_FBMemberList";
inline constexpr char V2M_Army_Battle_FBGETREWARD[] = "V2M_Army_Battle_FBGETREWARD";
inline constexpr char V2M_Army_Battle_FBInfo_CB[] = "V2M_Army_Battle_FBInfo_CB";
inline constexpr char V2M_Army_Battle_FBMemberList_CB[] = "V2M_Army_Battle_FBMemberList_CB";
inline constexpr char V2M_Army_Battle_FBGETREWARD_CB[] = "V2M_Army_Battle_FBGETREWARD_CB";
inline constexpr char V2M_Army_Battle_Invite[] = "V2M_Army_Battle_Invite";
inline constexpr char V2M_Army_Battle_Invite_CB[] = "V2M_Army_Battle_Invite_CB";
inline constexpr char V2M_Army_Battle_UnInvite[] = "V2M_Army_Battle_UnInvite";
// Sits between the "UnInvite" request and its result but belongs to neither, and has no request
// form in this list.
inline constexpr char V2M_Army_Battle_ChooseMember_CB[] = "V2M_Army_Battle_ChooseMember_CB";
inline constexpr char V2M_Army_Battle_UnInvite_CB[] = "V2M_Army_Battle_UnInvite_CB";
inline constexpr char V2M_Army_Battle_GetMatrix[] = "V2M_Army_Battle_GetMatrix";
inline constexpr char V2M_Army_Battle_GetMatrix_CB[] = "V2M_Army_Battle_GetMatrix_CB";
inline constexpr char V2M_Army_Battle_StartFight[] = "V2M_Army_Battle_StartFight";
inline constexpr char V2M_Army_Battle_StartFight_CB[] = "V2M_Army_Battle_StartFight_CB";
inline constexpr char V2M_Army_Battle_MatrixChangePos[] = "V2M_Army_Battle_MatrixChangePos";
inline constexpr char V2M_Army_Battle_MatrixChangePos_CB[] = "V2M_Army_Battle_MatrixChangePos_CB";
inline constexpr char V2M_Army_Search[] = "V2M_Army_Search";
inline constexpr char V2M_Army_Search_CB[] = "V2M_Army_Search_CB";
// From here on the names belong to no single screen: server errors, cache handling and time.
inline constexpr char V2M_ServerMessage_Error[] = "V2M_ServerMessage_Error";
inline constexpr char V2M_ServerMessage_24_Expired[] = "V2M_ServerMessage_24_Expired";
inline constexpr char V2M_InvalidCache[] = "V2M_InvalidCache";
inline constexpr char V2M_1S_TIMER[] = "V2M_1S_TIMER";
inline constexpr char V2M_Get_SERVERTIMER[] = "V2M_Get_SERVERTIMER";
inline constexpr char V2M_Get_SERVERTIMER_CB[] = "V2M_Get_SERVERTIMER_CB";
// The last of 112 names, at index 111 of `kAllNames`. A new name needs its constant, its table
// entry and a larger array size: a 113th entry in an array of 112 does not compile, but a size of
// 113 with 112 entries does and leaves an empty view at index 112.
inline constexpr char V2M_Clean_Cache[] = "V2M_Clean_Cache";

/// Every name, in the order of definition.
inline constexpr std::array<std::string_view, 112> kAllNames = {
    V2M_App_StartGame,
    V2M_App_StartLogin,
    V2M_Chat_SendWorldMsg,
    V2M_Chat_SendWorldMsg_CB,
    V2M_LotterCoin_Launch,
    V2M_LotterCoin_Times,
    V2M_LotterCoin_Start,
    V2M_LotterCoin_TimesCB,
    V2M_LotterCoin_StartCB,
    V2M_App_StartArmy,
    V2M_Army_GeArmyInfo,
    V2M_Army_GeArmyInfo_CB,
    V2M_Army_Start_Hall,
    V2M_Army_Start_Hall_CB,
    V2M_Army_Sub_Exit_CB,
    V2M_Army_New,
    V2M_Army_New_CB,
    V2M_Army_Apply,
    V2M_Army_Apply_CB,
    V2M_Army_Apply_CB_MAX,
    V2M_Army_Apply_CB_Level,
    V2M_Army_Cancle,
    V2M_Army_Cancle_CB,
    V2M_Army_List,
    V2M_Army_List_More,
    V2M_Army_List_CB,
    V2M_Army_LogList,
    V2M_Army_LogList_More,
    V2M_Army_LogList_CB_Server,
    V2M_Army_LogList_CB_Cache,
    V2M_Army_Start_Battle,
    V2M_Army_Start_Battle_CB,
    V2M_Army_Start_Store,
    V2M_Army_Start_Store_CB_Special,
    V2M_Army_Start_Store_CB_Normal,
    V2M_Army_Start_Temple,
    V2M_Army_Start_Temple_CB,
    V2M_Army_Temple_GetReward,
    V2M_Army_Temple_GetReward_CB,
    V2M_Army_Temple_Worship,
    V2M_Army_Temple_Worship_CB_OK,
    V2M_Army_Temple_Worship_CB_NoCondTimes,
    V2M_Army_Temple_Worship_CB_NoCondContri,
    V2M_Army_ArmyInfo_Updated,
    V2M_Army_MyMemberInfo_Updated,
    V2M_Army_ArmyList_Updated,
    V2M_Army_Get_MemberList,
    V2M_Army_Get_MemberList_CB,
    V2M_Army_Get_ApplyingMemberList,
    V2M_Army_Get_ApplyingMemberList_CB,
    V2M_Army_ApplyingMemberList_Pass,
    V2M_Army_ApplyingMemberList_Pass_CB,
    V2M_Army_ApplyingMemberList_Reject,
    V2M_Army_ApplyingMemberList_Reject_All,
    V2M_Army_ApplyingMemberList_Reject_CB,
    V2M_Army_ApplyingMemberList_Pass_CB_MAX,
    V2M_Army_MemberList_Kick,
    V2M_Army_MemberList_SendMail,
    V2M_Army_Start_Manager,
    V2M_Army_Start_ManagerLeader_CB,
    V2M_Army_Start_ManagerMember_CB,
    V2M_Army_Start_Manager_Notice,
    V2M_Army_Start_Manager_Pass,
    V2M_Army_Start_Manager_Dismiss,
    V2M_Army_Start_Manager_Dismiss_CB,
    V2M_Army_Start_Manager_Suc_CB,
    V2M_Army_Start_Manager_Quit,
    V2M_Army_Start_Manager_Quit_CB,
    V2M_Army_Hall_Get_BuildItems_CB,
    V2M_Army_Hall_Start_Build,
    V2M_Army_Hall_Start_Build_VIPFAIL,
    V2M_Army_Hall_Start_Build_CB,
    V2M_Army_Update_Level,
    V2M_Army_Update_Level_CB_OK,
    V2M_Army_Update_Level_CB_LIMIT,
    V2M_Army_Start_Store_Timer,
    V2M_Army_End_Store_Timer,
    V2M_Army_Start_Store_CB_Timer,
    V2M_Army_Start_Store_Buy,
    V2M_Army_Start_Store_Buy_CB,
    V2M_Soul_Enter,
    V2M_Soul_Enter_CB,
    V2M_Soul_Light,
    V2M_Soul_Light_CB,
    V2M_Soul_StarChange,
    V2M_Soul_StarChange_CB,
    V2M_Army_Battle_FBInfo,
    V2M_Army_Battle_FBMemberList,
    V2M_Army_Battle_FBGETREWARD,
    V2M_Army_Battle_FBInfo_CB,
    V2M_Army_Battle_FBMemberList_CB,
    V2M_Army_Battle_FBGETREWARD_CB,
    V2M_Army_Battle_Invite,
    V2M_Army_Battle_Invite_CB,
    V2M_Army_Battle_UnInvite,
    V2M_Army_Battle_ChooseMember_CB,
    V2M_Army_Battle_UnInvite_CB,
    V2M_Army_Battle_GetMatrix,
    V2M_Army_Battle_GetMatrix_CB,
    V2M_Army_Battle_StartFight,
    V2M_Army_Battle_StartFight_CB,
    V2M_Army_Battle_MatrixChangePos,
    V2M_Army_Battle_MatrixChangePos_CB,
    V2M_Army_Search,
    V2M_Army_Search_CB,
    V2M_ServerMessage_Error,
    V2M_ServerMessage_24_Expired,
    V2M_InvalidCache,
    V2M_1S_TIMER,
    V2M_Get_SERVERTIMER,
    V2M_Get_SERVERTIMER_CB,
    V2M_Clean_Cache,
};

/// The guild building whose level "V2M_Army_Update_Level" raises. The content points to an `int` holding one of these
/// (a local copy will do: the content is read only while the notification is delivered).
inline constexpr int V2M_ARMY_UPDATE_LEVEL_HALL = 0;
// The content is a pointer to `int`, so send the address of an `int` and not of a narrower or
// wider type, which the receiver would misread.
inline constexpr int V2M_ARMY_UPDATE_LEVEL_STORE = 1;
inline constexpr int V2M_ARMY_UPDATE_LEVEL_TEMPLE = 2;
// The four values run from 0 to 3 without a gap; a new building continues at 4 so that the
// existing values keep their meaning.
inline constexpr int V2M_ARMY_UPDATE_LEVEL_BATTLE = 3;

}  // namespace note

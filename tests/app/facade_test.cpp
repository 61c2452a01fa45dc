/*
 * Sends named notifications to the facade singleton and checks what the commands and the common
 * mediator leave on the scene, in the role record, in the tour flag and in the global timer.
 * Results are read right after a send, with no frame stepped in between, so the tests rely on a
 * notification being handled before the call returns. Data for a receiver travels as an untyped
 * pointer: an int for an error code or a number of seconds, an engine object for a member record.
 * Commands that ask first stop at a confirmation popup, and answer() carries them on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "app/application_facade.h"
#include "app/common_mediator.h"
#include "app_fixture.h"
#include "data/hub_tags.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "ui/global_timer.h"

namespace korve::test {
namespace {

using Facade = AppTest;

// The content has no type the compiler can check, so the caller has to pass a pointer to what the
// receiver of that name reads. Some tests pass the address of a local, which is valid while the
// test body runs.
void post(const char* name, void* content = nullptr) {
  KvApplicationFacade::getInstance()->sendNotification(name, content, "");
}

// The check works in both directions. A name in the request list must have a command, and a name
// outside it must have none, so a new command also needs its name here and both counts of 54
// raised.
TEST_F(Facade, WiresTheCommonMediatorAndACommandForEachRequestName) {
  KvApplicationFacade* facade = KvApplicationFacade::getInstance();
  EXPECT_EQ(KvApplicationFacade::getInstance(), facade) << "made once";
  EXPECT_NE(facade->retrieveMediator("KvCommonMediator"), nullptr);

  // The set compares by text, not by address, so two constants with the same text would collapse
  // into one entry.
  const std::set<std::string_view> requests = {note::V2M_ServerMessage_24_Expired,
                                               note::V2M_App_StartGame,
                                               note::V2M_App_StartLogin,
                                               note::V2M_LotterCoin_Times,
                                               note::V2M_LotterCoin_Start,
                                               note::V2M_LotterCoin_Launch,
                                               note::V2M_App_StartArmy,
                                               note::V2M_Army_GeArmyInfo,
                                               note::V2M_Army_Start_Hall,
                                               note::V2M_Army_New,
                                               note::V2M_Army_Apply,
                                               note::V2M_Army_Cancle,
                                               note::V2M_Army_List,
                                               note::V2M_Army_List_More,
                                               note::V2M_Army_Start_Battle,
                                               note::V2M_Army_Start_Store,
                                               note::V2M_Army_Start_Temple,
                                               note::V2M_Army_Get_ApplyingMemberList,
                                               note::V2M_Army_Get_MemberList,
                                               note::V2M_InvalidCache,
                                               note::V2M_Army_ApplyingMemberList_Pass,
                                               note::V2M_Army_ApplyingMemberList_Reject,
                                               note::V2M_Army_ApplyingMemberList_Reject_All,
                                               note::V2M_Army_MemberList_Kick,
                                               note::V2M_Army_MemberList_SendMail,
                                               note::V2M_Army_Start_Manager,
                                               note::V2M_Army_Start_Manager_Notice,
                                               note::V2M_Army_Start_Manager_Pass,
                                               note::V2M_Army_Start_Manager_Dismiss,
                                               note::V2M_Army_Start_Manager_Quit,
                                               note::V2M_Army_Hall_Start_Build,
                                               note::V2M_Army_Temple_GetReward,
                                               note::V2M_Army_Temple_Worship,
                                               note::V2M_Army_Update_Level,
                                               note::V2M_Army_LogList,
                                               note::V2M_Army_LogList_More,
                                               note::V2M_Army_Start_Store_Timer,
                                               note::V2M_Army_End_Store_Timer,
                                               note::V2M_Army_Start_Store_Buy,
                                               note::V2M_Get_SERVERTIMER,
                                               note::V2M_Soul_Enter,
                                               note::V2M_Soul_Light,
                                               note::V2M_Clean_Cache,
                                               note::V2M_Soul_StarChange,
                                               note::V2M_Army_Battle_FBGETREWARD,
                                               note::V2M_Army_Battle_FBInfo,
                                               note::V2M_Army_Battle_FBMemberList,
                                               note::V2M_Army_Battle_Invite,
                                               note::V2M_Army_Battle_UnInvite,
                                               note::V2M_Army_Battle_GetMatrix,
                                               note::V2M_Army_Battle_StartFight,
                                               note::V2M_Army_Battle_MatrixChangePos,
                                               note::V2M_Army_Search,
                                               note::V2M_Chat_SendWorldMsg};
  // A fatal check, because a shorter set means the list holds a duplicate and the comparisons
  // below would mislead.
  ASSERT_EQ(requests.size(), 54u);
  // The count also catches a command registered under a name that neither this list nor kAllNames
  // holds, which the loop would not look up.
  EXPECT_EQ(KvApplicationFacade::commandCount(), 54);

  // Collects the names by text, so the total falls below 112 as soon as two of them are equal.
  std::set<std::string_view> distinct;
  for (std::string_view name : note::kAllNames) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(name.starts_with("V2M_"));
    distinct.insert(name);
    const bool hasCommand = facade->retrieveCommand(std::string(name)) != nullptr;
    EXPECT_EQ(hasCommand, requests.contains(name));
  }
  EXPECT_EQ(distinct.size(), 112u);
}

// Five codes have a text of their own, two of them given by mediator constants. The other two show
// the generic text with the code printed in decimal, so 0x19831233 appears as 428020275.
TEST_F(Facade, CommonMediatorShowsTheTextOfEachErrorCode) {
  struct Case {
    int code;
    const char* shown;
  };
  const Case cases[] = {
      {654, "军团名字已被使用!"},
      {782, "请重试!"},
      {712, "密码错误"},
      {KvCommonMediator::ERR_CARD_PACKAGE_FULL, "卡包快满了,请先去清理!"},
      {KvCommonMediator::ERR_GEM_SHORT, "宝石不够!"},
      {0x19831233, "错误信息:未知,错误代码:428020275"},  // the unused client code falls to the generic text
      {500, "错误信息:未知,错误代码:500"},
  };
  // No toast is removed between the cases, so each post has to bring its own text forward over the
  // one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The case is const and the notification takes a plain void pointer, hence the copy.
    int code = c.code;
    post(note::V2M_ServerMessage_Error, &code);
    EXPECT_EQ(toastText(), c.shown);
  }
}

TEST_F(Facade, ReturningToLoginEndsTheTour) {
  KvRookieGuideHelper::getInstance()->startTour();
  KvRookieGuideHelper::getInstance()->checkGroup();
  // Proves that a step is on the scene first. Without this, the null check at the end would pass
  // even if the tour had not begun.
  ASSERT_NE(scene()->getChildByTag(tag::GuideStep), nullptr);
  post(note::V2M_App_StartLogin);
  EXPECT_FALSE(gRookieGuideEnabled);
  EXPECT_EQ(scene()->getChildByTag(tag::GuideStep), nullptr);
}

// The guild needs level 10 and 500 gems, and the role has 100 gems throughout the first two posts.
// Level is tested when the command runs, gems when the player confirms, so a player short of gems
// still sees the question.
TEST_F(Facade, FoundingAGuildChecksTheLevelFirstAndTheGemsOnlyAfterOk) {
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  role->setMyBuildArmyRankCondition(10);
  role->setMyBuildArmyGemCondtion(500);
  role->setMyGem(100);

  // One level below the limit: the refusal comes at once and no popup opens.
  role->setMyHeroLevel(9);
  post(note::V2M_Army_New);
  EXPECT_EQ(toastText(), "等级达到10花费500宝石可以创建军团!");
  EXPECT_EQ(confirmation(), nullptr);
  // The old toast has to go, or the empty text expected after the next post would find this one.
  scene()->removeChildByTag(TAG_TOAST);

  // Level 10 equals the limit and passes, so the condition is "at least".
  role->setMyHeroLevel(10);
  post(note::V2M_Army_New);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "花费500宝石创建军团?");
  EXPECT_EQ(toastText(), "");
  role->setMyGem(900);  // the gems read when the command ran are the ones that count
  // The 100 gems read earlier are compared with the price of 500, so OK ends in the shortage toast
  // although the record holds 900 by now.
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(toastText(), "宝石不足!");

  // Clears the shortage toast so that the empty text below speaks for the cancelled question
  // alone.
  scene()->removeChildByTag(TAG_TOAST);
  post(note::V2M_Army_New);
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(toastText(), "");
  EXPECT_EQ(confirmation(), nullptr);
}

// The confirmation has to own a reference to the record, since the answer may come many frames
// after the command has returned.
TEST_F(Facade, TheKickConfirmationKeepsTheMemberRecordUntilItCloses) {
  // A weak reference does not keep the node alive and reads null once the node is destroyed, which
  // lets the test watch its lifetime without changing it.
  engine::WeakRef<engine::Node> member;
  {
    engine::Node* record = engine::Node::create();
    member = record;
    // The cast to the base comes before the conversion to void*, because a void pointer may only
    // be turned back into the type it was made from.
    post(note::V2M_Army_MemberList_Kick, static_cast<engine::Object*>(record));
  }
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "确定要踢出此人吗?");
  driver_.step(3);  // the member list is replaced meanwhile; nothing else holds the record
  EXPECT_NE(member.get(), nullptr);
  ASSERT_TRUE(answer(false));
  // The popup and its reference go within these frames. If the record outlived them, the
  // confirmation would leak one member per question.
  driver_.step(2);
  EXPECT_EQ(member.get(), nullptr);
}

// The same notification does nothing with null content and starts the countdown with a pointer to
// 3600. Stopping needs no content, and isRecorded is true between the two.
TEST_F(Facade, StoreTimerCommandsStartAndStopTheGuildStoreCountdown) {
  KvGlobalTimer* timer = KvGlobalTimer::getInstance();
  post(note::V2M_Army_Start_Store_Timer);  // no content: nothing to start
  EXPECT_FALSE(timer->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  int seconds = 3600;
  post(note::V2M_Army_Start_Store_Timer, &seconds);
  EXPECT_TRUE(timer->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  EXPECT_EQ(timer->getArmyStoreSeconds(), 3600);
  post(note::V2M_Army_End_Store_Timer);
  EXPECT_FALSE(timer->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
}

// Compares the number of direct children of the scene. A toast is such a child too, so these
// commands may not show a message either.
TEST_F(Facade, CommandsThatOnlyNameAScreenChangeNothing) {
  const std::size_t before = scene()->getChildren().size();
  post(note::V2M_LotterCoin_Launch);
  post(note::V2M_App_StartArmy);
  post(note::V2M_Army_MemberList_SendMail);  // null content opens no editor
  EXPECT_EQ(scene()->getChildren().size(), before);
}

}  // namespace
}  // namespace korve::test

/*
 * Opens the VIP page and the task board from the hub, claims a reward on each and checks the
 * toast, the role record and the request that was sent. enter signs the veteran in after an
 * optional change to the role and leaves the hub free of the notice board. Rewards are measured
 * against gem_ and coin_, which enterHub takes from the role after that change. The page lookups
 * return null while a page is closed, so the polling conditions can call them before it opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/text.h"
#include "quests/tasks/task_body.h"
#include "store/vip/vip_body.h"

namespace korve::test {
namespace {

/// The veteran (150 VIP experience, a card bag of 50 holding 20 cards, 26 stages won, three days signed in) in the
/// hub, opening the VIP page and the task board by touch.
class VipTaskJourney : public VeteranJourney {
 protected:
  // The change is made on the sandbox's role before the sign-in, while enterHub holds the world's
  // mutex.
  void enter(const std::function<void(sandbox::Role&)>& change = [](sandbox::Role&) {}) {
    ASSERT_NE(enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  static KvVipBody* vip() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvVipBody*>(hub->getChildByTag(tag::HubVip)) : nullptr;
  }
  static KvTaskBody* board() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvTaskBody*>(hub->getChildByTag(tag::HubTask)) : nullptr;
  }
  static std::string label(engine::Widget* root, const char* name) {
    auto* text = root ? root->findWidget<engine::Text>(name) : nullptr;
    return text ? text->getString() : "<none>";
  }
  static std::string vipTitle() { return vip() ? label(vip()->getLayout(), "Vip_Content_Title_Hint") : "<none>"; }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  // Counts by the local ID, which cards of the same kind share, so one more card of the type
  // raises the count by 1.
  static int cardsOfType(int type) {
    int found = 0;
    for (const auto& card : KvDataMgr::getInstance()->getTotalCards()) found += card->getItemLocalID() == type ? 1 : 0;
    return found;
  }
};

TEST_F(VipTaskJourney, VipTwoTakesTheRewardOfItsOwnLevelOnce) {
  enter([](sandbox::Role& role) { role.vipLevel = 2; });
  driver_.tap("Main_Body_vip_Btn");
  // The page opens on the level after the veteran's own, so VIP 2 first sees VIP 3.
  ASSERT_TRUE(driver_.stepUntil([] { return vipTitle() == "VIP3特权"; }));
  driver_.step(60);
  EXPECT_EQ(count(msg::VipInfo), 1);
  EXPECT_EQ(parsed(lastBody(msg::VipInfo)), Json::Value(Json::objectValue));
  EXPECT_EQ(label(vip()->getLayout(), "VIP_Level_Value_Text"), "150/1000");
  // 1000 needed less 150 held leaves 850.
  EXPECT_EQ(label(vip()->getLayout(), "VIP_Level_Hint_Next_Value"), "850宝石");
  EXPECT_FALSE(vip()->getRewardButton()->isEnabled()) << "VIP 2 cannot take the reward of VIP 3";
  shot("vip_level3");

  driver_.tap(Driver::centreOf(*vip()->getLayout()->findWidget("Vip_Left_Button")));
  ASSERT_EQ(vipTitle(), "VIP2特权");
  EXPECT_EQ(vip()->getSlotText(0)->getString(), "40");
  EXPECT_EQ(vip()->getSlotText(1)->getString(), "20000");
  ASSERT_TRUE(vip()->getRewardButton()->isEnabled());
  // Counted before the claim, since the veteran may already hold cards of this type.
  const int cards = cardsOfType(742);
  driver_.tap(Driver::centreOf(*vip()->getRewardButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::VipReward));
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "领取成功!"; }));
  // Compared as parsed JSON, so spacing and the order of keys do not matter.
  EXPECT_EQ(parsed(lastBody(msg::VipReward)), parsed(R"({"vipLevel":2})"));
  EXPECT_EQ(role().getMyGem(), gem_ + 40);
  EXPECT_EQ(role().getMyMoney(), coin_ + 20000);
  EXPECT_EQ(cardsOfType(742), cards + 1);
  EXPECT_FALSE(vip()->getRewardButton()->isTouchEnabled());
  driver_.step(30);
  shot("vip_level2_taken");

  // Paging away and back keeps the level taken; the server agrees.
  driver_.tap(Driver::centreOf(*vip()->getLayout()->findWidget("Vip_Right_Button")));
  driver_.tap(Driver::centreOf(*vip()->getLayout()->findWidget("Vip_Left_Button")));
  EXPECT_FALSE(vip()->getRewardButton()->isTouchEnabled());
  // The list is kept from now on: a new visit asks for nothing.
  driver_.tap("Main_Bottom_Home_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return vip() == nullptr; }));
  driver_.tap("Main_Body_vip_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return vipTitle() == "VIP3特权"; }));
  EXPECT_EQ(count(msg::VipInfo), 1);
  // The server's own role shows that paging and the second visit credited nothing beyond the 40
  // gems.
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["gem"].asInt(), gem_ + 40);
}

TEST_F(VipTaskJourney, ClaimingAFinishedChainedTaskTurnsItsRowIntoTheNextTask) {
  enter();
  driver_.tap("Main_Body_task_Btn");
  // The page alone is not enough: the list and the header are used right after and may be built
  // later than the page.
  ASSERT_TRUE(
      driver_.stepUntil([] { return board() && board()->getList() && board()->getHeader(KvTaskBody::Normal); }));
  driver_.step(60);
  EXPECT_EQ(parsed(lastBody(msg::TaskList)), Json::Value(Json::objectValue));
  EXPECT_EQ(label(board()->getHeader(KvTaskBody::Login), "title"), "登录任务");
  EXPECT_EQ(label(board()->getHeader(KvTaskBody::Normal), "title"), "普通任务");

  driver_.tap(Driver::centreOf(*board()->getHeader(KvTaskBody::Normal)->findWidget("button")));
  ASSERT_EQ(board()->getRows(KvTaskBody::Normal).size(), 1u);
  // The pointer is kept across the claim: the row is refilled in place, and the checks after the
  // claim read the next task from the same widget.
  engine::Widget* row = board()->getRows(KvTaskBody::Normal)[0];
  driver_.step(60);
  EXPECT_EQ(label(row, "task_2"), "初出茅庐");
  EXPECT_EQ(label(row, "task_4"), "26/1");
  shot("tasks_open");

  // Read before the claim, which puts the next task in this one's place.
  const std::uint64_t serverId = KvDataMgr::getInstance()->getNormalTasks().front()->getTaskServerID();
  driver_.tap(Driver::centreOf(*row->findWidget("button")));
  ASSERT_TRUE(sandbox_.waitFor(msg::TaskReward));
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "奖励领取成功"; }));
  EXPECT_EQ(parsed(lastBody(msg::TaskReward)), parsed(R"({"taskId":)" + std::to_string(serverId) + "}"));
  EXPECT_EQ(label(row, "task_2"), "小试牛刀");
  // 26 stages won satisfy the first task, which asks for 1, and also the next, which asks for 3,
  // so the next is finished at once.
  EXPECT_EQ(label(row, "task_4"), "26/3") << "the progress carries over to the next task";
  EXPECT_EQ(role().getMyGem(), gem_ + 10);
  EXPECT_EQ(role().getMyMoney(), coin_ + 1000);
  driver_.step(30);
  shot("tasks_claimed");
  // Opens the second group without folding the first, so the picture shows both.
  driver_.tap(Driver::centreOf(*board()->getHeader(KvTaskBody::Login)->findWidget("button")));
  ASSERT_EQ(board()->getRows(KvTaskBody::Login).size(), 1u);
  driver_.step(60);
  EXPECT_EQ(label(board()->getRows(KvTaskBody::Login)[0], "task_4"), "1/1");
  shot("tasks_both_open");

  // The next task is finished too: leaving the board marks the hub's task button.
  driver_.tap("Main_Bottom_Home_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return board() == nullptr; }));
  engine::Node* taskButton = driver_.findByName("Main_Body_task_Btn");
  ASSERT_NE(taskButton, nullptr);
  // Polled, because the mark may appear some frames after the board has closed.
  EXPECT_TRUE(driver_.stepUntil([taskButton] { return taskButton->getChildByTag(KvMainScene::MarkTag) != nullptr; }));
}

}  // namespace
}  // namespace korve::test

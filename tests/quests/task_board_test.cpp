/*
 * Drives the task board with hand-written server answers and checks the data manager's task lists
 * against the rows on screen. A case opens the board, which asks for the list, answers with JSON,
 * then passes touches to the board's handler; touching a finished task asks for its reward, and a
 * second answer settles the claim. Role, bags and network handlers sit in singletons shared with
 * the board, so SetUp seeds them and TearDown drops handlers still waiting. An answer must follow
 * its request, since it goes to the handler registered for that message id.
 */
#include "quests/tasks/task_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "quests/tasks/task_controller.h"

namespace korve::test {
namespace {

/// The task board over the sample task table: ordinary tasks 1 to 5 form one chain (targets 1, 3, 5, 10, 20; 5 is
/// final), login tasks 6 to 8 another (6 of type 5, targets 1, 3, 7; 8 is final); task t brings 1000 t coins, 10 t
/// gems, 5 energy, t mod 2 horns, one card and one equipment item. The role's bags of 50 hold 10 of each.
class TaskBoard : public AppTest {
 protected:
  // Starts from figures that the claims are reckoned against: claiming task 1 takes money from
  // 5000 to 6000, gems from 100 to 110, energy from 20 to 25 and horns from 1 to 2.
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyGem(100);
    role->setMyMoney(5000);
    role->setMyCurEnergy(20);
    role->setMyBroadNumber(1);
    role->setMyCardTotalPackageSize(50);
    role->setMyEquipTotalPackageSize(50);
    data().setMyRoleInfo(role);
    for (std::uint64_t id = 1; id <= 10; ++id) {
      // Cards take server ids 1 to 10 and equipment 101 to 110; cases that add more go on from 11
      // and 1011.
      data().addCards(id, 1);
      data().addEquipToPackage(100 + id, 1);
    }
  }
  void TearDown() override {
    // A request left unanswered keeps its handler in the network manager, where pending() of a
    // later case could find it.
    for (const int id : {msg::TaskList, msg::TaskReward}) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    // body_ is null when a case has closed the board itself or has already run TearDown by hand.
    if (body_) body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvRoleInfo& role() { return *data().getMyRoleInfo(); }
  // A registered handler stands for a request that waits for its answer. Answering takes the
  // handler away, so false after a touch means that nothing was sent.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  // Plays the server: the text goes to the handler waiting under the id, and the step gives the
  // board a frame to show the outcome.
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }
  /// Opens the board and answers 440 with the elements of "data".
  KvTaskBody& open(const std::string& elements) {
    body_ = KvTaskBody::create();
    scene()->addChild(body_);
    // The board gets a frame on the scene to ask for its list before the waiting handler is looked
    // for.
    driver_.step();
    EXPECT_TRUE(pending(msg::TaskList));
    reply(msg::TaskList, R"({"code":200,"data":[)" + elements + "]}");
    return *body_;
  }
  // Builds one element of the reply: task(5, 15, 20, 1) is template 5 under server id 15, with
  // progress 20 and its reward taken. The two ids differ in the cases, so mixing them up shows.
  static std::string task(int templateId, std::uint64_t id, int progress, int receive = 0) {
    return R"({"templateId":)" + std::to_string(templateId) + R"(,"taskId":)" + std::to_string(id) + R"(,"receive":)" +
           std::to_string(receive) + R"(,"progress":)" + std::to_string(progress) + "}";
  }
  static std::vector<int> templates(const KvDataMgr::TaskList& list) {
    std::vector<int> ids;
    for (const auto& t : list) ids.push_back(t->getTaskTemplateID());
    return ids;
  }
  static std::string shown(engine::Widget* row, const char* name) {
    auto* label = row->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  // The picture is used without a null check, so the row must hold a "task_5" image.
  static std::string status(engine::Widget* row) {
    return row->findWidget<engine::ImageView>("task_5")->getPictureName();
  }
  /// The names of the list's task rows from the top, headers as "#0" and "#1".
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (const auto& item : body_->getList()->getItems()) {
      // Headers are told apart by identity; whatever else is in the list is read as a task row.
      if (item == body_->getHeader(KvTaskBody::Login)) {
        names.emplace_back("#0");
      } else if (item == body_->getHeader(KvTaskBody::Normal)) {
        names.emplace_back("#1");
      } else {
        names.push_back(shown(item, "task_2"));
      }
    }
    return names;
  }
  // Calls the handler directly with the end of a touch, so neither position nor visibility of the
  // button plays a part.
  void touch(engine::Widget* row) {
    body_->buttonTouchHandler(row->findWidget("button"), engine::TouchEventType::Ended);
    driver_.step();
  }
  void touchHeader(KvTaskBody::Group group) {
    body_->buttonTouchHandler(body_->getHeader(group)->findWidget("button"), engine::TouchEventType::Ended);
    driver_.step();
  }

  // Keeps the board alive after it has left the scene, until the next open() or TearDown lets go
  // of it.
  engine::Ref<KvTaskBody> body_;
};

TEST_F(TaskBoard, AListReplySortsTasksIntoTheGroupsAndSkipsTemplatesTheTableLacks) {
  // The reply mixes the groups as 1, 6, 99, 8, 5. Sorting keeps the reply's order within a group,
  // giving 1, 5 and 6, 8, and 99 vanishes because the table has no such template.
  open(task(1, 11, 0) + "," + task(6, 16, 0) + "," + task(99, 19, 4) + "," + task(8, 18, 2) + "," + task(5, 15, 20, 1));
  EXPECT_EQ(templates(data().getNormalTasks()), (std::vector<int>{1, 5}));
  EXPECT_EQ(templates(data().getLoginTasks()), (std::vector<int>{6, 8}));
  // Task 6 was sent with progress 0 and reads 1, its target; task 8, a login task of another type,
  // keeps the 2 it was sent with.
  EXPECT_EQ(data().getLoginTasks()[0]->getTaskProgress(), 1) << "type 5 counts as done";
  EXPECT_EQ(data().getLoginTasks()[1]->getTaskProgress(), 2);
  EXPECT_EQ(data().getNormalTasks()[1]->getTaskServerID(), 15u);
  EXPECT_EQ(listed(), (std::vector<std::string>{"#0", "#1"}));
  EXPECT_EQ(shown(body_->getHeader(KvTaskBody::Login), "title"), "登录任务");
  EXPECT_EQ(shown(body_->getHeader(KvTaskBody::Normal), "title"), "普通任务");
  EXPECT_TRUE(body_->isClosed(KvTaskBody::Login));
  EXPECT_TRUE(body_->isClosed(KvTaskBody::Normal));

  // A second list replaces the first.
  body_->removeFromParent();
  open(task(2, 12, 0));
  EXPECT_EQ(templates(data().getNormalTasks()), (std::vector<int>{2}));
  // A group that gets nothing from the new reply must be emptied too, not just the one that is
  // filled.
  EXPECT_TRUE(data().getLoginTasks().empty());
}

TEST_F(TaskBoard, GroupsOpenBelowTheirHeaderLastTaskFirstAndTheOrdinaryGroupClosesTheLoginOne) {
  open(task(1, 11, 0) + "," + task(2, 12, 3) + "," + task(5, 15, 20, 1) + "," + task(6, 16, 0) + "," + task(7, 17, 3));
  touchHeader(KvTaskBody::Normal);
  EXPECT_EQ(listed(), (std::vector<std::string>{"#0", "#1", "名扬天下", "小试牛刀", "初出茅庐"}));
  touchHeader(KvTaskBody::Login);
  EXPECT_EQ(listed(),
            (std::vector<std::string>{"#0", "登录三天", "登录一天", "#1", "名扬天下", "小试牛刀", "初出茅庐"}));
  // Both groups are open here. One touch on the ordinary header closes the two, while the touch on
  // the login header left the ordinary group as it was.
  touchHeader(KvTaskBody::Normal);
  EXPECT_EQ(listed(), (std::vector<std::string>{"#0", "#1"}))
      << "the login tasks close first, then the ordinary toggle";
  EXPECT_TRUE(body_->isClosed(KvTaskBody::Login));
  touchHeader(KvTaskBody::Normal);
  EXPECT_EQ(listed(), (std::vector<std::string>{"#0", "#1", "名扬天下", "小试牛刀", "初出茅庐"}));

  // Rows are indexed in the order of the data, not of the screen: rows[0] is task 1, which the
  // list shows at the bottom.
  const std::vector<engine::Ref<engine::Widget>>& rows = body_->getRows(KvTaskBody::Normal);
  EXPECT_EQ(shown(rows[0], "task_4"), "0/1");
  // For task 1 the table gives 1000 coins, 10 gems, 5 energy and 1 mod 2 = 1 horn, followed by the
  // names of the card and the equipment item.
  EXPECT_EQ(shown(rows[0], "task_6"), "金币1000 宝石10 体力5 喇叭1 蓝色经验卡+1 白战盔+1");
  EXPECT_EQ(status(rows[0]), "icon_task_status_ongoing.png");
  // Task 2 stands at 3 of 3 and is not taken, hence done; task 5 also reached its target but is
  // taken, hence over.
  EXPECT_EQ(status(rows[1]), "icon_task_status_done.png");
  EXPECT_EQ(status(rows[2]), "icon_task_status_over.png");
}

TEST_F(TaskBoard, TouchingATaskThatCannotBeClaimedSendsNothing) {
  // change, where set, alters the role's bags or the loaded task just before the touch. An empty
  // toast or offer means that none may appear.
  const struct {
    const char* name;
    std::string element;
    std::function<void(KvTaskInfo&)> change;
    std::string toast, offer;
  } cases[] = {
      {"a final task already taken", task(5, 15, 20, 1), nullptr, "", ""},
      {"a final task not finished", task(5, 15, 19), nullptr, "", ""},
      {"a chained task not finished", task(2, 12, 2), nullptr, "任务未完成", ""},
      {"three reward cards with room for two", task(1, 11, 1),
       [](KvTaskInfo& t) {
         // Ids 11 to 47 add 37 cards to the 10 held, which makes 47. Three rewards would bring
         // exactly 50, the size of the bag, and that already counts as too full.
         for (std::uint64_t id = 11; id <= 47; ++id) data().addCards(id, 1);
         t.setRewardcCards({t.getRewardcCards()[0], t.getRewardcCards()[0], t.getRewardcCards()[0]});
       },
       "", "卡包快满了,请先去清理!"},
      {"the equipment bag full", task(1, 11, 1),
       [](KvTaskInfo&) {
         // 39 pieces on top of 10 make 49, so the single equipment reward would reach 50 and is
         // refused by the same rule.
         for (std::uint64_t id = 11; id <= 49; ++id) data().addEquipToPackage(1000 + id, 1);
       },
       "", "装备包裹快满了，请先去清理!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new role and new bags per case; otherwise the 47 cards of one case would still be there in
    // the next.
    SetUp();
    open(c.element);
    // Must come after open(), because the list reply creates the task that is changed.
    if (c.change) c.change(*data().getNormalTasks()[0]);
    touchHeader(KvTaskBody::Normal);
    touch(body_->getRows(KvTaskBody::Normal)[0]);
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(confirmation() != nullptr, !c.offer.empty());
    if (confirmation()) {
      EXPECT_EQ(confirmation()->getMessage(), c.offer);
      ASSERT_TRUE(answer(false));
      // Declining the offer to clear the bag leaves the board where it was.
      EXPECT_NE(body_->getParent(), nullptr);
    }
    EXPECT_FALSE(pending(msg::TaskReward));
    TearDown();
  }
}

TEST_F(TaskBoard, ClaimingAChainedTaskTurnsItsRowIntoTheNextTaskWithTheSameProgress) {
  open(task(1, 11, 5) + "," + task(6, 16, 0));
  touchHeader(KvTaskBody::Normal);
  // The plain pointer is used again after the claim: the row is rewritten in place, not replaced
  // by a new one.
  engine::Widget* row = body_->getRows(KvTaskBody::Normal)[0];
  touch(row);
  ASSERT_TRUE(pending(msg::TaskReward));
  // A refusal changes nothing.
  reply(msg::TaskReward, R"({"code":365,"data":null})");
  EXPECT_EQ(data().getNormalTasks()[0]->getTaskTemplateID(), 1);
  EXPECT_EQ(role().getMyGem(), 100);

  touch(row);
  reply(msg::TaskReward, R"({"code":200,"data":{"card":[{"pkgId":18446744073709551615,"cardId":741}],
                                               "equip":[{"pkgId":901,"equipId":7}]}})");
  EXPECT_EQ(toastText(), "奖励领取成功");
  const KvTaskInfo& next = *data().getNormalTasks()[0];
  EXPECT_EQ(next.getTaskTemplateID(), 2);
  // The task is now template 2 as the table has it, with 2 * 1000 coins and 3 as its successor,
  // while server id 11 and progress 5 carry over from task 1.
  EXPECT_EQ(next.getTaskNextTemplateID(), 3);
  EXPECT_EQ(next.getTaskServerID(), 11u);
  EXPECT_EQ(next.getTaskProgress(), 5);
  EXPECT_EQ(next.getTaskCoin(), 2000);
  EXPECT_EQ(next.getTaskReceived(), 0);
  EXPECT_EQ(shown(row, "task_2"), "小试牛刀");
  // Progress is shown as it is, not capped at the target of 3.
  EXPECT_EQ(shown(row, "task_4"), "5/3");
  // What is paid is the reward of the claimed task 1, not the 2000 coins of the task that takes
  // its place.
  EXPECT_EQ(role().getMyMoney(), 6000u);
  EXPECT_EQ(role().getMyGem(), 110);
  EXPECT_EQ(role().getMyCurEnergy(), 25);
  EXPECT_EQ(role().getMyBroadNumber(), 2);
  ASSERT_EQ(data().getTotalCards().size(), 11u);
  // The package id is the largest unsigned 64-bit number; reading it as a signed or floating value
  // would not bring it back unchanged.
  EXPECT_EQ(data().getTotalCards().back()->getItemServerID(), 18446744073709551615u);
  EXPECT_EQ(data().getequipsOnPackage().size(), 11u);
}

TEST_F(TaskBoard, AFinalTaskOrAChainWhoseNextTemplateIsMissingEndsTaken) {
  open(task(5, 15, 20) + "," + task(3, 13, 9));
  // Task 3 normally leads to 4. Pointing it at 99, which the table lacks, ends the chain there.
  data().getNormalTasks()[1]->setTaskNextTemplateID(99);
  touchHeader(KvTaskBody::Normal);
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const std::vector<engine::Ref<engine::Widget>>& rows = body_->getRows(KvTaskBody::Normal);
    touch(rows[std::size_t(n)]);
    reply(msg::TaskReward, R"({"code":200,"data":{"card":[],"equip":[]}})");
    KvTaskInfo& claimed = *data().getNormalTasks()[std::size_t(n)];
    // With no successor to turn into, the task keeps its template and is only marked as taken.
    EXPECT_EQ(claimed.getTaskReceived(), 1);
    EXPECT_EQ(claimed.getTaskTemplateID(), n == 0 ? 5 : 3);
  }
  // Both are over and taken: touching them again sends nothing.
  for (const engine::Ref<engine::Widget>& row : body_->getRows(KvTaskBody::Normal)) {
    EXPECT_EQ(status(row), "icon_task_status_over.png");
    touch(row);
    EXPECT_FALSE(pending(msg::TaskReward));
  }
}

TEST_F(TaskBoard, AClaimAnsweredAfterItsGroupClosedRefreshesNoRow) {
  open(task(1, 11, 1));
  touchHeader(KvTaskBody::Normal);
  touch(body_->getRows(KvTaskBody::Normal)[0]);
  // Closes the group while the claim is still under way, so the reply finds no row to refresh.
  touchHeader(KvTaskBody::Normal);
  ASSERT_TRUE(body_->getRows(KvTaskBody::Normal).empty());
  reply(msg::TaskReward, R"({"code":200,"data":{"card":[],"equip":[]}})");
  // The data moves on to task 2 all the same, and the rows built at the next opening show it.
  EXPECT_EQ(data().getNormalTasks()[0]->getTaskTemplateID(), 2);
  EXPECT_EQ(listed(), (std::vector<std::string>{"#0", "#1"}));
  touchHeader(KvTaskBody::Normal);
  EXPECT_EQ(listed(), (std::vector<std::string>{"#0", "#1", "小试牛刀"}));
}

TEST_F(TaskBoard, ClosingTheBoardTellsTheHubWhetherATaskWaits) {
  std::vector<std::string> posted;
  const engine::Ref<engine::Node> listener = engine::Node::create();
  for (const char* name : {"NewTaskComplete", "NoTaskComplete"}) {
    // The name is captured by value because the loop variable changes; posted is captured by
    // reference and must outlive the observers.
    engine::notifications().addObserver(listener, name,
                                        [&posted, name](engine::Object*) { posted.emplace_back(name); });
  }
  // A task waits when its target is reached and its reward is not taken: 1 of 3 does not count, 3
  // of 3 does, and so does login task 8 at 7 of 7, while the taken task 5 is passed over.
  const struct {
    std::string elements;
    const char* posted;
  } cases[] = {
      {task(5, 15, 20, 1) + "," + task(2, 12, 1), "NoTaskComplete"},
      {task(5, 15, 20, 1) + "," + task(2, 12, 3), "NewTaskComplete"},
      {task(8, 18, 7), "NewTaskComplete"},
  };
  for (const auto& c : cases) {
    posted.clear();
    open(c.elements);
    body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
    // Comparing the whole vector also proves that closing posts one notice, not both.
    EXPECT_EQ(posted, (std::vector<std::string>{c.posted})) << c.elements;
  }
  // The observers write into a local vector, so they have to go before it does.
  for (const char* name : {"NewTaskComplete", "NoTaskComplete"}) engine::notifications().removeObserver(listener, name);
}

}  // namespace
}  // namespace korve::test

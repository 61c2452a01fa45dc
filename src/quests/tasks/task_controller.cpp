/*
 * Carries the task board's two requests, the list and the reward, and applies their replies to
 * KvDataMgr before telling the board. A list reply refills the login and ordinary task lists. A
 * claim is checked first, then its task is kept in `task_` until the reply, which credits the
 * rewards and turns the task into its next link or marks it taken. The static predicates hold the
 * rules for finished, chained and login tasks, and the board uses them too, so marks and claims
 * agree.
 */
#include "quests/tasks/task_controller.h"

#include <cstdlib>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "platform/engine/core/notification_center.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

int typeOf(const KvTaskInfo& task) { return static_cast<int>(task.getTaskType()); }

}  // namespace

KvTaskController* KvTaskController::create() {
  return engine::makeWith<KvTaskController>(&KvTaskController::initDefault);
}

KvTaskController::~KvTaskController() {
  // Exactly one of the two names is posted when the controller goes, judged from the lists in
  // KvDataMgr as they stand then.
  engine::notifications().post(hasClaimableTask() ? "NewTaskComplete" : "NoTaskComplete", nullptr);
}

int KvTaskController::targetOf(const KvTaskInfo& task) {
  // Reads the leading number of the text, so "10" gives 10. Text that starts with no number gives
  // 0, which makes the task finished at progress 0.
  return static_cast<int>(std::strtol(task.getTaskCondition().c_str(), nullptr, 10));
}

bool KvTaskController::isFinished(const KvTaskInfo& task) { return task.getTaskProgress() >= targetOf(task); }

bool KvTaskController::isChained(const KvTaskInfo& task) {
  const int next = task.getTaskNextTemplateID();
  // Both 0 and the task's own id mean that nothing follows: template 101 with next 102 is chained,
  // while 101 with next 101 is final.
  return next != 0 && next != task.getTaskTemplateID();
}

// Depends on the numeric order of the task types: every value above the last ordinary one counts
// as a login type.
bool KvTaskController::isLoginTask(const KvTaskInfo& task) { return typeOf(task) > LastOrdinaryType; }

bool KvTaskController::hasClaimableTask() {
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const KvDataMgr::TaskList& list : {data->getLoginTasks(), data->getNormalTasks()}) {
    for (const engine::Ref<KvTaskInfo>& task : list) {
      // The same rule as in `claim`: the received flag bars only a final task, while a chained one
      // needs just enough progress.
      if (task && (isChained(*task) || task->getTaskReceived() == 0) && isFinished(*task)) return true;
    }
  }
  return false;
}

void KvTaskController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  switch (event) {
    case msg::TaskList:
      send(msg::TaskList, engine::JsonObject{});
      break;
    case msg::TaskReward:
      // A missing argument arrives as null, and `claim` ignores it.
      claim(args.get<KvTaskInfo*>(0, nullptr));
      break;
    default:
      break;
  }
}

void KvTaskController::claim(KvTaskInfo* task) {
  if (task == nullptr) return;
  const bool chained = isChained(*task);
  const bool finished = isFinished(*task);
  // A final task has nothing to say when taken or not yet done.
  if (!chained && (task->getTaskReceived() == 1 || !finished)) return;
  if (chained && !finished) {
    KvToast::show(text("str_task_undone", "任务未完成"));
    return;
  }
  if (!data().isCardPackageEmpty(1)) {
    offerRoom(true);
    return;
  }
  if (!data().isEquipPackageEmpty(1)) {
    offerRoom(false);
    return;
  }
  // Set only once all checks have passed, because `rewardCB` credits whatever task is held here.
  // The request names it by server id, not by template id.
  task_ = task;
  send(msg::TaskReward, engine::JsonObject{{"taskId", task->getTaskServerID()}});
}

void KvTaskController::offerRoom(bool cards) {
  const std::string message = cards ? text("str_card_package_full", "卡包快满了,请先去清理!")
                                    : text("str_equip_package_full", "装备包裹快满了，请先去清理!");
  // The flag is captured by value because the answer comes after this call has returned.
  confirm(message, [this, cards] {
    // The board goes, and this controller with it once the popup's call has returned.
    if (engine::Node* board = getParent()) board->removeFromParent();
    // The board is detached by now, so the rest uses only the captured flag and static calls,
    // nothing of this controller.
    if (cards) {
      KvSceneMgr::showShenJi(nullptr);
    } else {
      KvSceneMgr::showEquip(nullptr);
    }
  });
}

void KvTaskController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::TaskList && messageId != msg::TaskReward) return;
  // A reply that does not parse as Ok stops here: no data changes and the board is not told.
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  if (messageId == msg::TaskList) {
    taskListCB();
  } else {
    rewardCB();
  }
}

void KvTaskController::taskListCB() {
  // Without this, each list reply would add its tasks to those of the previous one.
  data().cleanAllTask();
  for (const engine::JsonView& element : getLastReplyData().elements()) {
    KvTaskInfo* task = data().getTaskInfo(element["templateId"].asInt());
    // A template that the table lacks gives no task to show.
    if (task == nullptr) continue;
    task->setTaskServerID(element["taskId"].asUInt64());
    task->setTaskReceived(element["receive"].asInt());
    // For this one type the reply's progress is ignored and 1 is stored, which finishes any such
    // task whose target is 1 or less.
    task->setTaskProgress(typeOf(*task) == DoneOnSightType ? 1 : element["progress"].asInt());
    if (isLoginTask(*task)) {
      data().addLoginTask(task);
    } else {
      data().addNormalTask(task);
    }
  }
  notifyUI(msg::TaskList, "");
}

void KvTaskController::rewardCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvToast::show(text("str_task_get_reward_suc", "奖励领取成功"));
  const engine::JsonView& reply = getLastReplyData();
  // Cards and equipment come from the reply, since each needs the package id given there; the
  // amounts below come from the held task.
  for (const engine::JsonView& card : reply["card"].elements()) {
    data().addCards(card["pkgId"].asUInt64(), card["cardId"].asInt());
  }
  for (const engine::JsonView& equip : reply["equip"].elements()) {
    data().addEquipToPackage(equip["pkgId"].asUInt64(), equip["equipId"].asInt());
  }
  if (task_) {
    KvTaskInfo& task = *task_;
    if (task.getTaskCoin() > 0) data().updateRoleInfoByType(ValueType::Money, task.getTaskCoin());
    if (task.getTaskGem() > 0) data().updateRoleInfoByType(ValueType::Gem, task.getTaskGem());
    if (task.getTaskStrength() > 0) data().updateRoleInfoByType(ValueType::CurEnergy, task.getTaskStrength());
    if (task.getTaskBroadCast() > 0) data().updateRoleInfoByType(ValueType::BroadNumber, task.getTaskBroadCast());
    // Has to follow the credits, as it overwrites the amounts: a link worth 100 coins must be paid
    // before its successor's 200 replace them.
    advance(task);
  }
  notifyUI(msg::TaskReward, "");
}

void KvTaskController::advance(KvTaskInfo& task) {
  const KvTaskInfo* next = isChained(task) ? data().getTaskInfo(task.getTaskNextTemplateID()) : nullptr;
  // A chain whose next template the table lacks ends here, as a final task whose reward is taken.
  if (next == nullptr) {
    task.setTaskNextTemplateID(0);
    task.setTaskReceived(1);
    return;
  }
  // Fields are copied into the existing object because board rows and the task lists refer to it.
  // Server id, type and progress stay: a task at 5 of 5 whose next target is 10 then reads "5/10",
  // and its next claim sends the same server id.
  task.setTaskTemplateID(next->getTaskTemplateID());
  task.setTaskNextTemplateID(next->getTaskNextTemplateID());
  task.setTaskName(next->getTaskName());
  task.setTaskDes(next->getTaskDes());
  task.setTaskCondition(next->getTaskCondition());
  task.setTaskCoin(next->getTaskCoin());
  task.setTaskGem(next->getTaskGem());
  task.setTaskStrength(next->getTaskStrength());
  task.setTaskBroadCast(next->getTaskBroadCast());
  task.setRewardcCards(next->getRewardcCards());
  task.setRewardEquips(next->getRewardEquips());
  task.setTaskReceived(0);
}

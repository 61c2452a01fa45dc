#pragma once

#include <string>

#include "data/records/task_info.h"
#include "platform/engine/core/object.h"
#include "ui/controller/controller_interface.h"

/// Loads the player's tasks (440) into the login and ordinary lists and takes the reward of a finished task (441),
/// turning a chained task into the next task of its chain. When it goes with the board it tells the hub whether some
/// task is still waiting to be claimed.
class KvTaskController : public KvControllerInterface {
 public:
  /// Template types above this one are login tasks.
  static constexpr int LastOrdinaryType = 4;
  /// Tasks of this type count as done as soon as they are listed.
  static constexpr int DoneOnSightType = 5;

  static KvTaskController* create();
  ~KvTaskController() override;

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  /// The target count of the task's condition.
  static int targetOf(const KvTaskInfo& task);
  static bool isFinished(const KvTaskInfo& task);
  /// A chained task turns into its next task when claimed; any other is final.
  static bool isChained(const KvTaskInfo& task);
  static bool isLoginTask(const KvTaskInfo& task);
  /// Whether some listed task is finished and still has a reward to take.
  static bool hasClaimableTask();

  /// Offers the screen that frees the full card bag (or equipment bag); OK closes the board first.
  void offerRoom(bool cards);

  KvTaskInfo* getClaimedTask() const { return task_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void claim(KvTaskInfo* task);
  void taskListCB();
  void rewardCB();
  /// Turns the task into the next task of its chain, or marks it taken.
  void advance(KvTaskInfo& task);

  engine::Ref<KvTaskInfo> task_;
};

/*
 * Keeps one task's template data, progress and rewards together behind plain getters and setters.
 * A task from create has been through initDefault, which zeroes four of the masked numbers;
 * whoever builds the task then sets the rest. The setters store their value as given and leave the
 * other fields alone, so they can be called in any order.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/records/base_item.h"
#include "data/records/masked.h"
#include "platform/engine/scene/node.h"

/// A task template joined with the player's progress and its rewards.
class KvTaskInfo : public engine::Node {
 public:
  /// The template's "type" value, as the task table gives it.
  enum class KvTaskType : std::int32_t {};

  // Creation goes through initDefault, so a number that must start at a known value belongs there
  // or in a member initialiser.
  static KvTaskInfo* create() { return engine::makeWith<KvTaskInfo>(&KvTaskInfo::initDefault); }
  virtual bool initDefault();

  std::uint64_t getTaskServerID() const { return taskServerID_; }
  void setTaskServerID(std::uint64_t value) { taskServerID_ = value; }
  std::int32_t getTaskTemplateID() const { return taskTemplateID_.get(); }
  void setTaskTemplateID(std::int32_t value) { taskTemplateID_.set(value); }
  std::int32_t getTaskNextTemplateID() const { return taskNextTemplateID_.get(); }
  void setTaskNextTemplateID(std::int32_t value) { taskNextTemplateID_.set(value); }
  KvTaskType getTaskType() const { return taskType_; }
  // KvTaskType names no enumerators, but its fixed underlying type lets it hold any 32-bit value.
  // A table value of 7 is stored with a static_cast and read back as 7.
  void setTaskType(KvTaskType value) { taskType_ = value; }
  std::int32_t getTaskReceived() const { return taskReceived_.get(); }
  void setTaskReceived(std::int32_t value) { taskReceived_.set(value); }
  std::string getTaskDes() const { return taskDes_; }
  void setTaskDes(std::string value) { taskDes_ = std::move(value); }
  std::string getTaskName() const { return taskName_; }
  void setTaskName(std::string value) { taskName_ = std::move(value); }
  std::string getTaskCondition() const { return taskCondition_; }
  void setTaskCondition(std::string value) { taskCondition_ = std::move(value); }
  std::int32_t getTaskProgress() const { return taskProgress_.get(); }
  void setTaskProgress(std::int32_t value) { taskProgress_.set(value); }
  std::int32_t getTaskCoin() const { return taskCoin_.get(); }
  void setTaskCoin(std::int32_t value) { taskCoin_.set(value); }
  std::int32_t getTaskGem() const { return taskGem_.get(); }
  void setTaskGem(std::int32_t value) { taskGem_.set(value); }
  std::int32_t getTaskStrength() const { return taskStrength_.get(); }
  void setTaskStrength(std::int32_t value) { taskStrength_.set(value); }
  std::int32_t getTaskBroadCast() const { return taskBroadCast_.get(); }
  void setTaskBroadCast(std::int32_t value) { taskBroadCast_.set(value); }
  // The list comes back by value, so adding to the result does not change the task; pass the
  // changed list to setRewardEquips.
  ItemList getRewardEquips() const { return rewardEquips_; }
  void setRewardEquips(ItemList value) { rewardEquips_ = std::move(value); }
  ItemList getRewardcCards() const { return rewardcCards_; }
  void setRewardcCards(ItemList value) { rewardcCards_ = std::move(value); }

 private:
  std::uint64_t taskServerID_ = 0;
  Masked<std::int32_t> taskTemplateID_;
  Masked<std::int32_t> taskNextTemplateID_;
  // Value initialisation makes the type 0 until setTaskType runs, since initDefault does not set
  // it.
  KvTaskType taskType_ = KvTaskType{};
  Masked<std::int32_t> taskReceived_;
  std::string taskDes_;
  std::string taskName_;
  std::string taskCondition_;
  Masked<std::int32_t> taskProgress_;
  Masked<std::int32_t> taskCoin_;
  Masked<std::int32_t> taskGem_;
  Masked<std::int32_t> taskStrength_;
  Masked<std::int32_t> taskBroadCast_;
  ItemList rewardEquips_;
  ItemList rewardcCards_;
};

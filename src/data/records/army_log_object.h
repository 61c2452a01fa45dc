/*
 * Keeps one guild log entry as plain values, with its kind given by an enum. The id is what
 * KvArmyLogListObject compares to drop a repeated entry, so it has to be set before the entry goes
 * to addArmyItem; two entries left at id 0 count as the same one within a page.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/scene/node.h"

/// An entry of the guild log.
class KvArmyLogObject : public engine::Node {
 public:
  static KvArmyLogObject* create() { return engine::make<KvArmyLogObject>(); }

  // Each value is written out, so reordering the names changes no number.
  enum LogType : int { LogNone = 0, LogDonation = 1, LogWorship = 2, LogBuildingLevelUp = 3, LogJoinOrLeave = 4 };

  virtual LogType getArmyLogType() const { return ArmyLogType_; }
  virtual void setArmyLogType(LogType value) { ArmyLogType_ = value; }
  virtual std::string getArmyLogNickName() const { return ArmyLogNickName_; }
  virtual void setArmyLogNickName(std::string value) { ArmyLogNickName_ = std::move(value); }
  virtual int getArmyLogNickColor() const { return ArmyLogNickColor_; }
  virtual void setArmyLogNickColor(int value) { ArmyLogNickColor_ = value; }
  virtual int getArmyLogJob() const { return ArmyLogJob_; }
  virtual void setArmyLogJob(int value) { ArmyLogJob_ = value; }
  virtual std::uint64_t getArmyLogID() const { return ArmyLogID_; }
  virtual void setArmyLogID(std::uint64_t value) { ArmyLogID_ = value; }
  // The time is text, kept as given; comparing two of them compares characters, not moments.
  virtual std::string getArmyLogTime() const { return ArmyLogTime_; }
  virtual void setArmyLogTime(std::string value) { ArmyLogTime_ = std::move(value); }
  virtual std::string getArmyLogContent() const { return ArmyLogContent_; }
  virtual void setArmyLogContent(std::string value) { ArmyLogContent_ = std::move(value); }

 private:
  // Empty braces give the value 0, which is LogNone.
  LogType ArmyLogType_ = {};
  std::string ArmyLogNickName_;
  int ArmyLogNickColor_ = 0;
  int ArmyLogJob_ = 0;
  std::uint64_t ArmyLogID_ = 0;
  std::string ArmyLogTime_;
  std::string ArmyLogContent_;
};

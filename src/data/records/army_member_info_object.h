/*
 * Describes one guild member or applicant as independent values that no setter checks or derives.
 * The same type is held by the member lists and by the battle formation, and no field tells which
 * use a record serves. KvArmyMemberListObject finds a record by its address and not by an id, so a
 * second record with equal values counts as a different member there.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/scene/node.h"

/// The player as a member, a member, an applicant or a guild-battle member.
class KvArmyMemberInfoObject : public engine::Node {
 public:
  static KvArmyMemberInfoObject* create() { return engine::make<KvArmyMemberInfoObject>(); }

  virtual std::uint32_t getArmyMemberJob() const { return ArmyMemberJob_; }
  virtual void setArmyMemberJob(std::uint32_t value) { ArmyMemberJob_ = value; }
  virtual std::uint32_t getArmyMemberColor() const { return ArmyMemberColor_; }
  virtual void setArmyMemberColor(std::uint32_t value) { ArmyMemberColor_ = value; }
  virtual std::uint32_t getArmyMemberLevel() const { return ArmyMemberLevel_; }
  virtual void setArmyMemberLevel(std::uint32_t value) { ArmyMemberLevel_ = value; }
  // Starts at 0, so a rank of 0 can also mean that no rank was ever set.
  virtual std::uint64_t getArmyMemberRanking() const { return ArmyMemberRanking_; }
  virtual void setArmyMemberRanking(std::uint64_t value) { ArmyMemberRanking_ = value; }
  virtual std::uint64_t getArmyMemberForce() const { return ArmyMemberForce_; }
  virtual void setArmyMemberForce(std::uint64_t value) { ArmyMemberForce_ = value; }
  // Kept apart from the ranking above; setting one leaves the other alone.
  virtual std::uint64_t getArmyMemberContriRanking() const { return ArmyMemberContriRanking_; }
  virtual void setArmyMemberContriRanking(std::uint64_t value) { ArmyMemberContriRanking_ = value; }
  virtual std::uint64_t getArmyMemberContributeTotal() const { return ArmyMemberContributeTotal_; }
  virtual void setArmyMemberContributeTotal(std::uint64_t value) { ArmyMemberContributeTotal_ = value; }
  // Not derived from the total: a record given a total of 500 and nothing else still reads 0 here.
  virtual std::uint64_t getArmyMemberContributeLeft() const { return ArmyMemberContributeLeft_; }
  virtual void setArmyMemberContributeLeft(std::uint64_t value) { ArmyMemberContributeLeft_ = value; }
  // The server, leader and mail ids are three separate 64-bit values. Each starts at 0 and none is
  // checked against another.
  virtual std::uint64_t getArmyMemberServerID() const { return ArmyMemberServerID_; }
  virtual void setArmyMemberServerID(std::uint64_t value) { ArmyMemberServerID_ = value; }
  virtual std::uint64_t getArmyMemberLeaderID() const { return ArmyMemberLeaderID_; }
  virtual void setArmyMemberLeaderID(std::uint64_t value) { ArmyMemberLeaderID_ = value; }
  virtual std::uint64_t getArmyMemberMailID() const { return ArmyMemberMailID_; }
  virtual void setArmyMemberMailID(std::uint64_t value) { ArmyMemberMailID_ = value; }
  virtual std::string getArmyMemberName() const { return ArmyMemberName_; }
  virtual void setArmyMemberName(std::string value) { ArmyMemberName_ = std::move(value); }
  // Free text, empty until set, so it can't be used for time arithmetic as it is.
  virtual std::string getArmyMemberLastLog() const { return ArmyMemberLastLog_; }
  virtual void setArmyMemberLastLog(std::string value) { ArmyMemberLastLog_ = std::move(value); }
  // Unsigned, so taking 1 from 0 gives 4294967295; test for 0 before counting down.
  virtual std::uint32_t getArmyMemberLeftAssistTimes() const { return ArmyMemberLeftAssistTimes_; }
  virtual void setArmyMemberLeftAssistTimes(std::uint32_t value) { ArmyMemberLeftAssistTimes_ = value; }
  // Nothing here resets the flag, so once set it lasts as long as the record unless a caller
  // clears it.
  virtual bool getArmyMemberInvited() const { return ArmyMemberInvited_; }
  virtual void setArmyMemberInvited(bool value) { ArmyMemberInvited_ = value; }
  virtual std::uint32_t getArmyMemberSoulNum() const { return ArmyMemberSoulNum_; }
  virtual void setArmyMemberSoulNum(std::uint32_t value) { ArmyMemberSoulNum_ = value; }

 private:
  // create() runs no filling step, so these initializers give the numbers and the flag their
  // defined start values; the strings start empty by themselves.
  std::uint32_t ArmyMemberJob_ = 0;
  std::uint32_t ArmyMemberColor_ = 0;
  std::uint32_t ArmyMemberLevel_ = 0;
  std::uint64_t ArmyMemberRanking_ = 0;
  std::uint64_t ArmyMemberForce_ = 0;
  std::uint64_t ArmyMemberContriRanking_ = 0;
  std::uint64_t ArmyMemberContributeTotal_ = 0;
  std::uint64_t ArmyMemberContributeLeft_ = 0;
  std::uint64_t ArmyMemberServerID_ = 0;
  std::uint64_t ArmyMemberLeaderID_ = 0;
  std::uint64_t ArmyMemberMailID_ = 0;
  std::string ArmyMemberName_;
  std::string ArmyMemberLastLog_;
  std::uint32_t ArmyMemberLeftAssistTimes_ = 0;
  bool ArmyMemberInvited_ = false;
  std::uint32_t ArmyMemberSoulNum_ = 0;
};

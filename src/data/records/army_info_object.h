/*
 * Keeps what is known about one guild as plain values behind virtual getters and setters. No
 * setter checks, clamps or derives anything, and no field follows another. The same type serves
 * the player's own guild and the entries of the guild list, so a filler that sets just part of the
 * fields leaves the others at zero, empty or false, which a reader can't tell from a real zero.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/scene/node.h"

/// A guild: the player's own, or an entry of the guild list.
class KvArmyInfoObject : public engine::Node {
 public:
  static KvArmyInfoObject* create() { return engine::make<KvArmyInfoObject>(); }

  // Owner and server ids are 64 bits wide; holding one in a 32-bit variable would drop its upper
  // half.
  virtual std::uint64_t getArmyOwnerID() const { return ArmyOwnerID_; }
  virtual void setArmyOwnerID(std::uint64_t value) { ArmyOwnerID_ = value; }
  virtual std::uint32_t getArmyOwnerLevel() const { return ArmyOwnerLevel_; }
  virtual void setArmyOwnerLevel(std::uint32_t value) { ArmyOwnerLevel_ = value; }
  virtual std::uint64_t getArmyServerID() const { return ArmyServerID_; }
  virtual void setArmyServerID(std::uint64_t value) { ArmyServerID_ = value; }
  virtual std::uint64_t getArmyForce() const { return ArmyForce_; }
  virtual void setArmyForce(std::uint64_t value) { ArmyForce_ = value; }
  // Strings are returned by value, so the caller gets its own copy, which later setter calls don't
  // change.
  virtual std::string getArmyName() const { return ArmyName_; }
  // The argument is moved into the field, so passing a temporary costs no second copy of the text.
  virtual void setArmyName(std::string value) { ArmyName_ = std::move(value); }
  virtual std::string getArmyPassWord() const { return ArmyPassWord_; }
  virtual void setArmyPassWord(std::string value) { ArmyPassWord_ = std::move(value); }
  virtual std::string getArmyOwnerName() const { return ArmyOwnerName_; }
  virtual void setArmyOwnerName(std::string value) { ArmyOwnerName_ = std::move(value); }
  virtual std::uint32_t getArmyLevel() const { return ArmyLevel_; }
  virtual void setArmyLevel(std::uint32_t value) { ArmyLevel_ = value; }
  virtual std::uint32_t getArmyRankList() const { return ArmyRankList_; }
  virtual void setArmyRankList(std::uint32_t value) { ArmyRankList_ = value; }
  virtual std::uint32_t getArmyMemberNumbers() const { return ArmyMemberNumbers_; }
  virtual void setArmyMemberNumbers(std::uint32_t value) { ArmyMemberNumbers_ = value; }
  virtual std::string getArmyNotice() const { return ArmyNotice_; }
  virtual void setArmyNotice(std::string value) { ArmyNotice_ = std::move(value); }
  virtual std::uint64_t getArmyContributeTotal() const { return ArmyContributeTotal_; }
  virtual void setArmyContributeTotal(std::uint64_t value) { ArmyContributeTotal_ = value; }
  // Stored apart from the total and not worked out from it: after contribution is spent, the
  // caller has to set the new remainder itself.
  virtual std::uint64_t getArmyContributeLeft() const { return ArmyContributeLeft_; }
  virtual void setArmyContributeLeft(std::uint64_t value) { ArmyContributeLeft_ = value; }
  virtual std::uint32_t getArmyTempleLevel() const { return ArmyTempleLevel_; }
  virtual void setArmyTempleLevel(std::uint32_t value) { ArmyTempleLevel_ = value; }
  virtual std::uint32_t getArmyStoreLevel() const { return ArmyStoreLevel_; }
  virtual void setArmyStoreLevel(std::uint32_t value) { ArmyStoreLevel_ = value; }
  virtual std::uint32_t getArmyBattleleLevel() const { return ArmyBattleleLevel_; }
  virtual void setArmyBattleleLevel(std::uint32_t value) { ArmyBattleleLevel_ = value; }
  virtual bool getArmyApplyed() const { return ArmyApplyed_; }
  virtual void setArmyApplyed(bool value) { ArmyApplyed_ = value; }
  virtual std::uint32_t getArmyBuildedToday() const { return ArmyBuildedToday_; }
  virtual void setArmyBuildedToday(std::uint32_t value) { ArmyBuildedToday_ = value; }
  // Signed, unlike the level and member counts. Compared directly with one of those, a value of -1
  // is converted to 4294967295.
  virtual int getArmyRequestNum() const { return ArmyRequestNum_; }
  virtual void setArmyRequestNum(int value) { ArmyRequestNum_ = value; }

 private:
  // create() names no init step, so these initializers are what gives a new record its defined
  // numbers. A number or bool added here needs one too.
  std::uint64_t ArmyOwnerID_ = 0;
  std::uint32_t ArmyOwnerLevel_ = 0;
  std::uint64_t ArmyServerID_ = 0;
  std::uint64_t ArmyForce_ = 0;
  std::string ArmyName_;
  std::string ArmyPassWord_;
  std::string ArmyOwnerName_;
  std::uint32_t ArmyLevel_ = 0;
  std::uint32_t ArmyRankList_ = 0;
  std::uint32_t ArmyMemberNumbers_ = 0;
  std::string ArmyNotice_;
  std::uint64_t ArmyContributeTotal_ = 0;
  std::uint64_t ArmyContributeLeft_ = 0;
  std::uint32_t ArmyTempleLevel_ = 0;
  std::uint32_t ArmyStoreLevel_ = 0;
  std::uint32_t ArmyBattleleLevel_ = 0;
  bool ArmyApplyed_ = false;
  std::uint32_t ArmyBuildedToday_ = 0;
  int ArmyRequestNum_ = 0;
};

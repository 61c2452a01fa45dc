/*
 * Plain record of one donation option: each setter stores its value unchecked and the matching
 * getter returns it. Until the setters run, the name is empty and the numbers are 0, so an
 * unfilled option looks like a free one without a VIP condition.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/scene/node.h"

/// A donation option of the hall.
class KvArmyBuildItemObject : public engine::Node {
 public:
  static KvArmyBuildItemObject* create() { return engine::make<KvArmyBuildItemObject>(); }

  // Returns a copy, so changing the result does not change the record.
  virtual std::string getBuildName() const { return BuildName_; }
  virtual void setBuildName(std::string value) { BuildName_ = std::move(value); }
  virtual std::uint64_t getBuildMemberContri() const { return BuildMemberContri_; }
  virtual void setBuildMemberContri(std::uint64_t value) { BuildMemberContri_ = value; }
  virtual std::uint64_t getBuildArmyContri() const { return BuildArmyContri_; }
  virtual void setBuildArmyContri(std::uint64_t value) { BuildArmyContri_ = value; }
  virtual std::uint64_t getBuildCostCoin() const { return BuildCostCoin_; }
  virtual void setBuildCostCoin(std::uint64_t value) { BuildCostCoin_ = value; }
  virtual std::uint32_t getBuildCostGem() const { return BuildCostGem_; }
  // Holds 32 bits, unlike the 64-bit coin cost: passing 4294967296 would store 0.
  virtual void setBuildCostGem(std::uint32_t value) { BuildCostGem_ = value; }
  virtual std::uint32_t getBuildVipLevelCondition() const { return BuildVipLevelCondition_; }
  virtual void setBuildVipLevelCondition(std::uint32_t value) { BuildVipLevelCondition_ = value; }
  virtual std::uint32_t getBuildIndex() const { return BuildIndex_; }
  virtual void setBuildIndex(std::uint32_t value) { BuildIndex_ = value; }

 private:
  std::string BuildName_;
  std::uint64_t BuildMemberContri_ = 0;
  std::uint64_t BuildArmyContri_ = 0;
  std::uint64_t BuildCostCoin_ = 0;
  std::uint32_t BuildCostGem_ = 0;
  std::uint32_t BuildVipLevelCondition_ = 0;
  std::uint32_t BuildIndex_ = 0;
};

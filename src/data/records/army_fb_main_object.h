/*
 * Two independent values, both 0 until set; setting one never adjusts the other.
 */
#pragma once

#include <cstdint>

#include "platform/engine/scene/node.h"

/// The guild-battle assists: how many are left and the gold they earned.
class KvArmyFBMainObject : public engine::Node {
 public:
  static KvArmyFBMainObject* create() { return engine::make<KvArmyFBMainObject>(); }

  virtual std::uint32_t getFBAssistTimes() const { return FBAssistTimes_; }
  // Replaces the count. It is unsigned, so subtracting 1 from 0 before the call would store
  // 4294967295.
  virtual void setFBAssistTimes(std::uint32_t value) { FBAssistTimes_ = value; }
  virtual std::uint64_t getFBAssistCoins() const { return FBAssistCoins_; }
  virtual void setFBAssistCoins(std::uint64_t value) { FBAssistCoins_ = value; }

 private:
  std::uint32_t FBAssistTimes_ = 0;
  std::uint64_t FBAssistCoins_ = 0;
};

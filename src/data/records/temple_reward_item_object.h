/*
 * Stores the coins, energy and cards granted at one temple level, with both numbers 0 and no cards
 * until filled.
 */
#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/scene/node.h"

/// What worshipping gives at one temple level.
class KvTempleRewardItemObject : public engine::Node {
 public:
  static KvTempleRewardItemObject* create() { return engine::make<KvTempleRewardItemObject>(); }

  virtual std::uint64_t getTempleRewardCoin() const { return TempleRewardCoin_; }
  virtual void setTempleRewardCoin(std::uint64_t value) { TempleRewardCoin_ = value; }
  virtual std::uint32_t getTempleRewardEnergy() const { return TempleRewardEnergy_; }
  virtual void setTempleRewardEnergy(std::uint32_t value) { TempleRewardEnergy_ = value; }

  /// Card template id → number of cards.
  std::map<unsigned, unsigned> Cards;

 private:
  // Coins take 64 bits while energy takes 32; reading coins into a 32-bit variable would lose
  // amounts above 4,294,967,295.
  std::uint64_t TempleRewardCoin_ = 0;
  std::uint32_t TempleRewardEnergy_ = 0;
};

#pragma once

#include <cstdint>

#include "platform/engine/scene/node.h"

/// The temple's worship price and the worships left today.
class KvTempleMainObject : public engine::Node {
 public:
  static KvTempleMainObject* create() { return engine::make<KvTempleMainObject>(); }

  virtual std::uint32_t getTempleCostContributePrice() const { return TempleCostContributePrice_; }
  virtual void setTempleCostContributePrice(std::uint32_t value) { TempleCostContributePrice_ = value; }
  virtual std::uint32_t getTempleCostContributeFactor() const { return TempleCostContributeFactor_; }
  virtual void setTempleCostContributeFactor(std::uint32_t value) { TempleCostContributeFactor_ = value; }
  virtual std::uint32_t getTempleLeftTimes() const { return TempleLeftTimes_; }
  virtual void setTempleLeftTimes(std::uint32_t value) { TempleLeftTimes_ = value; }

  /// The contribution the next worship costs: (the VIP level's temple-worship limit − worships left) × factor + price.
  unsigned getTempleCostContribute() const;

 private:
  std::uint32_t TempleCostContributePrice_ = 0;
  std::uint32_t TempleCostContributeFactor_ = 0;
  std::uint32_t TempleLeftTimes_ = 0;
};

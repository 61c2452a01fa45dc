#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/scene/node.h"

/// The star-soul state: stars, souls lit, the last lighting's gains and the skill's tables.
class KvSoulStarObject : public engine::Node {
 public:
  static KvSoulStarObject* create() { return engine::make<KvSoulStarObject>(); }

  virtual std::uint32_t getOpenGift() const { return OpenGift_; }
  virtual void setOpenGift(std::uint32_t value) { OpenGift_ = value; }
  virtual int getTotalStars() const { return TotalStars_; }
  virtual void setTotalStars(int value) { TotalStars_ = value; }
  virtual std::uint32_t getLightedSouls() const { return LightedSouls_; }
  virtual void setLightedSouls(std::uint32_t value) { LightedSouls_ = value; }
  virtual std::uint32_t getAddAtk() const { return AddAtk_; }
  virtual void setAddAtk(std::uint32_t value) { AddAtk_ = value; }
  virtual std::uint32_t getAddDef() const { return AddDef_; }
  virtual void setAddDef(std::uint32_t value) { AddDef_ = value; }
  virtual std::uint32_t getAddHp() const { return AddHp_; }
  virtual void setAddHp(std::uint32_t value) { AddHp_ = value; }

  /// The skill level: how many leading thresholds are not above the souls lit.
  unsigned getCurSkillLevel() const;

  /// Attribute (1 defence, 2 attack, 3 health) → its value at each skill level.
  std::map<int, std::vector<unsigned>> SkillValues;
  /// The soul counts at which the skill level rises, in order.
  std::vector<unsigned> LevelThresholds;

 private:
  std::uint32_t OpenGift_ = 0;
  int TotalStars_ = 0;
  std::uint32_t LightedSouls_ = 0;
  std::uint32_t AddAtk_ = 0;
  std::uint32_t AddDef_ = 0;
  std::uint32_t AddHp_ = 0;
};

#pragma once

#include <cstdint>
#include <string>

#include "data/records/masked.h"
#include "platform/engine/scene/node.h"

/// One row of the skill table: names, the three animation phases with their offsets and sounds, the stats it adds and
/// what studying it costs.
class KvSkillInfo : public engine::Node {
 public:
  static KvSkillInfo* create() { return engine::makeWith<KvSkillInfo>(&KvSkillInfo::initDefault); }
  virtual bool initDefault();

  std::string getSkillLocalDes() const { return skillLocalDes_; }
  void setSkillLocalDes(std::string value) { skillLocalDes_ = std::move(value); }
  std::string getSkillLocalName() const { return skillLocalName_; }
  void setSkillLocalName(std::string value) { skillLocalName_ = std::move(value); }
  std::string getReleaseName() const { return releaseName_; }
  void setReleaseName(std::string value) { releaseName_ = std::move(value); }
  std::int32_t getreleasePosX() const { return releasePosX_; }
  void setreleasePosX(std::int32_t value) { releasePosX_ = value; }
  std::int32_t getreleasePosY() const { return releasePosY_; }
  void setreleasePosY(std::int32_t value) { releasePosY_ = value; }
  std::int32_t getreleaseFlipY() const { return releaseFlipY_; }
  void setreleaseFlipY(std::int32_t value) { releaseFlipY_ = value; }
  std::int32_t getreleaseSpeed() const { return releaseSpeed_; }
  void setreleaseSpeed(std::int32_t value) { releaseSpeed_ = value; }
  std::string getAttackName() const { return attackName_; }
  void setAttackName(std::string value) { attackName_ = std::move(value); }
  std::int32_t getAttackPosX() const { return attackPosX_; }
  void setAttackPosX(std::int32_t value) { attackPosX_ = value; }
  std::int32_t getAttackPosY() const { return attackPosY_; }
  void setAttackPosY(std::int32_t value) { attackPosY_ = value; }
  std::int32_t getAttackFlipY() const { return attackFlipY_; }
  void setAttackFlipY(std::int32_t value) { attackFlipY_ = value; }
  std::int32_t getAttackSpeed() const { return attackSpeed_; }
  void setAttackSpeed(std::int32_t value) { attackSpeed_ = value; }
  std::string getHurtName() const { return hurtName_; }
  void setHurtName(std::string value) { hurtName_ = std::move(value); }
  std::int32_t getHurtPosX() const { return hurtPosX_; }
  void setHurtPosX(std::int32_t value) { hurtPosX_ = value; }
  std::int32_t getHurtPosY() const { return hurtPosY_; }
  void setHurtPosY(std::int32_t value) { hurtPosY_ = value; }
  std::int32_t getHurtFlipY() const { return hurtFlipY_; }
  void setHurtFlipY(std::int32_t value) { hurtFlipY_ = value; }
  std::int32_t getHurtSpeed() const { return hurtSpeed_; }
  void setHurtSpeed(std::int32_t value) { hurtSpeed_ = value; }
  std::int32_t getSkillColor() const { return skillColor_.get(); }
  void setSkillColor(std::int32_t value) { skillColor_.set(value); }
  std::int32_t getSkillNextID() const { return skillNextID_.get(); }
  void setSkillNextID(std::int32_t value) { skillNextID_.set(value); }
  std::int32_t getSkillType() const { return skillType_.get(); }
  void setSkillType(std::int32_t value) { skillType_.set(value); }
  std::int32_t getReleaseSFX() const { return releaseSFX_.get(); }
  void setReleaseSFX(std::int32_t value) { releaseSFX_.set(value); }
  std::int32_t getAttackSFX() const { return attackSFX_.get(); }
  void setAttackSFX(std::int32_t value) { attackSFX_.set(value); }
  std::int32_t getHurtSFX() const { return hurtSFX_.get(); }
  void setHurtSFX(std::int32_t value) { hurtSFX_.set(value); }
  std::int32_t getSkillID() const { return skillID_.get(); }
  void setSkillID(std::int32_t value) { skillID_.set(value); }
  std::int32_t getBaseAtk() const { return baseAtk_.get(); }
  void setBaseAtk(std::int32_t value) { baseAtk_.set(value); }
  std::int32_t getBaseDef() const { return baseDef_.get(); }
  void setBaseDef(std::int32_t value) { baseDef_.set(value); }
  std::int32_t getBaseHP() const { return baseHP_.get(); }
  void setBaseHP(std::int32_t value) { baseHP_.set(value); }
  std::int32_t getCostGem() const { return costGem_.get(); }
  void setCostGem(std::int32_t value) { costGem_.set(value); }
  std::int32_t getCostCardId() const { return costCardId_.get(); }
  void setCostCardId(std::int32_t value) { costCardId_.set(value); }
  std::int32_t getCostCardNum() const { return costCardNum_.get(); }
  void setCostCardNum(std::int32_t value) { costCardNum_.set(value); }
  std::uint32_t getSwallowExp() const { return swallowExp_; }
  void setSwallowExp(std::uint32_t value) { swallowExp_ = value; }
  std::uint32_t getSkillTypeID() const { return skillTypeID_; }
  void setSkillTypeID(std::uint32_t value) { skillTypeID_ = value; }

 private:
  std::string skillLocalDes_;
  std::string skillLocalName_;
  std::string releaseName_;
  std::int32_t releasePosX_ = 0;
  std::int32_t releasePosY_ = 0;
  std::int32_t releaseFlipY_ = 0;
  std::int32_t releaseSpeed_ = 0;
  std::string attackName_;
  std::int32_t attackPosX_ = 0;
  std::int32_t attackPosY_ = 0;
  std::int32_t attackFlipY_ = 0;
  std::int32_t attackSpeed_ = 0;
  std::string hurtName_;
  std::int32_t hurtPosX_ = 0;
  std::int32_t hurtPosY_ = 0;
  std::int32_t hurtFlipY_ = 0;
  std::int32_t hurtSpeed_ = 0;
  Masked<std::int32_t> skillColor_;
  Masked<std::int32_t> skillNextID_;
  Masked<std::int32_t> skillType_;
  Masked<std::int32_t> releaseSFX_;
  Masked<std::int32_t> attackSFX_;
  Masked<std::int32_t> hurtSFX_;
  Masked<std::int32_t> skillID_;
  Masked<std::int32_t> baseAtk_;
  Masked<std::int32_t> baseDef_;
  Masked<std::int32_t> baseHP_;
  Masked<std::int32_t> costGem_;
  Masked<std::int32_t> costCardId_;
  Masked<std::int32_t> costCardNum_;
  std::uint32_t swallowExp_ = 0;
  std::uint32_t skillTypeID_ = 0;
};

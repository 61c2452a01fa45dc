/*
 * Joins what the tables say about a card, equipment item or hero with the player's own record of
 * it. Whole numbers are kept masked, the growth factors and the swallow experience are plain
 * floats, and two skills and the server record are held by counted references but handed out as
 * raw pointers. create() runs initDefault, which resets just part of the fields, so a filler has
 * to set the others. No method here combines table values with the joined item.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/records/base_item.h"
#include "data/records/masked.h"
#include "data/records/skill_info.h"
#include "platform/engine/scene/node.h"

/// The tables' view of one card, equipment item or hero, joined with the player's item that it describes.
class KvItemDetailInfo : public engine::Node {
 public:
  static KvItemDetailInfo* create() { return engine::makeWith<KvItemDetailInfo>(&KvItemDetailInfo::initDefault); }
  // The link to the player's item is not among the fields it resets, so a reused record still
  // points at its former item until another is set.
  virtual bool initDefault();

  std::string getItemLocalDes() const { return itemLocalDes_; }
  void setItemLocalDes(std::string value) { itemLocalDes_ = std::move(value); }
  std::string getItemLocalName() const { return itemLocalName_; }
  void setItemLocalName(std::string value) { itemLocalName_ = std::move(value); }
  // Job, colour and position also exist on the joined item, as getItemServerJob and its
  // neighbours. They are separate values that nothing keeps equal, so choose the side you mean.
  std::int32_t getItemLocalJob() const { return itemLocalJob_.get(); }
  void setItemLocalJob(std::int32_t value) { itemLocalJob_.set(value); }
  std::int32_t getItemLocalLevel() const { return itemLocalLevel_.get(); }
  void setItemLocalLevel(std::int32_t value) { itemLocalLevel_.set(value); }
  std::int32_t getItemLocalColor() const { return itemLocalColor_.get(); }
  void setItemLocalColor(std::int32_t value) { itemLocalColor_.set(value); }
  // A stored limit and not an enforced one: setItemLocalColor accepts a colour above it.
  std::int32_t getItemLocalMaxColor() const { return itemLocalMaxColor_.get(); }
  void setItemLocalMaxColor(std::int32_t value) { itemLocalMaxColor_.set(value); }
  std::int32_t getItemLocalEffect() const { return itemLocalEffect_.get(); }
  void setItemLocalEffect(std::int32_t value) { itemLocalEffect_.set(value); }
  // The three stats are whole numbers that stay as they were set. The growth factors are stored
  // separately and nothing in this class applies them.
  std::int32_t getItemLocalHp() const { return itemLocalHp_.get(); }
  void setItemLocalHp(std::int32_t value) { itemLocalHp_.set(value); }
  std::int32_t getItemLocalAtk() const { return itemLocalAtk_.get(); }
  void setItemLocalAtk(std::int32_t value) { itemLocalAtk_.set(value); }
  std::int32_t getItemLocalDef() const { return itemLocalDef_.get(); }
  void setItemLocalDef(std::int32_t value) { itemLocalDef_.set(value); }
  std::int32_t getItemLocalSoldPrice() const { return itemLocalSoldPrice_.get(); }
  void setItemLocalSoldPrice(std::int32_t value) { itemLocalSoldPrice_.set(value); }
  std::int32_t getItemLocalHirePrice() const { return itemLocalHirePrice_.get(); }
  void setItemLocalHirePrice(std::int32_t value) { itemLocalHirePrice_.set(value); }
  std::int32_t getItemLocalPos() const { return itemLocalPos_.get(); }
  void setItemLocalPos(std::int32_t value) { itemLocalPos_.set(value); }
  std::int32_t getItemLocalEvolveNum() const { return itemLocalEvolveNum_.get(); }
  void setItemLocalEvolveNum(std::int32_t value) { itemLocalEvolveNum_.set(value); }
  // A 32-bit id, narrower than the 64-bit package id of an owned item, which would not fit here.
  std::int32_t getItemLocalEvolveStoneID() const { return itemLocalEvolveStoneID_.get(); }
  void setItemLocalEvolveStoneID(std::int32_t value) { itemLocalEvolveStoneID_.set(value); }
  std::int32_t getItemLocalMaxStrengthLevel() const { return itemLocalMaxStrengthLevel_.get(); }
  void setItemLocalMaxStrengthLevel(std::int32_t value) { itemLocalMaxStrengthLevel_.set(value); }
  std::int32_t getItemLocalEvolveGoalId() const { return itemLocalEvolveGoalId_.get(); }
  void setItemLocalEvolveGoalId(std::int32_t value) { itemLocalEvolveGoalId_.set(value); }
  // The evolve values are stored apart from the compound values further down, and initDefault
  // zeroes just the compound ones.
  std::int32_t getItemLocalEvolveGem() const { return itemLocalEvolveGem_.get(); }
  void setItemLocalEvolveGem(std::int32_t value) { itemLocalEvolveGem_.set(value); }
  std::int32_t getItemLocalEvolveCoin() const { return itemLocalEvolveCoin_.get(); }
  void setItemLocalEvolveCoin(std::int32_t value) { itemLocalEvolveCoin_.set(value); }
  std::int32_t getItemLocalEvolveTime() const { return itemLocalEvolveTime_.get(); }
  void setItemLocalEvolveTime(std::int32_t value) { itemLocalEvolveTime_.set(value); }
  std::int32_t getItemLocalCompoundNum() const { return itemLocalCompoundNum_.get(); }
  void setItemLocalCompoundNum(std::int32_t value) { itemLocalCompoundNum_.set(value); }
  // 0 means the item compounds into nothing. Any other goal makes a card show the goal's picture
  // unless isStrenthenStone holds for it, so changing this value also changes the card's large and
  // small image names.
  std::int32_t getItemLocalCompoundGoalId() const { return itemLocalCompoundGoalId_.get(); }
  void setItemLocalCompoundGoalId(std::int32_t value) { itemLocalCompoundGoalId_.set(value); }
  std::int32_t getItemLocalCompoundGem() const { return itemLocalCompoundGem_.get(); }
  void setItemLocalCompoundGem(std::int32_t value) { itemLocalCompoundGem_.set(value); }
  std::int32_t getItemLocalCompoundCoin() const { return itemLocalCompoundCoin_.get(); }
  void setItemLocalCompoundCoin(std::int32_t value) { itemLocalCompoundCoin_.set(value); }
  std::int32_t getItemLocalCompoundTime() const { return itemLocalCompoundTime_.get(); }
  void setItemLocalCompoundTime(std::int32_t value) { itemLocalCompoundTime_.set(value); }
  // Not the quantity on the joined item, which is getItemServerNumbers; setting one leaves the
  // other unchanged.
  std::int32_t getItemLocalNumbers() const { return itemLocalNumbers_.get(); }
  void setItemLocalNumbers(std::int32_t value) { itemLocalNumbers_.set(value); }
  std::int32_t getItemMatrixType() const { return itemMatrixType_.get(); }
  void setItemMatrixType(std::int32_t value) { itemMatrixType_.set(value); }
  // A float, so a fraction survives here but is cut off when the value is stored in an integer:
  // 2.75 becomes 2.
  float getItemLocalswallowExp() const { return itemLocalswallowExp_; }
  void setItemLocalswallowExp(float value) { itemLocalswallowExp_ = value; }
  // Atk, Def and Hp each have a factor of their own, so a change to one stat's growth leaves the
  // other two alone.
  float getItemLocalGrowFactorAtk() const { return itemLocalGrowFactorAtk_; }
  void setItemLocalGrowFactorAtk(float value) { itemLocalGrowFactorAtk_ = value; }
  float getItemLocalGrowFactorDef() const { return itemLocalGrowFactorDef_; }
  void setItemLocalGrowFactorDef(float value) { itemLocalGrowFactorDef_ = value; }
  float getItemLocalGrowFactorHp() const { return itemLocalGrowFactorHp_; }
  void setItemLocalGrowFactorHp(float value) { itemLocalGrowFactorHp_ = value; }
  // Lends out the skill without passing on ownership, and gives null when there is none. The
  // pointer may dangle once this record is gone or gets another skill, so a caller that keeps it
  // longer needs its own Ref.
  KvSkillInfo* getItemLocalSkillInfo01() const { return skillInfo01_; }
  // Assigning to the Ref keeps the new skill alive and lets go of the former one. Passing null
  // clears the link, as initDefault does.
  void setItemLocalSkillInfo01(KvSkillInfo* value) { skillInfo01_ = value; }
  KvSkillInfo* getItemLocalSkillInfo02() const { return skillInfo02_; }
  void setItemLocalSkillInfo02(KvSkillInfo* value) { skillInfo02_ = value; }
  // Null until an item has been joined, so check it first. It points at the shared item record and
  // not at a copy: a change made through it is seen by every holder of that record.
  KvServerBaseItemInfo* getItemLocalBaseServerInfo() const { return baseServerInfo_; }
  // The item stays alive while this record refers to it, even after a list has dropped it. A
  // counted reference from the item back to this record would form a cycle, and neither would then
  // be freed.
  void setItemLocalBaseServerInfo(KvServerBaseItemInfo* value) { baseServerInfo_ = value; }

 private:
  std::string itemLocalDes_;
  std::string itemLocalName_;
  // Masked fields carry no initializer here, and initDefault sets just the compound values and the
  // stats among them, so the table values for the others have to come from a filler.
  Masked<std::int32_t> itemLocalJob_;
  Masked<std::int32_t> itemLocalLevel_;
  Masked<std::int32_t> itemLocalColor_;
  Masked<std::int32_t> itemLocalMaxColor_;
  Masked<std::int32_t> itemLocalEffect_;
  Masked<std::int32_t> itemLocalHp_;
  Masked<std::int32_t> itemLocalAtk_;
  Masked<std::int32_t> itemLocalDef_;
  Masked<std::int32_t> itemLocalSoldPrice_;
  Masked<std::int32_t> itemLocalHirePrice_;
  Masked<std::int32_t> itemLocalPos_;
  Masked<std::int32_t> itemLocalEvolveNum_;
  Masked<std::int32_t> itemLocalEvolveStoneID_;
  Masked<std::int32_t> itemLocalMaxStrengthLevel_;
  Masked<std::int32_t> itemLocalEvolveGoalId_;
  Masked<std::int32_t> itemLocalEvolveGem_;
  Masked<std::int32_t> itemLocalEvolveCoin_;
  Masked<std::int32_t> itemLocalEvolveTime_;
  Masked<std::int32_t> itemLocalCompoundNum_;
  Masked<std::int32_t> itemLocalCompoundGoalId_;
  Masked<std::int32_t> itemLocalCompoundGem_;
  Masked<std::int32_t> itemLocalCompoundCoin_;
  Masked<std::int32_t> itemLocalCompoundTime_;
  Masked<std::int32_t> itemLocalNumbers_;
  Masked<std::int32_t> itemMatrixType_;
  // The floats get their 0 here and not in initDefault, so running initDefault again leaves them
  // as they were set.
  float itemLocalswallowExp_ = 0;
  float itemLocalGrowFactorAtk_ = 0;
  float itemLocalGrowFactorDef_ = 0;
  float itemLocalGrowFactorHp_ = 0;
  // Counted references release their targets when this record is destroyed, so the class needs no
  // destructor of its own.
  engine::Ref<KvSkillInfo> skillInfo01_;
  engine::Ref<KvSkillInfo> skillInfo02_;
  engine::Ref<KvServerBaseItemInfo> baseServerInfo_;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/masked.h"
#include "data/value_types.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/node.h"

/// The player's role: hero, purses, package sizes, campaign progress, prices, guild and worn equipment. Every screen
/// reads it through the data manager and changes its numbers through the manager's role update.
class KvRoleInfo : public engine::Node {
 public:
  using ValueType = ::ValueType;

  static KvRoleInfo* create() { return engine::makeWith<KvRoleInfo>(&KvRoleInfo::initDefault); }
  virtual bool initDefault();

  std::int32_t getMyJob() const { return myJob_.get(); }
  void setMyJob(std::int32_t value) { myJob_.set(value); }
  std::int32_t getMycolor() const { return mycolor_.get(); }
  void setMycolor(std::int32_t value) { mycolor_.set(value); }
  std::uint64_t getMyMoney() const { return myMoney_; }
  void setMyMoney(std::uint64_t value) { myMoney_ = value; }
  std::int32_t getMyGem() const { return myGem_.get(); }
  void setMyGem(std::int32_t value) { myGem_.set(value); }
  std::int32_t getMyVipLevel() const { return myVipLevel_.get(); }
  void setMyVipLevel(std::int32_t value) { myVipLevel_.set(value); }
  std::int32_t getMyVipExp() const { return myVipExp_.get(); }
  void setMyVipExp(std::int32_t value) { myVipExp_.set(value); }
  std::vector<std::int32_t> getMyVipReward() const { return myVipReward_; }
  void setMyVipReward(std::vector<std::int32_t> value) { myVipReward_ = std::move(value); }
  std::int32_t getMyHP() const { return myHP_.get(); }
  void setMyHP(std::int32_t value) { myHP_.set(value); }
  std::int32_t getMyAtk() const { return myAtk_.get(); }
  void setMyAtk(std::int32_t value) { myAtk_.set(value); }
  std::int32_t getMyDef() const { return myDef_.get(); }
  void setMyDef(std::int32_t value) { myDef_.set(value); }
  std::int32_t getMyHeroLevel() const { return myHeroLevel_.get(); }
  void setMyHeroLevel(std::int32_t value) { myHeroLevel_.set(value); }
  std::int32_t getMyCurExp() const { return myCurExp_.get(); }
  void setMyCurExp(std::int32_t value) { myCurExp_.set(value); }
  std::int32_t getMyNextExp() const { return myNextExp_.get(); }
  void setMyNextExp(std::int32_t value) { myNextExp_.set(value); }
  std::int32_t getMyCurEnergy() const { return myCurEnergy_.get(); }
  void setMyCurEnergy(std::int32_t value) { myCurEnergy_.set(value); }
  std::int32_t getMyMaxEnergy() const { return myMaxEnergy_.get(); }
  void setMyMaxEnergy(std::int32_t value) { myMaxEnergy_.set(value); }
  std::int32_t getMySkill01() const { return mySkill01_.get(); }
  void setMySkill01(std::int32_t value) { mySkill01_.set(value); }
  std::int32_t getMySkill02() const { return mySkill02_.get(); }
  void setMySkill02(std::int32_t value) { mySkill02_.set(value); }
  std::uint64_t getMySkill01PkgID() const { return mySkill01PkgID_; }
  void setMySkill01PkgID(std::uint64_t value) { mySkill01PkgID_ = value; }
  std::uint64_t getMySkill02PkgID() const { return mySkill02PkgID_; }
  void setMySkill02PkgID(std::uint64_t value) { mySkill02PkgID_ = value; }
  std::int32_t getMySkill01TecRank() const { return mySkill01TecRank_.get(); }
  void setMySkill01TecRank(std::int32_t value) { mySkill01TecRank_.set(value); }
  std::int32_t getMySkill02TecRank() const { return mySkill02TecRank_.get(); }
  void setMySkill02TecRank(std::int32_t value) { mySkill02TecRank_.set(value); }
  std::uint32_t getMySkill01Exp() const { return mySkill01Exp_; }
  void setMySkill01Exp(std::uint32_t value) { mySkill01Exp_ = value; }
  std::uint32_t getMySkill02Exp() const { return mySkill02Exp_; }
  void setMySkill02Exp(std::uint32_t value) { mySkill02Exp_ = value; }
  std::int32_t getMyEquipTotalPackageSize() const { return myEquipTotalPackageSize_.get(); }
  void setMyEquipTotalPackageSize(std::int32_t value) { myEquipTotalPackageSize_.set(value); }
  std::int32_t getMyCardTotalPackageSize() const { return myCardTotalPackageSize_.get(); }
  void setMyCardTotalPackageSize(std::int32_t value) { myCardTotalPackageSize_.set(value); }
  std::int32_t getMyEquipEmptyPackageSize() const { return myEquipEmptyPackageSize_.get(); }
  void setMyEquipEmptyPackageSize(std::int32_t value) { myEquipEmptyPackageSize_.set(value); }
  std::int32_t getMyCardEmptyPackageSize() const { return myCardEmptyPackageSize_.get(); }
  void setMyCardEmptyPackageSize(std::int32_t value) { myCardEmptyPackageSize_.set(value); }
  std::int32_t getMyCity() const { return myCity_.get(); }
  void setMyCity(std::int32_t value) { myCity_.set(value); }
  std::int32_t getMyStage() const { return myStage_.get(); }
  void setMyStage(std::int32_t value) { myStage_.set(value); }
  std::int32_t getMyEliteCity() const { return myEliteCity_.get(); }
  void setMyEliteCity(std::int32_t value) { myEliteCity_.set(value); }
  std::int32_t getMyEliteStage() const { return myEliteStage_.get(); }
  void setMyEliteStage(std::int32_t value) { myEliteStage_.set(value); }
  std::int32_t getMySpeedUp() const { return mySpeedUp_.get(); }
  void setMySpeedUp(std::int32_t value) { mySpeedUp_.set(value); }
  std::int32_t getMyBroadNumber() const { return myBroadNumber_.get(); }
  void setMyBroadNumber(std::int32_t value) { myBroadNumber_.set(value); }
  std::string getMyHeroName() const { return myHeroName_; }
  void setMyHeroName(std::string value) { myHeroName_ = std::move(value); }
  std::int32_t getIsInEvolve() const { return isInEvolve_.get(); }
  void setIsInEvolve(std::int32_t value) { isInEvolve_.set(value); }
  std::int32_t get_MyBaseStudySkillPrice() const { return myBaseStudySkillPrice_.get(); }
  void set_MyBaseStudySkillPrice(std::int32_t value) { myBaseStudySkillPrice_.set(value); }
  std::int32_t get_MyBaseOpenGoldPrice() const { return myBaseOpenGoldPrice_.get(); }
  void set_MyBaseOpenGoldPrice(std::int32_t value) { myBaseOpenGoldPrice_.set(value); }
  std::int32_t get_MyHireRefreshPrice() const { return myHireRefreshPrice_.get(); }
  void set_MyHireRefreshPrice(std::int32_t value) { myHireRefreshPrice_.set(value); }
  std::int32_t get_MyArenaRefreshPrice() const { return myArenaRefreshPrice_.get(); }
  void set_MyArenaRefreshPrice(std::int32_t value) { myArenaRefreshPrice_.set(value); }
  std::int32_t get_MyArenaLotteryPrice2() const { return myArenaLotteryPrice2_.get(); }
  void set_MyArenaLotteryPrice2(std::int32_t value) { myArenaLotteryPrice2_.set(value); }
  std::int32_t get_MyArenaLotteryPrice3() const { return myArenaLotteryPrice3_.get(); }
  void set_MyArenaLotteryPrice3(std::int32_t value) { myArenaLotteryPrice3_.set(value); }
  std::int32_t getMyBuildArmyRankCondition() const { return myBuildArmyRankCondition_.get(); }
  void setMyBuildArmyRankCondition(std::int32_t value) { myBuildArmyRankCondition_.set(value); }
  std::int32_t getMyBuildArmyGemCondtion() const { return myBuildArmyGemCondtion_.get(); }
  void setMyBuildArmyGemCondtion(std::int32_t value) { myBuildArmyGemCondtion_.set(value); }
  std::int32_t getMyChatCondition() const { return myChatCondition_.get(); }
  void setMyChatCondition(std::int32_t value) { myChatCondition_.set(value); }
  std::int32_t getMySweepUnfrozenPrice() const { return mySweepUnfrozenPrice_.get(); }
  void setMySweepUnfrozenPrice(std::int32_t value) { mySweepUnfrozenPrice_.set(value); }
  std::int32_t getMySweepUnfrozenTimes() const { return mySweepUnfrozenTimes_.get(); }
  void setMySweepUnfrozenTimes(std::int32_t value) { mySweepUnfrozenTimes_.set(value); }
  std::int32_t getMySweepTimesPerBattle() const { return mySweepTimesPerBattle_.get(); }
  void setMySweepTimesPerBattle(std::int32_t value) { mySweepTimesPerBattle_.set(value); }
  std::int32_t getMySweepLastTime() const { return mySweepLastTime_.get(); }
  void setMySweepLastTime(std::int32_t value) { mySweepLastTime_.set(value); }
  std::int32_t getMySweepCDTime() const { return mySweepCDTime_.get(); }
  void setMySweepCDTime(std::int32_t value) { mySweepCDTime_.set(value); }
  engine::JsonView getMatrixUnLock() const { return matrixUnLock_; }
  void setMatrixUnLock(engine::JsonView value) { matrixUnLock_ = std::move(value); }
  std::vector<std::int32_t> getMyGallery() const { return myGallery_; }
  void setMyGallery(std::vector<std::int32_t> value) { myGallery_ = std::move(value); }
  std::int32_t getlotteryCoinGet() const { return lotteryCoinGet_.get(); }
  void setlotteryCoinGet(std::int32_t value) { lotteryCoinGet_.set(value); }
  bool getRated() const { return rated_; }
  void setRated(bool value) { rated_ = value; }
  bool getLocalRated() const { return localRated_; }
  void setLocalRated(bool value) { localRated_ = value; }
  std::uint64_t getUserServerID() const { return userServerID_; }
  void setUserServerID(std::uint64_t value) { userServerID_ = value; }
  std::uint64_t getArmyID() const { return armyID_; }
  void setArmyID(std::uint64_t value) { armyID_ = value; }
  std::uint64_t getArmyOwnerID() const { return armyOwnerID_; }
  void setArmyOwnerID(std::uint64_t value) { armyOwnerID_ = value; }
  std::int32_t getArmyOwnerJob() const { return armyOwnerJob_; }
  void setArmyOwnerJob(std::int32_t value) { armyOwnerJob_ = value; }
  std::string getArmyOwnerName() const { return armyOwnerName_; }
  void setArmyOwnerName(std::string value) { armyOwnerName_ = std::move(value); }
  std::int32_t getShareTimes() const { return shareTimes_.get(); }
  void setShareTimes(std::int32_t value) { shareTimes_.set(value); }
  std::int32_t getUnReadMailNum() const { return unReadMailNum_.get(); }
  void setUnReadMailNum(std::int32_t value) { unReadMailNum_.set(value); }
  std::vector<std::uint64_t> getEquipments() const { return equipments_; }
  void setEquipments(std::vector<std::uint64_t> value) { equipments_ = std::move(value); }
  bool getEquipCached() const { return equipCached_; }
  void setEquipCached(bool value) { equipCached_ = value; }
  /// Unused prices: always the largest int.
  int getMyBaseBuyEnergyPrice() const { return 2147483647; }
  int getMyBaseBuyCardPrice() const { return 2147483647; }
  /// The base prices with the store discount of the role's VIP row; the base alone when there is no row.
  int getMyBaseStudySkillPrice() const;
  int getMyBaseOpenGoldPrice() const;
  int getMyHireRefreshPrice() const;
  int getMyArenaRefreshPrice() const;
  /// trunc(float(base) × discount).
  static int discountedPrice(std::int32_t base, float discount);

  /// Removes the first entry of that package id from the worn equipment.
  void removeEquip(std::uint64_t packageId);

 private:
  /// The base price with the discount of the role's VIP row.
  int discounted(std::int32_t base) const;

  Masked<std::int32_t> myJob_;
  Masked<std::int32_t> mycolor_;
  std::uint64_t myMoney_ = 0;
  Masked<std::int32_t> myGem_;
  Masked<std::int32_t> myVipLevel_;
  Masked<std::int32_t> myVipExp_;
  std::vector<std::int32_t> myVipReward_;
  Masked<std::int32_t> myHP_;
  Masked<std::int32_t> myAtk_;
  Masked<std::int32_t> myDef_;
  Masked<std::int32_t> myHeroLevel_;
  Masked<std::int32_t> myCurExp_;
  Masked<std::int32_t> myNextExp_;
  Masked<std::int32_t> myCurEnergy_;
  Masked<std::int32_t> myMaxEnergy_;
  Masked<std::int32_t> mySkill01_;
  Masked<std::int32_t> mySkill02_;
  std::uint64_t mySkill01PkgID_ = 0;
  std::uint64_t mySkill02PkgID_ = 0;
  Masked<std::int32_t> mySkill01TecRank_;
  Masked<std::int32_t> mySkill02TecRank_;
  std::uint32_t mySkill01Exp_ = 0;
  std::uint32_t mySkill02Exp_ = 0;
  Masked<std::int32_t> myEquipTotalPackageSize_;
  Masked<std::int32_t> myCardTotalPackageSize_;
  Masked<std::int32_t> myEquipEmptyPackageSize_;
  Masked<std::int32_t> myCardEmptyPackageSize_;
  Masked<std::int32_t> myCity_;
  Masked<std::int32_t> myStage_;
  Masked<std::int32_t> myEliteCity_;
  Masked<std::int32_t> myEliteStage_;
  Masked<std::int32_t> mySpeedUp_;
  Masked<std::int32_t> myBroadNumber_;
  std::string myHeroName_;
  Masked<std::int32_t> isInEvolve_;
  Masked<std::int32_t> myBaseStudySkillPrice_;
  Masked<std::int32_t> myBaseOpenGoldPrice_;
  Masked<std::int32_t> myHireRefreshPrice_;
  Masked<std::int32_t> myArenaRefreshPrice_;
  Masked<std::int32_t> myArenaLotteryPrice2_;
  Masked<std::int32_t> myArenaLotteryPrice3_;
  Masked<std::int32_t> myBuildArmyRankCondition_;
  Masked<std::int32_t> myBuildArmyGemCondtion_;
  Masked<std::int32_t> myChatCondition_;
  Masked<std::int32_t> mySweepUnfrozenPrice_;
  Masked<std::int32_t> mySweepUnfrozenTimes_;
  Masked<std::int32_t> mySweepTimesPerBattle_;
  Masked<std::int32_t> mySweepLastTime_;
  Masked<std::int32_t> mySweepCDTime_;
  engine::JsonView matrixUnLock_;
  std::vector<std::int32_t> myGallery_;
  Masked<std::int32_t> lotteryCoinGet_;
  bool rated_ = false;
  bool localRated_ = false;
  std::uint64_t userServerID_ = 0;
  std::uint64_t armyID_ = 0;
  std::uint64_t armyOwnerID_ = 0;
  std::int32_t armyOwnerJob_ = 0;
  std::string armyOwnerName_;
  Masked<std::int32_t> shareTimes_;
  Masked<std::int32_t> unReadMailNum_;
  std::vector<std::uint64_t> equipments_;
  bool equipCached_ = false;
};

/*
 * Defines the in-memory records for the game's configuration tables, from VIP levels and campaign
 * stages to activities and drop sets. A record is created empty, filled through its setters and
 * then read through its getters; a setter stores its one value without checking it or touching
 * another field. Some integers sit in Masked wrappers and go through get and set, while the rest
 * are plain members. The limit lists and drop maps are public containers that callers change in
 * place. Two links join the types: VipLimit gives the positions in a VIP row's limits, and an
 * activity holds its list of opening windows.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/records/masked.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The entries of a VIP row's daily-limit list, in the table's order.
enum class VipLimit {
  // These values are used as indexes into DailyLimits, so their order must match the order in
  // which the table lists the limits. Inserting or moving an entry shifts the ones after it, and
  // their readers would then pick up a neighbour's limit without any error.
  BuyEnergy = 0,
  BuyCard740,
  BuyCard741,
  BuyCard745,
  BuyCard746,
  BuyCard769,
  BuyCard770,
  BuyCard779,
  BuyCard780,
  BuyCard781,
  BuyCard782,
  BuyCard,
  RandomSkill,
  OpenGold,
  Hire,
  Athletics,
  FriendMax,
  EquipPackageSize,
  CardPackageSize,
  // Counting from BuyEnergy at 0, this entry is index 19. The temple's worship price reads
  // DailyLimits at this position, with a static_cast to int because a scoped enum does not convert
  // by itself.
  TempleRewards,
  TimeDiscountPercent,
  StoreDiscountPercent,
  FightSpeedUp,
};
// This must stay one more than the last entry: FightSpeedUp is 22, so the count is 23. The number
// is written by hand and does not follow the enum, so adding an entry means raising it too;
// otherwise indexing DailyLimits with the new last entry would run past the end.
inline constexpr int VipLimitCount = 23;

/// One VIP level of the VIP table.
class KvVipInfo : public engine::Node {
 public:
  // A new row already has 23 zeros in DailyLimits, so any VipLimit can be looked up before the
  // table is read. The parentheses in that initialiser matter: with braces, the same two arguments
  // would make a list of two elements, 23 and 0. Code that fills the row should assign by index,
  // because push_back would leave the zeros in front and put the first limit at index 23.
  static KvVipInfo* create() { return engine::make<KvVipInfo>(); }

  virtual std::int32_t getNextExp() const { return NextExp_.get(); }
  virtual void setNextExp(std::int32_t value) { NextExp_.set(value); }
  virtual std::int32_t getVipCoinGet() const { return VipCoinGet_.get(); }
  virtual void setVipCoinGet(std::int32_t value) { VipCoinGet_.set(value); }
  virtual std::int32_t getVipGemGet() const { return VipGemGet_.get(); }
  virtual void setVipGemGet(std::int32_t value) { VipGemGet_.set(value); }
  virtual std::int32_t getVipBroadGet() const { return VipBroadGet_.get(); }
  virtual void setVipBroadGet(std::int32_t value) { VipBroadGet_.set(value); }
  virtual std::int32_t getVipFriendGet() const { return VipFriendGet_.get(); }
  virtual void setVipFriendGet(std::int32_t value) { VipFriendGet_.set(value); }
  virtual std::int32_t getVipCardPkgSizeGet() const { return VipCardPkgSizeGet_.get(); }
  virtual void setVipCardPkgSizeGet(std::int32_t value) { VipCardPkgSizeGet_.set(value); }
  virtual std::int32_t getVipEquipPkgSizeGet() const { return VipEquipPkgSizeGet_.get(); }
  virtual void setVipEquipPkgSizeGet(std::int32_t value) { VipEquipPkgSizeGet_.set(value); }
  virtual std::int32_t getVipCardGet() const { return VipCardGet_.get(); }
  virtual void setVipCardGet(std::int32_t value) { VipCardGet_.set(value); }
  // This value is stored apart from the FightSpeedUp entry of DailyLimits. Setting one does not
  // update the other, so code that fills a row has to write both if both are read.
  virtual std::int32_t getVipFightSpeedUp() const { return VipFightSpeedUp_.get(); }
  virtual void setVipFightSpeedUp(std::int32_t value) { VipFightSpeedUp_.set(value); }
  // The discount is a float of its own, separate from the integer TimeDiscountPercent entry in
  // DailyLimits. No conversion between the two happens here, so their scales must be agreed by the
  // code that sets and reads them.
  virtual float getTimeDiscount() const { return TimeDiscount_; }
  virtual void setTimeDiscount(float value) { TimeDiscount_ = value; }
  virtual float getStoreDiscount() const { return StoreDiscount_; }
  virtual void setStoreDiscount(float value) { StoreDiscount_ = value; }

  /// The daily limits in their fixed order (`VipLimit`); always `VipLimitCount` entries.
  std::vector<int> DailyLimits = std::vector<int>(VipLimitCount, 0);

 private:
  // The masked members have no initialiser here, so what they read before their first set is
  // decided by Masked's default constructor.
  Masked<std::int32_t> NextExp_;
  Masked<std::int32_t> VipCoinGet_;
  Masked<std::int32_t> VipGemGet_;
  Masked<std::int32_t> VipBroadGet_;
  Masked<std::int32_t> VipFriendGet_;
  Masked<std::int32_t> VipCardPkgSizeGet_;
  Masked<std::int32_t> VipEquipPkgSizeGet_;
  Masked<std::int32_t> VipCardGet_;
  Masked<std::int32_t> VipFightSpeedUp_;
  // The empty braces start both discounts at 0. A reader therefore cannot tell a discount that was
  // never set from one set to 0.
  float TimeDiscount_{};
  float StoreDiscount_{};
};

/// One campaign city, normal or elite.
class KvCityInfo : public engine::Node {
 public:
  static KvCityInfo* create() { return engine::make<KvCityInfo>(); }

  virtual std::string getCityName() const { return CityName_; }
  // The text is taken by value and moved into the member, so a temporary costs no extra copy and
  // the caller's own string is left intact unless the caller moves it in.
  virtual void setCityName(std::string value) { CityName_ = std::move(value); }
  virtual std::string getCityDes() const { return CityDes_; }
  virtual void setCityDes(std::string value) { CityDes_ = std::move(value); }
  // LowID and UpperID are stored independently, with no ordering applied. Code that fills a city
  // must supply them as a matching pair, and changing one later leaves the other as it was.
  virtual std::int32_t getLowID() const { return LowID_.get(); }
  virtual void setLowID(std::int32_t value) { LowID_.set(value); }
  virtual std::int32_t getUpperID() const { return UpperID_.get(); }
  virtual void setUpperID(std::int32_t value) { UpperID_.set(value); }
  virtual std::int32_t getMaxCity() const { return MaxCity_.get(); }
  virtual void setMaxCity(std::int32_t value) { MaxCity_.set(value); }

 private:
  std::string CityName_;
  std::string CityDes_;
  Masked<std::int32_t> LowID_;
  Masked<std::int32_t> UpperID_;
  Masked<std::int32_t> MaxCity_;
};

/// One stage of the stage table.
class KvStageInfo : public engine::Node {
 public:
  static KvStageInfo* create() { return engine::make<KvStageInfo>(); }

  virtual std::string getStageDes() const { return StageDes_; }
  virtual void setStageDes(std::string value) { StageDes_ = std::move(value); }
  virtual std::string getStageName() const { return StageName_; }
  virtual void setStageName(std::string value) { StageName_ = std::move(value); }
  virtual std::string getStageStory() const { return StageStory_; }
  virtual void setStageStory(std::string value) { StageStory_ = std::move(value); }
  virtual std::int32_t getCostEnergy() const { return CostEnergy_.get(); }
  virtual void setCostEnergy(std::int32_t value) { CostEnergy_.set(value); }
  virtual std::int32_t getCostMoney() const { return CostMoney_.get(); }
  virtual void setCostMoney(std::int32_t value) { CostMoney_.set(value); }
  virtual std::int32_t getCostGem() const { return CostGem_.get(); }
  virtual void setCostGem(std::int32_t value) { CostGem_.set(value); }
  // DailyLimit, TotalTimes and LeftTimes are three separate stored numbers. None is computed from
  // another, so after one changes the others keep their old values until they are set as well.
  virtual std::int32_t getDailyLimit() const { return DailyLimit_.get(); }
  virtual void setDailyLimit(std::int32_t value) { DailyLimit_.set(value); }
  virtual std::int32_t getDropID() const { return DropID_.get(); }
  virtual void setDropID(std::int32_t value) { DropID_.set(value); }
  virtual std::uint32_t getKind() const { return Kind_; }
  virtual void setKind(std::uint32_t value) { Kind_ = value; }
  virtual std::uint32_t getCostContribute() const { return CostContribute_; }
  virtual void setCostContribute(std::uint32_t value) { CostContribute_ = value; }
  virtual std::uint32_t getTotalTimes() const { return TotalTimes_; }
  virtual void setTotalTimes(std::uint32_t value) { TotalTimes_ = value; }
  virtual std::uint32_t getTimesFactor() const { return TimesFactor_; }
  virtual void setTimesFactor(std::uint32_t value) { TimesFactor_ = value; }
  // The count is unsigned, so test it for 0 before taking one off: 0 − 1 wraps to 4,294,967,295
  // instead of going negative.
  virtual std::uint32_t getLeftTimes() const { return LeftTimes_; }
  virtual void setLeftTimes(std::uint32_t value) { LeftTimes_ = value; }
  virtual std::uint32_t getLimitLevel() const { return LimitLevel_; }
  virtual void setLimitLevel(std::uint32_t value) { LimitLevel_ = value; }
  virtual std::uint32_t getStageNum() const { return StageNum_; }
  virtual void setStageNum(std::uint32_t value) { StageNum_ = value; }
  // The stage id is a signed int while StageNum is unsigned. Comparing the two directly converts
  // the id to unsigned, which turns −1 into 4,294,967,295.
  virtual int getStageID() const { return StageID_; }
  virtual void setStageID(int value) { StageID_ = value; }

 private:
  std::string StageDes_;
  std::string StageName_;
  std::string StageStory_;
  Masked<std::int32_t> CostEnergy_;
  Masked<std::int32_t> CostMoney_;
  Masked<std::int32_t> CostGem_;
  Masked<std::int32_t> DailyLimit_;
  Masked<std::int32_t> DropID_;
  // Unlike the masked members above, these plain numbers are zeroed by their empty braces, so a
  // stage reads 0 for them until its row is loaded.
  std::uint32_t Kind_{};
  std::uint32_t CostContribute_{};
  std::uint32_t TotalTimes_{};
  std::uint32_t TimesFactor_{};
  std::uint32_t LeftTimes_{};
  std::uint32_t LimitLevel_{};
  std::uint32_t StageNum_{};
  int StageID_{};
};

/// One good of the store.
class KvStoreItemInfo : public engine::Node {
 public:
  static KvStoreItemInfo* create() { return engine::make<KvStoreItemInfo>(); }

  // The price is a signed 32-bit number, returned as stored; no discount from a VIP row is applied
  // here.
  virtual std::int32_t getPrice() const { return Price_.get(); }
  virtual void setPrice(std::int32_t value) { Price_.set(value); }
  virtual std::int32_t getItemID() const { return ItemID_.get(); }
  virtual void setItemID(std::int32_t value) { ItemID_.set(value); }
  virtual std::string getDes() const { return Des_; }
  virtual void setDes(std::string value) { Des_ = std::move(value); }
  virtual std::string getName() const { return Name_; }
  virtual void setName(std::string value) { Name_ = std::move(value); }

 private:
  Masked<std::int32_t> Price_;
  Masked<std::int32_t> ItemID_;
  std::string Des_;
  std::string Name_;
};

/// One template of the guild store.
class KvArmyStoreItemInfo : public engine::Node {
 public:
  static KvArmyStoreItemInfo* create() { return engine::make<KvArmyStoreItemInfo>(); }

  virtual int getItemTemplateID() const { return ItemTemplateID_; }
  virtual void setItemTemplateID(int value) { ItemTemplateID_ = value; }
  virtual std::uint32_t getItemKind() const { return ItemKind_; }
  virtual void setItemKind(std::uint32_t value) { ItemKind_ = value; }
  virtual std::uint32_t getItemType() const { return ItemType_; }
  virtual void setItemType(std::uint32_t value) { ItemType_ = value; }
  virtual std::uint32_t getItemNum() const { return ItemNum_; }
  virtual void setItemNum(std::uint32_t value) { ItemNum_ = value; }
  virtual std::string getItemName() const { return ItemName_; }
  virtual void setItemName(std::string value) { ItemName_ = std::move(value); }
  virtual std::string getItemDes() const { return ItemDes_; }
  virtual void setItemDes(std::string value) { ItemDes_ = std::move(value); }
  // The base times, factor and contribution cost are all 32-bit unsigned, and a product of two of
  // them is computed in 32 bits. 70,000 × 70,000 would wrap to 605,032,704, so widen one operand
  // to 64 bits first where values may be large.
  virtual std::uint32_t getItemBaseTimes() const { return ItemBaseTimes_; }
  virtual void setItemBaseTimes(std::uint32_t value) { ItemBaseTimes_ = value; }
  virtual std::uint32_t getItemFactor() const { return ItemFactor_; }
  virtual void setItemFactor(std::uint32_t value) { ItemFactor_ = value; }
  virtual std::uint32_t getItemCostContribute() const { return ItemCostContribute_; }
  virtual void setItemCostContribute(std::uint32_t value) { ItemCostContribute_ = value; }
  // ItemExtraID and ItemLimit are signed, unlike the counts above, so they can hold negative
  // values unchanged. Both are 0 in a new record, which reads the same as a row that gives 0.
  virtual int getItemExtraID() const { return ItemExtraID_; }
  virtual void setItemExtraID(int value) { ItemExtraID_ = value; }
  virtual int getItemLimit() const { return ItemLimit_; }
  virtual void setItemLimit(int value) { ItemLimit_ = value; }

 private:
  int ItemTemplateID_{};
  std::uint32_t ItemKind_{};
  std::uint32_t ItemType_{};
  std::uint32_t ItemNum_{};
  std::string ItemName_;
  std::string ItemDes_;
  std::uint32_t ItemBaseTimes_{};
  std::uint32_t ItemFactor_{};
  std::uint32_t ItemCostContribute_{};
  int ItemExtraID_{};
  int ItemLimit_{};
};

/// One opening window of an activity.
class KvActivityOpenData : public engine::Node {
 public:
  static KvActivityOpenData* create() { return engine::make<KvActivityOpenData>(); }

  // The week value is kept as the plain number it was given. This class neither checks its range
  // nor fixes which day a number means, so the filling and reading code must share one convention.
  virtual std::int32_t getWeek() const { return Week_.get(); }
  virtual void setWeek(std::int32_t value) { Week_.set(value); }
  // Hour and minute are separate numbers, so a time has to be compared by hour first and minute
  // second. 10:05 comes after 9:30 although its minute is smaller; as minutes of the day they are
  // 605 and 570.
  virtual std::int32_t getStartHour() const { return StartHour_.get(); }
  virtual void setStartHour(std::int32_t value) { StartHour_.set(value); }
  virtual std::int32_t getEndHour() const { return EndHour_.get(); }
  virtual void setEndHour(std::int32_t value) { EndHour_.set(value); }
  virtual std::int32_t getStartMin() const { return StartMin_.get(); }
  virtual void setStartMin(std::int32_t value) { StartMin_.set(value); }
  virtual std::int32_t getEndMin() const { return EndMin_.get(); }
  virtual void setEndMin(std::int32_t value) { EndMin_.set(value); }

 private:
  Masked<std::int32_t> Week_;
  Masked<std::int32_t> StartHour_;
  Masked<std::int32_t> EndHour_;
  Masked<std::int32_t> StartMin_;
  Masked<std::int32_t> EndMin_;
};

/// One activity: a city of stages open at set times.
class KvActivityInfo : public engine::Node {
 public:
  static KvActivityInfo* create() { return engine::make<KvActivityInfo>(); }

  virtual std::int32_t getCityID() const { return CityID_.get(); }
  virtual void setCityID(std::int32_t value) { CityID_.set(value); }
  virtual std::string getCityName() const { return CityName_; }
  virtual void setCityName(std::string value) { CityName_ = std::move(value); }
  virtual std::string getCityDes() const { return CityDes_; }
  virtual void setCityDes(std::string value) { CityDes_ = std::move(value); }
  // The flag is an int and keeps exactly the number it was given, without reducing it to true or
  // false. A new activity has 0 here, so it must be set along with the other fields.
  virtual int getEnabled() const { return Enabled_; }
  virtual void setEnabled(int value) { Enabled_ = value; }
  virtual std::int32_t getLowID() const { return LowID_.get(); }
  virtual void setLowID(std::int32_t value) { LowID_.set(value); }
  virtual std::int32_t getUpperID() const { return UpperID_.get(); }
  virtual void setUpperID(std::int32_t value) { UpperID_.set(value); }
  // The vector is returned by value, so adding or removing windows in the result leaves the
  // activity unchanged. Fetch it once before a loop: begin and end taken from two separate calls
  // would belong to two different vectors.
  virtual std::vector<engine::Ref<KvActivityOpenData>> getActivityOpenData() const { return ActivityOpenData_; }
  // The new list replaces the old one whole. To add a window, take the current list, append to it
  // and pass it back; an empty list leaves the activity with no windows.
  virtual void setActivityOpenData(std::vector<engine::Ref<KvActivityOpenData>> value) {
    ActivityOpenData_ = std::move(value);
  }

 private:
  Masked<std::int32_t> CityID_;
  std::string CityName_;
  std::string CityDes_;
  int Enabled_{};
  Masked<std::int32_t> LowID_;
  Masked<std::int32_t> UpperID_;
  std::vector<engine::Ref<KvActivityOpenData>> ActivityOpenData_;
};

/// One star of the star soul.
class KvSoulSTarLocalInfo : public engine::Node {
 public:
  static KvSoulSTarLocalInfo* create() { return engine::make<KvSoulSTarLocalInfo>(); }

  // The star's numbers are all unsigned 32-bit values. A negative number passed to one of these
  // setters is converted without an error, −1 becoming 4,294,967,295, so check the source value
  // first.
  virtual std::uint32_t getCostStar() const { return CostStar_; }
  virtual void setCostStar(std::uint32_t value) { CostStar_ = value; }
  virtual std::uint32_t getCostCoin() const { return CostCoin_; }
  virtual void setCostCoin(std::uint32_t value) { CostCoin_ = value; }
  virtual std::string getName() const { return Name_; }
  virtual void setName(std::string value) { Name_ = std::move(value); }
  virtual std::uint32_t getATK() const { return ATK_; }
  virtual void setATK(std::uint32_t value) { ATK_ = value; }
  virtual std::uint32_t getDEF() const { return DEF_; }
  virtual void setDEF(std::uint32_t value) { DEF_ = value; }
  virtual std::uint32_t getHP() const { return HP_; }
  virtual void setHP(std::uint32_t value) { HP_ = value; }
  virtual std::uint32_t getMaxSouls() const { return MaxSouls_; }
  virtual void setMaxSouls(std::uint32_t value) { MaxSouls_ = value; }
  virtual std::uint32_t getGift() const { return Gift_; }
  virtual void setGift(std::uint32_t value) { Gift_ = value; }

 private:
  // The braces zero the costs, gains and soul count, and the name starts empty, so a star read
  // before it is filled costs nothing and grants nothing.
  std::uint32_t CostStar_{};
  std::uint32_t CostCoin_{};
  std::string Name_;
  std::uint32_t ATK_{};
  std::uint32_t DEF_{};
  std::uint32_t HP_{};
  std::uint32_t MaxSouls_{};
  std::uint32_t Gift_{};
};

/// One drop set: item id to drop rate, for equipment and for cards.
class KvDropInfo : public engine::Node {
 public:
  // A new drop set has two empty maps, and filling them is left to the caller.
  static KvDropInfo* create() { return engine::make<KvDropInfo>(); }

  // A map keeps one rate per item id, in ascending id order, so assigning an id a second time
  // through [] overwrites its rate. Reading an absent id through [] would insert it with rate 0;
  // use find where the set must not change.
  std::map<std::int32_t, std::int32_t> EquipRates;
  // Card ids have a map of their own, so a card and a piece of equipment may share the same id
  // without one replacing the other's rate.
  std::map<std::int32_t, std::int32_t> CardRates;

 private:
};

#pragma once

#include <cstdint>
#include <vector>

#include "data/records/base_item.h"
#include "data/records/masked.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/node.h"

// The player's smaller states: the server clock, the recharge tables, the hire state and the working data of the main,
// compound and decompose screens.

/// The server's clock as the last heartbeat reply gave it.
class KvServerTime : public engine::Node {
 public:
  static KvServerTime* create() { return engine::makeWith<KvServerTime>(&KvServerTime::initDefault); }
  virtual bool initDefault();

  std::int32_t getYear() const { return year_; }
  void setYear(std::int32_t value) { year_ = value; }
  std::int32_t getMonth() const { return month_; }
  void setMonth(std::int32_t value) { month_ = value; }
  std::int32_t getDay() const { return day_; }
  void setDay(std::int32_t value) { day_ = value; }
  std::int32_t getHour() const { return hour_; }
  void setHour(std::int32_t value) { hour_ = value; }
  std::int32_t getMin() const { return min_; }
  void setMin(std::int32_t value) { min_ = value; }
  std::int32_t getSec() const { return sec_; }
  void setSec(std::int32_t value) { sec_ = value; }
  std::int32_t getWeek() const { return week_; }
  void setWeek(std::int32_t value) { week_ = value; }
  std::int32_t getserverTime() const { return serverTime_; }
  void setserverTime(std::int32_t value) { serverTime_ = value; }

 private:
  std::int32_t year_ = 0;
  std::int32_t month_ = 0;
  std::int32_t day_ = 0;
  std::int32_t hour_ = 0;
  std::int32_t min_ = 0;
  std::int32_t sec_ = 0;
  std::int32_t week_ = 0;
  std::int32_t serverTime_ = 0;
};

/// Gems, extra gems and prices of the recharge tiers, and the first-recharge state.
class KvPurchaseInfo : public engine::Node {
 public:
  static KvPurchaseInfo* create() { return engine::makeWith<KvPurchaseInfo>(&KvPurchaseInfo::initDefault); }
  virtual bool initDefault();

  std::vector<std::int32_t> getGemTable() const { return gemTable_; }
  void setGemTable(std::vector<std::int32_t> value) { gemTable_ = std::move(value); }
  std::vector<std::int32_t> getExtraGemTable() const { return extraGemTable_; }
  void setExtraGemTable(std::vector<std::int32_t> value) { extraGemTable_ = std::move(value); }
  std::int32_t getFirstTable() const { return firstTable_.get(); }
  void setFirstTable(std::int32_t value) { firstTable_.set(value); }
  std::vector<float> getCostTable() const { return costTable_; }
  void setCostTable(std::vector<float> value) { costTable_ = std::move(value); }

 private:
  std::vector<std::int32_t> gemTable_;
  std::vector<std::int32_t> extraGemTable_;
  Masked<std::int32_t> firstTable_;
  std::vector<float> costTable_;
};

/// The hire cool-down, the heroes hired from the list and the list itself.
class KvEmployInfo : public engine::Node {
 public:
  static KvEmployInfo* create() { return engine::makeWith<KvEmployInfo>(&KvEmployInfo::initDefault); }
  virtual bool initDefault();

  std::int32_t getMyFrozeTime() const { return myFrozeTime_.get(); }
  void setMyFrozeTime(std::int32_t value) { myFrozeTime_.set(value); }
  std::vector<std::int32_t> getMyEmployedListIndex() const { return myEmployedListIndex_; }
  void setMyEmployedListIndex(std::vector<std::int32_t> value) { myEmployedListIndex_ = std::move(value); }
  engine::JsonView getMyEmployerData() const { return myEmployerData_; }
  void setMyEmployerData(engine::JsonView value) { myEmployerData_ = std::move(value); }

 private:
  Masked<std::int32_t> myFrozeTime_;
  std::vector<std::int32_t> myEmployedListIndex_;
  engine::JsonView myEmployerData_;
};

/// The main scene's energy countdown.
class KvMainSceneUIData : public engine::Node {
 public:
  static KvMainSceneUIData* create() { return engine::makeWith<KvMainSceneUIData>(&KvMainSceneUIData::initDefault); }
  virtual bool initDefault();

  std::int32_t getEnergyRecoverLeftTime() const { return energyRecoverLeftTime_; }
  void setEnergyRecoverLeftTime(std::int32_t value) { energyRecoverLeftTime_ = value; }

 private:
  std::int32_t energyRecoverLeftTime_ = 0;
};

/// The item being compounded, what it becomes and the time left.
class KvCompoundUIData : public engine::Node {
 public:
  static KvCompoundUIData* create() { return engine::makeWith<KvCompoundUIData>(&KvCompoundUIData::initDefault); }
  virtual bool initDefault();

  std::uint64_t getCompoundingPkgID() const { return compoundingPkgID_; }
  void setCompoundingPkgID(std::uint64_t value) { compoundingPkgID_ = value; }
  std::int32_t getCompoundingCardID() const { return compoundingCardID_.get(); }
  void setCompoundingCardID(std::int32_t value) { compoundingCardID_.set(value); }
  double getCompoundingLeftTime() const { return compoundingLeftTime_; }
  void setCompoundingLeftTime(double value) { compoundingLeftTime_ = value; }

 private:
  std::uint64_t compoundingPkgID_ = 0;
  Masked<std::int32_t> compoundingCardID_;
  double compoundingLeftTime_ = 0;
};

/// The equipment and cards chosen for decomposing.
class KvDecomposedUIData : public engine::Node {
 public:
  static KvDecomposedUIData* create() { return engine::make<KvDecomposedUIData>(); }

  ItemList getequips() const { return equips_; }
  void setequips(ItemList value) { equips_ = std::move(value); }
  ItemList getcards() const { return cards_; }
  void setcards(ItemList value) { cards_ = std::move(value); }

 private:
  ItemList equips_;
  ItemList cards_;
};

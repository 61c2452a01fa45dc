/*
 * Keeps the day's remaining counts as masked 32-bit numbers, next to two plain ids and a map of
 * counts per stage. create() runs initDefault, so a new record carries the NotSent marker in its
 * counters until the sync stores real values. Readers have to test for the marker before using a
 * count: -9999 fails a "greater than 0" test just like a used-up count, yet it is not equal to 0.
 * No method here counts down.
 */
#pragma once

#include <cstdint>
#include <map>

#include "data/records/masked.h"
#include "platform/engine/scene/node.h"

/// The numbers of draws, purchases and free fights LEFT today, as the daily sync sends them; −9999 until it has.
class KvDailyResetInfo : public engine::Node {
 public:
  static KvDailyResetInfo* create() { return engine::makeWith<KvDailyResetInfo>(&KvDailyResetInfo::initDefault); }
  // Can be run again to bring a used record back to its unsynced state; it empties the stage map
  // as well as resetting the counters.
  virtual bool initDefault();

  // Reading goes through get(), so callers receive the plain number and have no access to the
  // masked field.
  std::int32_t getskillPayTimes() const { return skillPayTimes_.get(); }
  void setskillPayTimes(std::int32_t value) { skillPayTimes_.set(value); }
  // Starts at 0 and not at the marker used by the counters, so a test against NotSent tells
  // nothing about it.
  std::uint64_t getskillNewID() const { return skillNewID_; }
  void setskillNewID(std::uint64_t value) { skillNewID_ = value; }
  std::uint64_t getskillNewPKGID() const { return skillNewPKGID_; }
  void setskillNewPKGID(std::uint64_t value) { skillNewPKGID_ = value; }
  std::int32_t getDailyRandomCardTimes() const { return dailyRandomCardTimes_.get(); }
  // Replaces the count and does no subtraction: to go from 3 left to 2, the caller passes 2.
  void setDailyRandomCardTimes(std::int32_t value) { dailyRandomCardTimes_.set(value); }
  std::int32_t getDailyBuyTiliTimes() const { return dailyBuyTiliTimes_.get(); }
  void setDailyBuyTiliTimes(std::int32_t value) { dailyBuyTiliTimes_.set(value); }
  // One counter for each number used in these names. Adding another takes a field, a getter, a
  // setter and an entry in the list in initDefault, without which it would not start as NotSent.
  std::int32_t getDailyBuyCard740() const { return dailyBuyCard740_.get(); }
  void setDailyBuyCard740(std::int32_t value) { dailyBuyCard740_.set(value); }
  std::int32_t getDailyBuyCard745() const { return dailyBuyCard745_.get(); }
  void setDailyBuyCard745(std::int32_t value) { dailyBuyCard745_.set(value); }
  std::int32_t getDailyBuyCard741() const { return dailyBuyCard741_.get(); }
  void setDailyBuyCard741(std::int32_t value) { dailyBuyCard741_.set(value); }
  std::int32_t getDailyBuyCard746() const { return dailyBuyCard746_.get(); }
  void setDailyBuyCard746(std::int32_t value) { dailyBuyCard746_.set(value); }
  std::int32_t getDailyBuyCard769() const { return dailyBuyCard769_.get(); }
  void setDailyBuyCard769(std::int32_t value) { dailyBuyCard769_.set(value); }
  std::int32_t getDailyBuyCard770() const { return dailyBuyCard770_.get(); }
  void setDailyBuyCard770(std::int32_t value) { dailyBuyCard770_.set(value); }
  std::int32_t getDailyBuyCard779() const { return dailyBuyCard779_.get(); }
  void setDailyBuyCard779(std::int32_t value) { dailyBuyCard779_.set(value); }
  std::int32_t getDailyBuyCard780() const { return dailyBuyCard780_.get(); }
  void setDailyBuyCard780(std::int32_t value) { dailyBuyCard780_.set(value); }
  std::int32_t getDailyBuyCard781() const { return dailyBuyCard781_.get(); }
  void setDailyBuyCard781(std::int32_t value) { dailyBuyCard781_.set(value); }
  std::int32_t getDailyBuyCard782() const { return dailyBuyCard782_.get(); }
  void setDailyBuyCard782(std::int32_t value) { dailyBuyCard782_.set(value); }
  std::int32_t getlotteryPayTimes() const { return lotteryPayTimes_.get(); }
  void setlotteryPayTimes(std::int32_t value) { lotteryPayTimes_.set(value); }
  // A single number, independent of the counts per stage in timesMap; setting one does not change
  // the other.
  std::int32_t getMyArenaFreeTimes() const { return myArenaFreeTimes_.get(); }
  void setMyArenaFreeTimes(std::int32_t value) { myArenaFreeTimes_.set(value); }
  std::int32_t getMyEmployFreeTimes() const { return myEmployFreeTimes_.get(); }
  void setMyEmployFreeTimes(std::int32_t value) { myEmployFreeTimes_.set(value); }
  /// Stage id → free fights left today on that stage.
  std::map<int, int> timesMap;

 private:
  // The masked counters have no initializer here. Their start value comes from initDefault, so a
  // record built without create() has not had NotSent written to it.
  Masked<std::int32_t> skillPayTimes_;
  // Plain integers have no value of their own when constructed, so both ids are zeroed here,
  // before initDefault runs.
  std::uint64_t skillNewID_ = 0;
  std::uint64_t skillNewPKGID_ = 0;
  Masked<std::int32_t> dailyRandomCardTimes_;
  Masked<std::int32_t> dailyBuyTiliTimes_;
  Masked<std::int32_t> dailyBuyCard740_;
  Masked<std::int32_t> dailyBuyCard745_;
  Masked<std::int32_t> dailyBuyCard741_;
  Masked<std::int32_t> dailyBuyCard746_;
  Masked<std::int32_t> dailyBuyCard769_;
  Masked<std::int32_t> dailyBuyCard770_;
  Masked<std::int32_t> dailyBuyCard779_;
  Masked<std::int32_t> dailyBuyCard780_;
  Masked<std::int32_t> dailyBuyCard781_;
  Masked<std::int32_t> dailyBuyCard782_;
  Masked<std::int32_t> lotteryPayTimes_;
  Masked<std::int32_t> myArenaFreeTimes_;
  Masked<std::int32_t> myEmployFreeTimes_;
};

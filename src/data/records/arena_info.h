#pragma once

#include <cstdint>
#include <map>

#include "data/records/base_item.h"
#include "data/records/masked.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/node.h"

/// The arena: rank, rewards, cool-down, the rivals and the top ten, and the formations and equipment of rivals.
class KvArenaInfo : public engine::Node {
 public:
  static KvArenaInfo* create() { return engine::makeWith<KvArenaInfo>(&KvArenaInfo::initDefault); }
  virtual bool initDefault();

  std::int32_t getMyRanking() const { return myRanking_.get(); }
  void setMyRanking(std::int32_t value) { myRanking_.set(value); }
  std::int32_t getMyReceive() const { return myReceive_.get(); }
  void setMyReceive(std::int32_t value) { myReceive_.set(value); }
  std::int32_t getMyFrozeTime() const { return myFrozeTime_.get(); }
  void setMyFrozeTime(std::int32_t value) { myFrozeTime_.set(value); }
  std::int32_t getMyRewardGem() const { return myRewardGem_.get(); }
  void setMyRewardGem(std::int32_t value) { myRewardGem_.set(value); }
  std::int32_t getMyRewardCoin() const { return myRewardCoin_.get(); }
  void setMyRewardCoin(std::int32_t value) { myRewardCoin_.set(value); }
  std::int32_t getEnemyJob() const { return enemyJob_.get(); }
  void setEnemyJob(std::int32_t value) { enemyJob_.set(value); }
  engine::JsonView getMyEnemyData() const { return myEnemyData_; }
  void setMyEnemyData(engine::JsonView value) { myEnemyData_ = std::move(value); }
  engine::JsonView getTopTenData() const { return topTenData_; }
  void setTopTenData(engine::JsonView value) { topTenData_ = std::move(value); }

  /// A copy of the rival's formation; empty when there is none.
  ItemList getEnemyMatix(int index) const;
  /// A copy of the equipment a rival's card wears; empty when there is none.
  ItemList getCardEquip(std::uint64_t packageId) const;
  /// Replaces the equipment list of that card.
  void addCardEquip(std::uint64_t packageId, ItemList items);

  /// Formations by rival id.
  std::map<int, ItemList> enemyMatrices;
  /// Rival equipment by rival id.
  std::map<int, ItemList> enemyEquips;
  /// Equipment worn by a rival's card, by the card's package id.
  std::map<std::uint64_t, ItemList> cardEquips;

 private:
  Masked<std::int32_t> myRanking_;
  Masked<std::int32_t> myReceive_;
  Masked<std::int32_t> myFrozeTime_;
  Masked<std::int32_t> myRewardGem_;
  Masked<std::int32_t> myRewardCoin_;
  Masked<std::int32_t> enemyJob_;
  engine::JsonView myEnemyData_;
  engine::JsonView topTenData_;
};

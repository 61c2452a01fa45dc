/*
 * Sets the arena record's starting values and looks up rivals' data, giving an empty list for an
 * unknown key.
 */
#include "data/records/arena_info.h"

// Leaves the enemy job and the three maps untouched, so a second call does not empty them.
bool KvArenaInfo::initDefault() {
  setMyRanking(0);
  setMyReceive(0);
  setMyFrozeTime(180);
  setMyRewardGem(0);
  setMyRewardCoin(0);
  setMyEnemyData({});
  setTopTenData({});
  return true;
}

ItemList KvArenaInfo::getEnemyMatix(int index) const {
  const auto found = enemyMatrices.find(index);
  return found == enemyMatrices.end() ? ItemList{} : found->second;
}

ItemList KvArenaInfo::getCardEquip(std::uint64_t packageId) const {
  const auto found = cardEquips.find(packageId);
  return found == cardEquips.end() ? ItemList{} : found->second;
}

void KvArenaInfo::addCardEquip(std::uint64_t packageId, ItemList items) { cardEquips[packageId] = std::move(items); }

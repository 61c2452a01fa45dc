/*
 * Exercises the shared key-value cache: typed values, counted records, and the two lists of keys
 * that a recycle drops. Records are stored as probes that count their own destruction, which shows
 * when the cache lets go of them. Registering a key and storing a value under it are independent,
 * so the tests vary the order of the two. The cache is a singleton, and the fixture empties it
 * before and after each test.
 */
#include "data/cache_manager.h"

#include <gtest/gtest.h>

#include "data/data_format_scheme.h"

namespace {

using Keys = KvDataFormatScheme;

class Probe : public engine::Object {
 public:
  // The counter is a local of the test body, so a probe has to leave the cache before the body
  // ends; the fixture's last clean() would otherwise count into a dead variable.
  explicit Probe(int* deaths) : deaths_(deaths) {}
  ~Probe() override { ++*deaths_; }

 private:
  int* deaths_;
};

class CacheManager : public ::testing::Test {
 protected:
  CacheManager() { cache->clean(); }
  ~CacheManager() override { cache->clean(); }

  KvCacheMgr* cache = KvCacheMgr::getInstance();
};

TEST_F(CacheManager, KeysAreTheirOwnNames) {
  EXPECT_EQ(Keys::CacheKey_ArmyInfo, "CacheKey_ArmyInfo");
  EXPECT_EQ(Keys::CacheKey_FBLeftTimes, "CacheKey_FBLeftTimes");
  EXPECT_EQ(KvCacheMgr::getInstance(), cache);
}

TEST_F(CacheManager, HoldsRecordsAndReleasesAReplacedOneOnce) {
  int deaths = 0;
  cache->putObject(Keys::CacheKey_ArmyInfo, engine::makeRef<Probe>(&deaths));
  EXPECT_EQ(deaths, 0);
  EXPECT_NE(cache->getObject(Keys::CacheKey_ArmyInfo), nullptr);
  // Reading a key as another type gives 0 and no conversion, as does reading the unsigned 300
  // through getInt below.
  EXPECT_EQ(cache->getUInt(Keys::CacheKey_ArmyInfo), 0u);
  // Replacing a record releases the old one at once and exactly once.
  cache->putObject(Keys::CacheKey_ArmyInfo, engine::makeRef<Probe>(&deaths));
  EXPECT_EQ(deaths, 1);
  cache->removeKey(Keys::CacheKey_ArmyInfo);
  EXPECT_EQ(deaths, 2);

  cache->putUInt(Keys::CacheKey_LotteryCoinTime, 300);
  EXPECT_EQ(cache->getUInt(Keys::CacheKey_LotteryCoinTime), 300u);
  EXPECT_EQ(cache->getInt(Keys::CacheKey_LotteryCoinTime), 0);
}

TEST_F(CacheManager, RecyclingDropsTheListedKeysAndKeepsTheList) {
  int deaths = 0;
  cache->registerNotificationRecycle(Keys::CacheKey_ArmyList);
  cache->registerNotificationRecycle(Keys::CacheKey_MemberList);
  // Registering twice makes two entries, which the removal further down depends on.
  cache->registerNotificationRecycle(Keys::CacheKey_MemberList);
  cache->registerExpireRecycle(Keys::CacheKey_SoulStar);
  cache->putObject(Keys::CacheKey_ArmyList, engine::makeRef<Probe>(&deaths));
  cache->putUInt(Keys::CacheKey_MemberList, 4);
  cache->putObject(Keys::CacheKey_SoulStar, engine::makeRef<Probe>(&deaths));
  cache->putUInt(Keys::CacheKey_ToPos, 2);

  cache->notificationRecycle();
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(cache->hasKey(Keys::CacheKey_ArmyList));
  EXPECT_FALSE(cache->hasKey(Keys::CacheKey_MemberList));
  EXPECT_TRUE(cache->hasKey(Keys::CacheKey_SoulStar));
  cache->notificationRecycle();  // nothing left to drop

  // The key was dropped before but is still listed, so a new value under it goes at the next
  // recycle.
  cache->putUInt(Keys::CacheKey_ArmyList, 1);
  cache->notificationRecycle();
  EXPECT_FALSE(cache->hasKey(Keys::CacheKey_ArmyList));

  // Takes off one of the two entries; the other still drops the key.
  cache->removeNotificationRecycle(Keys::CacheKey_MemberList);
  cache->putUInt(Keys::CacheKey_MemberList, 4);
  cache->notificationRecycle();  // it was listed twice
  EXPECT_FALSE(cache->hasKey(Keys::CacheKey_MemberList));

  // Off the list, the key survives the expiry; registered again, it goes, and its probe is the
  // second death.
  cache->removeExpireRecycle(Keys::CacheKey_SoulStar);
  cache->timeExpireRecycle();
  EXPECT_TRUE(cache->hasKey(Keys::CacheKey_SoulStar));
  cache->registerExpireRecycle(Keys::CacheKey_SoulStar);
  cache->timeExpireRecycle();
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(cache->hasKey(Keys::CacheKey_ToPos));
}

TEST_F(CacheManager, CleaningEmptiesTheStoreAndBothLists) {
  int deaths = 0;
  cache->registerNotificationRecycle(Keys::CacheKey_Temple_Main);
  cache->putObject(Keys::CacheKey_Temple_Main, engine::makeRef<Probe>(&deaths));
  cache->putString(Keys::CacheKey_FBMain, "x");
  cache->clean();
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(cache->hasKey(Keys::CacheKey_Temple_Main));
  EXPECT_FALSE(cache->hasKey(Keys::CacheKey_FBMain));
  // Stored again after clean(), the key outlives a recycle, which proves that its registration was
  // forgotten too.
  cache->putUInt(Keys::CacheKey_Temple_Main, 1);
  cache->notificationRecycle();
  EXPECT_TRUE(cache->hasKey(Keys::CacheKey_Temple_Main));
}

}  // namespace

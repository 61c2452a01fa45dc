/*
 * Checks the rules that the guild records work out for themselves: the worship price, the skill
 * level, the dropping of repeated log entries, the removal of members and the defaults of paged
 * lists. The records are built by hand and filled through setters or public lists. Just the
 * worship price needs more, namely a VIP table on disk and the role's VIP level in the data store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/army_list_object.h"
#include "data/records/army_log_list_object.h"
#include "data/records/army_member_list_object.h"
#include "data/records/soul_star_object.h"
#include "data/records/temple_main_object.h"
#include "data/table_fixture.h"

namespace {

using ArmyRecords = TableFixture;

/// A guild log of entries whose ids are 1 to `count`.
KvArmyLogListObject* logOf(int count) {
  KvArmyLogListObject* logs = KvArmyLogListObject::create();
  for (int id = 1; id <= count; ++id) {
    KvArmyLogObject* entry = KvArmyLogObject::create();
    entry->setArmyLogID(static_cast<std::uint64_t>(id));
    logs->addArmyItem(entry);
  }
  // addArmyItem also appends to LastPage; emptying it leaves room for just what the test's own add
  // puts there.
  logs->LastPage.clear();
  return logs;
}

// The price is the base price plus the factor for each worship done, and the worships done are the
// VIP level's limit minus those left. VIP 2 has 10 a day, so 7 left means 3 done: 20 + 5 x 3 = 35.
// In the last case 0 - 1 wraps round, and the product and sum wrap back to 20 - 5 = 15.
TEST_F(ArmyRecords, TheWorshipPriceGrowsWithTheWorshipsDoneToday) {
  // Entry 19 of the daily limits is the number of worships a day at that VIP level.
  writeTable("tb_vip_config.json", R"([{"dailyTempleRewardsTimes": 0}, {}, {"dailyTempleRewardsTimes": 10},
    {"dailyTempleRewardsTimes": 6}])");
  const struct {
    int vip;
    std::uint32_t left, factor, price;
    unsigned cost;
  } cases[] = {
      {2, 7, 5, 20, 35},
      {3, 2, 15, 40, 100},
      {3, 1, 15, 40, 115},
      {3, 6, 15, 40, 40},
      // More worships left than the limit: 32-bit unsigned arithmetic, as the server counts.
      {0, 1, 5, 20, 15},
  };
  for (const auto& c : cases) {
    // Packs both inputs into one number: 3002 is VIP 3 with 2 left.
    SCOPED_TRACE(c.vip * 1000 + c.left);
    data().getMyRoleInfo()->setMyVipLevel(c.vip);
    KvTempleMainObject* temple = KvTempleMainObject::create();
    temple->setTempleLeftTimes(c.left);
    temple->setTempleCostContributeFactor(c.factor);
    temple->setTempleCostContributePrice(c.price);
    EXPECT_EQ(temple->getTempleCostContribute(), c.cost);
  }
}

// A threshold counts as soon as it is equalled: 8 souls reach 3 and 6, which is level 2, and 9
// reach the third. Souls past the last threshold add nothing.
TEST_F(ArmyRecords, TheSkillLevelCountsTheThresholdsReached) {
  KvSoulStarObject* soul = KvSoulStarObject::create();
  EXPECT_EQ(soul->getCurSkillLevel(), 0u) << "no thresholds";
  soul->LevelThresholds = {3, 6, 9};
  const struct {
    std::uint32_t souls;
    unsigned level;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {8, 2}, {9, 3}, {12, 3}};
  for (const auto& c : cases) {
    soul->setLightedSouls(c.souls);
    EXPECT_EQ(soul->getCurSkillLevel(), c.level) << c.souls << " souls";
  }
}

// Pages hold 20 entries, and the search covers the entries after the last full page. With 25
// entries that is ids 21 to 25, so a second 21 is dropped while a second 5 goes in.
TEST_F(ArmyRecords, ALogEntryIsDroppedOnlyWhenItRepeatsOneOfTheLastPartialPage) {
  const struct {
    int entries;
    std::uint64_t id;
    bool added;
  } cases[] = {
      {0, 1, true},    {20, 5, true},  // a full page is not searched
      {25, 5, true},                   // on an earlier page
      {25, 21, false},                 // the first of the partial page
      {25, 25, false},                 // its last
      {25, 26, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries, id " + std::to_string(c.id));
    KvArmyLogListObject* logs = logOf(c.entries);
    const engine::Ref<KvArmyLogObject> entry = KvArmyLogObject::create();
    entry->setArmyLogID(c.id);
    logs->addArmyItem(entry);
    const std::size_t expected = static_cast<std::size_t>(c.entries) + (c.added ? 1 : 0);
    ASSERT_EQ(logs->AllItems.size(), expected);
    ASSERT_EQ(logs->LastPage.size(), c.added ? 1u : 0u);
    if (c.added) {
      EXPECT_EQ(logs->AllItems.back().get(), entry.get());
      EXPECT_EQ(logs->LastPage.back().get(), entry.get());
    }
  }
}

TEST_F(ArmyRecords, RemovingAMemberTakesTheFirstEntryThatIsItAndReleasesIt) {
  const engine::Ref<KvArmyMemberListObject> list = KvArmyMemberListObject::create();
  engine::Ref<KvArmyMemberInfoObject> first = KvArmyMemberInfoObject::create();
  const engine::Ref<KvArmyMemberInfoObject> second = KvArmyMemberInfoObject::create();
  // A record equal to the first in every field, but another record.
  const engine::Ref<KvArmyMemberInfoObject> stranger = KvArmyMemberInfoObject::create();
  // The same record stands in the list twice, to show that one call removes one entry and keeps
  // the order of the rest.
  list->Items = {first, second, first};
  // Drops the references left over from create(), so that the records live by the list and the
  // local references alone.
  engine::drainFramePool();

  // Records are compared by identity, so an equal stranger and a null pointer both leave the list
  // as it was.
  list->removeMemberItem(stranger);
  list->removeMemberItem(nullptr);
  ASSERT_EQ(list->Items.size(), 3u);

  list->removeMemberItem(first);
  ASSERT_EQ(list->Items.size(), 2u);
  EXPECT_EQ(list->Items[0].get(), second.get());
  EXPECT_EQ(list->Items[1].get(), first.get());

  const engine::WeakRef<KvArmyMemberInfoObject> watched = first.get();
  list->removeMemberItem(first);
  // With both entries gone from the list this is the last reference; had the list kept one, the
  // weak reference would still find the record.
  first = nullptr;
  EXPECT_EQ(watched.get(), nullptr) << "released when it left the list";
  ASSERT_EQ(list->Items.size(), 1u);
}

// The flag starts as true, so a new list asks the server at least once.
TEST_F(ArmyRecords, PagedListsExpectMorePagesUntilToldOtherwise) {
  EXPECT_TRUE(KvArmyListObject::create()->getMoreLogsInServer());
  EXPECT_TRUE(KvArmyLogListObject::create()->getMoreLogsInServer());
  EXPECT_EQ(KvArmyListObject::create()->getApplyNumber(), 0u);
}

}  // namespace

/*
 * Pins the starting values and the small rules of the data records. The value -9999 marks numbers
 * the server has yet to send, while other fields start at usable defaults. The list getters tested
 * here return copies, so changes have to go through setters such as setEquipments or addCardEquip.
 * Records are reference counted, and two tests at the detail record check what it holds and that
 * it lets go of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/arena_info.h"
#include "data/records/base_item.h"
#include "data/records/daily_reset_info.h"
#include "data/records/item_detail_info.h"
#include "data/records/matrix_info.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/records/skill_info.h"
#include "data/records/task_info.h"

namespace {

class Records : public ::testing::Test {
 protected:
  // Draining after each test releases what the frame pool still holds, so records of one test do
  // not linger into the next and disturb its object counts.
  ~Records() override { engine::drainFramePool(); }
};

TEST_F(Records, AFreshItemIsBlankWithItsDefaults) {
  const engine::Ref<KvServerBaseItemInfo> item = KvServerBaseItemInfo::create();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getItemServerType(), ItemType::Blank);
  EXPECT_EQ(item->getItemServerState(), ItemState::Idle);
  EXPECT_EQ(item->getItemServerLargeImageName(), "");
  EXPECT_EQ(item->getItemServerSmallImageName(), "");
  // Ids, experience, number and position start at 1, while the tec and strengthen values below
  // start at 0. Code that reads an untouched item therefore sees an id of 1, not an empty one.
  EXPECT_EQ(item->getItemLocalID(), 1);
  EXPECT_EQ(item->getItemServerID(), 1u);
  EXPECT_EQ(item->getItemServerCurExp(), 1);
  EXPECT_EQ(item->getItemServerNumbers(), 1);
  EXPECT_EQ(item->getItemServerPos(), 1);
  EXPECT_EQ(item->getItemServerTec(), 0);
  EXPECT_EQ(item->getStrengthenRank(), 0);
  EXPECT_FALSE(item->getEquipCached());
  EXPECT_TRUE(item->getEquipments().empty());
}

TEST_F(Records, PictureNamesFollowTheItemType) {
  // For equipment the large picture follows the id, while small pictures are shared: 97 and 195
  // both use item_1.png. For heroes the name comes from job and colour, and the id of 5 plays no
  // part.
  const struct {
    ItemType type;
    std::int32_t id, job, color;
    const char* large;
    const char* small;
  } cases[] = {
      {ItemType::Equipment, 97, 1, 1, "item_97.png", "item_1.png"},
      {ItemType::Equipment, 195, 1, 1, "item_195.png", "item_1.png"},
      {ItemType::Equipment, 100, 1, 1, "item_100.png", "item_3.png"},
      {ItemType::HiredHero, 5, 2, 4, "hero_card_2_4.png", "hero_head_2_4.png"},
      {ItemType::OwnHero, 5, 3, 6, "hero_card_3_6.png", "hero_head_3_6.png"},
      // Without a detail record a card shows its own picture.
      {ItemType::Card, 164, 1, 1, "card_164.png", "card_head_164.png"},
  };
  for (const auto& c : cases) {
    const engine::Ref<KvServerBaseItemInfo> item = KvServerBaseItemInfo::create();
    item->setItemServerType(c.type);
    item->setItemLocalID(c.id);
    item->setItemServerJob(c.job);
    item->setItemServerColor(c.color);
    EXPECT_EQ(item->getItemServerLargeImageName(), c.large);
    EXPECT_EQ(item->getItemServerSmallImageName(), c.small);
  }
}

TEST_F(Records, ItemFieldsKeepTheirFullRangeAndListsAreCopies) {
  const engine::Ref<KvServerBaseItemInfo> item = KvServerBaseItemInfo::create();
  // A negative rank, the largest unsigned id and the smallest signed value would each be damaged
  // by a narrower field or one of the wrong sign.
  item->setItemServerRank(-9999);
  item->setItemServerID(UINT64_MAX);
  item->setItemServerTec1(INT32_MIN);
  item->setItemServerState(ItemState::LockedSlot);
  EXPECT_EQ(item->getItemServerRank(), -9999);
  EXPECT_EQ(item->getItemServerID(), UINT64_MAX);
  EXPECT_EQ(item->getItemServerTec1(), INT32_MIN);
  EXPECT_EQ(item->getItemServerState(), ItemState::LockedSlot);

  item->setEquipments({7, 8, 7, 9});
  // This empties the returned copy. The item keeps its four entries, as the final check shows.
  item->getEquipments().clear();
  // Removes the first match and no more: 7, 8, 7, 9 becomes 8, 7, 9. An id that is not in the
  // list, like 42, changes nothing.
  item->removeEquip(7);
  item->removeEquip(42);
  EXPECT_EQ(item->getEquipments(), (std::vector<std::uint64_t>{8, 7, 9}));
}

TEST_F(Records, AFreshRoleWaitsForTheServer) {
  const engine::Ref<KvRoleInfo> role = KvRoleInfo::create();
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->getMyCity(), -9999);
  EXPECT_EQ(role->getMyStage(), -9999);
  EXPECT_EQ(role->getMyBroadNumber(), -9999);
  // Prices and sweep settings have working defaults and not the -9999 mark, so they can be used
  // before the server has sent anything.
  EXPECT_EQ(role->get_MyBaseStudySkillPrice(), 120);
  EXPECT_EQ(role->get_MyBaseOpenGoldPrice(), 15);
  EXPECT_EQ(role->get_MyHireRefreshPrice(), 10);
  EXPECT_EQ(role->get_MyArenaRefreshPrice(), 10);
  EXPECT_EQ(role->getMySweepTimesPerBattle(), 5);
  EXPECT_EQ(role->getMySweepCDTime(), 3600);
  EXPECT_EQ(role->getMySweepUnfrozenPrice(), 10);
  EXPECT_EQ(role->getMyJob(), 1);
  EXPECT_EQ(role->getMycolor(), 1);
  EXPECT_EQ(role->getMySpeedUp(), 1);
  EXPECT_EQ(role->getIsInEvolve(), 1);
  EXPECT_EQ(role->getMyMoney(), 0u);
  EXPECT_EQ(role->getArmyID(), 0u);
  EXPECT_TRUE(role->getMatrixUnLock().isNull());
}

TEST_F(Records, PricesAreDiscountedInSinglePrecisionAndCutTowardZero) {
  EXPECT_EQ(KvRoleInfo::discountedPrice(120, 0.8f), 96);
  // 15 times 0.7 is about 10.5 and is cut to 10, where rounding to nearest could have given 11.
  EXPECT_EQ(KvRoleInfo::discountedPrice(15, 0.7f), 10);  // 10.5
  EXPECT_EQ(KvRoleInfo::discountedPrice(10, 1.0f), 10);
  const engine::Ref<KvRoleInfo> role = KvRoleInfo::create();
  role->setMyVipLevel(12);
  // At this VIP level, with no table to take a price from, both prices come out as the largest
  // signed 32-bit value and not as 0, which would read as free.
  EXPECT_EQ(role->getMyBaseBuyEnergyPrice(), 2147483647);
  EXPECT_EQ(role->getMyBaseBuyCardPrice(), 2147483647);
  role->set_MyBaseStudySkillPrice(150);
  EXPECT_EQ(role->getMyBaseStudySkillPrice(), 150);  // no VIP row to discount with
}

TEST_F(Records, GoldAndIdsAreSixtyFourBit) {
  const engine::Ref<KvRoleInfo> role = KvRoleInfo::create();
  // Ten billion does not fit in 32 bits, so a narrower field would show at once.
  role->setMyMoney(10'000'000'000ull);
  role->setUserServerID(UINT64_MAX);
  role->setMyGem(INT32_MAX);
  EXPECT_EQ(role->getMyMoney(), 10'000'000'000ull);
  EXPECT_EQ(role->getUserServerID(), UINT64_MAX);
  EXPECT_EQ(role->getMyGem(), INT32_MAX);
  role->setEquipments({3, 4, 3});
  // The same rule as for items: of the two entries with id 3 the first one goes and the second
  // stays.
  role->removeEquip(3);
  EXPECT_EQ(role->getEquipments(), (std::vector<std::uint64_t>{4, 3}));
}

TEST_F(Records, DailyCountersAreUnknownUntilSent) {
  const engine::Ref<KvDailyResetInfo> daily = KvDailyResetInfo::create();
  // The map is filled first so that initDefault has something to clear. It must work on a record
  // already in use, not just on a new one.
  daily->timesMap[3] = 2;
  ASSERT_TRUE(daily->initDefault());
  for (const std::int32_t counter :
       {daily->getskillPayTimes(), daily->getDailyRandomCardTimes(), daily->getDailyBuyTiliTimes(),
        daily->getDailyBuyCard740(), daily->getDailyBuyCard745(), daily->getDailyBuyCard741(),
        daily->getDailyBuyCard746(), daily->getDailyBuyCard769(), daily->getDailyBuyCard770(),
        daily->getDailyBuyCard779(), daily->getDailyBuyCard780(), daily->getDailyBuyCard781(),
        daily->getDailyBuyCard782(), daily->getlotteryPayTimes(), daily->getMyArenaFreeTimes(),
        daily->getMyEmployFreeTimes()}) {
    EXPECT_EQ(counter, -9999);
  }
  EXPECT_EQ(daily->getskillNewID(), 0u);
  EXPECT_TRUE(daily->timesMap.empty());
}

TEST_F(Records, SmallStatesStartFromTheirDefaults) {
  const engine::Ref<KvPurchaseInfo> purchase = KvPurchaseInfo::create();
  // These prices are whole numbers that a float holds exactly, so comparing the lists with plain
  // equality is sound.
  EXPECT_EQ(purchase->getCostTable(), (std::vector<float>{6, 30, 98, 198, 328, 488, 648}));
  EXPECT_EQ(purchase->getFirstTable(), -9999);
  EXPECT_EQ(KvEmployInfo::create()->getMyFrozeTime(), 180);
  EXPECT_EQ(KvArenaInfo::create()->getMyFrozeTime(), 180);
  EXPECT_EQ(KvServerTime::create()->getserverTime(), 0);
  EXPECT_EQ(KvCompoundUIData::create()->getCompoundingPkgID(), 0u);
  EXPECT_TRUE(KvDecomposedUIData::create()->getcards().empty());
}

TEST_F(Records, ArenaListsAreCopiesAndReplacedWhole) {
  const engine::Ref<KvArenaInfo> arena = KvArenaInfo::create();
  EXPECT_TRUE(arena->getEnemyMatix(7).empty());
  // Asking for an unknown enemy must not add an entry, which indexing a std::map with square
  // brackets would do.
  EXPECT_TRUE(arena->enemyMatrices.empty());

  const engine::Ref<KvServerBaseItemInfo> first = KvServerBaseItemInfo::create();
  const engine::Ref<KvServerBaseItemInfo> second = KvServerBaseItemInfo::create();
  arena->addCardEquip(5, {first, second});
  // A second list for the same key replaces the first instead of being appended, so only the
  // second item is left under 5.
  arena->addCardEquip(5, {second});
  EXPECT_EQ(arena->getCardEquip(5), ItemList{second});
  EXPECT_TRUE(arena->getCardEquip(6).empty());
  arena->getCardEquip(5).clear();
  EXPECT_EQ(arena->getCardEquip(5).size(), 1u);
}

TEST_F(Records, AFreshDetailHasNoSkillsNoCompoundGoalAndNoStats) {
  const engine::Ref<KvItemDetailInfo> detail = KvItemDetailInfo::create();
  EXPECT_EQ(detail->getItemLocalSkillInfo01(), nullptr);
  EXPECT_EQ(detail->getItemLocalSkillInfo02(), nullptr);
  EXPECT_EQ(detail->getItemLocalBaseServerInfo(), nullptr);
  EXPECT_EQ(detail->getItemLocalCompoundGoalId(), 0);
  EXPECT_EQ(detail->getItemLocalHp(), 0);
  EXPECT_EQ(detail->getItemLocalAtk(), 0);
  EXPECT_EQ(detail->getItemLocalDef(), 0);
}

TEST_F(Records, ADetailHoldsItsSkillsAndItem) {
  // Counts are compared with this starting value, because other objects may be alive already.
  const std::size_t before = engine::Object::liveCount();
  {
    // Made with makeRef, because the count has to fall back when the block ends, with no pool
    // drained in between.
    const engine::Ref<KvItemDetailInfo> detail = engine::makeRef<KvItemDetailInfo>();
    ASSERT_TRUE(detail->initDefault());
    {
      const engine::Ref<KvSkillInfo> skill = engine::makeRef<KvSkillInfo>();
      skill->setSkillID(22);
      detail->setItemLocalSkillInfo01(skill);
      // Setting the record that is already held must neither destroy it nor leave an extra
      // reference behind; the count after the block would reveal the latter.
      detail->setItemLocalSkillInfo01(skill);  // the same record again
      detail->setItemLocalBaseServerInfo(engine::makeRef<KvServerBaseItemInfo>());
    }
    ASSERT_NE(detail->getItemLocalSkillInfo01(), nullptr);
    EXPECT_EQ(detail->getItemLocalSkillInfo01()->getSkillID(), 22);
    EXPECT_NE(detail->getItemLocalBaseServerInfo(), nullptr);
    // The three are the detail, the skill and the item. The local reference to the skill is gone
    // by now, so the detail alone keeps the last two alive.
    EXPECT_EQ(engine::Object::liveCount(), before + 3);
  }
  EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(Records, TasksAndSkillsStartWithNoRewardsOrSounds) {
  const engine::Ref<KvTaskInfo> task = KvTaskInfo::create();
  EXPECT_EQ(task->getTaskCoin(), 0);
  EXPECT_EQ(task->getTaskBroadCast(), 0);
  EXPECT_TRUE(task->getRewardcCards().empty());
  const engine::Ref<KvSkillInfo> skill = KvSkillInfo::create();
  EXPECT_EQ(skill->getReleaseSFX(), 0);
  EXPECT_EQ(skill->getBaseHP(), 0);
  EXPECT_EQ(skill->getSkillLocalName(), "");
}

TEST(MatrixInfo, ACopyHasItsOwnMembers) {
  MatrixInfo bond;
  bond.setMatrixEffectType(3);
  bond.setMatrixEffectValue(0.15f);
  bond.setMatrixJiBanExist(true);
  bond.memberKinds = {10, 11};
  MatrixInfo copy = bond;
  // Growing the copy's list must leave the original at two members, which shows that the list is
  // not shared.
  copy.memberKinds.push_back(12);
  EXPECT_EQ(bond.memberKinds, (std::vector<int>{10, 11}));
  EXPECT_EQ(copy.getMatrixEffectType(), 3);
  EXPECT_EQ(copy.getMatrixEffectValue(), 0.15f);
  EXPECT_TRUE(copy.getMatrixJiBanExist());
}

}  // namespace

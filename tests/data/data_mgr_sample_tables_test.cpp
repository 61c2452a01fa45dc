/*
 * Checks that the sample tables agree with each other, by following ids from one table into the
 * next through the store's lookups. The resource root is set in the fixture's constructor, before
 * a test asks for data(). Loops assert that a row exists before they read its fields, so a gap in
 * a table ends the test with the id instead of a null access.
 */
#include <cstdint>
#include <set>
#include <string>

#include "data/table_fixture.h"
#include "growth/formulas.h"

namespace {

// The game's own sample tables, read from the build's pack through the store's lookups.
class SampleTablesTest : public TableFixture {
 protected:
  SampleTablesTest() { engine::files().setResourceRoot(KORVE_RESOURCES_DIR); }
};

TEST_F(SampleTablesTest, EveryTableReadsWithoutComplaint) {
  KvDataMgr& store = data();
  EXPECT_NE(store.getCityInfo(1), nullptr);
  EXPECT_NE(store.getEliteCityInfo(1), nullptr);
  EXPECT_NE(store.getDropInfo(1), nullptr);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SampleTablesTest, TheCardsThatOtherFeaturesNameAreThere) {
  KvDataMgr& store = data();
  for (int id : {100, 164, 187, 191, 364, 367, 369, 739, 753, 744, 758, 772, 782}) {
    SCOPED_TRACE(id);
    EXPECT_NE(store.getItemDetailInfoByID(card(1, id)), nullptr);
  }
  for (int id : {739, 740, 741, 742, 743, 749, 750, 751, 752, 753}) EXPECT_TRUE(store.isExpCard(card(1, id)));
  for (int colour = 1; colour <= 6; ++colour) {
    SCOPED_TRACE(colour);
    // Stones run from 767 for colour 1 to 772 for colour 6.
    KvServerBaseItemInfo* stone = card(1, 766 + colour);
    EXPECT_TRUE(store.isStrenthenStone(stone));
    EXPECT_EQ(store.getCardColorByID(stone), colour);
  }
  // With these tables 772 is an enhance stone, as the loop above shows, and a fragment as well.
  EXPECT_TRUE(store.isFragment(card(1, 772)));
  for (int id : {769, 770, 771}) EXPECT_NE(store.getItemDetailInfoByID(card(1, id))->getItemLocalCompoundGoalId(), 0);

  int pieces = 0;
  for (int id = 1; id <= 782; ++id) {
    KvItemDetailInfo* detail = store.getItemDetailInfoByID(card(1, id));
    ASSERT_NE(detail, nullptr) << id;
    // A goal of 0 means that the card is no piece. Other goals must lead to a card in the table.
    if (const int goal = detail->getItemLocalCompoundGoalId()) {
      ++pieces;
      EXPECT_NE(store.getItemDetailInfoByID(card(1, goal)), nullptr) << id;
    }
    // Evolving climbs exactly one colour, so a card of colour 3 must lead to one of colour 4.
    if (const int next = detail->getItemLocalEvolveGoalId()) {
      EXPECT_EQ(store.getCardColorByID(card(1, next)), detail->getItemLocalColor() + 1) << id;
    }
  }
  // Stones 769, 770 and 771 already make three, so at least one more card must be a piece.
  EXPECT_GT(pieces, 3);
}

TEST_F(SampleTablesTest, SkillsEquipmentAndHeroesAgreeWithEachOther) {
  KvDataMgr& store = data();
  for (int id : {22, 106, 134, 146, 154, 202, 216, 232, 241}) EXPECT_NE(store.getSkillInfo(id), nullptr) << id;
  // What the skill screen's rules promise for swallowing a skill of each colour.
  constexpr std::uint32_t SwallowExp[] = {100, 300, 600, 1200, 2400, 4800};
  std::set<int> playbackTypes;
  for (int id = 1; id <= 246; ++id) {
    KvSkillInfo* skill = store.getSkillInfo(id);
    ASSERT_NE(skill, nullptr) << id;
    // These two bounds guard the array index below: colour 1 reads entry 0 and colour 6 reads
    // entry 5.
    ASSERT_GE(skill->getSkillColor(), 1) << id;
    ASSERT_LE(skill->getSkillColor(), 6) << id;
    EXPECT_EQ(skill->getSwallowExp(), SwallowExp[skill->getSkillColor() - 1]) << id;
    playbackTypes.insert(skill->getSkillType());
    // A next id of 0 ends the chain, just as a cost card of 0 below means that no stone is asked
    // for.
    if (skill->getSkillNextID()) {
      EXPECT_NE(store.getSkillInfo(skill->getSkillNextID()), nullptr) << id;
    }
    if (skill->getCostCardId()) {
      EXPECT_TRUE(store.isStrenthenStone(card(1, skill->getCostCardId()))) << id;
    }
  }
  // Comparing whole sets demands that each type from 0 to 4 occurs and that no other does.
  EXPECT_EQ(playbackTypes, (std::set<int>{0, 1, 2, 3, 4}));
  for (int id = 1; id <= 108; ++id) {
    KvItemDetailInfo* item = store.getItemDetailInfoByID(equipment(1, id));
    ASSERT_NE(item, nullptr) << id;
    if (const int goal = item->getItemLocalEvolveGoalId()) {
      EXPECT_EQ(store.getEquipColorByID(equipment(1, goal)), item->getItemLocalColor() + 1) << id;
      // The stone is looked up as a card, although the piece that needs it is equipment.
      EXPECT_TRUE(store.isEvolveStone(card(1, item->getItemLocalEvolveStoneID()))) << id;
    }
  }
  // Hired heroes get no type id here; job and colour alone must find a row for each of the 18
  // pairs.
  for (int job = 1; job <= 3; ++job) {
    for (int colour = 1; colour <= 6; ++colour) {
      auto* hero = KvServerBaseItemInfo::create();
      hero->setItemServerType(ItemType::HiredHero);
      hero->setItemServerJob(job);
      hero->setItemServerColor(colour);
      EXPECT_NE(store.getItemDetailInfoByID(hero), nullptr) << job << " " << colour;
    }
  }
}

TEST_F(SampleTablesTest, VipStoreAndCampaignRowsAreWhereCallersLook) {
  KvDataMgr& store = data();
  // Starting below zero lets level 0 have a next experience of 0, while each later level must ask
  // for more.
  int lastExp = -1;
  for (int level = 0; level <= 12; ++level) {
    KvVipInfo* vip = store.getVipInfo(level);
    ASSERT_NE(vip, nullptr);
    EXPECT_GT(vip->getNextExp(), lastExp);
    lastExp = vip->getNextExp();
  }
  for (int index = 0; index <= 16; ++index) ASSERT_NE(store.getStoreItemInfo(index), nullptr) << index;
  // The daily-limited goods are cards; the draws, energy, horn and bags have ids of the store's own.
  for (int index = 7; index <= 16; ++index) {
    EXPECT_NE(store.getItemDetailInfoByID(card(1, store.getStoreItemInfo(index)->getItemID())), nullptr) << index;
  }
  KvCityInfo* first = store.getCityInfo(1);
  EXPECT_GE(first->getUpperID() - first->getLowID(), 1);
  // The row of city 1 also carries the number of cities, which bounds this loop.
  for (int city = 1; city <= first->getMaxCity(); ++city) {
    KvCityInfo* info = store.getCityInfo(city);
    EXPECT_EQ(store.getStageInfo(info->getUpperID())->getKind(), 1u) << city;
  }
  KvCityInfo* elite = store.getEliteCityInfo(1);
  EXPECT_GT(elite->getLowID(), 275);
  EXPECT_EQ(store.getStageInfo(elite->getLowID())->getKind(), 2u);
  bool guildStages = false;
  // Stage 1's row gives the number of stages. All of them need a drop row, and at least one must
  // be of kind 3.
  for (int id = 1; id <= static_cast<int>(store.getStageInfo(1)->getStageNum()); ++id) {
    guildStages = guildStages || store.getStageInfo(id)->getKind() == 3;
    EXPECT_NE(store.getDropInfo(store.getStageInfo(id)->getDropID()), nullptr) << id;
  }
  EXPECT_TRUE(guildStages);
  EXPECT_EQ(store.getSousLocalInfo(2)->getATK(), store.getSousLocalInfo(1)->getATK() + 10);
  EXPECT_GT(store.getActivityNumber(), 0);
  EXPECT_FALSE(store.getTaskInfo(1)->getRewardcCards().empty());
}

}  // namespace

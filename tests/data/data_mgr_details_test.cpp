/*
 * Checks how the data store turns an item record into the details, names, prices and pictures
 * shown for it. The fixture writes small tables to disk, and the store combines a row with the
 * item's rank, worn equipment or hired-hero fields. Rows are found by position and then checked
 * against their own id, so the tables include rows whose id is out of place. Tests that need other
 * tables write them and call rebuilt(), because a table that has been read is kept.
 */
#include <string>
#include <vector>

#include "data/table_fixture.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/sprite.h"

namespace {

class DetailsTest : public TableFixture {
 protected:
  DetailsTest() {
    // Ids follow the position of the row, starting at 1. The fourth row says 9, so a lookup of
    // card 4 lands on it and has to turn it down.
    writeTable("tb_item_card.json", R"([
      {"id": 1, "typeId": 11, "name": "青锋剑客", "dscr": "剑走偏锋", "job": 2, "curColor": 3, "maxColor": 5,
       "baseHp": 100, "growFactorHp": 12.5, "baseAtk": 40, "growFactorAtk": 3.3, "baseDef": 20, "growFactorDef": 1.05,
       "basePrice": 500, "growFactorPrice": 10.5, "baseSwallowExp": 100, "growFactorSwallowExp": 2.5,
       "evolveNum": 2, "evolveGoalId": 2, "evolveGem": 20, "evolveCoin": 3000, "evolveTime": 600, "skillId": 1},
      {"id": 2, "typeId": 11, "name": "青锋剑圣", "curColor": 4, "baseHp": 100, "growFactorHp": 12.55},
      {"id": 3, "typeId": 13, "curColor": 4, "compoundGoalId": 2, "compoundNum": 30},
      {"id": 9, "typeId": 19, "name": "错位"}])");
    // The second row says 5, the same misplacement for equipment 2.
    writeTable("tb_item_equip.json", R"([
      {"id": 1, "name": "铁剑", "color": 1, "job": 2, "atk": 10, "def": 0, "hp": 0, "type": 1, "price": 80,
       "maxLevel": 10, "nxtColorId": 2, "eStoneId": 771, "eStoneNm": 3},
      {"id": 5, "name": "错位", "color": 2}])");
    std::string heroes = "[";
    for (int job = 1; job <= 3; ++job) {
      for (int colour = 1; colour <= 6; ++colour) {
        // Writes 18 rows, ordered by job and then colour, with a comma before all but the first.
        // The base HP names its row: job 2, colour 3 has 2003. Doubled braces are literal ones to
        // the formatter.
        heroes += fmt::format(R"({}{{"job": {}, "color": {}, "baseHp": {}, "factorHp": 20.5, "baseAtk": 100,
          "factorAtk": 7.5, "baseDef": 50, "factorDef": 2.25, "baseHirePrice": 1000, "factorHirePrice": 10.1,
          "evolveCoin": 8000}})",
                              heroes.size() > 1 ? "," : "", job, colour, job * 1000 + colour);
      }
    }
    writeTable("tb_character_attri_config.json", heroes + "]");
    writeTable("tb_skill_info.json", R"([{"id": 1, "name": "剑气"}, {"id": 2, "name": "回春"}])");
  }

  KvServerBaseItemInfo* hired(int job, int colour, int level) {
    auto* item = KvServerBaseItemInfo::create();
    item->setItemServerType(ItemType::HiredHero);
    item->setItemServerJob(job);
    item->setItemServerColor(colour);
    // A hired hero's level travels in the rank field, which the growth factors are multiplied by.
    item->setItemServerRank(level);
    item->setItemServerNickName("阿飞");
    return item;
  }
};

// A value is the base plus the factor times the rank, worked out in real numbers and cut to an
// integer at the end: HP is 100 + 12.5 x 10 = 225 and the price 500 + 10.5 x 10 = 605.
TEST_F(DetailsTest, ACardGrowsWithItsRankInRealArithmetic) {
  KvServerBaseItemInfo* swordsman = card(1, 1, 10);
  swordsman->setItemServerNumbers(3);
  KvItemDetailInfo* detail = data().getItemDetailInfoByID(swordsman);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getItemLocalName(), "青锋剑客");
  EXPECT_EQ(detail->getItemLocalLevel(), 10);
  EXPECT_EQ(detail->getItemLocalColor(), 3);
  EXPECT_EQ(detail->getItemLocalHp(), 225);
  EXPECT_EQ(detail->getItemLocalAtk(), 73);  // 40 + 33
  EXPECT_EQ(detail->getItemLocalDef(), 30);  // 20 + 10.5, cut
  EXPECT_EQ(detail->getItemLocalSoldPrice(), 605);
  // The swallow experience stays a float and is not cut.
  EXPECT_FLOAT_EQ(detail->getItemLocalswallowExp(), 125.0f);
  EXPECT_EQ(detail->getItemLocalEvolveGoalId(), 2);
  EXPECT_EQ(detail->getItemLocalEvolveCoin(), 3000);
  EXPECT_EQ(detail->getItemMatrixType(), 11);
  EXPECT_EQ(detail->getItemLocalNumbers(), 3);
  EXPECT_EQ(detail->getItemLocalSkillInfo01(), data().getSkillInfo(1));
  // The detail points back to the very item it was made from.
  EXPECT_EQ(detail->getItemLocalBaseServerInfo(), swordsman);
  EXPECT_EQ(data().getItemDetailInfoByID(card(2, 2, 10))->getItemLocalHp(), 225);  // 225.5 cut
}

TEST_F(DetailsTest, ACardCountsTheFirstSixOfItsWornEquipment) {
  std::vector<std::uint64_t> worn;
  for (std::uint64_t id = 1; id <= 8; ++id) {
    // The card lists ids alone, so the pieces must be in the store's body equipment for their
    // values to be found.
    data().addEquipToBody(equipment(id, 1, 2));  // atk 10 + 10 x 0.05 x 2 = 11 each
    worn.push_back(id);
  }
  KvServerBaseItemInfo* swordsman = card(100, 1, 10);
  swordsman->setEquipments(worn);
  // Eight pieces are worn but six count: 73 + 66 = 139.
  EXPECT_EQ(data().getItemDetailInfoByID(swordsman)->getItemLocalAtk(), 73 + 6 * 11);
}

// The sword's level of 4 plays no part here. The attack stays at the row's 10, whereas a worn
// piece adds its level bonus to the card.
TEST_F(DetailsTest, EquipmentIsItsRowsBaseValues) {
  KvServerBaseItemInfo* sword = equipment(1, 1, 4);
  KvItemDetailInfo* detail = data().getItemDetailInfoByID(sword);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getItemLocalName(), "铁剑");
  EXPECT_EQ(detail->getItemLocalAtk(), 10);
  EXPECT_EQ(detail->getItemLocalPos(), 1);
  EXPECT_EQ(detail->getItemLocalSoldPrice(), 80);
  EXPECT_EQ(detail->getItemLocalMaxStrengthLevel(), 10);
  EXPECT_EQ(detail->getItemLocalEvolveStoneID(), 771);
  EXPECT_EQ(detail->getItemLocalEvolveNum(), 3);
  EXPECT_EQ(detail->getItemLocalEvolveGoalId(), 2);
}

// A null item, an id outside the table and a row that belongs to another id all end in a null
// detail, which callers have to check for.
TEST_F(DetailsTest, ItemsWithoutAMatchingRowHaveNoDetail) {
  auto* blank = KvServerBaseItemInfo::create();
  const struct {
    const char* what;
    KvServerBaseItemInfo* item;
  } cases[] = {
      {"no item", nullptr},
      {"a blank record", blank},
      {"equipment 0", equipment(1, 0)},
      {"equipment whose row says 5", equipment(1, 2)},
      {"equipment past the end", equipment(1, 40)},
      {"card whose row says 9", card(1, 4)},
      {"card 0", card(1, 0)},
      {"card -3", card(1, -3)},
      {"hero of job 0", hired(0, 3, 1)},
      {"hero of colour 0", hired(2, 0, 1)},
      {"hero of colour 7", hired(1, 7, 1)},  // lands on the row of job 2, colour 1
  };
  // Hero rows are found by job and colour together, so a colour of 7 still gives a valid position;
  // comparing the row's own job and colour is what turns it down.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(data().getItemDetailInfoByID(c.item), nullptr);
  }
}

// Level 10 adds ten times each factor to the row of job 2, colour 3. The name is the hero's
// nickname, since the row has none.
TEST_F(DetailsTest, AHiredHeroTakesTheRowOfItsJobAndColour) {
  KvServerBaseItemInfo* hero = hired(2, 3, 10);
  hero->setItemServerSkill01(2);
  KvItemDetailInfo* detail = data().getItemDetailInfoByID(hero);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getItemLocalName(), "阿飞");
  EXPECT_EQ(detail->getItemLocalHp(), 2003 + 205);
  EXPECT_EQ(detail->getItemLocalAtk(), 175);
  EXPECT_EQ(detail->getItemLocalDef(), 72);  // 50 + 22.5, cut
  // 1000 + 10.1 x 10 = 1101, which serves as both the hire price and the sale price.
  EXPECT_EQ(detail->getItemLocalHirePrice(), 1101);
  EXPECT_EQ(detail->getItemLocalSoldPrice(), 1101);
  // The row carries no maximum colour, yet the detail reports 6.
  EXPECT_EQ(detail->getItemLocalMaxColor(), 6);
  EXPECT_EQ(detail->getItemLocalEvolveCoin(), 8000);
  EXPECT_EQ(detail->getItemLocalSkillInfo01(), data().getSkillInfo(2));
  EXPECT_EQ(detail->getItemLocalSkillInfo02(), nullptr);
}

// The stats come from the role, not from the hero table: the row of job 3, colour 2 would give
// 3002 + 20.5 x 33 = 3678 HP instead of 4321. The skills are still taken from the item record.
TEST_F(DetailsTest, TheHeroHimselfShowsTheRolesOwnValues) {
  KvRoleInfo* role = data().getMyRoleInfo();
  role->setMyHeroName("李逍遥");
  role->setMyHeroLevel(33);
  role->setMyJob(3);
  role->setMycolor(2);
  role->setMyHP(4321);
  role->setMyAtk(765);
  role->setMyDef(210);
  auto* self = KvServerBaseItemInfo::create();
  self->setItemServerType(ItemType::OwnHero);
  self->setItemServerID(0);
  self->setItemServerSkill02(1);
  KvItemDetailInfo* detail = data().getItemDetailInfoByID(self);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getItemLocalName(), "李逍遥");
  EXPECT_EQ(detail->getItemLocalLevel(), 33);
  EXPECT_EQ(detail->getItemLocalHp(), 4321);
  EXPECT_EQ(detail->getItemLocalAtk(), 765);
  EXPECT_EQ(detail->getItemLocalDef(), 210);
  EXPECT_EQ(detail->getItemLocalSoldPrice(), 0);
  EXPECT_EQ(detail->getItemLocalSkillInfo01(), nullptr);
  EXPECT_EQ(detail->getItemLocalSkillInfo02(), data().getSkillInfo(1));
}

// A colour falls back to 1 when the row is missing or its id differs, and a name to a single
// space, not an empty text.
TEST_F(DetailsTest, ColoursAndNamesFallBackWhenTheRowDoesNotMatch) {
  EXPECT_EQ(data().getCardColorByID(card(1, 2)), 4);
  EXPECT_EQ(data().getCardColorByID(card(1, 4)), 1);
  EXPECT_EQ(data().getCardColorByID(card(1, 99)), 1);
  EXPECT_EQ(data().getEquipColorByID(equipment(1, 1)), 1);
  EXPECT_EQ(data().getEquipColorByID(equipment(1, 2)), 1);
  // Rows 1 and 2 share type 11, and the first of them gives the name.
  EXPECT_EQ(data().getCardNameByTypeID(11), "青锋剑客");
  // The search by type does not compare the row's id with its position, so the misplaced row still
  // yields its name.
  EXPECT_EQ(data().getCardNameByTypeID(19), "错位");
  EXPECT_EQ(data().getCardNameByTypeID(77), " ");
}

TEST_F(DetailsTest, AUnreadableCardTableIsReadAgainForEachLookup) {
  // Cut off in the middle of an object, so the table cannot be parsed.
  writeTable("tb_item_card.json", "[{\"id\": 1,");
  KvDataMgr& store = rebuilt();
  EXPECT_EQ(store.getItemDetailInfoByID(card(1, 1)), nullptr);
  EXPECT_EQ(store.getCardNameByTypeID(11), " ");
  // There is no rebuilt() after this: a table that failed to load is not remembered, and the next
  // lookup picks up the repaired file.
  writeTable("tb_item_card.json", R"([{"id": 1, "typeId": 11, "name": "新剑客", "curColor": 2}])");
  ASSERT_NE(store.getItemDetailInfoByID(card(1, 1)), nullptr);
  EXPECT_EQ(store.getCardColorByID(card(1, 1)), 2);
  EXPECT_EQ(store.getCardNameByTypeID(11), "新剑客");
}

// The row's colour, 3, picks the background and the frame, and the card's id picks the picture.
// The head is layered as background, picture, then frame, so the order of the children matters.
TEST_F(DetailsTest, PortraitsPutThePictureInTheColoursFrame) {
  writePicture("head_bkg_3.png", 100, 100);
  writePicture("head_frame_3.png", 104, 104);
  writePicture("card_head_1.png", 90, 90);
  writePicture("card_frame_3.png", 200, 300);
  writePicture("card_1.png", 180, 280);
  engine::Sprite* head = data().constructHeadWihtFrame(card(1, 1));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->getPictureName(), "head_bkg_3.png");
  ASSERT_EQ(head->getChildren().size(), 2u);
  auto* picture = static_cast<engine::Sprite*>(head->getChildren()[0]);
  EXPECT_EQ(picture->getPictureName(), "card_head_1.png");
  // The middle of the 100 x 100 background.
  EXPECT_EQ(picture->getPosition(), (engine::Vec2{50, 50}));
  EXPECT_EQ(static_cast<engine::Sprite*>(head->getChildren()[1])->getPictureName(), "head_frame_3.png");

  // Here the frame itself is the parent and the picture its one child, placed at the middle of 200
  // x 300.
  engine::Sprite* portrait = data().constructCardWithFrame(card(1, 1));
  EXPECT_EQ(portrait->getPictureName(), "card_frame_3.png");
  ASSERT_EQ(portrait->getChildren().size(), 1u);
  EXPECT_EQ(portrait->getChildren()[0]->getPosition(), (engine::Vec2{100, 150}));
}

TEST_F(DetailsTest, MissingPortraitArtFallsBackOrIsLeftOut) {
  // No picture of the card: a stock one. No head frame: left out. No card frame: an empty sprite.
  writePicture("head_bkg_4.png", 100, 100);
  for (int i = 1; i <= 58; ++i) writePicture(fmt::format("card_head_{}.png", i), 10, 10);
  engine::seedRandom(7);
  engine::Sprite* head = data().constructHeadWihtFrame(card(1, 2));
  // Colour 4 has a background but no head frame, so the picture is the single child.
  ASSERT_EQ(head->getChildren().size(), 1u);
  EXPECT_EQ(static_cast<engine::Sprite*>(head->getChildren()[0])->getPictureName().rfind("card_head_", 0), 0u);

  // Without a card frame the result is an empty sprite and not null, so a caller can still place
  // it.
  engine::Sprite* noFrame = data().constructCardWithFrame(card(1, 2));
  ASSERT_NE(noFrame, nullptr);
  EXPECT_EQ(noFrame->getPictureName(), "");
  EXPECT_TRUE(noFrame->getChildren().empty());
  // No background exists for colour 9; again a sprite comes back, without children.
  engine::Sprite* noBackground = data().constructHeadWihtFrame(hired(1, 9, 1));
  ASSERT_NE(noBackground, nullptr);
  EXPECT_TRUE(noBackground->getChildren().empty());
}

}  // namespace

namespace {

TEST_F(DetailsTest, PiecesShowTheCardTheyMakeButStonesTheirOwn) {
  // Card 2 is made into card 1 and borrows its pictures. Row 3 also has a goal but is of job 7,
  // and keeps its own. A card without a row, such as 77, uses its own id.
  writeTable("tb_item_card.json", R"([{"id": 1, "curColor": 3}, {"id": 2, "compoundGoalId": 1},
    {"id": 3, "job": 7, "compoundGoalId": 4}, {"id": 4, "job": 7}])");
  // Makes the store read this table in place of the one written by the fixture.
  rebuilt();
  EXPECT_EQ(card(1, 2)->getItemServerLargeImageName(), "card_1.png");
  EXPECT_EQ(card(1, 2)->getItemServerSmallImageName(), "card_head_1.png");
  EXPECT_EQ(card(1, 3)->getItemServerLargeImageName(), "card_3.png");
  EXPECT_EQ(card(1, 77)->getItemServerLargeImageName(), "card_77.png");
}

// The VIP level picks the row, counted from 0. Level 1 pays 120 x 0.8 = 96 for a skill, and level
// 0 has a discount of 1.0 and pays the base.
TEST_F(DetailsTest, RolePricesTakeTheVipDiscountOrStayAtTheBase) {
  KvRoleInfo* role = data().getMyRoleInfo();
  EXPECT_EQ(role->getMyBaseStudySkillPrice(), 120);  // no VIP table
  writeTable("tb_vip_config.json", R"([{"storeDiscount": 1.0}, {"storeDiscount": 0.8}])");
  // The role belongs to the store, so it has to be fetched again after the rebuild.
  role = rebuilt().getMyRoleInfo();
  role->setMyVipLevel(1);
  EXPECT_EQ(role->getMyBaseStudySkillPrice(), 96);
  EXPECT_EQ(role->getMyBaseOpenGoldPrice(), 12);
  role->setMyVipLevel(0);
  EXPECT_EQ(role->getMyHireRefreshPrice(), 10);
}

}  // namespace

/*
 * Checks where a card grid puts its slots and what filling a slot sets on its card. The layout
 * test asks the static slotPosition alone; the other tests work on the fixture's two grids, where
 * filling a slot gives its card an item and HP, and setCardPositionInMatrix then places the cards
 * for six slots (true) or nine (false).
 */
#include "fight_fixture.h"

namespace {

using engine::Vec2;

TEST(CardMatrixLayout, PlacesEachSlotByItsLayoutAndSide) {
  struct Case {
    int side;
    bool six;
    int slot;
    Vec2 at;
  };
  // The sides mirror each other in y but not in x: a later row lies lower for the own side (320,
  // then 120) and higher for the enemy (618, then 818), so the first rows face each other.
  const Case cases[] = {
      {KvCardMatrix::OwnSide, true, 1, {136, 320}},    {KvCardMatrix::OwnSide, true, 2, {326, 320}},
      {KvCardMatrix::OwnSide, true, 6, {516, 120}},    {KvCardMatrix::EnemySide, true, 3, {516, 618}},
      {KvCardMatrix::EnemySide, true, 4, {136, 818}},  {KvCardMatrix::OwnSide, false, 5, {316, 242}},
      {KvCardMatrix::OwnSide, false, 7, {146, 92}},    {KvCardMatrix::EnemySide, false, 1, {146, 586}},
      {KvCardMatrix::EnemySide, false, 9, {486, 886}},
  };
  for (const Case& c : cases) {
    const Vec2 at = KvCardMatrix::slotPosition(c.side, c.six, c.slot);
    EXPECT_EQ(at.x, c.at.x) << c.side << c.six << c.slot;
    EXPECT_EQ(at.y, c.at.y) << c.side << c.six << c.slot;
  }
}

class CardMatrixTest : public FightFixture {};

TEST_F(CardMatrixTest, SixSlotsLeaveTheBackRowOffTheSceneAndNineSlotsScaleEveryCard) {
  KvCard* filled = fill(own, 2, 700);
  own->setCardPositionInMatrix(true);
  for (int slot = 1; slot <= 9; ++slot) {
    KvCard* card = own->getCardFromMatrix(slot);
    // Placed cards are children of the field, not of the grid. Slots 1 to 6 join it even when
    // empty, but only the filled slot 2 is visible.
    EXPECT_EQ(card->getParent() == field, slot <= 6) << slot;
    EXPECT_EQ(card->isVisible(), slot == 2) << slot;
  }
  EXPECT_EQ(filled->getLocalZOrder(), 50);
  EXPECT_FLOAT_EQ(filled->getScale(), 1.0f);
  EXPECT_EQ(filled->getPosition().x, 326);

  fill(enemy, 9, 700);
  // The nine-slot layout replaces the scale of 1 that fill gave with 0.7, on empty slots too.
  enemy->setCardPositionInMatrix(false);
  for (int slot = 1; slot <= 9; ++slot) {
    KvCard* card = enemy->getCardFromMatrix(slot);
    EXPECT_EQ(card->getParent(), field.get()) << slot;
    EXPECT_FLOAT_EQ(card->getScale(), 0.7f) << slot;
    EXPECT_EQ(card->isVisible(), slot == 9) << slot;
  }
  EXPECT_EQ(enemy->getCardFromMatrix(9)->getPosition().y, 886);
}

TEST_F(CardMatrixTest, FillingSetsHpColourLookScaleAndControllerAndIgnoresSlotsOutsideTheGrid) {
  KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
  hero->setItemServerType(ItemType::HiredHero);
  hero->setItemServerJob(2);
  hero->setItemServerColor(5);
  // The 880 becomes both HP and maximum, so the bar starts at 100. The false keeps the card hidden
  // although it is filled.
  own->fillCardIntoMatrix(3, 880, hero, controller, false, 1.5f);
  KvCard* card = own->getCardFromMatrix(3);
  EXPECT_FALSE(card->isVisible());
  EXPECT_EQ(card->getHp(), 880);
  EXPECT_EQ(card->getMaxHp(), 880);
  EXPECT_EQ(card->getAttackColor(), 5);
  EXPECT_FLOAT_EQ(card->getScale(), 1.5f);
  EXPECT_EQ(card->getController(), controller.get());
  ASSERT_NE(card->getPortrait(), nullptr);
  EXPECT_EQ(card->getHpBar()->getPercent(), 100);

  KvServerBaseItemInfo* item = cardItem(4);
  own->fillCardIntoMatrix(4, 100, item, controller, true, 1.0f);
  // A card item gets its colour from a lookup in the data manager, while the hired hero above
  // brought its own 5.
  EXPECT_EQ(own->getCardFromMatrix(4)->getAttackColor(), KvDataMgr::getInstance()->getCardColorByID(item));

  // 0 and 10 lie just outside the slots 1 to 9; filling them must do nothing, and reading them
  // gives null.
  for (int slot : {0, 10, -1}) {
    own->fillCardIntoMatrix(slot, 100, item, controller, true, 1.0f);
    EXPECT_EQ(own->getCardFromMatrix(slot), nullptr);
  }
}

}  // namespace

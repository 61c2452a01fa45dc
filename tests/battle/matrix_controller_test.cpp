/*
 * Plays the formation screen against hand-written server replies: the order in which it asks for
 * its lists, and what a mass sale by colour does to the grid, the cached cards and the role's
 * coins. The tests start from the fixture's cached lists. A request counts as sent while its
 * handler is registered with the network manager, and `reply` hands a text to that handler.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/formation_fixture.h"
#include "ui/controller/request.h"
#include "ui/text.h"

namespace korve::test {
namespace {

TEST_F(FormationTest, WithNothingLoadedTheScreenAsksFormationCardsAndHiredHeroesOneAfterAnother) {
  // With no cache flag set the fixture's lists count as not loaded, so the layer is built only
  // after the third reply.
  data().setDataCachedType(0);
  open();
  EXPECT_EQ(layer(), nullptr);
  ASSERT_TRUE(pending(msg::Formation));
  EXPECT_FALSE(pending(msg::Cards));
  reply(msg::Formation, R"({"code":200,"data":{"matrix":[{"pos":1,"id":-1},{"pos":2,"id":0},{"pos":3,"id":-2}]}})");
  ASSERT_TRUE(pending(msg::Cards));
  EXPECT_FALSE(pending(msg::HiredHeroes));
  reply(msg::Cards, R"({"code":200,"data":[{"a":70,"b":1},{"a":71,"b":2}]})");
  ASSERT_TRUE(pending(msg::HiredHeroes));
  EXPECT_EQ(layer(), nullptr);
  reply(msg::HiredHeroes, R"({"code":200,"data":[{"id":90,"nickname":"佣兵","job":1,"color":2,"level":3}]})");
  ASSERT_NE(layer(), nullptr);
  EXPECT_TRUE(layer()->getSlotCell(3)->isLock());
  EXPECT_EQ(idIn(layer()->getPackageMgr()->getCellByIndexInCurPage(1)), 71u);
  EXPECT_NE(gridCellOf(layer()->getExtraPackageMgr(), 90), nullptr);
}

TEST_F(FormationTest, SellingColoursOfWhichTheGridHoldsNoSellableCardSendsNothing) {
  ASSERT_NE(open(), nullptr);
  layer()->msell({6});
  EXPECT_FALSE(pending(msg::SellCards));
  EXPECT_EQ(toastText(), "");
}

TEST_F(FormationTest, AMassSaleCreditsTheServersCoinAndEmptiesOnlyTheCellsItSold) {
  ASSERT_NE(open(), nullptr);
  auto* controller = dynamic_cast<KvMatrixController*>(body_->getController());
  ASSERT_NE(controller, nullptr);
  // Cards 12 and 13 are green and blue.
  layer()->msell({2, 3});
  ASSERT_TRUE(pending(msg::SellCards));
  // Cards 11 to 14 share server colour 2, so the choice does not rest on that field.
  EXPECT_EQ(controller->getSaleList(), (std::vector<std::uint64_t>{12, 13}));
  reply(msg::SellCards, R"({"code":500,"data":{}})");
  EXPECT_EQ(toastText(), KvRequest::errorText(500));
  EXPECT_NE(gridCellOf(layer()->getPackageMgr(), 12), nullptr);
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 0u);

  layer()->msell({2, 3});
  // Both sales failed, yet the 30 coins are credited: the money follows the reply's `coin`, not
  // the cards that went.
  reply(msg::SellCards, R"({"code":200,"data":{"failList":[12,13],"coin":30}})");
  EXPECT_NE(gridCellOf(layer()->getPackageMgr(), 12), nullptr);
  EXPECT_NE(gridCellOf(layer()->getPackageMgr(), 13), nullptr);
  EXPECT_EQ(toastText(), text("str_hint_coin", "", 30));
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 30u);

  layer()->msell({2, 3});
  // Only 12 was sold, and the coins add up: 30 + 220 = 250.
  reply(msg::SellCards, R"({"code":200,"data":{"failList":[13],"coin":220}})");
  EXPECT_EQ(gridCellOf(layer()->getPackageMgr(), 12), nullptr);
  EXPECT_NE(gridCellOf(layer()->getPackageMgr(), 13), nullptr);
  EXPECT_EQ(data().getCard(12), nullptr);
  EXPECT_NE(data().getCard(13), nullptr);
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 250u);
}

}  // namespace
}  // namespace korve::test

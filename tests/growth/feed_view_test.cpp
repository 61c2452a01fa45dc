/*
 * Exercises the feeding screen, where package cards are spent to raise the hero or another card,
 * and where cards are sold. Cards move from the package grid into feed cells, each redraw computes
 * a preview of experience, price and new level, and an accepted reply turns that preview into
 * changes to the records. The grid cells and the data manager share the same card records, so the
 * tests can compare them by pointer. Replies are handed straight to the view or controller, which
 * lets them arrive late, refused or without any request.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "growth/feed/shen_ji_controller.h"
#include "growth/feed/shen_ji_main_view.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/layer.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/toast.h"

namespace {

/// Card ids of the sample table: white, blue, orange warriors and the white experience and fortune cards.
constexpr int kWhite = 1, kBlue = 3, kOrange = 9, kExpCard = 739, kFortuneCard = 744;

/// A feeding view on a running scene for a colour-1 hero at level 4 with 100 experience and 5000 gold, with the given
/// owned cards in its package.
class FeedView : public ::testing::Test {
 protected:
  FeedView() {
    KvDataMgr::destroyInstance();
    gRookieGuideEnabled = false;
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyJob(1);
    role->setMycolor(1);
    role->setMyHeroLevel(4);
    role->setMyCurExp(100);
    role->setMyMoney(5000);
    role->setMyCardTotalPackageSize(10);
    data().setMyRoleInfo(role);
    driver.show(scene);
  }
  ~FeedView() override { KvDataMgr::destroyInstance(); }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvServerBaseItemInfo* card(std::uint64_t packageId, int localId, int level = 1) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(packageId);
    made->setItemLocalID(localId);
    made->setItemServerRank(level);
    return made;
  }
  // The owned list is set before the view exists, and the same records then fill the cells. The
  // grid has ten cells, so a longer list leaves its tail without a cell. The state is switched
  // last, when the cells have their content.
  KvShenJiMainView* open(const ItemList& cards, KvShenJiMainView::ShenJiState state = KvShenJiMainView::STATE_HERO) {
    data().setTotalCards(cards);
    view = KvShenJiMainView::createWithContentSize({640, 640});
    scene->addChild(view);
    view->setPackageData(10, cards, {}, KvPackageCell::Head, KvPackageCell::Normal);
    view->setPackageNumber(1);
    view->switchState(state);
    return view;
  }
  /// Moves a package card into a feed cell as a finished drag does, and redraws the preview.
  void place(int packageIndex, int feedCell) {
    // The index names a grid cell, not a package id. Emptied cells do not close up, so later
    // indices stay valid after earlier moves.
    KvPackageCell* from = view->getPackageMgr()->getCells()[packageIndex];
    // The item is read from the source cell, so the feed cell must be filled before the source is
    // cleared.
    view->getFeedCell(feedCell)->setItem(from->getServerItem(), false);
    from->clearItem();
    view->redrawUIByState(KvShenJiMainView::REDRAW_PREVIEW);
  }
  // A missing text and an invisible one both give the marker, which keeps them apart from a
  // visible text that is empty.
  std::string shown(std::string_view name) const {
    engine::Text* text = view->getValueText(name);
    return text && text->isVisible() ? text->getString() : "<hidden>";
  }
  std::string toastText() const {
    engine::Node* toast = scene->getChildByTag(TAG_TOAST);
    return toast ? firstLabel(*toast) : "";
  }
  // Searches depth first. A label ends the search of its own branch even when empty, and the
  // siblings are then tried.
  static std::string firstLabel(engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) return label->getText();
    for (engine::Node* child : node.getChildren()) {
      if (std::string text = firstLabel(*child); !text.empty()) return text;
    }
    return {};
  }
  KvConfirmPopUp* confirmation() const { return scene->getChildByTag<KvConfirmPopUp>(KvConfirmPopUp::TAG_POPUP); }
  // Nothing checks that a request is pending, so a test may answer a feed that it never sent.
  void reply(int id, const std::string& body) {
    data().setMessageDataByID(id, body);
    view->messageCallBack(id, body);
  }

  engine::Ref<engine::Scene> scene = engine::Scene::create();
  korve::test::Driver driver;
  engine::Ref<KvShenJiMainView> view;
};

TEST_F(FeedView, ThePreviewAddsTruncatedExperienceAndPricesItByTheTargetsColour) {
  open({card(11, kWhite), card(12, kWhite), card(13, kExpCard)});
  EXPECT_EQ(shown("ZEL_ShenJi_Exp_Value"), "0");
  EXPECT_EQ(shown("ZEL_ShenJi_Coin_Value"), "0");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Add_Value"), "<hidden>");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Value"), "4");
  // A white card at level 1 gives 102.5 experience: two give 204, not 205.
  place(0, 0);
  place(1, 1);
  EXPECT_EQ(shown("ZEL_ShenJi_Exp_Value"), "204");
  EXPECT_EQ(shown("ZEL_ShenJi_Coin_Value"), "204");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Add_Value"), "<hidden>") << "100 + 204 stays below the 600 of level 4";
  // The experience card adds 1000, so 100 + 1204 = 1304. Level 4 takes 600 of that, leaving 704 at
  // level 5.
  place(2, 2);
  EXPECT_EQ(shown("ZEL_ShenJi_Exp_Value"), "1204");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Add_Value"), "+1");
  EXPECT_EQ(view->getPreview()->newLevel, 5);
  EXPECT_EQ(view->getPreview()->expLeft, 704);
}

TEST_F(FeedView, AnAcceptedLevelUpSetsTheHeroFromThePreviewAndTheFedCardsLeaveTheOwnedList) {
  open({card(11, kExpCard), card(12, kExpCard), card(13, kWhite)});
  place(0, 0);
  // The feed cells need not be filled in sequence; cell 4 counts just like cell 0.
  place(1, 4);
  // Two experience cards bring 100 + 2000 = 2100. Level 4 takes 600 and level 5 takes 750, which
  // leaves level 6 with 750. The price of 2000 lowers the gold to 3000.
  reply(msg::FeedHero, R"({"code":200,"data":{}})");
  const KvRoleInfo* role = data().getMyRoleInfo();
  EXPECT_EQ(role->getMyHeroLevel(), 6);
  EXPECT_EQ(role->getMyCurExp(), 750);
  EXPECT_EQ(role->getMyMoney(), 3000u);
  EXPECT_TRUE(view->getFeedCell(0)->isEmpty());
  EXPECT_EQ(data().getCard(11), nullptr);
  EXPECT_EQ(data().getCard(12), nullptr);
  EXPECT_NE(data().getCard(13), nullptr);
  EXPECT_EQ(view->getFlightsStarted(), 2);
}

TEST_F(FeedView, ARefusedLevelUpChangesNothingAndCardsWorthNoExperienceLeaveTheHeroAsItWas) {
  open({card(11, kExpCard), card(12, kFortuneCard)});
  place(0, 0);
  reply(msg::FeedHero, R"({"code":452})");
  EXPECT_FALSE(view->getFeedCell(0)->isEmpty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyHeroLevel(), 4);
  EXPECT_NE(toastText(), "") << "this handler has no silent code";

  // place() moves cards one way only, so the refused card is put back into the grid by hand.
  view->getPackageMgr()->getCells()[0]->setItem(view->getFeedCell(0)->getServerItem(), false);
  view->getFeedCell(0)->clearItem();
  place(1, 0);
  // A fortune card is worth no experience, so there is no preview at all. The accepted reply must
  // still spend the card without reading level or experience from one.
  ASSERT_EQ(view->getPreview(), nullptr);
  reply(msg::FeedHero, R"({"code":200,"data":{}})");
  EXPECT_TRUE(view->getFeedCell(0)->isEmpty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyHeroLevel(), 4);
  EXPECT_EQ(data().getMyRoleInfo()->getMyCurExp(), 100);
}

TEST_F(FeedView, AHeroAtItsCapTakesNoCardAndStartsNothingWithCardsAlreadyPlaced) {
  open({card(11, kExpCard), card(12, kWhite)});
  place(0, 0);
  // The card was placed while the hero could still grow. Level 30 is the cap for this colour, so
  // startLevelUp() has to check again and not rely on the check made at placing.
  data().getMyRoleInfo()->setMyHeroLevel(30);
  view->startLevelUp();
  EXPECT_EQ(toastText(), "已达到最大等级，想继续提升，请去进化卡牌！");
  EXPECT_EQ(scene->getChildByTag(tag::Loading), nullptr) << "no request went out";
  EXPECT_FALSE(view->getFeedCell(0)->isEmpty());
}

TEST_F(FeedView, ALateLevelUpReplyRaisesTheHeroItWasSentForAndSpendsOnlyTheCardsSent) {
  // A reconnect lifts the overlay: before 201 is answered the player turns to the card tab and places other cards.
  open({card(11, kExpCard), card(12, kExpCard), card(13, kWhite), card(14, kBlue, 3)});
  place(0, 0);
  place(1, 4);
  // The target, the cards and the price have to be remembered here, since everything on screen
  // changes before the reply comes.
  view->startLevelUp();
  view->switchState(KvShenJiMainView::STATE_CARD);
  KvServerBaseItemInfo* target = data().getCard(14);
  view->getTargetBodyCell()->setItem(target, false);
  // From now on the preview on screen belongs to card 14. Applying it to the reply would raise the
  // wrong target and charge the wrong price.
  view->redrawUIByState(KvShenJiMainView::REDRAW_CARD);
  place(2, 1);
  // The hero ends as if nothing had changed meanwhile: level 6 with 750 experience and 2000 gold
  // paid. Card 13 stays in its feed cell because it was not part of the request.
  reply(msg::FeedHero, R"({"code":200,"data":{}})");
  const KvRoleInfo* role = data().getMyRoleInfo();
  EXPECT_EQ(role->getMyHeroLevel(), 6);
  EXPECT_EQ(role->getMyCurExp(), 750);
  EXPECT_EQ(role->getMyMoney(), 3000u) << "the price of the cards sent";
  EXPECT_EQ(target->getItemServerRank(), 3);
  EXPECT_EQ(data().getCard(11), nullptr);
  EXPECT_EQ(data().getCard(12), nullptr);
  ASSERT_NE(data().getCard(13), nullptr) << "placed after the request: still owned";
  EXPECT_EQ(view->getFeedCell(1)->getServerItem(), data().getCard(13));
}

TEST_F(FeedView, AutoSelectTakesExperienceCardsFirstAndAsksAgainForHighColours) {
  // The blue card comes first in the grid, so finding the experience card in feed cell 0 shows
  // that kind goes before position. Blue at level 3 is taken without a confirmation.
  open({card(11, kBlue, 3), card(12, kExpCard)});
  view->autoSelectCard();
  EXPECT_EQ(view->getFeedCell(0)->getServerItem()->getItemServerID(), 12u);
  EXPECT_EQ(view->getFeedCell(1)->getServerItem()->getItemServerID(), 11u);
  EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(FeedView, AutoSelectRefusesWhenNoLowCardIsOwnedAndConfirmsAnOrangeCard) {
  // The card is white but at level 6, so it is the level that keeps it out; the orange card below
  // is accepted at level 2.
  open({card(11, kWhite, 6)});
  view->autoSelectCard();
  EXPECT_EQ(toastText(), "没有找到低级的卡牌，请手动选者吞噬的卡牌！");
  EXPECT_TRUE(view->getFeedCell(0)->isEmpty());

  // This card is put into a cell without joining the owned list, so the selection has to read the
  // grid's cells.
  view->getPackageMgr()->getCells()[1]->setItem(card(12, kOrange, 2), false);
  view->autoSelectCard();
  EXPECT_EQ(view->getFeedCell(0)->getServerItem()->getItemServerID(), 12u);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "有高级别的卡片被选中了，请再次确认一下!");
}

TEST_F(FeedView, ACardWithoutADetailSellsForNothingAfterAPricedSale) {
  // No table entry exists for local id 99999, so the second card has no price of its own.
  open({card(11, kWhite), card(12, 99999)});
  view->sell(view->getPackageMgr()->getCells()[0]->getServerItem());
  EXPECT_GT(view->getSalePrice(), 0);
  ASSERT_NE(confirmation(), nullptr);
  // Confirmations are found by tag, so the first is removed to make sure the later lookup returns
  // the second.
  confirmation()->removeFromParent();
  view->sell(view->getPackageMgr()->getCells()[1]->getServerItem());
  // The price must be set back to 0; keeping the first card's price would offer money for a card
  // that has none.
  EXPECT_EQ(view->getSalePrice(), 0);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "卖掉这张卡!");
}

TEST_F(FeedView, LeavingKeepsCardsBeyondTheGridAndTakesACompoundsNewRecord) {
  ItemList owned;
  // Twelve cards meet ten cells, so 21 and 22 are known to the owned list alone. Rebuilding that
  // list from the grid on leaving would lose them.
  for (std::uint64_t id = 11; id <= 22; ++id) owned.emplace_back(card(id, kWhite));
  open(owned);
  // A compound replaces the record of card 11 while the screen is open.
  KvServerBaseItemInfo* compounded = card(11, kBlue, 2);
  ItemList now = data().getTotalCards();
  now[0] = compounded;
  data().setTotalCards(now);
  // The new record has the same package id 11 but is another object. The notification makes the
  // cell take it, so that leaving does not bring the old record back.
  engine::notifications().post("cardcompounddone", nullptr);
  EXPECT_EQ(view->getPackageMgr()->getCells()[0]->getServerItem(), compounded);

  view->removeFromParent();
  EXPECT_EQ(data().getTotalCards().size(), 12u);
  EXPECT_EQ(data().getCard(11), compounded);
  EXPECT_NE(data().getCard(22), nullptr);
}

TEST_F(FeedView, AFedCardGainsTheSameWhetherItWearsEquipmentOrNot) {
  KvServerBaseItemInfo* sword = KvServerBaseItemInfo::create();
  sword->setItemServerType(ItemType::Equipment);
  sword->setItemServerID(501);
  sword->setItemLocalID(3);
  sword->setStrengthenRank(2);
  data().setEquipsOnBody({engine::Ref(sword)});
  KvServerBaseItemInfo* bare = card(31, kBlue, 3);
  KvServerBaseItemInfo* armed = card(32, kBlue, 3);
  // The sword is tied to the card by package id 501, which leads to the record in the body list.
  armed->setEquipments({501});
  open({card(11, kExpCard), bare, armed}, KvShenJiMainView::STATE_CARD);
  place(0, 0);
  std::string gains[2];
  // The fed card stays in place for both passes, so the target is the only difference between the
  // two gains.
  for (int i = 0; i < 2; ++i) {
    view->getTargetBodyCell()->setItem(i == 0 ? bare : armed, false);
    view->redrawUIByState(KvShenJiMainView::REDRAW_CARD);
    gains[i] = shown("ZEL_ShenJi_Atk_Add");
  }
  // Without this check two gains of zero would also be equal and prove nothing.
  EXPECT_NE(gains[0], "+0");
  EXPECT_EQ(gains[1], gains[0]);
}

TEST_F(FeedView, FeedingThreeCardsIntoACardFliesFourParticlesAndBurstsOnceAfterTheLast) {
  KvServerBaseItemInfo* target = card(31, kBlue, 3);
  open({card(11, kWhite), card(12, kWhite), card(13, kWhite), target}, KvShenJiMainView::STATE_CARD);
  view->getTargetBodyCell()->setItem(target, false);
  view->redrawUIByState(KvShenJiMainView::REDRAW_CARD);
  for (int i = 0; i < 3; ++i) place(i, i);
  // Taken before the reply, so the record is compared with what the player was shown.
  const int level = view->getPreview()->newLevel, left = view->getPreview()->expLeft;
  reply(msg::FeedCard, R"({"code":200,"data":{}})");
  // The number of flights is not simply one per card: three cards into a card start four, while
  // two cards into the hero start two.
  EXPECT_EQ(view->getFlightsStarted(), 4);
  EXPECT_EQ(target->getItemServerRank(), level);
  EXPECT_EQ(target->getItemServerCurExp(), left);
  // Twenty frames are a third of a second, short of the half-second flight. Thirty more pass its
  // end, and the last arrival sets both counters back to 0.
  driver.step(20);
  EXPECT_EQ(view->getFlightsArrived(), 0) << "in flight for half a second";
  driver.step(30);
  EXPECT_EQ(view->getFlightsStarted(), 0);
  EXPECT_EQ(view->getFlightsArrived(), 0);
}

TEST_F(FeedView, ASaleByColourEmptiesTheSoldCellsKeepsTheRefusedOnesAndCreditsTheReplysCoin) {
  open({card(11, kWhite), card(12, kWhite), card(13, kWhite), card(14, kWhite), card(15, kWhite), card(16, kBlue)});
  const engine::Ref<KvShenJiController> controller = KvShenJiController::create();
  scene->addChild(controller);
  controller->setPackageMgr(view->getPackageMgr());
  // Colour 2 matches none of the cards, so the sale list stays empty and no request may follow.
  controller->handEvent(msg::SellCards, view.get(), std::set<int>{2});
  EXPECT_TRUE(controller->getSaleList().empty()) << "no green card: nothing is sent";

  controller->handEvent(msg::SellCards, view.get(), std::set<int>{1});
  ASSERT_EQ(controller->getSaleList().size(), 5u);
  // Five white cards were offered and 12 and 14 refused, so 11, 13 and 15 go. The coin in the
  // reply is the total for the sale and is added once: 5000 + 90.
  data().setMessageDataByID(msg::SellCards, R"({"code":200,"data":{"failList":[12,14],"coin":90}})");
  controller->updateUI(msg::SellCards, "");
  int left = 0;
  for (const auto& cell : view->getPackageMgr()->getCells()) left += cell->isEmpty() ? 0 : 1;
  EXPECT_EQ(left, 3) << "12, 14 and the blue card stay";
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 5090u);
  EXPECT_EQ(toastText(), "获得金币:90");
  EXPECT_EQ(data().getCard(11), nullptr);
  EXPECT_NE(data().getCard(12), nullptr);
}

}  // namespace

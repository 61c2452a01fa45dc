/*
 * Drives the feeding screen from the hub with real drags and taps, for the hero, for a food card
 * that wears equipment, and for a card as the target. Cards are found in the package grid by
 * package id and dropped into feeding cells, and the screen's preview of experience, price and
 * levels is read before the start button is pressed. The tests then wait for the request, for the
 * loading overlay to go and for the changed data, and compare the result with that preview. In the
 * hero and card-target tests a second sign-in shows that the server holds the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "growth/equip/move_equips_pop.h"
#include "growth/feed/shen_ji_body.h"
#include "growth/feed/shen_ji_main_view.h"
#include "journeys/veteran_fixture.h"
#include "net/network_mgr.h"
#include "net/sandbox_json.h"
#include "platform/engine/widgets/text.h"
#include "support/sandbox_client.h"

namespace korve::test {
namespace {

/// Card ids of the sample table: the white experience card (1000 experience) and a green warrior.
constexpr int kWhiteExpCard = 739, kGreenCard = 2;
// The same id stands in card 94's equipment list and in the role's item list, so the two entries
// describe one worn item.
constexpr std::uint64_t kWornItem = 501;

/// The veteran's hero at colour 1, level 4 with 100 experience and 10000 gold, owning two white experience cards (91,
/// 92), a green card at level 1 (93) and an experience card (94) that wears item 501; nothing of these stands in the
/// formation.
class FeedingJourney : public VeteranJourney {
 protected:
  // The base set-up has to run first, since enterHub() builds on it. A fatal failure in SetUp()
  // keeps googletest from running the test body, so the tests can rely on the hub being open.
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) {
                role.color = 1;
                role.level = 4;
                role.curExp = 100;
                role.coin = 10000;
                // The next line's cards[3] is card 94, the fourth entry here, so a card inserted
                // before it would give the item to another one.
                role.cards = {{91, kWhiteExpCard}, {92, kWhiteExpCard}, {93, kGreenCard, 1}, {94, kWhiteExpCard}};
                role.cards[3].equips = {kWornItem};
                role.equips.push_back({kWornItem, 6, 1, true});
                // Clears the slots and puts the hero (id 0) into slot 2. The hired heroes' flags
                // are cleared below, so that they agree with the emptied slots.
                for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, -1, false};
                role.matrix[1].id = 0;
                for (auto& hired : role.hired) hired.inMatrix = false;
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  // Null until the feeding screen is in the hub. gridCellOf(), feed() and shown() use the result
  // directly, so they need open() to have succeeded.
  static KvShenJiMainView* view() {
    engine::Node* hub = KvSceneMgr::hubView();
    auto* body = hub ? dynamic_cast<KvShenJiBody*>(hub->getChildByTag(tag::HubShenJi)) : nullptr;
    return body ? body->getView() : nullptr;
  }
  // Uses EXPECT because a function with a return value cannot contain ASSERT. A failed wait
  // returns null, and the callers assert on that.
  KvShenJiMainView* open() {
    driver_.tap("Main_Body_shenji_Btn");
    EXPECT_TRUE(driver_.stepUntil([] { return view() != nullptr; }));
    driver_.step(90);
    return view();
  }
  void goHome() {
    driver_.tap("Main_Bottom_Home_Btn");
    driver_.step(30);
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  // Searches the grid page now shown. Null therefore means "not on this page", and whether the
  // player still owns the card has to be asked of KvDataMgr.
  static KvPackageCell* gridCellOf(std::uint64_t packageId) {
    KvPackageCellMgr* grid = view()->getPackageMgr();
    for (int i = 0; i < grid->getNumberPerPage(); ++i) {
      KvPackageCell* cell = grid->getCellByIndexInCurPage(i);
      if (cell && cell->getServerItem() && cell->getServerItem()->getItemServerID() == packageId) return cell;
    }
    return nullptr;
  }
  // Drags the card from wherever the grid shows it now, so tests name cards by package id. The
  // check that the cell is filled catches a drop that was refused or missed.
  void feed(std::uint64_t packageId, int cell) {
    ASSERT_NE(gridCellOf(packageId), nullptr) << packageId;
    driver_.drag(Driver::centreOf(*gridCellOf(packageId)), Driver::centreOf(*view()->getFeedCell(cell)));
    driver_.step(10);
    ASSERT_FALSE(view()->getFeedCell(cell)->isEmpty());
  }
  // A missing text and an invisible one both give "<hidden>"; this is how the tests see that no
  // level gain is offered.
  static std::string shown(std::string_view name) {
    engine::Text* text = view()->getValueText(name);
    return text && text->isVisible() ? text->getString() : "<hidden>";
  }
  KvMoveEquipsPop* takeOffQuestion() const {
    return dynamic_cast<KvMoveEquipsPop*>(scene()->getChildByTag(KvMoveEquipsPop::TAG_POPUP));
  }
  static const KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
};

TEST_F(FeedingJourney, FeedingTheHeroRaisesItsLevelForTheShownPriceAndTheCardsStayGone) {
  ASSERT_NE(open(), nullptr);
  // The start button stands where the tutorial's spotlight falls.
  const engine::Vec2 start = Driver::centreOf(*view()->getStartButton());
  // This measured point is kept and tapped below, so the tap that starts the feeding lands exactly
  // where the spotlight falls.
  EXPECT_NEAR(start.x, 490, 2);
  EXPECT_NEAR(start.y, 442, 2);
  EXPECT_EQ(shown("ZEL_ShenJi_Exp_Value"), "0");
  EXPECT_EQ(shown("ZEL_ShenJi_Coin_Value"), "0");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Value"), "4");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Add_Value"), "<hidden>");

  // Cells 0 and 3 leave a gap on purpose for the request: its list must still read [91,92],
  // without entries for the empty cells.
  feed(91, 0);
  feed(92, 3);
  EXPECT_EQ(shown("ZEL_ShenJi_Exp_Value"), "2000");
  // The price is the experience times the colour: 2000 * 1 for this hero. The card test below gets
  // 2000 * 2 = 4000.
  EXPECT_EQ(shown("ZEL_ShenJi_Coin_Value"), "2000");
  EXPECT_EQ(shown("ZEL_ShenJi_Max_Value"), "64250");
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Add_Value"), "+2");
  driver_.step(30);
  shot("feeding_cards_placed");

  const std::int32_t atkBefore = role().getMyAtk();
  driver_.tap(start);
  // The request's arrival says nothing about the client yet, so the test goes on to wait for the
  // overlay to go and for the level to change before it reads any result.
  ASSERT_TRUE(sandbox_.waitFor(msg::FeedHero));
  ASSERT_TRUE(waitForIdle());
  ASSERT_TRUE(driver_.stepUntil([] { return role().getMyHeroLevel() == 6; }));
  EXPECT_EQ(lastBody(msg::FeedHero), R"({"pkgIdList":[91,92]})");
  // 100 + 2000 = 2100 experience; levels 4 and 5 together use up 1350, which leaves 750 at level
  // 6.
  EXPECT_EQ(role().getMyCurExp(), 750);
  EXPECT_EQ(role().getMyMoney(), 10000u - 2000u);
  EXPECT_GT(role().getMyAtk(), atkBefore);
  EXPECT_TRUE(view()->getFeedCell(0)->isEmpty());
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Value"), "6");
  driver_.step(10);
  shot("feeding_level_up_flight");

  goHome();
  ASSERT_NE(open(), nullptr);
  // The screen is rebuilt here from the client's data. Card 93 is the counter-check: as it is
  // found, the grid is filled and the two nulls mean something.
  EXPECT_EQ(gridCellOf(91), nullptr);
  EXPECT_EQ(gridCellOf(92), nullptr);
  EXPECT_NE(gridCellOf(93), nullptr);
  EXPECT_EQ(KvDataMgr::getInstance()->getCard(91), nullptr);

  const auto [again, cards] = signInAgain();
  EXPECT_EQ(again["level"].asInt(), role().getMyHeroLevel());
  EXPECT_EQ(again["curExp"].asInt(), role().getMyCurExp());
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again["atk"].asInt(), role().getMyAtk());
  EXPECT_EQ(again["def"].asInt(), role().getMyDef());
  EXPECT_EQ(again["hp"].asInt(), role().getMyHP());
  EXPECT_EQ(cards.toStyledString().find("\"pkgId\" : 91"), std::string::npos) << cards.toStyledString();
}

TEST_F(FeedingJourney, AFedCardThatWearsEquipmentIsBaredFirst) {
  ASSERT_NE(open(), nullptr);
  feed(94, 0);
  driver_.tap(Driver::centreOf(*view()->getStartButton()));
  ASSERT_TRUE(driver_.stepUntil([this] { return takeOffQuestion() != nullptr; }));
  EXPECT_EQ(takeOffQuestion()->getMessageLabel()->getText(), "卡牌拥有装备,一键卸载!");
  driver_.step(20);
  shot("feeding_take_off_first");
  // Pressing start with an equipped card opens the question and sends no feeding request yet.
  EXPECT_EQ(count(msg::FeedHero), 0);

  driver_.tap(Driver::centreOf(*takeOffQuestion()->getOkButton()));
  ASSERT_TRUE(sandbox_.waitFor(108));
  // Waits for both the closed question and the toast, so that the card's and the package's
  // equipment are compared after the answer has been applied.
  ASSERT_TRUE(driver_.stepUntil([this] { return takeOffQuestion() == nullptr && toastText() == "卸载成功!"; }));
  EXPECT_EQ(lastBody(108), R"({"PkgIdLst":[94]})");
  EXPECT_TRUE(KvDataMgr::getInstance()->getCard(94)->getEquipments().empty());
  // The item must not just leave the card but also turn up among the unworn equipment of the
  // package.
  const ItemList package = KvDataMgr::getInstance()->getequipsOnPackage();
  EXPECT_TRUE(std::any_of(package.begin(), package.end(),
                          [](const auto& item) { return item->getItemServerID() == kWornItem; }));

  driver_.step(200);
  // Card 94 is not dragged again: it has stayed in its cell through the question, so a second
  // press is enough to feed it.
  driver_.tap(Driver::centreOf(*view()->getStartButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::FeedHero));
  EXPECT_EQ(lastBody(msg::FeedHero), R"({"pkgIdList":[94]})");
  ASSERT_TRUE(waitForIdle());
  // 100 + 1000 = 1100 experience is enough to leave level 4 but not level 5.
  EXPECT_EQ(role().getMyHeroLevel(), 5) << "1000 experience from level 4 with 100";
}

TEST_F(FeedingJourney, FeedingACardOnTheCardTabRaisesItAndTheServerKeepsTheSameLevel) {
  ASSERT_NE(open(), nullptr);
  engine::Node* hub = KvSceneMgr::hubView();
  auto* body = dynamic_cast<KvShenJiBody*>(hub->getChildByTag(tag::HubShenJi));
  driver_.tap(Driver::centreOf(*body->getSecondButton()));
  driver_.step(20);
  // The drag to the target cell and the checks after it belong to the card tab, so the test stops
  // here if the tab has not changed.
  ASSERT_EQ(view()->getState(), KvShenJiMainView::STATE_CARD);
  // On this tab the card to be raised is chosen first; the feeding cells are filled after it.
  driver_.drag(Driver::centreOf(*gridCellOf(93)), Driver::centreOf(*view()->getTargetBodyCell()));
  driver_.step(10);
  ASSERT_EQ(view()->getTarget()->getItemServerID(), 93u);
  feed(91, 0);
  feed(92, 1);
  EXPECT_EQ(shown("ZEL_ShenJi_Exp_Value"), "2000");
  EXPECT_EQ(shown("ZEL_ShenJi_Coin_Value"), "4000") << "2000 experience times the green colour";
  EXPECT_EQ(shown("ZEL_ShenJi_Level_Add_Value"), "+1");
  driver_.step(130);
  shot("feeding_card_tab_hints");

  driver_.tap(Driver::centreOf(*view()->getStartButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::FeedCard));
  ASSERT_TRUE(waitForIdle());
  // Cards 91 and 92 are the ones consumed, while selfPkgId names the card that gains the
  // experience.
  EXPECT_EQ(lastBody(msg::FeedCard), R"({"pkgIdList":[91,92],"selfPkgId":93})");
  KvServerBaseItemInfo* card = KvDataMgr::getInstance()->getCard(93);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getItemServerRank(), 2);
  EXPECT_EQ(card->getItemServerCurExp(), 1320);
  // 10000 - 4000, the price shown before the start.
  EXPECT_EQ(role().getMyMoney(), 6000u);

  const auto [again, cards] = signInAgain();
  EXPECT_EQ(again["coin"].asUInt64(), 6000u);
  // Rows of other cards are skipped. For card 93 the server's values must equal the rank and
  // experience that the client has just shown.
  for (const Json::Value& row : cards) {
    if (row["a"].asUInt64() != 93) continue;
    EXPECT_EQ(row["c"].asInt(), 2);
    EXPECT_EQ(row["d"].asInt(), 1320);
  }
  EXPECT_EQ(cards.size(), 2u) << "93 and 94 are left";
}

}  // namespace
}  // namespace korve::test

/*
 * Checks the formation screen from both ends. The fixture's tests drag cards, unlock a slot, sell
 * and follow the tutorial on the client, then compare the request sent, the cells shown and the
 * role's data. The last test leaves the client out and sends raw requests to its own sandbox, to
 * pin down which moves and sales the server refuses. Both ends share one encoding of a slot's id:
 * 0 is the hero, -1 an open empty slot, -2 a locked one, and other values are the package id of a
 * card or hired hero. Slots count from 1, while the matrix array counts from 0.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "app/scenes/scene_controller.h"
#include "battle/formation/buzhen_body.h"
#include "battle/formation/buzhen_layer.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "game_replies.h"
#include "journeys/veteran_fixture.h"
#include "net/network_mgr.h"
#include "net/sandbox_json.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"
#include "ui/popups/multi_sell_pop_up.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// The veteran in the hub of the in-process sandbox, with cards of known package ids: 77 green, 78 blue, 79 purple in
/// slot 4, 80 and 81 white, 82 blue. Slot 1 is open, the hero stands in slot 2, slot 3 is locked (level 20, 50 gems)
/// and a hired hero stands in slot 5.
class FormationJourney : public VeteranJourney {
 protected:
  // Builds the role before the hub loads it, so the client and the server start from the same
  // formation. The order matters inside as well: the loop first makes every slot open and empty,
  // and the lines after it then fill or lock single ones.
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) {
                role.energy = role.maxEnergy;
                role.cards = {{77, 4}, {78, 7}, {79, 10, 20}, {80, 1}, {81, 13}, {82, 3, 20}};
                for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, -1, false};
                role.matrix[1].id = 0;
                role.matrix[2].id = -2;
                role.matrix[3].id = 79;
                role.matrix[4] = {5, static_cast<std::int64_t>(role.hired[0].id), true};
                role.matrix[8].id = -2;
                // Belongs to the entry for slot 5 above. The hired hero's own flag and the slot
                // have to agree that he is placed.
                role.hired[0].inMatrix = true;
                // The three numbers are colour, level and price. Slot 3 asks for level 20 and 50
                // gems, slot 9 for colour 4 and 1200 gems.
                role.unlocks = {{3, {0, 20, 50}}, {9, {4, 0, 1200}}};
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  // Null as long as the hub or the formation screen is not there; layer() passes the null on, and
  // open() waits for it to end.
  static KvBuZhenBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvBuZhenBody*>(hub->getChildByTag(tag::HubFormation)) : nullptr;
  }
  static KvBuZhenLayer* layer() { return body() ? body()->getLayer() : nullptr; }

  /// Opens the formation from the hub and waits until the body has dropped into place.
  KvBuZhenLayer* open() {
    driver_.tap("Main_Body_buzhen_Btn");
    EXPECT_TRUE(driver_.stepUntil([] { return layer() != nullptr; }));
    driver_.step(90);
    return layer();
  }
  void goHome() {
    driver_.tap("Main_Bottom_Home_Btn");
    driver_.step(30);
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  // Returns 0 for a null cell and for an empty one, so expected ids have to be non-zero to mean
  // anything.
  static std::uint64_t idIn(KvPackageCell* cell) {
    return cell && cell->getServerItem() ? cell->getServerItem()->getItemServerID() : 0;
  }
  /// The shown grid cell holding the package id, or null.
  static KvPackageCell* gridCellOf(std::uint64_t packageId) {
    // Takes the package that is active now, so after switching to the hired heroes it searches
    // those. It looks at the current page and no further.
    KvPackageCellMgr* grid = layer()->getActivePackageMgr();
    for (int i = 0; i < grid->getNumberPerPage(); ++i) {
      if (idIn(grid->getCellByIndexInCurPage(i)) == packageId) return grid->getCellByIndexInCurPage(i);
    }
    return nullptr;
  }
  // The current centre of slot n, counted from 1. It needs the screen to be open, because layer()
  // is used without a null check.
  static engine::Vec2 slot(int n) { return Driver::centreOf(*layer()->getSlotCell(n)); }
  // Asks the client's data and not the grid, so a card that is placed or on another page still
  // counts as owned.
  static bool owned(std::uint64_t packageId) { return KvDataMgr::getInstance()->getCard(packageId) != nullptr; }
};

TEST_F(FormationJourney, ACardGoesToSlotOneAndBackToThePackage) {
  ASSERT_NE(open(), nullptr);
  // The slots stand where the tutorial's spotlights fall.
  EXPECT_NEAR(slot(1).x, 200, 1);
  EXPECT_NEAR(slot(1).y, 674, 1);
  EXPECT_NEAR(slot(3).x, 430, 1);
  EXPECT_NEAR(slot(3).y, 674, 1);
  EXPECT_EQ(idIn(layer()->getSlotCell(4)), 79u);
  EXPECT_TRUE(layer()->getSlotCell(3)->isLock());
  ASSERT_NE(gridCellOf(77), nullptr);
  // Card 79 stands in slot 4, so the package must not offer it a second time.
  EXPECT_EQ(gridCellOf(79), nullptr);

  driver_.drag(Driver::centreOf(*gridCellOf(77)), slot(1));
  ASSERT_TRUE(sandbox_.waitFor(msg::FormationChange));
  // The sandbox having received the request is not enough: the cell fills when the client has
  // handled the answer.
  ASSERT_TRUE(driver_.stepUntil([] { return idIn(layer()->getSlotCell(1)) == 77; }));
  EXPECT_EQ(lastBody(msg::FormationChange), R"({"from":0,"id":77,"to":1,"type":0})");
  EXPECT_EQ(gridCellOf(77), nullptr);
  driver_.step(30);
  shot("formation_cards_placed");

  // Drops the card on some grid cell. Which one does not matter to the request: its "to" is 0, the
  // package, and not the cell's index.
  driver_.drag(slot(1), Driver::centreOf(*layer()->getActivePackageMgr()->getCellByIndexInCurPage(6)));
  // Two requests of this id are needed here, because the first drag has already sent one and a
  // wait for a single request would end at once.
  ASSERT_TRUE(sandbox_.waitFor(msg::FormationChange, 5s, 2));
  ASSERT_TRUE(driver_.stepUntil([] { return layer()->getSlotCell(1)->isEmpty(); }));
  EXPECT_EQ(lastBody(msg::FormationChange), R"({"from":1,"id":77,"to":0,"type":0})");
  EXPECT_NE(gridCellOf(77), nullptr);
}

TEST_F(FormationJourney, SlotThreeOpensForGemsAndStaysOpenWhenTheScreenIsReopenedWithoutARequest) {
  ASSERT_NE(open(), nullptr);
  driver_.tap(slot(3));
  ASSERT_NE(confirmation(), nullptr);
  // The 20 and 50 are the level and price that the fixture gave slot 3, so the question must be
  // built from the server's conditions.
  EXPECT_NE(driver_.findByText(text("str_hint_matrix_lock", "", 20, 50)), nullptr);
  driver_.step(20);
  shot("formation_unlock_confirm");
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::UnlockSlot));
  ASSERT_TRUE(driver_.stepUntil([] { return !layer()->getSlotCell(3)->isLock(); }));
  EXPECT_EQ(lastBody(msg::UnlockSlot), R"({"eye":3})");
  EXPECT_EQ(toastText(), text("str_hint_matrix_lock_succes", ""));
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyGem(), gem_ - 50);

  goHome();
  // Copied after going home. Comparing the whole list of received ids shows that reopening sends
  // nothing, not merely that one kind of request is missing.
  const std::vector<int> before = sandbox_.receivedIds();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(sandbox_.receivedIds(), before);
  EXPECT_FALSE(layer()->getSlotCell(3)->isLock());
  // Unlocking must leave slot 3 open and empty, while slot 9 stays locked and the occupied slots
  // keep what they hold.
  EXPECT_TRUE(layer()->getSlotCell(3)->isEmpty());
  EXPECT_TRUE(layer()->getSlotCell(9)->isLock());
  EXPECT_EQ(idIn(layer()->getSlotCell(4)), 79u);
  EXPECT_EQ(layer()->getSlotCell(2)->getServerItem()->getItemServerType(), ItemType::OwnHero);
  EXPECT_EQ(layer()->getSlotCell(5)->getServerItem()->getItemServerType(), ItemType::HiredHero);
}

TEST_F(FormationJourney, ACardDroppedOnTheSellButtonIsSoldForThePriceTheClientShows) {
  ASSERT_NE(open(), nullptr);
  // The price is read before the drag, since the sale removes the card from the grid and from the
  // client's data.
  KvServerBaseItemInfo* card = gridCellOf(78)->getServerItem();
  const int price = KvDataMgr::getInstance()->getItemDetailInfoByID(card)->getItemLocalSoldPrice();
  // With a price of 0 the coin checks below would hold even if nothing had been paid.
  ASSERT_GT(price, 0);
  driver_.drag(Driver::centreOf(*gridCellOf(78)), Driver::centreOf(*layer()->getButton(KvPackageLayer::TagSell)));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_NE(driver_.findByText(text("str_hint_card_sell", "", price)), nullptr);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::SellCard));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  EXPECT_EQ(lastBody(msg::SellCard), R"({"pkgId":78})");
  EXPECT_EQ(gridCellOf(78), nullptr);
  EXPECT_FALSE(owned(78));
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyMoney(), coin_ + price);
  // The sandbox paid what the client offered.
  const std::lock_guard lock(sandbox_.world().mutex());
  EXPECT_EQ(sandbox_.world().role("demo01", 7)->coin, coin_ + price);
}

TEST_F(FormationJourney, BatchSellingWhiteSellsOnlyTheCardsTheServerTook) {
  // Replaces the sandbox's own answer for this request: of the two cards sent, 81 is reported as
  // failed and 50 coins are paid.
  sandbox_.game().script(msg::SellCards,
                         {sandbox::Scripted::Reply, R"({"code":200,"data":{"failList":[81],"coin":50}})"});
  ASSERT_NE(open(), nullptr);
  driver_.tap(Driver::centreOf(*layer()->getButton(KvPackageLayer::TagBatchSell)));
  // The popup is searched among the scene's children by its type; it stays null if the button
  // opened nothing.
  KvMultiSellPopUp* popup = nullptr;
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<KvMultiSellPopUp*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  // Ticks the box for white cards. The request below then names 80 and 81, the white ones of the
  // fixture's six cards.
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("CB_1")));
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("Button_Ok")));
  ASSERT_TRUE(sandbox_.waitFor(msg::SellCards));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  EXPECT_EQ(lastBody(msg::SellCards), R"({"pkgIdList":[80,81]})");
  EXPECT_EQ(gridCellOf(80), nullptr);
  // The client has to follow the reply and not its own request: 81 was sent for sale but stays in
  // the grid and in the data.
  EXPECT_NE(gridCellOf(81), nullptr);
  EXPECT_FALSE(owned(80));
  EXPECT_TRUE(owned(81));
  EXPECT_EQ(toastText(), text("str_hint_coin", "", 50));
  // The coins come from the reply's 50, not from prices added up on the client.
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyMoney(), coin_ + 50);
}

/// The formation as the tutorial finds it on a new role: slot 1 open, slot 3 locked for 50 gems without a condition,
/// and a hired hero waiting in the package.
TEST_F(FormationJourney, TheTutorialsFormationStepsMeetTheirSpotlights) {
  // Declared outside the locked block because the last drag and the expected request need the id
  // after the lock is gone.
  std::uint64_t hired = 0;
  {
    // The lock covers the change of the server's role and ends with the block, before the client
    // is stepped and asks for the formation again.
    const std::lock_guard lock(sandbox_.world().mutex());
    sandbox::Role& role = *sandbox_.world().role("demo01", 7);
    // Slot 2 gets the hero, slot 1 is open and the other seven are locked.
    for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, pos == 2 ? 0 : pos == 1 ? -1 : -2, false};
    role.unlocks = {{3, {0, 0, 50}}};
    role.hired.resize(1);
    role.hired[0].inMatrix = false;
    hired = role.hired[0].id;
  }
  // The hub's start-up chain has loaded the veteran's formation; the screen asks for it again.
  KvDataMgr::getInstance()->setDataCachedType(KvDataMgr::getInstance()->getDataCachedType() & ~KvDataMgr::CachedMatrix);
  // The client holds its own copy of the unlock conditions, so it is set to the same values as the
  // server's entry above: colour 0, level 0 and price 50 for slot 3.
  KvDataMgr::getInstance()->getMyRoleInfo()->setMatrixUnLock(
      *engine::JsonView::parse(R"({"3":{"color":0,"level":0,"price":50}})"));
  KvRookieGuideHelper* guide = KvRookieGuideHelper::getInstance();
  // The tour stands at its step "press the formation button".
  guide->startTour();
  // Nineteen calls bring the tour to the formation button; the tap on it must then leave the index
  // at 19.
  for (int step = 0; step <= 18; ++step) guide->checkGroup();

  // From here on the taps and drags use fixed points and not the widgets' centres. They stand for
  // the spotlights, so a control that moves away from its spotlight fails the test.
  driver_.tap({84, 522});
  ASSERT_TRUE(driver_.stepUntil([] { return layer() != nullptr; }));
  driver_.step(90);
  EXPECT_EQ(guide->getIndex(), 19);
  shot("formation_tutorial");
  // Takes the card in the grid at (122, 280) to slot 1, whose centre the first test finds at (200,
  // 674).
  driver_.drag({122, 280}, {200, 674});
  ASSERT_TRUE(driver_.stepUntil([] { return !layer()->getSlotCell(1)->isEmpty(); }));
  EXPECT_EQ(guide->getIndex(), 20);

  driver_.tap({430, 674});
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(guide->getIndex(), 21);
  driver_.step(20);
  // Accepts the question; the slot opens only after the answer, so the guide's index is read once
  // the lock is gone.
  driver_.tap({230, 382});
  ASSERT_TRUE(driver_.stepUntil([] { return !layer()->getSlotCell(3)->isLock(); }));
  EXPECT_EQ(guide->getIndex(), 22);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyGem(), gem_ - 50);

  driver_.tap({200, 360});
  // The tap has switched the grid to the other package, so the drag below starts at the same point
  // as before but now picks up the hired hero.
  EXPECT_EQ(layer()->getActivePackageMgr(), layer()->getExtraPackageMgr());
  EXPECT_EQ(guide->getIndex(), 23);
  driver_.step(10);
  driver_.drag({122, 280}, {430, 674});
  ASSERT_TRUE(driver_.stepUntil([hired] { return idIn(layer()->getSlotCell(3)) == hired; }));
  // Type 1 marks a hired hero, where the cards' moves send type 0.
  EXPECT_EQ(lastBody(msg::FormationChange), R"({"from":0,"id":)" + std::to_string(hired) + R"(,"to":3,"type":1})");
  // With the last step done the guide must have removed its blocker, or the player could not go on
  // freely.
  EXPECT_EQ(scene()->getChildByTag(tag::GuideBlocker), nullptr);
}

TEST(FormationSandbox, TheServerKeepsTheFormationsRulesAndPaysForWhatItTakes) {
  SandboxServers servers;
  SandboxClient client(servers.gamePort());
  std::string token;
  std::uint64_t hired = 0;
  {
    sandbox::World& world = servers.world();
    const std::lock_guard lock(world.mutex());
    // Fills in the token that the first request below has to present; it belongs to the same
    // account and server number as the role changed here.
    ASSERT_EQ(world.login("demo01", "demo01", token), 200);
    sandbox::Role& role = *world.role("demo01", 7);
    role.cards = {{79, 10, 20}, {80, 1}, {81, 13, 1, 0, 0, 0, 2}, {82, 1}, {83, 13}};
    for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, pos == 2 ? 0 : pos == 3 ? -2 : -1, false};
    role.matrix[3].id = 79;
    // The first hired hero already stands in slot 6, so placing the second one, whose id is kept
    // below, must be refused.
    role.matrix[5] = {6, static_cast<std::int64_t>(role.hired[0].id), true};
    role.unlocks = {{3, {4, 0, 50}}};
    hired = role.hired[1].id;
  }
  // Sends one request and returns just the code of its reply, which is what the table below
  // compares.
  const auto code = [&](int id, const std::string& body) { return parsed(client.request(id, body))["code"].asInt(); };
  ASSERT_EQ(code(101, R"({"taken":")" + token + R"(","svrId":7})"), 200);

  struct Case {
    int id;
    std::string body;
    int code;
  };
  const std::string hero = std::to_string(hired);
  // The order of the rows matters, since they run against one role and the accepted ones change
  // it. Card 80 enters slot 1, then changes places with 79 in slot 4, and therefore can no longer
  // be sold. A row moved or inserted can alter the codes of those after it.
  const Case cases[] = {
      {183, R"({"id":80,"type":0,"from":0,"to":3})", 460},    // a locked slot
      {183, R"({"id":80,"type":0,"from":0,"to":2})", 460},    // the hero's slot
      {183, R"({"id":81,"type":0,"from":0,"to":1})", 460},    // a card being compounded
      {183, R"({"id":0,"type":1,"from":2,"to":0})", 460},     // the hero out
      {183, R"({"id":-2,"type":0,"from":3,"to":0})", 400},    // a locked slot's lock out
      {183, R"({"id":80,"type":0,"from":0,"to":10})", 400},   // no such slot
      {183, R"({"id":"80","type":0,"from":0,"to":1})", 400},  // no such card
      {183, R"({"id":80,"type":0,"from":0,"to":1})", 200},
      {183, R"({"id":)" + hero + R"(,"type":1,"from":0,"to":5})", 460},  // a second hired hero
      {183, R"({"id":80,"type":0,"from":1,"to":4})", 200},               // swaps with card 79
      {184, R"({"eye":3})", 462},                                        // the hero is blue, the slot wants purple
      {184, R"({"eye":1})", 400},                                        // not a locked slot
      {261, R"({"pkgId":80})", 463},                                     // in the formation now
      {261, R"({"pkgId":82})", 200},
  };
  for (const Case& c : cases) EXPECT_EQ(code(c.id, c.body), c.code) << c.id << " " << c.body;

  const Json::Value sale = parsed(client.request(2611, R"({"pkgIdList":[81,80,83,999]})"))["data"];
  // A mixed batch is not refused as a whole. 81 is being compounded, 80 is placed and 999 does not
  // exist, so they come back in the order sent, while 83 is sold.
  EXPECT_EQ(sandbox::GameReplies::compact(sale["failList"]), "[81,80,999]");
  EXPECT_EQ(sale["coin"].asInt(), 210);  // a white card of level 1
  // Taken after the last request, so the lock is not held while the server still has one to
  // answer.
  const std::lock_guard lock(servers.world().mutex());
  const sandbox::Role& role = *servers.world().role("demo01", 7);
  EXPECT_EQ(role.matrix[0].id, 79);
  EXPECT_EQ(role.matrix[3].id, 80);
  // Five cards less 82, sold singly, and 83, sold in the batch.
  EXPECT_EQ(role.cards.size(), 3u);
}

}  // namespace
}  // namespace korve::test

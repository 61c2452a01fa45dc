/*
 * Drives the formation screen through drags, taps and direct calls, and checks both what it shows
 * and what it leaves in the data manager. Most tests follow one path: `open()` the screen, act,
 * confirm with `pending` that a request is waiting, feed an answer through `reply`, then look at
 * the cells. Moves, unlocks and sales take effect only with the accepted reply, while forbidden
 * ones end in a toast or a popup without a request. `close()` is a step under test as well, since
 * leaving the screen writes the formation back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/formation_fixture.h"
#include "data/hub_tags.h"
#include "platform/engine/core/notification_center.h"
#include "quests/guide_helper.h"
#include "ui/controller/request.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Code 200 with empty data is enough for a formation change, an unlock and a single sale: the
// screen works out the result from what it asked for.
constexpr const char* kAccepted = R"({"code":200,"data":{}})";
/// The tutorial's step "请点击解锁阵眼!".
constexpr int kUnlockStep = 20;

// The starting position the other tests build on: slot 1 open and empty, the hero in 2, slot 3
// locked, card 14 in 4 and hired hero 31 in 5.
TEST_F(FormationTest, TheScreenShowsTheFormationAndHidesItsMembersFromTheGrids) {
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(layer()->getSlotCell(1)->isEmpty());
  EXPECT_EQ(layer()->getSlotCell(2)->getServerItem()->getItemServerColor(), 3);  // the role's colour
  EXPECT_TRUE(layer()->getSlotCell(3)->isLock());
  EXPECT_EQ(layer()->getSlotCell(3)->getPosInBody(), 3);
  EXPECT_EQ(idIn(layer()->getSlotCell(4)), 14u);
  EXPECT_EQ(idIn(layer()->getSlotCell(5)), 31u);
  // A member of the formation must not also appear in a grid. Neighbours 13 and 32 are looked up
  // too, because the null checks alone would pass on a grid that was never filled.
  EXPECT_EQ(gridCellOf(layer()->getPackageMgr(), 14), nullptr);
  EXPECT_NE(gridCellOf(layer()->getPackageMgr(), 13), nullptr);
  EXPECT_EQ(gridCellOf(layer()->getExtraPackageMgr(), 31), nullptr);
  EXPECT_NE(gridCellOf(layer()->getExtraPackageMgr(), 32), nullptr);
  // The counts include empty cells: only four cards are owned, and one of them stands in the
  // formation.
  EXPECT_EQ(layer()->getPackageMgr()->getCells().size(), 50u);
  EXPECT_EQ(layer()->getExtraPackageMgr()->getCells().size(), 10u);
}

/// What a refused move shows; "" for none.
struct Refusal {
  const char* what;
  // Runs before `open()`, so the screen is built on the changed data. Empty for rows that need no
  // preparation.
  std::function<void(FormationTest&)> arrange;
  std::function<void(KvBuZhenLayer&)> act;
  std::string toast;
  // A full package is answered with a confirmation popup instead of a toast, so such rows leave
  // `toast` empty.
  bool asksToMakeRoom;
  // True in the first row only. That row is the control: it shows that `equip` does send when no
  // rule objects, so silence in the others means a refusal.
  bool sends;
};

TEST_F(FormationTest, MovesThatTheRulesForbidSendNothing) {
  const auto card = [](ItemState state = ItemState::Idle, int localId = 1) {
    return FormationTest::item(ItemType::Card, 40, localId, state);
  };
  // Hero 32 is the idle one. Hero 31 already holds slot 5, which makes this the second hired hero
  // in any slot.
  const auto hired = [] { return FormationTest::item(ItemType::HiredHero, 32, 1); };
  // Looked up when the row acts, not when the table is built: every row opens its own screen, and
  // the item must come from that one.
  const auto slotItem = [](KvBuZhenLayer& layer, int n) { return layer.getSlotCell(n)->getServerItem(); };
  const std::string limit = text("str_hint_matrix_limit", "");
  // The lambdas capture the helpers above by reference, so those must stay in scope while the rows
  // run. The full-package rows set the size to 4, exactly the number of owned cards, 11 to 14; a
  // card in the formation still counts towards it.
  const std::vector<Refusal> rows = {
      {"a card onto an open slot", {}, [&](KvBuZhenLayer& l) { l.equip(card(), nullptr, 1); }, "", false, true},
      {"a card onto the hero", {}, [&](KvBuZhenLayer& l) { l.equip(card(), slotItem(l, 2), 2); }, limit, false, false},
      {"a compounding card",
       {},
       [&](KvBuZhenLayer& l) { l.equip(card(ItemState::Compounding), nullptr, 1); },
       text("str_hint_matrix_limit_compound", ""),
       false,
       false},
      {"a fragment",
       {},
       [&](KvBuZhenLayer& l) { l.equip(card(ItemState::Idle, 759), nullptr, 1); },
       text("str_hint_matrix_limit_fragment", ""),
       false,
       false},
      {"a second hired hero onto an open slot",
       {},
       [&](KvBuZhenLayer& l) { l.equip(hired(), nullptr, 1); },
       text("str_hint_matrix_employer_limit", ""),
       false,
       false},
      {"a second hired hero onto the first one's slot",
       {},
       [&](KvBuZhenLayer& l) { l.equip(hired(), slotItem(l, 5), 5); },
       text("str_hint_matrix_employer_limit", ""),
       false,
       false},
      {"the hero out of the formation",
       {},
       [&](KvBuZhenLayer& l) { l.unEquip(slotItem(l, 2), 2); },
       limit,
       false,
       false},
      {"a card in while the package is exactly full",
       [](FormationTest&) { data().getMyRoleInfo()->setMyCardTotalPackageSize(4); },
       [&](KvBuZhenLayer& l) { l.equip(card(), nullptr, 1); }, "", true, false},
      {"a card out while the package is exactly full",
       [](FormationTest&) { data().getMyRoleInfo()->setMyCardTotalPackageSize(4); },
       [&](KvBuZhenLayer& l) { l.unEquip(slotItem(l, 4), 4); }, "", true, false},
  };
  for (const Refusal& row : rows) {
    SCOPED_TRACE(row.what);
    // The data manager outlives the rows, so a size of 4 set by one `arrange` would otherwise
    // carry over into the next.
    data().getMyRoleInfo()->setMyCardTotalPackageSize(50);
    if (row.arrange) row.arrange(*this);
    ASSERT_NE(open(), nullptr);
    row.act(*layer());
    driver_.step();
    EXPECT_EQ(toastText(), row.toast);
    EXPECT_EQ(confirmation() != nullptr, row.asksToMakeRoom);
    // Cancel closes the popup without making room, so nothing may be sent afterwards either.
    if (confirmation()) {
      EXPECT_NE(driver_.findByText(text("str_card_package_full", "")), nullptr);
      answer(false);
    }
    EXPECT_EQ(pending(msg::FormationChange), row.sends);
    // The control row's request is never answered. Its handler, any toast and the loading node are
    // removed by hand, so that the next row starts with nothing pending and no old text on screen.
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::FormationChange);
    if (engine::Node* toast = scene()->getChildByTag(TAG_TOAST)) toast->removeFromParent();
    scene()->removeChildByTag(tag::Loading);
    close();
  }
}

TEST_F(FormationTest, ACardThatReplacesTheHiredHeroSendsHimBackToHisGridAndOutOfTheFormation) {
  ASSERT_NE(open(), nullptr);
  // Fetched before the drag, because card 11 has no grid cell once it stands in the slot. The
  // later comparison by pointer shows that the same record moved.
  KvServerBaseItemInfo* card = gridCellOf(layer()->getPackageMgr(), 11)->getServerItem();
  driver_.drag(ownCell(0), slot(5));
  ASSERT_TRUE(pending(msg::FormationChange));
  // Until the server has answered, nothing moves.
  EXPECT_EQ(idIn(layer()->getSlotCell(5)), 31u);
  reply(msg::FormationChange, kAccepted);
  EXPECT_EQ(layer()->getSlotCell(5)->getServerItem(), card);
  EXPECT_EQ(card->getItemServerState(), ItemState::InFormation);
  EXPECT_EQ(gridCellOf(layer()->getPackageMgr(), 11), nullptr);
  KvPackageCell* back = gridCellOf(layer()->getExtraPackageMgr(), 31);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getServerItem()->getItemServerState(), ItemState::Idle);
  // The screen switches to the hired heroes' grid, where the replaced hero has just landed.
  EXPECT_EQ(layer()->getActivePackageMgr(), layer()->getExtraPackageMgr());
  // The data manager already agrees with the new formation here, before the screen is closed.
  EXPECT_TRUE(data().isItemNotInMatrix(back->getServerItem()));
  EXPECT_FALSE(data().isItemNotInMatrix(card));
}

TEST_F(FormationTest, TheHeroSwitchesSlotsAndARefusedMoveLeavesTheCellsAsTheyWere) {
  ASSERT_NE(open(), nullptr);
  KvServerBaseItemInfo* hero = layer()->getSlotCell(2)->getServerItem();
  // Slot 1 is open and empty, so this is a plain move: slot 2 must be empty afterwards, not filled
  // in exchange.
  driver_.drag(slot(2), slot(1));
  ASSERT_TRUE(pending(msg::FormationChange));
  reply(msg::FormationChange, kAccepted);
  EXPECT_EQ(layer()->getSlotCell(1)->getServerItem(), hero);
  EXPECT_TRUE(layer()->getSlotCell(2)->isEmpty());

  // Every refusal is shown, also the code that other screens take quietly, and one that does not parse as code 1.
  const std::pair<const char*, int> refusals[] = {
      {R"({"code":460,"data":{}})", 460}, {R"({"code":452,"data":{}})", 452}, {"refused", 1}};
  for (const auto& [refusal, code] : refusals) {
    SCOPED_TRACE(refusal);
    // Cards 11 to 13 fill the first cells of the grid, so cell 5 is empty and the drag asks to
    // take card 14 out. As each refusal leaves the card in slot 4, the same drag works for every
    // row.
    driver_.drag(slot(4), ownCell(5));
    ASSERT_TRUE(pending(msg::FormationChange));
    reply(msg::FormationChange, refusal);
    EXPECT_EQ(toastText(), KvRequest::errorText(code));
    EXPECT_EQ(idIn(layer()->getSlotCell(4)), 14u);
    EXPECT_EQ(gridCellOf(layer()->getPackageMgr(), 14), nullptr);
    // Without this the next row could read the text of the previous refusal.
    scene()->removeChildByTag(TAG_TOAST);
  }
}

/// Slot 3's condition, which the hero does not meet, during the tutorial's unlock steps.
struct LockRow {
  // The slot's condition as JSON; a 0 for colour or level means that it is not asked.
  const char* unlock;
  // The text of the confirmation, shown even though the hero cannot meet the condition.
  std::string offer;
  std::string refusal;
};

TEST_F(FormationTest, ALockedSlotThatTheHeroCannotOpenIsRefusedAndTheTutorialLetsGoOfTheScreen) {
  const std::string purple = text("str_equip_color_4", "");
  // Each row fails on one point: level 40, colour 4 against the hero's 3, or a price of 2000
  // against 880 gems.
  const std::vector<LockRow> rows = {
      {R"({"color":0,"level":40,"price":50})", text("str_hint_matrix_lock", "", 40, 50),
       text("str_hint_matrix_level_lack", "", 40)},
      {R"({"color":4,"level":0,"price":50})", text("str_hint_matrix_lock_color", "", purple, 50),
       text("str_hint_matrix_color_lack", "", purple)},
      {R"({"color":0,"level":0,"price":2000})", " ", text("str_hint_nogem", "")},
  };
  for (const LockRow& row : rows) {
    SCOPED_TRACE(row.unlock);
    // The key "3" is the slot's number, the same slot that is tapped below.
    data().getMyRoleInfo()->setMatrixUnLock(*engine::JsonView::parse(std::string(R"({"3":)") + row.unlock + "}"));
    ASSERT_NE(open(), nullptr);
    // The tour stands at its step "tap the locked slot"; the confirmation brings the step "press OK".
    KvRookieGuideHelper::getInstance()->startTour();
    // Steps 0 to 20 take 21 calls. The confirmation then moves the index on to 21.
    for (int step = 0; step <= kUnlockStep; ++step) KvRookieGuideHelper::getInstance()->checkGroup();
    driver_.tap(slot(3));
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_NE(driver_.findByText(row.offer), nullptr);
    EXPECT_EQ(KvRookieGuideHelper::getInstance()->getIndex(), kUnlockStep + 1);
    answer(true);
    EXPECT_EQ(toastText(), row.refusal);
    // The condition is checked after OK but before anything is sent, so the refusal needs no
    // reply.
    EXPECT_FALSE(pending(msg::UnlockSlot));
    // The tour waits for an unlock that cannot happen. Its blocker, its step and the global flag
    // must all go, or the player would be stuck on this screen.
    EXPECT_EQ(scene()->getChildByTag(tag::GuideBlocker), nullptr);
    EXPECT_EQ(scene()->getChildByTag(tag::GuideStep), nullptr);
    EXPECT_FALSE(gRookieGuideEnabled);
    EXPECT_TRUE(layer()->getSlotCell(3)->isLock());
    scene()->removeChildByTag(TAG_TOAST);
    close();
  }
}

TEST_F(FormationTest, ASlotAskingLevelAndColourIsOpenedByLevelAlone) {
  ASSERT_NE(open(), nullptr);
  driver_.tap(slot(7));
  // The offer names level 20 and price 100 only, without the colour.
  EXPECT_NE(driver_.findByText(text("str_hint_matrix_lock", "", 20, 100)), nullptr);
  answer(true);
  ASSERT_TRUE(pending(msg::UnlockSlot));
  reply(msg::UnlockSlot, kAccepted);
  EXPECT_FALSE(layer()->getSlotCell(7)->isLock());
  // 880 gems less the price of 100.
  EXPECT_EQ(data().getMyRoleInfo()->getMyGem(), 780);
}

TEST_F(FormationTest, LeavingWritesNineEntriesAndKeepsEveryOwnedCard) {
  // Ten cells show cards 11 to 13 and seven more; cards 18 to 20 are beyond the grid.
  data().getMyRoleInfo()->setMyCardTotalPackageSize(8);
  ItemList cards = data().getTotalCards();
  for (std::uint64_t id = 15; id <= 20; ++id) cards.emplace_back(item(ItemType::Card, id, 1));
  data().setTotalCards(cards);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(layer()->getPackageMgr()->getCells().size(), 10u);
  data().addCards(99, 2);  // a card that arrives while the screen is open
  // Taken before `close()` and read after it, so the owned record itself must survive the
  // write-back and carry the new state.
  KvServerBaseItemInfo* placed = data().getCard(14);
  close();

  const ItemList matrix = data().getMatrixInfo();
  ASSERT_EQ(matrix.size(), 9u);
  // Expected ids by slot: -1 for open and empty, 0 for the hero, -2 for locked. Ids are unsigned,
  // so the casts wrap to the top of the range, far from any card used here.
  const std::vector<std::uint64_t> ids = {static_cast<std::uint64_t>(-1),
                                          0,
                                          static_cast<std::uint64_t>(-2),
                                          14,
                                          31,
                                          static_cast<std::uint64_t>(-2),
                                          static_cast<std::uint64_t>(-2),
                                          static_cast<std::uint64_t>(-2),
                                          static_cast<std::uint64_t>(-2)};
  // The index starts at 0 and positions at 1: `matrix[3]` is slot 4 and holds card 14.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(matrix[i]->getItemServerPos(), i + 1);
    EXPECT_EQ(matrix[i]->getItemServerID(), ids[i]);
  }
  EXPECT_EQ(matrix[0]->getItemServerState(), ItemState::OpenSlot);
  EXPECT_EQ(matrix[2]->getItemServerState(), ItemState::LockedSlot);
  EXPECT_EQ(matrix[1]->getItemServerType(), ItemType::OwnHero);
  EXPECT_EQ(matrix[1]->getItemServerColor(), 3);
  EXPECT_EQ(matrix[3]->getItemServerState(), ItemState::InFormation);
  EXPECT_EQ(placed->getItemServerState(), ItemState::InFormation);
  // An empty slot's entry hides no card: one with package id 1 would be hidden by a server id of 1.
  EXPECT_TRUE(data().isItemNotInMatrix(item(ItemType::Card, 1, 1)));

  // Sorted first, so only the set of ids counts and not their order. Card 99 must be in it
  // although it arrived after the screen was built.
  std::vector<std::uint64_t> owned;
  for (const auto& card : data().getTotalCards()) owned.push_back(card->getItemServerID());
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(owned, (std::vector<std::uint64_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 99}));
  EXPECT_EQ(data().getTotalEmployers().size(), 2u);
}

TEST_F(FormationTest, ACompoundFinishedWhileTheScreenIsOpenIsWrittenBackAsTheNewCard) {
  ASSERT_NE(open(), nullptr);
  // What push 10004 does: the record of the package id is replaced.
  data().removeCards(12);
  // The package id stays 12 while the local id becomes 6, so only the record behind the id
  // differs.
  data().addCards(12, 6);
  // Tells the open screen to pick up the new record; the cell must then hold the very pointer the
  // data manager returns.
  engine::notifications().post("cardcompounddone");
  KvServerBaseItemInfo* fresh = data().getCard(12);
  EXPECT_EQ(gridCellOf(layer()->getPackageMgr(), 12)->getServerItem(), fresh);
  close();
  // Closing writes the cards back from the screen, so a stale cell would bring the old card back
  // or list id 12 twice.
  EXPECT_EQ(data().getCard(12)->getItemLocalID(), 6);
  EXPECT_EQ(data().getTotalCards().size(), 4u);
}

TEST_F(FormationTest, ASoldCardLeavesTheOwnedListAtOnceSoThePackageHasRoomAgain) {
  data().getMyRoleInfo()->setMyCardTotalPackageSize(4);
  ASSERT_NE(open(), nullptr);
  // Despite its name, this tells whether there is room: false with 4 of 4 cards, true once one is
  // sold.
  ASSERT_FALSE(data().isCardPackageEmpty(0));
  driver_.drag(ownCell(1), Driver::centreOf(*layer()->getButton(KvPackageLayer::TagSell)));
  answer(true);
  ASSERT_TRUE(pending(msg::SellCard));
  reply(msg::SellCard, kAccepted);
  EXPECT_EQ(data().getCard(12), nullptr);
  EXPECT_TRUE(data().isCardPackageEmpty(0));
  EXPECT_GT(data().getMyRoleInfo()->getMyMoney(), 0u);
  close();
  // Checked again because the write-back on closing must not return the sold card.
  EXPECT_EQ(data().getCard(12), nullptr);
}

TEST_F(FormationTest, ACardInTheFormationOrAHiredHeroCannotBeSold) {
  ASSERT_NE(open(), nullptr);
  // Called directly with items made for the test: the first is refused for its state, the second
  // for its type, and neither gets as far as a confirmation.
  layer()->sell(item(ItemType::Card, 14, 4, ItemState::InFormation));
  EXPECT_EQ(toastText(), text("str_hint_can_not_sell", ""));
  layer()->sell(item(ItemType::HiredHero, 32, 1));
  EXPECT_EQ(toastText(), text("str_hint_sell_employ_limit", ""));
  EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(FormationTest, AfterARestartTheOldAccountsHoldingsStayOutOfTheNewDataManager) {
  ASSERT_NE(open(), nullptr);
  // The screen is still open here, so its write-back on `close()` meets a data manager that never
  // held these cards. `data()` then returns a new instance, which must stay empty.
  KvDataMgr::destroyInstance();
  close();
  EXPECT_TRUE(data().getMatrixInfo().empty());
  EXPECT_TRUE(data().getTotalCards().empty());
  EXPECT_TRUE(data().getTotalEmployers().empty());
  EXPECT_TRUE(data().getMyRoleInfo()->getMyGallery().empty());
}

TEST_F(FormationTest, LateRepliesReachNothingOfAClosedScreen) {
  ASSERT_NE(open(), nullptr);
  driver_.tap(slot(3));
  answer(true);
  ASSERT_TRUE(pending(msg::UnlockSlot));
  layer()->msell({2});
  ASSERT_TRUE(pending(msg::SellCards));
  // Both requests are still unanswered when the screen goes.
  close();
  reply(msg::UnlockSlot, kAccepted);
  reply(msg::SellCards, R"({"code":200,"data":{"failList":[],"coin":500}})");
  // The accepted unlock takes no gems, and the 500 coins of the sale are not added.
  EXPECT_EQ(data().getMyRoleInfo()->getMyGem(), 880);
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 0u);

  // The cards and hired heroes are asked again; the screen goes while the cards are on their way.
  data().setDataCachedType(KvDataMgr::CachedMatrix);
  open();
  ASSERT_TRUE(pending(msg::Cards));
  close();
  reply(msg::Cards, R"({"code":200,"data":[{"a":50,"b":3}]})");
  // The reply still fills the data manager, with "a" read as the package id. Only the follow-up
  // request for the hired heroes is dropped with the screen.
  EXPECT_NE(data().getCard(50), nullptr);
  EXPECT_FALSE(pending(msg::HiredHeroes));
}

}  // namespace
}  // namespace korve::test

/*
 * Checks what a single package cell draws, and how a paged grid of such cells fills, turns pages
 * and picks items. The first group puts cells straight into the scene, runs frames and then reads
 * badge, portrait and background children, because a changed cell stays dirty until a frame
 * rebuilds it. The second group shows the scene first and adds grids under a package layer; its
 * checks mostly read the manager right after a call, and frames are stepped in the paging test,
 * where portraits and pops matter. Records come from the shared fixture, whose package ids and
 * table ids the expected values repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_fixture.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/scene/stage.h"
#include "ui/package/package_cell.h"
#include "ui/package/package_cell_mgr.h"
#include "ui/package/package_layer.h"

namespace {

using engine::Vec2;

class PackageCells : public PackageFixture {
 protected:
  /// A cell on screen, drawn once so that it has rebuilt its picture.
  KvPackageCell* shown(KvServerBaseItemInfo* content, KvPackageCell::CellExtraType extraType = KvPackageCell::Normal,
                       Vec2 at = {320, 480}) {
    // The cell is set up and added here, but no frame runs: a test has to call driver.show(scene)
    // or driver.step() before it reads the badge or the background's children.
    KvPackageCell* cell = KvPackageCell::create();
    cell->setCellExtraShowType(extraType);
    cell->setItem(content, false);
    cell->setPosition(at);
    scene->addChild(cell);
    return cell;
  }

  // Returns the text of the first label among the background's direct children. A cell without a
  // label and one whose label is empty both give "", so "" alone does not tell them apart.
  static std::string enhanceTextOf(KvPackageCell* cell) {
    for (engine::Node* child : cell->getBackground()->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getText();
    }
    return "";
  }
};

TEST_F(PackageCells, BadgesFollowTheItemsStateTypeAndTheCellsExtraType) {
  KvServerBaseItemInfo* worn = equipment(501, 1);
  // Being on the body is what sets this record apart from spare equipment 502: both are made idle
  // by the same helper, and it is the data manager that knows which one is worn.
  data().addEquipToBody(worn);
  struct Case {
    const char* what;
    KvServerBaseItemInfo* item;
    KvPackageCell::CellExtraType extra;
    std::string badge;
  };
  // The order matters: the checks after the loop pick cells 0 and 3 by index, so new cases belong
  // at the end. Several pairs differ in the extra type alone, such as the two cases for card 1 in
  // the formation, where NoFormationBadge has to suppress a badge that Normal shows.
  const std::vector<Case> cases = {
      {"worn equipment", worn, KvPackageCell::Normal, "font_card_status.png"},
      {"worn equipment in the equipment package", worn, KvPackageCell::NoEquippedBadge, ""},
      {"spare equipment", equipment(502, 2), KvPackageCell::Normal, ""},
      {"card in the formation", card(1, 1, ItemState::InFormation), KvPackageCell::Normal,
       "font_card_status_zhenfazhong.png"},
      {"the same card being dragged", card(1, 1, ItemState::InFormation), KvPackageCell::NoFormationBadge, ""},
      {"evolving card", card(2, 2, ItemState::Evolving), KvPackageCell::Normal, "font_card_status_jinghuazhong.png"},
      {"compounding card", card(3, 3, ItemState::Compounding), KvPackageCell::Normal,
       "font_card_status_hechengzhong.png"},
      {"evolving hired hero", hiredHero(4, ItemState::Evolving), KvPackageCell::Normal,
       "font_card_status_yongbing.png"},
      {"own hero", item(ItemType::OwnHero, 0, 1), KvPackageCell::Normal, "font_card_status_zhujiao.png"},
      {"fragment", card(5, 759), KvPackageCell::Normal, "font_card_status_suipian.png"},
      {"red stone, a fragment that is a strengthen stone", card(6, 772), KvPackageCell::Normal, ""},
      {"plain card", card(7, 4), KvPackageCell::Normal, ""},
  };
  std::vector<KvPackageCell*> cells;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Lays the cells out five to a row so that they don't cover each other in the screenshot. Case
    // 7 gets column 2 and row 1, which puts it at x 70 + 250 = 320 and y 800 - 130 = 670.
    const std::size_t column = i % 5, row = i / 5;
    cells.push_back(shown(cases[i].item, cases[i].extra, {70 + 125 * float(column), 800 - 130 * float(row)}));
  }
  driver.show(scene);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    // A cell without a badge returns null here, which pictureOf turns into "", so the cases that
    // expect no badge go through the same comparison.
    EXPECT_EQ(pictureOf(cells[i]->getBadge()), cases[i].badge);
    ASSERT_NE(cells[i]->getPortrait(), nullptr);
    // The drawing order can be compared just where a badge is expected, since getBadge() may be
    // null in the other cases. The portrait was asserted above because this line dereferences it.
    if (!cases[i].badge.empty()) {
      EXPECT_GT(cells[i]->getBadge()->getLocalZOrder(), cells[i]->getPortrait()->getLocalZOrder());
    }
  }
  // Equipment shows its level even when nothing was strengthened, hence "+0" for the worn piece in
  // cell 0. Cell 3 holds a card and must have no such label.
  EXPECT_EQ(enhanceTextOf(cells[0]), "+0");
  EXPECT_EQ(enhanceTextOf(cells[3]), "");
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "package_badges.png"));
}

// Both cells show the same record and differ in the character's job alone: one gets the job from
// the item's table entry, the other that job plus one. A glow on the first and none on the second
// therefore comes from the job comparison.
TEST_F(PackageCells, EquipmentShowsItsEnhanceLevelAndGlowsForItsJob) {
  KvServerBaseItemInfo* sword = equipment(601, 1);
  sword->setStrengthenRank(5);
  KvPackageCell* forWarrior = shown(sword, KvPackageCell::Normal, {200, 480});
  forWarrior->setCharacterJob(data().getItemDetailInfoByID(sword)->getItemLocalJob());
  KvPackageCell* forOther = shown(sword, KvPackageCell::Normal, {440, 480});
  forOther->setCharacterJob(data().getItemDetailInfoByID(sword)->getItemLocalJob() + 1);
  driver.show(scene);
  EXPECT_EQ(enhanceTextOf(forWarrior), "+5");
  // The glow is recognised by its z-order, INT_MAX - 1, among the background's children. Each
  // match adds 1, so the check also catches a glow that was added twice. If the cell draws its
  // glow at another depth, this number has to follow.
  auto glows = [](KvPackageCell* cell) {
    int count = 0;
    for (engine::Node* child : cell->getBackground()->getChildren()) count += child->getLocalZOrder() == INT_MAX - 1;
    return count;
  };
  EXPECT_EQ(glows(forWarrior), 1);
  EXPECT_EQ(glows(forOther), 0);
}

// Starts with two empty cells that both ask for the add mark, one of them locked. The lock has to
// win: its background holds exactly one child, the lock picture, while the open cell holds the
// mark alone.
TEST_F(PackageCells, ALockedEmptyCellShowsTheLockAndNoAddMark) {
  KvPackageCell* locked = shown(nullptr, KvPackageCell::Normal, {200, 480});
  locked->setLock();
  locked->showAddMark(true);
  KvPackageCell* open = shown(nullptr, KvPackageCell::Normal, {440, 480});
  open->showAddMark(true);
  driver.show(scene);
  const auto lockedParts = locked->getBackground()->getChildren();
  // Asserted rather than expected, because the next check reads element 0 and would run past the
  // end of an empty list.
  ASSERT_EQ(lockedParts.size(), 1u);
  EXPECT_EQ(pictureOf(lockedParts[0]), "btn_lock.png");
  const auto openParts = open->getBackground()->getChildren();
  ASSERT_EQ(openParts.size(), 1u);
  EXPECT_EQ(pictureOf(openParts[0]), "btn_compound_add.png");
  EXPECT_TRUE(openParts[0]->hasRunningActions());
  // Several changes between two frames cost one rebuild.
  locked->setUnLock();
  // Unlocking and filling both change the picture, yet the cell is merely marked dirty until the
  // next frame. After that one frame the flag is clear, and the idle card 9 leaves no badge, so
  // the lock has gone too.
  locked->setItem(card(9, 2), false);
  EXPECT_TRUE(locked->isCellDirty());
  driver.step();
  EXPECT_FALSE(locked->isCellDirty());
  EXPECT_EQ(locked->getBadge(), nullptr);
  // A locked fragment keeps the lock as its badge and draws no fragment badge over it.
  KvPackageCell* lockedFragment = shown(card(10, 759), KvPackageCell::Normal, {320, 300});
  // The lock is set after the item, on a cell whose record would by itself give the fragment
  // badge. This covers the case where two badges compete for one place.
  lockedFragment->setLock();
  driver.step();
  EXPECT_EQ(pictureOf(lockedFragment->getBadge()), "btn_lock.png");
  // Looks through all the direct children, since a fragment badge drawn beside the lock would not
  // show up in getBadge().
  for (engine::Node* child : lockedFragment->getBackground()->getChildren()) {
    EXPECT_NE(pictureOf(child), "font_card_status_suipian.png");
  }
}

// A pop enlarges the cell and brings it back. The danger is a second pop that takes the enlarged
// scale of the moment as its goal, which would leave the cell a little larger each time.
TEST_F(PackageCells, APopEndsAtTheRestingScaleAlsoWhenItInterruptsAnother) {
  for (float resting : {0.5f, 1.0f, 1.5f}) {
    SCOPED_TRACE(resting);
    KvPackageCell* cell = shown(card(1, 1));
    cell->setScale(resting);
    driver.show(scene);
    cell->showAnimationWithType(0);
    // Four frames bring the first pop to a scale above the resting one, which the next check
    // confirms. Without that, the second pop would start from rest and the interruption would not
    // be tested.
    driver.step(4);
    EXPECT_GT(cell->getScale(), resting);
    cell->showAnimationWithType(0);  // a second pop while the first runs
    driver.step(30);
    EXPECT_FLOAT_EQ(cell->getScale(), resting);
    EXPECT_FLOAT_EQ(cell->getRestingScale(), resting);
    // The next round puts its cell at the same default position, so this one leaves first.
    cell->removeFromParent();
  }
  // A pop that something else stopped leaves no stale resting scale behind.
  KvPackageCell* cell = shown(card(1, 1));
  cell->setScale(0.5f);
  cell->showAnimationWithType(0);
  driver.step(2);
  // Stopping the actions from outside skips whatever the pop does at its end. The cell must then
  // take 0.8, set afterwards, as its resting scale and not return to the 0.5 it had when the
  // stopped pop began.
  cell->stopAllActions();
  cell->setScale(0.8f);
  cell->showAnimationWithType(0);
  driver.step(30);
  EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
}

// One notification reaches all the cells on screen. Two hired heroes show that it isn't used up by
// the first listener, while the card and the sword show that cells with other item types keep
// their contents.
TEST_F(PackageCells, AnExpiredHireEmptiesOnlyTheCellsOfHiredHeroes) {
  KvPackageCell* hero = shown(hiredHero(1), KvPackageCell::Normal, {200, 480});
  KvPackageCell* secondHero = shown(hiredHero(2), KvPackageCell::Normal, {320, 480});
  KvPackageCell* plain = shown(card(3, 1), KvPackageCell::Normal, {440, 480});
  KvPackageCell* sword = shown(equipment(4, 1), KvPackageCell::Normal, {560, 480});
  driver.show(scene);
  engine::notifications().post("Invalid_All_Employer");
  driver.step();
  EXPECT_TRUE(hero->isEmpty());
  EXPECT_TRUE(secondHero->isEmpty());
  EXPECT_FALSE(plain->isEmpty());
  EXPECT_FALSE(sword->isEmpty());
  EXPECT_NE(driver.findByText("雇佣时间到期!"), nullptr);
}

class PackageGrid : public PackageFixture {
 protected:
  // The base class is built first, so driver and scene exist here. Grids made later join a scene
  // that is already being shown.
  PackageGrid() { driver.show(scene); }

  // The owner is passed to create() and also becomes the parent, so the manager lives in a layer
  // of 640 by 700. The page positions expected below were taken with this size and change with it.
  KvPackageCellMgr* grid(int cells) {
    KvPackageLayer* owner = KvPackageLayer::createWithContentSize({640, 700});
    scene->addChild(owner);
    KvPackageCellMgr* made = KvPackageCellMgr::create(cells, owner);
    owner->addChild(made);
    return made;
  }
  // Counts the filled cells of all the pages, not just the page being shown.
  static int filled(KvPackageCellMgr* grid) {
    int count = 0;
    for (const auto& cell : grid->getCells()) count += !cell->isEmpty();
    return count;
  }
};

// A size that is no multiple of ten is rounded up: 25 cells need three pages and so give 30 cells.
// The 25 records fill indices 0 to 24, which leaves the last five cells of the third page empty.
TEST_F(PackageGrid, CellsComeInWholePagesOfTenInTwoRowsOfFive) {
  KvPackageCellMgr* grid25 = grid(25);
  EXPECT_EQ(grid25->getTotalPage(), 3);
  EXPECT_EQ(grid25->getCells().size(), 30u);
  EXPECT_EQ(grid25->getNumberPerPage(), 10);
  // Index 4 is the last of the upper row and index 5 the first of the lower one. The columns run
  // from 124.2 to 520.8, a step of 99.15, and the rows stand 112 apart.
  EXPECT_NEAR(grid25->getPagePosition(0).x, 124.2f, 0.1f);
  EXPECT_EQ(grid25->getPagePosition(0).y, 180);
  EXPECT_NEAR(grid25->getPagePosition(4).x, 520.8f, 0.1f);
  EXPECT_EQ(grid25->getPagePosition(5).y, 68);
  grid25->updateData(cards(25));
  EXPECT_EQ(filled(grid25), 25);
  grid25->nextPage();
  grid25->nextPage();
  for (int i = 0; i < 10; ++i) {
    KvPackageCell* cell = grid25->getCellByIndexInCurPage(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->isEmpty(), i >= 5);
  }
}

TEST_F(PackageGrid, PagingStopsAtBothEndsAndHidesTheOtherPages) {
  KvPackageCellMgr* pages = grid(30);
  pages->updateData(cards(30));
  driver.step();
  // Despite its name, lastPage() does not jump to the end: called on the first of three pages, it
  // must leave the page at 0.
  pages->lastPage();
  EXPECT_EQ(pages->getCurrentPage(), 0);
  pages->nextPage();
  EXPECT_EQ(pages->getCurrentPage(), 1);
  EXPECT_FALSE(pages->getCells()[0]->isVisible());
  // A hidden cell is also moved to HiddenPosition, besides being made invisible. Cell 10 takes
  // over the place of cell 0, as positions are given per page.
  EXPECT_EQ(pages->getCells()[0]->getPosition(), KvPackageCellMgr::HiddenPosition);
  EXPECT_TRUE(pages->getCells()[10]->isVisible());
  EXPECT_EQ(pages->getCells()[10]->getPosition(), pages->getPagePosition(0));
  pages->nextPage();
  // Thirty frames let the pops of this page turn finish. An action that runs after the next call
  // would then have to be a new one.
  driver.step(30);
  engine::Node* portrait = pages->getCells()[20]->getPortrait();
  ASSERT_NE(portrait, nullptr);
  EXPECT_FALSE(portrait->hasRunningActions());
  pages->nextPage();  // already the last page: nothing changes, nothing pops
  EXPECT_EQ(pages->getCurrentPage(), 2);
  EXPECT_FALSE(portrait->hasRunningActions());
}

TEST_F(PackageGrid, FillingTakesAcceptedRecordsInOrderWithoutGaps) {
  const ItemList records = cards(12);
  auto rejectSecondAndFifth = [&](KvServerBaseItemInfo* record) {
    return record != records[1] && record != records[4];
  };
  struct Case {
    int cells;
    int filled;
  };
  // The grid's size limits how many records are looked at, not how many are accepted. With 10
  // cells, records 1 to 10 are considered and 2 and 5 rejected, leaving 8; records 11 and 12 don't
  // move up into the two free cells. With 20 cells all 12 are considered and 10 remain.
  for (const Case& c : {Case{20, 10}, Case{10, 8}}) {
    SCOPED_TRACE(c.cells);
    KvPackageCellMgr* made = grid(c.cells);
    made->updateData(records, rejectSecondAndFifth);
    EXPECT_EQ(filled(made), c.filled);
    std::vector<std::uint64_t> ids;
    for (const auto& cell : made->getCells()) {
      if (!cell->isEmpty()) ids.push_back(cell->getServerItem()->getItemServerID());
    }
    const std::vector<std::uint64_t> all = {1, 3, 4, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(ids, std::vector<std::uint64_t>(all.begin(), all.begin() + c.filled));
    // An empty list has to clear the cells filled before, not leave them as they were.
    made->updateData({});
    EXPECT_EQ(filled(made), 0);
  }
}

TEST_F(PackageGrid, TheFirstFreeCellIsShownAndPopsUnlessThereIsNone) {
  KvPackageCellMgr* full = grid(10);
  full->updateData(cards(10));
  EXPECT_TRUE(full->isFull());
  // With no free cell the call returns null and must not turn the page, even though showing the
  // cell was asked for.
  EXPECT_EQ(full->getEmptyCell(true), nullptr);
  EXPECT_EQ(full->getCurrentPage(), 0);

  KvPackageCellMgr* roomy = grid(20);
  roomy->updateData(cards(13));
  EXPECT_FALSE(roomy->isFull());
  KvPackageCell* free = roomy->getEmptyCell(true);
  // Thirteen records fill indices 0 to 12, so the first free cell is 13. It lies on page 13 / 10 =
  // 1, to which the grid has to turn by itself.
  EXPECT_EQ(free, roomy->getCells()[13].get());
  EXPECT_EQ(roomy->getCurrentPage(), 1);
  EXPECT_TRUE(free->hasRunningActions());
}

TEST_F(PackageGrid, BatchSellingPicksIdleLowItemsOfTheChosenColours) {
  KvPackageCellMgr* made = grid(10);
  KvServerBaseItemInfo* ranked = card(4, 1);
  // The fixture gives records rank 1. Rank 2 alone has to keep this one, otherwise like card 1,
  // out of a batch sale.
  ranked->setItemServerRank(2);
  // Cards 1 and 2 are white and green; 740 is an experience card, 767 a stone.
  made->updateData({card(1, 1), card(2, 2), card(3, 1, ItemState::InFormation), ranked, card(5, 1, ItemState::Evolving),
                    card(6, 740), card(7, 767), card(8, 1)});
  // Asking for colour 1 finds 1 and 8. Card 3 is in the formation, 4 has a higher rank, 5 is
  // evolving, and 6 and 7 are kinds that are not offered. The colour follows the item's table id:
  // the fixture sets the server colour of all these records to 3.
  EXPECT_EQ(made->getPkgListByColor({1}), (KvPackageCellMgr::PackageIds{1, 8}));
  EXPECT_EQ(made->getPkgListByColor({1, 2}), (KvPackageCellMgr::PackageIds{1, 2, 8}));
  EXPECT_EQ(made->getPkgsByColor({2}).size(), 1u);

  // Removal checks the state again, so being on the list is not enough: record 5 is evolving and
  // stays. Id 99 belongs to no cell and must do no harm.
  made->removeByPkgList({1, 3, 5, 99});
  EXPECT_TRUE(made->getCells()[0]->isEmpty());
  EXPECT_FALSE(made->getCells()[4]->isEmpty());  // evolving stays
}

}  // namespace

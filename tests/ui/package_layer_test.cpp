/*
 * Drives the package layer with simulated touches and checks what it reports, what it moves and
 * what it shows. A test fills the grid, drags or taps, and reads the reports that the overridden
 * handlers noted. These handlers change nothing themselves: as with a server's reply, the test
 * then calls equipDone, unequipDone or sellDone, which act on the source and target cells the drag
 * left behind. A drop and its reply therefore have to come in that order. Positions are screen
 * positions, with the layer's origin 100 above the bottom.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "package_fixture.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/stage.h"
#include "ui/package/package_layer.h"
#include "ui/popups/multi_sell_pop_up.h"
#include "ui/sound.h"

namespace {

using engine::Vec2;
using korve::test::Driver;

// An empty cell has no record, so a drop on an empty slot is reported as "onto none".
std::string idOf(KvServerBaseItemInfo* item) { return item ? std::to_string(item->getItemServerID()) : "none"; }

/// A package with four body slots in a row above it, the third of which can be locked, noting every report.
class TestPackage : public KvPackageLayer {
 public:
  // Passes the base class's initialiser to the engine's factory, so that the layer is set up as
  // usual but with this class's overrides in place.
  static TestPackage* create() { return engine::makeWith<TestPackage>(&KvPackageLayer::initDefault); }

  void createBodyContent() override {
    for (int i = 0; i < 4; ++i) {
      KvPackageCell* cell = KvPackageCell::create();
      // Slots count from 1, while the loop and bodyCells_ count from 0. The third slot, at i = 2,
      // stands at x 380.
      cell->setPosInBody(i + 1);
      cell->setPosition({140.0f + 120 * i, 470});
      addChild(cell, 10);
      addBodyCell(cell);
    }
  }

  void equip(KvServerBaseItemInfo* from, KvServerBaseItemInfo* to, int slot) override {
    reports.push_back(fmt::format("equip {} onto {} in slot {}", idOf(from), idOf(to), slot));
  }
  // The layer calls both forms of equip for one drop, first with the records and the slot, then
  // with the cells. Noting both lets the tests check the pair and its order; unEquip and sell work
  // the same way.
  void equip(KvPackageCell* from, KvPackageCell* to) override {
    reports.push_back(
        fmt::format("equip cell {} onto cell {}", idOf(from->getServerItem()), idOf(to->getServerItem())));
  }
  void unEquip(KvServerBaseItemInfo* item, int slot) override {
    reports.push_back(fmt::format("unequip {} from slot {}", idOf(item), slot));
  }
  void unEquip(KvPackageCell* cell) override {
    reports.push_back(fmt::format("unequip cell {}", idOf(cell->getServerItem())));
  }
  void sell(KvServerBaseItemInfo* item) override { reports.push_back("sell " + idOf(item)); }
  void sell(KvPackageCell* cell) override { reports.push_back("sell cell " + idOf(cell->getServerItem())); }
  void switchCellInMartrix(KvServerBaseItemInfo* from, KvServerBaseItemInfo* to, int fromSlot, int toSlot) override {
    reports.push_back(fmt::format("switch {} and {} from {} to {}", idOf(from), idOf(to), fromSlot, toSlot));
  }
  void msell(const KvPackageCellMgr::Colors& colours) override {
    std::string text = "batch sell";
    for (int colour : colours) text += " " + std::to_string(colour);
    reports.push_back(text);
  }
  void lockedCellTouched(KvPackageCell* cell) override {
    reports.push_back("locked " + std::to_string(cell->getPosInBody()));
  }
  // The counter goes up for a shown hint and down for a hidden one. It has to be 1 during a drag
  // and 0 afterwards; a hint hidden twice would show as -1.
  void showHintFromPackage(KvPackageCell*) override { ++hints; }
  void showHintFromBody(KvPackageCell*) override { ++hints; }
  void hideHint() override { --hints; }

  // Takes the slot number from 1 to 4, as the reports print it.
  KvPackageCell* body(int slot) const { return bodyCells_[slot - 1]; }

  std::vector<std::string> reports;
  int hints = 0;
};

/// The package layer in the hub's body, whose anchor stands at (0, 100).
class PackageLayer : public PackageFixture {
 protected:
  PackageLayer() {
    layer->setPosition({0, 100});
    scene->addChild(layer);
    driver.show(scene);
  }

  void fill(int cells, const ItemList& records) {
    // A frame is run after filling, so the cells are rebuilt before a test touches them.
    layer->setPackageData(cells, records, {}, KvPackageCell::Head, KvPackageCell::Normal);
    driver.step();
  }
  // Looks at the active grid's current page. The same index gives another cell after a page turn
  // or a change of tab, so a test that needs the old cell keeps its pointer.
  KvPackageCell* gridCell(int indexInPage) const {
    return layer->getActivePackageMgr()->getCellByIndexInCurPage(indexInPage);
  }
  static Vec2 at(const engine::Node* node) { return Driver::centreOf(*node); }
  std::string pageLabel() const { return layer->getPageLabel()->getText(); }
  int clicks() const {
    // Counts all the clicks since the driver began, so a test compares the count before and after
    // its own taps.
    const std::string click = KvSound::getInstance()->sfxFile(KvSound::SfxButton06);
    return int(std::count(driver.sounds().begin(), driver.sounds().end(), click));
  }
  // Empties the list while reading it, so each check sees just the reports made since the previous
  // one.
  std::vector<std::string> takeReports() { return std::exchange(layer->reports, {}); }

  // The reference keeps the layer alive while tests take it out of the scene and put it back.
  engine::Ref<TestPackage> layer = TestPackage::create();
};

TEST_F(PackageLayer, AGridItemFromTheSecondPageEquipsTheFirstSlot) {
  // Package ids run from 11 to 25. The second page begins at index 10 and therefore with id 21.
  fill(20, cards(15, 11));
  layer->body(1)->setItem(card(101, 2), false);
  driver.tap(at(layer->getButton(KvPackageLayer::TagNextPage)));
  EXPECT_EQ(pageLabel(), "2/2");
  KvPackageCell* source = gridCell(0);
  ASSERT_EQ(idOf(source->getServerItem()), "21");

  // Hold the copy over the slot and look.
  engine::stage().touchDown(7, at(source));
  driver.step();
  // Moves the finger a sixth of the way per frame, without letting go, so that the copy and the
  // hint can be checked in mid-drag. driver.drag() would have ended the gesture.
  for (int i = 1; i <= 6; ++i) {
    engine::stage().touchMove(7, at(source) + (at(layer->body(1)) - at(source)) * (i / 6.0f));
    driver.step();
  }
  ASSERT_NE(layer->getDragCopy(), nullptr);
  EXPECT_TRUE(layer->getDragCopy()->isVisible());
  EXPECT_EQ(layer->hints, 1);
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "package_drag.png"));
  engine::stage().touchUp(7, at(layer->body(1)));
  driver.step();

  EXPECT_EQ(takeReports(), (std::vector<std::string>{"equip 21 onto 101 in slot 1", "equip cell 21 onto cell 101"}));
  EXPECT_EQ(layer->getDragCopy(), nullptr);
  EXPECT_EQ(layer->hints, 0);
  // The target has to outlast the drop, because equipDone() needs to know which cells to exchange.
  // It swaps their contents: 21 goes into the slot and 101 into the grid cell that 21 came from.
  EXPECT_EQ(layer->getTargetCell(), layer->body(1));
  layer->equipDone();
  EXPECT_EQ(idOf(layer->body(1)->getServerItem()), "21");
  EXPECT_EQ(idOf(source->getServerItem()), "101");
  EXPECT_EQ(layer->getSourceCell(), nullptr);
}

TEST_F(PackageLayer, AWornItemDraggedIntoTheGridGoesToTheFirstFreeCell) {
  // Ten cards fill the first page of a grid of 20. The drop lands on the occupied cell 3, yet the
  // item must go to the first free cell, index 10, which is the first one on the second page.
  fill(20, cards(10));
  layer->body(2)->setItem(card(102, 3), false);
  driver.drag(at(layer->body(2)), at(gridCell(3)));
  EXPECT_EQ(takeReports(), (std::vector<std::string>{"unequip 102 from slot 2", "unequip cell 102"}));
  layer->unequipDone();
  EXPECT_TRUE(layer->body(2)->isEmpty());
  EXPECT_EQ(layer->getActivePackageMgr()->getCurrentPage(), 1);
  EXPECT_EQ(idOf(gridCell(0)->getServerItem()), "102");
  EXPECT_EQ(pageLabel(), "2/2");

  // With the grid full the item stays where it is; the grid keeps its first size.
  fill(10, cards(20));
  layer->body(2)->setItem(card(103, 3), false);
  driver.drag(at(layer->body(2)), at(gridCell(3)));
  // The reply comes although there is no free cell. The item must then stay in its slot and not be
  // lost.
  layer->unequipDone();
  EXPECT_EQ(idOf(layer->body(2)->getServerItem()), "103");
}

TEST_F(PackageLayer, SlotsSwitchWithEachOtherButNotWithThemselvesOrALockedSlot) {
  fill(10, cards(3));
  layer->body(2)->setItem(card(102, 3), false);
  layer->body(4)->setItem(card(104, 4), false);
  layer->body(3)->setLock();
  driver.drag(at(layer->body(2)), at(layer->body(4)));
  EXPECT_EQ(takeReports(), std::vector<std::string>{"switch 102 and 104 from 2 to 4"});
  EXPECT_EQ(layer->getTargetCell(), layer->body(4));  // for the switch's reply

  // Ends inside the slot it started from. This and the next two drags must leave no report, and
  // they are checked together below.
  driver.drag(at(layer->body(2)), at(layer->body(2)) + Vec2{30, 20});
  driver.drag(at(layer->body(2)), at(layer->body(3)));
  driver.drag(at(gridCell(0)), at(layer->body(3)));
  EXPECT_TRUE(takeReports().empty());

  // A locked slot answers a tap with its own report, carrying its slot number, and no copy is
  // picked up.
  driver.tap(at(layer->body(3)));
  EXPECT_EQ(takeReports(), std::vector<std::string>{"locked 3"});
  EXPECT_EQ(layer->getDragCopy(), nullptr);
}

TEST_F(PackageLayer, ADropOnTheSellButtonSellsAndTheReplyPaysOut) {
  fill(10, cards(3));
  const std::uint64_t money = data().getMyRoleInfo()->getMyMoney();
  driver.drag(at(gridCell(1)), at(layer->getButton(KvPackageLayer::TagSell)));
  EXPECT_EQ(takeReports(), (std::vector<std::string>{"sell 2", "sell cell 2"}));
  // The reply empties the cell the drag came from and adds the price to the player's money. The
  // drop itself has paid nothing.
  layer->sellDone(120);
  EXPECT_TRUE(gridCell(1)->isEmpty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), money + 120);
  EXPECT_EQ(driver.sounds().back(), KvSound::getInstance()->sfxFile(KvSound::SfxGetThing));

  driver.drag(at(gridCell(0)), at(layer->getButton(KvPackageLayer::TagSell)));
  EXPECT_EQ(takeReports(), (std::vector<std::string>{"sell 1", "sell cell 1"}));
  // A price of 0 still removes the item but leaves the money at the sum reached by the first sale.
  layer->sellDone(0);
  EXPECT_TRUE(gridCell(0)->isEmpty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), money + 120);

  // Drops in empty space report nothing.
  driver.drag(at(gridCell(2)), {320, 380});
  EXPECT_TRUE(takeReports().empty());
  EXPECT_FALSE(gridCell(2)->isEmpty());
}

TEST_F(PackageLayer, TouchesNearTheBottomAndAboveTheBodyGoToWhatLiesBelow) {
  fill(10, cards(3));
  int below = 0;
  engine::Node* floor = engine::Node::create();
  engine::TouchListener listener;
  // The comma counts the touch and then returns true to claim it. Standing at z-order -1, the node
  // gets just the touches that the layer lets through.
  listener.began = [&](const engine::Touch&) { return ++below, true; };
  floor->setTouchListener(listener);
  scene->addChild(floor, -1);
  driver.step();
  struct Case {
    float layerY;
    bool claimed;
  };
  // The layer claims touches within a band of its height: 10 is too low and 20 is inside, 300 is
  // inside and 800 is too high. Adding 100 below turns these heights into screen positions.
  for (const Case& c : {Case{10, false}, Case{800, false}, Case{300, true}, Case{20, true}}) {
    SCOPED_TRACE(c.layerY);
    const int before = below;
    driver.tap({30, 100 + c.layerY});
    EXPECT_EQ(below - before, c.claimed ? 0 : 1);
  }
}

TEST_F(PackageLayer, ASecondFingerDuringADragIsIgnored) {
  fill(10, cards(3));
  const Vec2 first = at(gridCell(0)), second = at(gridCell(1));
  engine::stage().touchDown(1, first);
  engine::stage().touchMove(1, first + Vec2{0, 40});
  driver.step();
  // The second finger makes a complete drag to slot 3 while the first still holds card 1. It must
  // neither report anything nor replace the source cell or the copy.
  engine::stage().touchDown(2, second);
  engine::stage().touchMove(2, at(layer->body(3)));
  engine::stage().touchUp(2, at(layer->body(3)));
  driver.step();
  EXPECT_TRUE(takeReports().empty());
  EXPECT_EQ(layer->getSourceCell(), gridCell(0));
  ASSERT_NE(layer->getDragCopy(), nullptr);
  engine::stage().touchMove(1, at(layer->body(1)));
  engine::stage().touchUp(1, at(layer->body(1)));
  driver.step();
  EXPECT_EQ(takeReports(), (std::vector<std::string>{"equip 1 onto none in slot 1", "equip cell 1 onto cell none"}));

  // A gesture that the layer's leaving cuts short holds off no touch after its return.
  engine::stage().touchDown(4, at(gridCell(1)));
  driver.step();
  // The layer leaves while finger 4 is still down, so it never sees the end of this gesture. After
  // its return the late release must be harmless, and a new drag has to work at once.
  layer->removeFromParent();
  driver.step();
  scene->addChild(layer);
  driver.step();
  EXPECT_EQ(layer->getDragCopy(), nullptr);
  engine::stage().touchUp(4, at(gridCell(1)));
  driver.drag(at(gridCell(2)), at(layer->body(2)));
  EXPECT_EQ(takeReports(), (std::vector<std::string>{"equip 3 onto none in slot 2", "equip cell 3 onto cell none"}));
}

TEST_F(PackageLayer, AHeroWhoseHireEndsDuringTheDragIsDroppedNowhere) {
  fill(10, {hiredHero(31), hiredHero(32)});
  const Vec2 from = at(gridCell(0));
  engine::stage().touchDown(3, from);
  engine::stage().touchMove(3, from + Vec2{0, 60});
  driver.step();
  // The hire ends between two moves of the same finger, and no frame runs before the release. The
  // drop must therefore notice by itself that its source has been emptied; it reports nothing but
  // still clears the copy away.
  engine::notifications().post("Invalid_All_Employer");
  engine::stage().touchMove(3, at(layer->body(1)));
  engine::stage().touchUp(3, at(layer->body(1)));
  driver.step();
  EXPECT_TRUE(takeReports().empty());
  EXPECT_TRUE(gridCell(0)->isEmpty());
  EXPECT_EQ(layer->getDragCopy(), nullptr);
}

TEST_F(PackageLayer, TheHiredHeroesTabShowsTheSecondGrid) {
  fill(20, cards(12));
  layer->setPackageExtraData(10, {hiredHero(41), hiredHero(42)}, {}, KvPackageCell::Head, KvPackageCell::Normal);
  // Two packages bring up the tabs. The own package stays active, so the label still counts the
  // two pages of the grid of 20.
  layer->setPackageNumber(2);
  driver.step();
  engine::Button* hiredTab = layer->getButton(KvPackageLayer::TagHiredTab);
  ASSERT_NE(hiredTab, nullptr);
  EXPECT_NEAR(at(hiredTab).x, 200, 4);
  EXPECT_NEAR(at(hiredTab).y, 360, 4);
  EXPECT_NEAR(at(layer->getPackageMgr()->getCells()[0]).x, 122, 4);
  EXPECT_NEAR(at(layer->getPackageMgr()->getCells()[0]).y, 280, 6);
  EXPECT_EQ(pageLabel(), "1/2");
  // The active tab is drawn bright, the other dim: compare the same spot of both frames' pictures.
  engine::Button* ownTab = layer->getButton(KvPackageLayer::TagOwnTab);
  auto brightness = [&](engine::Button* tab) {
    const engine::Image frame = driver.pixels();
    // Six units in from the tab's left edge, at half its height.
    const Vec2 spot = at(tab) - Vec2{tab->getWidth() / 2 - 6, 0};
    // Scene heights grow upwards while the picture's rows count from the top, so the height is
    // turned over.
    const engine::Color pixel = frame.at(int(spot.x), frame.height - 1 - int(spot.y));
    return pixel.r + pixel.g + pixel.b;
  };
  EXPECT_GT(brightness(ownTab), brightness(hiredTab) + 60);

  const int clicksBefore = clicks();
  driver.tap(at(hiredTab));
  EXPECT_EQ(layer->getActivePackageMgr(), layer->getExtraPackageMgr());
  EXPECT_EQ(pageLabel(), "1/1");
  driver.step();
  EXPECT_GT(brightness(hiredTab), brightness(ownTab) + 60);
  EXPECT_FALSE(layer->getPackageMgr()->getCells()[0]->isVisible());
  EXPECT_TRUE(layer->getExtraPackageMgr()->getCells()[0]->isVisible());
  driver.step(30);
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "package_hired_tab.png"));
  // Tapping the tab that is already active changes nothing but still clicks, which makes two
  // clicks in all.
  driver.tap(at(hiredTab));
  EXPECT_EQ(layer->getActivePackageMgr(), layer->getExtraPackageMgr());
  EXPECT_EQ(clicks() - clicksBefore, 2);

  driver.tap(at(layer->getButton(KvPackageLayer::TagOwnTab)));
  EXPECT_EQ(layer->getActivePackageMgr(), layer->getPackageMgr());
  EXPECT_EQ(pageLabel(), "1/2");
}

TEST_F(PackageLayer, OnePackageHasNoTabsAndCountsItsPages) {
  fill(30, cards(30));
  layer->setPackageNumber(1);
  EXPECT_EQ(layer->getButton(KvPackageLayer::TagOwnTab), nullptr);
  EXPECT_EQ(pageLabel(), "1/3");
  // On the first page this button has nowhere to go, so the label stays at 1/3.
  driver.tap(at(layer->getButton(KvPackageLayer::TagLastPage)));
  EXPECT_EQ(pageLabel(), "1/3");
  // A plain tap on the sell button sells nothing and explains that items have to be dragged there.
  driver.tap(at(layer->getButton(KvPackageLayer::TagSell)));
  EXPECT_NE(driver.findByText("把物品拖到这里出售"), nullptr);
  // The own package is full: every claimed touch says so.
  driver.tap(at(gridCell(0)));
  EXPECT_NE(driver.findByText("包裹满了,请先去清理!"), nullptr);
  driver.step(2);
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "package_full.png"));
}

TEST_F(PackageLayer, BatchSellingAsksForColoursAndEnlargingLeavesThePackage) {
  fill(10, cards(6));
  driver.tap(at(layer->getButton(KvPackageLayer::TagBatchSell)));
  KvMultiSellPopUp* popup = nullptr;
  // The popup is looked up among the scene's direct children, as tapping the button hands back no
  // pointer to it.
  for (engine::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<KvMultiSellPopUp*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  for (int colour : {1, 3}) driver.tap(at(popup->getLayout()->findWidget("CB_" + std::to_string(colour))));
  driver.tap(at(popup->getLayout()->findWidget("Button_Ok")));
  EXPECT_EQ(takeReports(), std::vector<std::string>{"batch sell 1 3"});

  // The package leaves with the body that holds it; without a hub no store opens.
  const engine::Ref<engine::Node> body = engine::Node::create();
  scene->addChild(body);
  layer->removeFromParent();
  body->addChild(layer);
  driver.step();
  // Enlarging takes away the body node around the package, not the layer alone.
  driver.tap(at(layer->getButton(KvPackageLayer::TagEnlarge)));
  EXPECT_EQ(body->getParent(), nullptr);
}

}  // namespace

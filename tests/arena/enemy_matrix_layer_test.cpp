/*
 * Drives the rival's formation grid from the outside and checks what its cells show and which
 * events its touches cause. A test hands setBodyContentData a list of items and a JSON row, reads
 * the cells back by number, or taps them through the driver. Events from a tap land in the
 * recorder of the arena screen on which the fixture lays the view, so the view needs that screen
 * as its parent before the first tap.
 */
#include "arena/enemy_matrix_layer.h"

#include <gtest/gtest.h>

#include "arena/enemy_fixture.h"
#include "data/message_ids.h"
#include "platform/engine/scene/stage.h"

namespace korve::test {
namespace {

class EnemyMatrix : public RivalViewTest {
 protected:
  // The base SetUp has to run first, since it creates the role record, the arena record and the
  // screen used here. A failed ASSERT in SetUp keeps the test body from running with a null view.
  void SetUp() override {
    RivalViewTest::SetUp();
    view_ = KvEnemyMatrixLayer::createWithContentSize({640, 640});
    ASSERT_NE(view_, nullptr);
    view_->setAnchorPoint({0, 0});
    screen_->addChild(view_, 100);
    driver_.step();
  }

  static KvServerBaseItemInfo* slot(int pos, ItemState state, ItemType type = ItemType::Card, int localId = 2,
                                    std::uint64_t serverId = 0) {
    KvServerBaseItemInfo* made = item(type, localId, serverId);
    made->setItemServerPos(pos);
    made->setItemServerState(state);
    return made;
  }
  // Steps a frame after the tap, so that the effects are in place when the test reads them.
  void tapSlot(int number) {
    driver_.tap(Driver::centreOf(*view_->getSlotCell(number)));
    driver_.step();
  }

  engine::Ref<KvEnemyMatrixLayer> view_;
};

TEST_F(EnemyMatrix, PlacesEachElementByItsSlotAndTheHeroLooksAsTheRowSays) {
  // Kept in a local because the cells are compared with formation[2] and formation[3] by pointer:
  // the grid must hold the same items, not equal ones.
  const ItemList formation{
      slot(1, ItemState::LockedSlot),
      slot(2, ItemState::OpenSlot),
      slot(3, ItemState::InFormation, ItemType::Card, 5, 9001),
      slot(5, ItemState::InFormation, ItemType::OwnHero, 0),
      // Slots the grid does not have are left out.
      slot(0, ItemState::InFormation),
      slot(10, ItemState::InFormation),
  };
  view_->setBodyContentData(formation, row(R"({"job":2,"color":4,"level":33})"));

  EXPECT_TRUE(view_->getSlotCell(1)->isLock());
  // A locked cell counts as empty as well, so isEmpty alone does not tell an open slot from a
  // locked one.
  EXPECT_TRUE(view_->getSlotCell(1)->isEmpty());
  EXPECT_TRUE(view_->getSlotCell(2)->isEmpty());
  EXPECT_FALSE(view_->getSlotCell(2)->isLock());
  EXPECT_EQ(view_->getSlotCell(3)->getServerItem(), formation[2]);
  KvServerBaseItemInfo* hero = view_->getSlotCell(5)->getServerItem();
  ASSERT_EQ(hero, formation[3]);
  // The hero's item was made without job, colour or level; the three values come from the row and
  // are written into the item itself.
  EXPECT_EQ(hero->getItemServerJob(), 2);
  EXPECT_EQ(hero->getItemServerColor(), 4);
  EXPECT_EQ(hero->getItemServerRank(), 33);
  // Filling the grid also stores the rival's job in the shared arena record.
  EXPECT_EQ(KvDataMgr::getInstance()->getMyArenaInfo()->getEnemyJob(), 2);
  for (const int empty : {4, 6, 7, 8, 9}) EXPECT_TRUE(view_->getSlotCell(empty)->isEmpty()) << empty;

  // Another rival: every cell starts empty and unlocked again.
  view_->setBodyContentData({slot(9, ItemState::InFormation)}, row("{}"));
  // Slot 1 was locked and slots 3 and 5 were filled before, so anything left over from the first
  // rival shows up here.
  for (int number = 1; number <= 8; ++number) {
    EXPECT_TRUE(view_->getSlotCell(number)->isEmpty()) << number;
    EXPECT_FALSE(view_->getSlotCell(number)->isLock()) << number;
  }
  EXPECT_FALSE(view_->getSlotCell(9)->isEmpty());
}

TEST_F(EnemyMatrix, TouchingTheHeroOrACardAsksTheArenaScreensController) {
  // The card's server ID needs more than 32 bits, so a narrowing on its way to the event would
  // change the recorded argument.
  view_->setBodyContentData({slot(3, ItemState::InFormation, ItemType::Card, 5, 0x1234567890ULL),
                             slot(5, ItemState::InFormation, ItemType::OwnHero, 0)},
                            row(R"({"job":1,"color":2,"level":5})"));
  driver_.step();
  auto& events = screen_->recorder().events;

  tapSlot(5);
  // Stops the test before events[0] is read from an empty vector.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, msg::RivalEquips);
  // The sender is the screen, not the grid view. The cast makes both sides pointers to the same
  // base.
  EXPECT_EQ(events[0].sender, static_cast<KvMessageCB*>(screen_.get()));

  tapSlot(3);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].id, msg::WornEquips);
  EXPECT_EQ(events[1].argument, 0x1234567890ULL);

  // An empty cell only clicks.
  const std::size_t sounds = driver_.sounds().size();
  tapSlot(1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(driver_.sounds().size(), sounds + 1);
}

TEST_F(EnemyMatrix, KeepsTouchesOnItsBoardAndLetsOthersPass) {
  int below = 0;
  const engine::Ref<engine::Node> under = engine::Node::create();
  engine::TouchListener listener;
  // Counts the touch, then returns true through the comma operator to claim it.
  listener.began = [&below](const engine::Touch&) { return ++below, true; };
  under->setTouchListener(std::move(listener));
  // Order 50 puts this node under the view, which the fixture added at 100, so the count rises
  // just when the view lets a touch through.
  screen_->addChild(under, 50);
  driver_.step();

  const engine::Vec2 board = view_->getBackground()->getPosition();
  driver_.tap({board.x - 280, board.y});  // on the board, beside the cells
  EXPECT_EQ(below, 0);
  driver_.tap({320, 700});  // above the board
  EXPECT_EQ(below, 1);
  // A touch the board keeps beside its cells raises no event either.
  EXPECT_TRUE(screen_->recorder().events.empty());
}

}  // namespace
}  // namespace korve::test

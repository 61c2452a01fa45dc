/*
 * Drives lists, page views and tables through the stage's touch and wheel input and compares where
 * their content comes to rest. Coordinates grow upwards, so content taller than its view sits at a
 * negative y when its top shows and at 0 when its bottom shows. Movement after a release or a
 * timed scroll needs frames, so tests step the clock before they read a final position, while
 * jumps and wheel turns are read at once. Scroll events gather in the fixture; rows and table
 * cells keep counts of their own that show which of them were drawn, made or reused.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/page_view.h"
#include "platform/engine/widgets/table_view.h"
#include "widgets_fixture.h"

namespace engine {
namespace {

using testing::StageTest;

/// A row that counts the times it is drawn.
class Row : public Button {
 public:
  static Row* create(std::string name, Size size) {
    Row* row = make<Row>();
    row->setName(name);
    row->setContentSize(size);
    return row;
  }
  int drawn = 0;

 protected:
  // The count rises only when the list really draws the row, which lets a test tell rows that are
  // skipped from rows that are merely out of sight.
  void draw(Renderer& renderer, const DrawState& state) override {
    ++drawn;
    Button::draw(renderer, state);
  }
};

class ScrollTest : public StageTest {
 protected:
  /// A 200 × 300 vertical list at the bottom left corner with `count` rows 100 high.
  ListView* addList(int count) {
    // No position is set, so the list stays at the scene's origin and touch points in the tests
    // can be read as points within the list.
    ListView* list = ListView::create();
    list->setContentSize({200, 300});
    for (int i = 0; i < count; ++i) list->pushBackCustomItem(Row::create("row " + std::to_string(i), {200, 100}));
    list->addEventListener(scene, [this](ScrollView*, ScrollEvent event) { scrollEvents.push_back(event); });
    scene->addChild(list);
    return list;
  }
  // Tells only whether the event came at least once since the record was last cleared, not how
  // often or in what order.
  bool reported(ScrollEvent event) const {
    return std::find(scrollEvents.begin(), scrollEvents.end(), event) != scrollEvents.end();
  }
  std::vector<ScrollEvent> scrollEvents;
};

TEST_F(ScrollTest, ScrollingAListCancelsThePressOfTheRowUnderTheFinger) {
  ListView* list = addList(10);
  // Ten rows make 1000 of content in a view of 300, so the top shows at 300 - 1000 = -700.
  ASSERT_EQ(list->getInnerContainerPosition().y, -700);  // the top row shows first
  std::vector<TouchEventType> events;
  for (const Ref<Widget>& row : list->getItems()) {
    row->addTouchEventListener([&](Widget*, TouchEventType type) { events.push_back(type); });
  }

  // The finger goes down on row 0, which spans 200 to 300, and moves up 40 in four moves. The row
  // hears the press begin, then the list takes the touch over, so the row must end with Cancelled
  // and no Ended; otherwise a scroll would also count as a click.
  drag({100, 250}, {100, 290}, 4);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), TouchEventType::Began);
  EXPECT_EQ(events.back(), TouchEventType::Cancelled);
  EXPECT_EQ(std::count(events.begin(), events.end(), TouchEventType::Ended), 0);
  EXPECT_GT(list->getInnerContainerPosition().y, -700);
  EXPECT_TRUE(reported(ScrollEvent::Scrolling));

  // A small wobble on whichever row is there now stays a tap.
  events.clear();
  // Two seconds of frames let the list settle, so that the position read next is a resting one.
  step(120);
  const float rest = list->getInnerContainerPosition().y;
  // The finger strays by (3, 4), a distance of 5, which is too little to start a scroll: the row
  // gets its Ended and the list stays exactly where it was.
  drag({100, 250}, {103, 254}, 2);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), TouchEventType::Ended);
  EXPECT_EQ(list->getInnerContainerPosition().y, rest);
}

TEST_F(ScrollTest, AShortListBouncesAtTheBottomWhenPulledUpAndAtTheTopWhenPulledDown) {
  struct Case {
    float pull;
    ScrollEvent expected, notExpected;
  };
  // Pulling the finger up carries the content up and past its bottom end, hence BounceBottom for
  // +120; pulling down is the mirror case.
  for (const Case& c : {Case{+120, ScrollEvent::BounceBottom, ScrollEvent::BounceTop},
                        Case{-120, ScrollEvent::BounceTop, ScrollEvent::BounceBottom}}) {
    SCOPED_TRACE(c.pull);
    // The list of the previous case would otherwise still lie under the finger.
    scene->removeAllChildren();
    scrollEvents.clear();
    ListView* list = addList(2);  // 200 high in a 300 high view
    drag({100, 150}, {100, 150 + c.pull});
    step(120);
    EXPECT_TRUE(reported(c.expected));
    EXPECT_FALSE(reported(c.notExpected));
    // Content shorter than the view has a single resting place, whichever way it was pulled.
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, 0}));
  }
}

TEST_F(ScrollTest, AThrownListCoastsAndComesBackWithinItsEnds) {
  ListView* list = addList(10);
  // The touch is sent by hand rather than with drag(), because the position has to be read between
  // the last move and the release.
  stage().touchDown(1, {100, 100});
  for (int i = 1; i <= 5; ++i) {
    stage().touchMove(1, {100, 100 + 20.0f * i});
    step();
  }
  const float released = list->getInnerContainerPosition().y;
  stage().touchUp(1, {100, 200});
  step(10);
  EXPECT_GT(list->getInnerContainerPosition().y, released);  // inertia
  // Ten seconds of frames are ample for the coasting and a possible spring back to finish, after
  // which the content must lie between -700, its top, and 0, its bottom.
  step(600);
  const float y = list->getInnerContainerPosition().y;
  EXPECT_GE(y, -700);
  EXPECT_LE(y, 0);
  EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollTest, TimedScrollsArriveAndReportTheEnd) {
  ListView* list = addList(10);
  list->scrollToBottom(0.5f, true);
  // At 60 frames a second the half second takes 30 frames: after 15 the list is still on its way,
  // after 35 it has arrived.
  step(15);
  EXPECT_LT(list->getInnerContainerPosition().y, 0);
  step(20);
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
  EXPECT_TRUE(reported(ScrollEvent::ScrollToBottom));

  list->scrollToItem(3, 0.2f);
  step(30);
  // Three rows lie above row 3, so its top edge is at 1000 - 300 = 700 in the content, and 300 -
  // 700 = -400 brings it to the top of the view.
  EXPECT_EQ(list->getInnerContainerPosition().y, -400);  // row 3 at the top
  // A jump takes effect at once, with no frame in between, and still reports that the top was
  // reached.
  list->jumpToTop();
  EXPECT_EQ(list->getInnerContainerPosition().y, -700);
  EXPECT_TRUE(reported(ScrollEvent::ScrollToTop));
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderItWithinItsEnds) {
  ListView* list = addList(10);
  stage().wheel({100, 100}, -2);  // down: towards the bottom
  // Each unit of the wheel moves the content by 40: -700 + 2 * 40 = -620.
  EXPECT_EQ(list->getInnerContainerPosition().y, -620);
  stage().wheel({400, 100}, -2);  // not over the list
  EXPECT_EQ(list->getInnerContainerPosition().y, -620);
  // Ten units up would lead to -620 - 400 = -1020, so the list stops at its end, -700.
  stage().wheel({100, 100}, 10);
  EXPECT_EQ(list->getInnerContainerPosition().y, -700);
}

TEST_F(ScrollTest, RowsLieByGravityAndMarginAndThoseOutOfViewAreNotDrawn) {
  ListView* list = addList(0);
  list->setItemsMargin(10);
  list->setGravity(ListGravity::Right);
  for (int i = 0; i < 6; ++i) list->pushBackCustomItem(Row::create("row " + std::to_string(i), {100, 100}));
  // 6 rows, 5 gaps: 650 high; the first row's top at the content's top.
  EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 650}));
  const Widget* first = list->getItem(0);
  // Gravity right puts a row 100 wide at 200 - 100 = 100; the first row's lower edge is at 650 -
  // 100 = 550.
  EXPECT_EQ(first->getBoundingBox(), (Rect{{100, 550}, {100, 100}}));
  EXPECT_EQ(list->getItem(1)->getBoundingBox().top(), 540);

  step();
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back(static_cast<Row*>(list->getItem(i))->drawn);
  // The view shows 350 to 650 of the content. Row 2 spans 330 to 430 and is partly in sight, so it
  // is drawn; row 3 ends at 320 and is skipped.
  EXPECT_EQ(drawn, (std::vector<int>{1, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(list->getItem(5)->isVisible());  // hidden for the drawing only
}

TEST_F(ScrollTest, PagesTurnByADragOfAQuarterAndReportOnce) {
  PageView* pages = PageView::create();
  pages->setContentSize({200, 200});
  for (int i = 0; i < 3; ++i) pages->addPage(Widget::create());
  std::vector<int> turns;
  pages->addPageEventListener(
      scene, [&](PageView* sender, PageView::Event) { turns.push_back(sender->getCurrentPageIndex()); });
  scene->addChild(pages);

  drag({150, 100}, {130, 100});  // a tenth: stays
  step(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  EXPECT_EQ(pages->getInnerContainerPosition().x, 0);

  // 120 of a page 200 wide is well over the quarter, so the page turns.
  drag({180, 100}, {60, 100});
  step(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(pages->getInnerContainerPosition().x, -200);

  drag({180, 100}, {60, 100});
  drag({180, 100}, {60, 100});  // beyond the last page
  step(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  // The short drag and the drag beyond the last page leave no entry: only a change of page is
  // reported.
  EXPECT_EQ(turns, (std::vector<int>{1, 2}));

  // With a time of 0 the page is in place without a frame, and the turn is reported like one made
  // by hand.
  pages->scrollToPage(0, 0);
  EXPECT_EQ(pages->getInnerContainerPosition().x, 0);
  EXPECT_EQ(turns.back(), 0);
}

/// 100 cells 50 high, each made only when the queue has none to give.
class Cells : public Object, public TableViewDataSource {
 public:
  int numberOfCellsInTableView(TableView&) override { return count; }
  Size cellSizeForTable(TableView&) override { return {200, 50}; }
  // Asks the table's queue first and makes a cell only when that gives null, so made is the most
  // cells that ever had to exist together. Each call also notes its index, which shows what the
  // table asked for.
  TableViewCell* tableCellAtIndex(TableView& table, int index) override {
    TableViewCell* cell = table.dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++made;
    } else {
      ++reused;
    }
    asked.push_back(index);
    return cell;
  }
  int count = 100;
  int made = 0;
  int reused = 0;
  std::vector<int> asked;
};

TEST_F(ScrollTest, ATableMakesOnlyTheCellsInSightAndReusesThoseThatLeave) {
  const Ref<Cells> cells = makeRef<Cells>();
  TableView* table = TableView::create(cells, cells, {200, 200});
  table->setVerticalFillOrder(TableView::FillOrder::TopDown);
  scene->addChild(table);
  EXPECT_EQ(table->getContainerSize(), (Size{200, 5000}));
  // Four cells of 50 fill the view of 200 exactly; one that merely touches the edge is not made.
  EXPECT_EQ(cells->made, 4);
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_EQ(table->cellAtIndex(0)->getBoundingBox().top(), 5000);  // filled from the top

  // Runs from the top, 200 - 5000 = -4800, towards the bottom. Steps of 37 do not line up with the
  // cells of 50, so the view often cuts a cell at both ends and needs a fifth. The last offset is
  // -27, where cell 99 is still partly in sight.
  for (float offset = -4800; offset <= 0; offset += 37) table->setContentOffset({0, offset});
  EXPECT_EQ(cells->made, 5);  // at most five are ever in sight at once
  EXPECT_GT(cells->reused, 90);
  ASSERT_NE(table->cellAtIndex(99), nullptr);
  EXPECT_EQ(table->cellAtIndex(99)->getIdx(), 99);
  EXPECT_EQ(table->cellAtIndex(0), nullptr);

  // A reload asks again and keeps the position as far as the smaller content allows.
  cells->count = 3;
  cells->asked.clear();
  table->reloadData();
  EXPECT_EQ(table->getContentOffset(), (Vec2{0, 0}));
  // Compared as a set, since the table may ask for the same cell more than once or in another
  // order.
  EXPECT_EQ(std::set<int>(cells->asked.begin(), cells->asked.end()), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(cells->made, 5);
}

TEST_F(ScrollTest, ATapOnACellIsReportedButADragIsNot) {
  const Ref<Cells> cells = makeRef<Cells>();
  TableView* table = TableView::create(cells, cells, {200, 200});
  table->setVerticalFillOrder(TableView::FillOrder::TopDown);
  std::vector<int> touched;
  table->setCellTouchedListener(scene, [&](TableView*, TableViewCell* cell) { touched.push_back(cell->getIdx()); });
  scene->addChild(table);
  tap({100, 180});
  tap({100, 20});
  drag({100, 100}, {100, 160});
  // With cells filled from the top, y 180 falls in cell 0 (150 to 200) and y 20 in cell 3 (0 to
  // 50). The drag of 60 scrolls and adds nothing.
  EXPECT_EQ(touched, (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace engine

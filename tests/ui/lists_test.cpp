/*
 * Checks lists that build their rows in batches: a list layer that loads on a bottom bounce, a
 * list view with a button for more, and an adapter that pages a list it is given. Records carry
 * consecutive ids and each row writes its record's id as its title, so comparing titles shows
 * whether rows and records still line up. The driver supplies frames, drags and taps. Further
 * tests cover replaced data, removed records and the effect that slides rows in and out.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "data/records/base_item.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "support/driver.h"
#include "ui/lists/effect_list_view.h"
#include "ui/lists/list_layer.h"
#include "ui/lists/list_view_adapter.h"
#include "ui/lists/more_button_list_view.h"

namespace {

using engine::ScrollEvent;
using korve::test::Driver;

// The inner panel "dami" is the part that slides. It is centred at x 280, half of the row's width
// of 560, and that is the place where the effect test expects it to come to rest.
constexpr std::string_view RowLayout = R"({"size": [560, 76], "root": {"type": "Panel", "name": "row",
  "size": [560, 76], "children": [
   {"type": "Panel", "name": "dami", "size": [540, 70], "anchor": [0.5, 0.5], "position": [280, 38],
    "background": "panel_small.png", "children": [
     {"type": "Text", "name": "title", "text": "", "fontSize": 26, "position": [270, 35],
      "textColor": [255, 248, 231]}]}]}})";

engine::Widget* rowModel() { return engine::LayoutReader::parse(RowLayout, "row"); }

// Ids start at 1000, so before any removal row k must show the title for 1000 + k.
ItemList records(int count) {
  ItemList list;
  for (int i = 0; i < count; ++i) {
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemServerID(1000 + i);
    list.emplace_back(item);
  }
  return list;
}

/// What a row shows: the package id of its record.
std::string titleOf(engine::Widget* row) {
  // A missing row or title yields an empty string, so a comparison fails with a readable message
  // instead of crashing.
  auto* title = row ? row->findWidget<engine::Text>("title") : nullptr;
  return title ? title->getString() : "";
}

std::string titleFor(std::uint64_t id) { return fmt::format("第{}号卡牌", id); }

/// A card list whose rows name their records, and which notes the batches it was asked for.
class CardList : public KvListLayer {
 public:
  static CardList* create() { return engine::makeWith<CardList>(&KvListLayer::initWithSize, engine::Size{560, 700}); }

  engine::Widget* getView(int index, int firstIndex) override {
    // Records both indices for each row built, which lets a test count the rows of a batch and see
    // where the batch was told it begins.
    asked.emplace_back(index, firstIndex);
    // The model serves as the template for all rows, so the title is set on a clone. The clone is
    // made visible explicitly and does not depend on the model's own state.
    engine::Widget* row = getItemModel()->clone();
    row->setVisible(true);
    row->findWidget<engine::Text>("title")->setString(titleFor(getDataByIndex(index)->getItemServerID()));
    return row;
  }

  std::vector<std::pair<int, int>> asked;
};

/// A list on screen, and the player who pulls it past its bottom end.
struct ListScreen {
  Driver driver;
  engine::Scene* scene = engine::Scene::create();
  CardList* list = CardList::create();

  ListScreen() {
    list->setPosition({0, 120});
    scene->addChild(list);
    driver.show(scene);
  }

  int rows() const { return list->getListView()->getItemCount(); }

  // Performs one complete bounce: go to the end, let a frame pass, drag 300 units beyond it and
  // wait until the list has settled. Returning earlier would let a test count rows while the list
  // is still moving.
  void pullPastBottom() {
    list->getListView()->jumpToBottom();
    driver.step();
    driver.drag({320, 300}, {320, 600}, 6);
    driver.stepUntil([this] { return !list->getListView()->isScrolling(); });
  }
};

TEST(Lists, BouncesAtTheBottomAddTenRowsUntilAllAreShown) {
  struct Case {
    int total;
    std::vector<int> rowsAfterEachBounce;  // the first entry before any bounce
  };
  // With 45 records the list starts at 20, grows by ten to 30 and 40, then gets the remaining
  // five, and a further bounce adds nothing. With 15 the first batch already holds them all, and
  // with none a bounce must do no harm.
  for (const Case& c : {Case{45, {20, 30, 40, 45, 45}}, Case{15, {15, 15}}, Case{0, {0, 0}}}) {
    SCOPED_TRACE(c.total);
    ListScreen screen;
    const ItemList data = records(c.total);
    screen.list->setDataSet(data, 20, 10, rowModel());
    screen.driver.step();
    EXPECT_EQ(screen.rows(), c.rowsAfterEachBounce[0]);
    for (std::size_t bounce = 1; bounce < c.rowsAfterEachBounce.size(); ++bounce) {
      screen.pullPastBottom();
      EXPECT_EQ(screen.rows(), c.rowsAfterEachBounce[bounce]) << "after bounce " << bounce;
    }
    for (int row = 0; row < screen.rows(); ++row) {
      ASSERT_EQ(titleOf(screen.list->getListView()->getItem(row)), titleFor(1000 + row));
    }
  }
}

TEST(Lists, ABatchNamesItsFirstIndexAndOnlyTheBottomBounceLoads) {
  ListScreen screen;
  screen.list->setDataSet(records(45), 20, 3, rowModel());
  for (ScrollEvent other : {ScrollEvent::ScrollToTop, ScrollEvent::ScrollToBottom, ScrollEvent::Scrolling,
                            ScrollEvent::BounceTop, ScrollEvent::BounceLeft, ScrollEvent::BounceRight}) {
    // Calls the handler directly, so each event is tested without having to bring it about by
    // dragging.
    screen.list->scrollCB(screen.list->getListView(), other);
  }
  EXPECT_EQ(screen.rows(), 20);
  // Drops the entries of the first 20 rows, leaving only the batch that the bounce asks for.
  screen.list->asked.clear();
  screen.pullPastBottom();
  // Ten rows although the page size is 3, each told that its batch starts at 20.
  ASSERT_EQ(screen.list->asked.size(), 10u);
  EXPECT_EQ(screen.list->asked.front(), std::make_pair(20, 20));
  EXPECT_EQ(screen.list->asked.back(), std::make_pair(29, 20));
  // The new rows follow on below the old ones.
  screen.list->getListView()->jumpToItem(15);
  screen.driver.step(2);
  EXPECT_TRUE(screen.driver.screenshot(::testing::TempDir() + "lists_after_bounce.png"));
}

TEST(Lists, ANewDataSetReplacesTheRowsOfTheOld) {
  ListScreen screen;
  screen.list->setDataSet(records(30), 20, 10, rowModel());
  ItemList fresh = records(5);
  // An id outside the range starting at 1000 tells the new first row from the old one, which would
  // otherwise show the same title.
  fresh[0]->setItemServerID(7);
  screen.list->setDataSet(fresh, 20, 10, rowModel());
  EXPECT_EQ(screen.rows(), 5);
  EXPECT_EQ(screen.list->getTotal(), 5);
  EXPECT_EQ(titleOf(screen.list->getListView()->getItem(0)), titleFor(7));
  // Only one model is kept on the layer.
  int models = 0;
  for (engine::Node* child : screen.list->getChildren()) models += child->getName() == "row";
  EXPECT_EQ(models, 1);
}

TEST(Lists, RemovingARecordTakesItsRowOnlyWhenThatRowIsBuilt) {
  ListScreen screen;
  const ItemList data = records(45);
  screen.list->setDataSet(data, 20, 10, rowModel());

  // Record 5 is among the 20 built rows, so its row goes too: 19 rows, 44 records. The row that
  // moves up to index 5 belongs to record 1006.
  screen.list->removeData(data[5]);
  EXPECT_EQ(screen.rows(), 19);
  EXPECT_EQ(screen.list->getTotal(), 44);
  EXPECT_EQ(titleOf(screen.list->getListView()->getItem(5)), titleFor(1006));

  // Record 30 has no row yet: the rows stay as they are.
  screen.list->removeData(data[30]);
  EXPECT_EQ(screen.rows(), 19);
  EXPECT_EQ(screen.list->getTotal(), 43);

  KvServerBaseItemInfo* stranger = KvServerBaseItemInfo::create();
  // A record that the list does not hold must leave the total as it is.
  screen.list->removeData(stranger);
  EXPECT_EQ(screen.list->getTotal(), 43);

  screen.pullPastBottom();
  // The next batch starts after the 19 rows that exist, not at a multiple of ten: 19 + 10 = 29.
  // Since 1005 is gone, index 19 holds 1020; starting at 20 would skip that record.
  ASSERT_EQ(screen.rows(), 29);
  EXPECT_EQ(titleOf(screen.list->getListView()->getItem(19)), titleFor(1020));
  for (int row = 0; row < screen.rows(); ++row) {
    ASSERT_EQ(titleOf(screen.list->getListView()->getItem(row)),
              titleFor(screen.list->getDataByIndex(row)->getItemServerID()));
  }
}

TEST(Lists, RowsSlideInAndTheHiddenCallbackRunsOnceAfterTheLastRow) {
  ListScreen screen;
  screen.list->setDataSet(records(3), 20, 10, rowModel());
  screen.driver.step();
  KvEffectListView* view = screen.list->getListView();
  view->showWithEffect();
  // Checked before any step: the rows are put off screen at once, so they are not seen at rest
  // before sliding in.
  EXPECT_EQ(view->getItem(2)->getChildByName("dami")->getPosition().x, KvEffectListView::OffScreenX);
  // Half a second, enough for all three rows to arrive at the middle of their width.
  screen.driver.step(30);
  for (int row = 0; row < 3; ++row) {
    EXPECT_FLOAT_EQ(view->getItem(row)->getChildByName("dami")->getPosition().x, view->getItem(row)->getWidth() / 2);
  }

  int calls = 0;
  view->hideWithEffect([&] { ++calls; });
  screen.driver.step(10);  // 0.17 s: the third row is still on its way
  EXPECT_EQ(calls, 0);
  screen.driver.step(4);  // 0.23 s
  EXPECT_EQ(calls, 1);
  // A whole second more shows that the callback does not fire again, for example once for each
  // row.
  screen.driver.step(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(view->getItem(2)->getChildByName("dami")->getPosition().x, KvEffectListView::OffScreenX);

  KvEffectListView* empty = KvEffectListView::create();
  int emptyCalls = 0;
  empty->hideWithEffect([&] { ++emptyCalls; });
  // No frame has passed: with no rows to wait for, the callback runs inside the call, so callers
  // waiting for it are not left hanging.
  EXPECT_EQ(emptyCalls, 1);
}

TEST(Lists, TheMoreButtonLoadsAPageAndReturnsWhileRecordsRemain) {
  struct Case {
    int total;
    std::vector<std::pair<int, int>> pages;
  };
  // Ten rows are there from the start, so paging begins at index 10. With 25 records the pages are
  // 10 to 19 and 20 to 24, the last one cut to what remains; with 20 the first page is also the
  // last.
  for (const Case& c : {Case{25, {{10, 19}, {20, 24}}}, Case{20, {{10, 19}}}}) {
    SCOPED_TRACE(c.total);
    Driver driver;
    engine::Scene* scene = engine::Scene::create();
    KvMoreButtonListView* list = KvMoreButtonListView::create();
    list->setContentSize({560, 700});
    list->setPosition({40, 100});
    list->setItemsMargin(2);
    scene->addChild(list);
    // The reference keeps the model alive over the frames that follow, since the callback clones
    // it again at each tap.
    const engine::Ref<engine::Widget> model = rowModel();
    auto addRows = [&](int first, int last, KvMoreButtonListView* into) {
      // The last index is included, matching the pairs that the callback receives.
      for (int i = first; i <= last; ++i) {
        engine::Widget* row = model->clone();
        row->findWidget<engine::Text>("title")->setString(titleFor(i));
        into->pushBackCustomItem(row);
      }
    };
    addRows(0, 9, list);
    std::vector<std::pair<int, int>> pages;
    Json::Value data;
    data["kind"] = "mail";
    list->setMoreCallBack(data, c.total, 10, [&](int first, int last, KvMoreButtonListView* into) {
      pages.emplace_back(first, last);
      addRows(first, last, into);
    });
    driver.show(scene);
    // The button disappears after the last page, which ends the loop. The assertion inside leaves
    // the test if the button keeps coming back, so a failure cannot loop forever.
    while (list->getMoreButton()) {
      ASSERT_LT(pages.size(), c.pages.size()) << "a button beyond the last page";
      list->jumpToBottom();
      // A frame lets the jump take effect before the button's position is read for the tap.
      driver.step();
      driver.tap(Driver::centreOf(*list->getMoreButton()));
    }
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(list->getItemCount(), c.total);
    // The value handed over with the callback can still be read from the list after the paging is
    // done.
    EXPECT_EQ(list->getData()["kind"].asString(), "mail");
  }
}

/// An adapter whose rows name their records.
class CardAdapter : public KvListViewAdpater {
 public:
  engine::Widget* getView(int index) override {
    auto* row = engine::Text::create(titleFor(getDataByIndex(index)->getItemServerID()), 24);
    return row;
  }
  void onOkCB() override { ++oks; }
  int oks = 0;
};

TEST(Lists, AnAdapterPagesItsPopupsListTheSameWay) {
  Driver driver;
  engine::ListView* view = engine::ListView::create();
  auto adapter = engine::makeRef<CardAdapter>();
  const ItemList data = records(25);
  adapter->setData(data, 20, 10);
  adapter->setContextList(view);
  EXPECT_EQ(view->getItemCount(), 0);  // nothing until asked
  adapter->showFirstLoadingList();
  EXPECT_EQ(view->getItemCount(), 20);
  // A bounce would add ten rows, but only five records are left, so the list stops at 25 and the
  // second bounce changes nothing.
  adapter->scrollCB(view, ScrollEvent::BounceBottom);
  EXPECT_EQ(view->getItemCount(), 25);
  adapter->scrollCB(view, ScrollEvent::BounceBottom);
  EXPECT_EQ(view->getItemCount(), 25);
  // The last record has a row by now, so row and record go together and both counts drop to 24.
  adapter->removeData(data[24]);
  EXPECT_EQ(view->getItemCount(), 24);
  EXPECT_EQ(adapter->getTotal(), 24);
  // New data drops the old rows, so that row k shows record k again.
  ItemList fresh = records(3);
  fresh[0]->setItemServerID(7);
  // Setting the data clears the attached list at once but builds nothing; the first batch has to
  // be requested again.
  adapter->setData(fresh, 20, 10);
  EXPECT_EQ(view->getItemCount(), 0);
  adapter->showFirstLoadingList();
  ASSERT_EQ(view->getItemCount(), 3);
  EXPECT_EQ(static_cast<engine::Text*>(view->getItem(0))->getString(), titleFor(7));
}

}  // namespace

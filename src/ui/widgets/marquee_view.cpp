/*
 * Scrolls a row of cells to the left and hides it one second after its end reaches the right edge.
 * The view is the data source of its own inner table and forwards the questions about count, size
 * and content to `source_`; without a source the row is empty. The scheduled `update` moves the
 * table's offset from the elapsed time, and `hiding_` keeps it from queuing the hide again on each
 * later tick.
 */
#include "ui/widgets/marquee_view.h"

#include "platform/engine/actions/actions.h"

namespace {

// Content takes the cell's corner and the content tag.
void placeContent(engine::Node& content) {
  content.setAnchorPoint({0, 0});
  content.setPosition({0, 0});
  // `tableCellAtIndex` finds the content of a reused cell by this tag.
  content.setTag(KvMarqueeView::TAG_CONTENT);
}

}  // namespace

KvMarqueeView* KvMarqueeView::create(KvMarqueeViewDataSource* source, float width, float height, float speed) {
  return engine::makeWith<KvMarqueeView>(&KvMarqueeView::init, source, width, height, speed);
}

bool KvMarqueeView::init(KvMarqueeViewDataSource* source, float width, float height, float speed) {
  width_ = width;
  height_ = height;
  speed_ = speed;
  // Must be set before the table is created and loaded, because the table's questions about its
  // cells are answered from it.
  source_ = source;
  hiding_ = false;
  setContentSize({width, height});
  table_ = engine::TableView::create(this, this, {width, height});
  if (!table_) return false;
  table_->setDirection(engine::ScrollDirection::Horizontal);
  table_->setVerticalFillOrder(engine::TableView::FillOrder::TopDown);
  table_->setPosition({0, 0});
  addChild(table_);
  table_->reloadData();
  schedule("marquee_update", 0, [this](float elapsed) { update(elapsed); });
  return true;
}

void KvMarqueeView::reloadData() {
  table_->reloadData();
  table_->stopAllActions();
  // `_delayToHide` only makes the table invisible, so a refill has to show it again.
  table_->setVisible(true);
}

engine::Size KvMarqueeView::tableCellSizeForIndex(engine::TableView& /*table*/, int index) {
  return source_ ? source_->marqueeCellSizeForIndex(this, index) : engine::Size{};
}

int KvMarqueeView::numberOfCellsInTableView(engine::TableView& /*table*/) {
  return source_ ? source_->numberOfCellsInMarquee(this) : 0;
}

engine::TableViewCell* KvMarqueeView::tableCellAtIndex(engine::TableView& table, int index) {
  engine::TableViewCell* cell = table.dequeueCell();
  if (!cell) cell = engine::TableViewCell::create();
  engine::Node* reused = cell->getChildByTag(TAG_CONTENT);
  // The source gets the node already in the cell, or null for a new cell. It may refresh and
  // return that node, which then stays in place; returning null empties the cell.
  engine::Node* content = source_ ? source_->marqueeCellAtIndex(this, reused, index) : nullptr;
  // A different node from the source replaces what the reused cell showed.
  if (content != reused) {
    if (reused) cell->removeChild(reused);
    if (content) cell->addChild(content);
  }
  if (content) placeContent(*content);
  return cell;
}

void KvMarqueeView::update(float seconds) {
  const engine::Vec2 offset = table_->getContentOffset();
  // The offset falls as the row moves left: at speed 50, a tick of 0.02 seconds takes off 1.
  const float x = offset.x - speed_ * seconds;
  const float contentWidth = cellsWidth();
  const float visibleWidth = table_->getViewSize().width;
  // With 500 of content in a view of 300 the row scrolls down to offset -200; the next step would
  // leave a gap, so it is held at -200. Content only 200 wide fails this test on the first tick
  // and goes straight to offset 100.
  if (contentWidth + x >= visibleWidth) {
    table_->setContentOffset({x, offset.y}, false);
    hiding_ = false;
    return;
  }
  // The end of the content stays at the right edge.
  table_->setContentOffset({visibleWidth - contentWidth, offset.y}, false);
  // Later ticks reach this point again while the end is held; without the flag each would queue
  // another hide.
  if (hiding_) return;
  hiding_ = true;
  runAction(engine::act::sequence({engine::act::delay(1), engine::act::call([this] { _delayToHide(); })}));
}

// Runs on every tick and asks the source for the size of each cell, so those answers should be
// cheap. No cells give a width of 0.
float KvMarqueeView::cellsWidth() {
  // The table pads narrow content to its own width; the strip needs the cells' true width.
  float width = 0;
  const int count = source_ ? source_->numberOfCellsInMarquee(this) : 0;
  for (int i = 0; i < count; ++i) width += source_->marqueeCellSizeForIndex(this, i).width;
  return width;
}

// Hides the table, not the view, so `update` stays scheduled.
void KvMarqueeView::_delayToHide() { table_->setVisible(false); }

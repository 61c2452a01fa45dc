/*
 * Keeps cells only for the part of the content in view. `reloadData` asks the data source for the
 * count and sizes, turns them into running offsets and sizes the content; `updateCells` then
 * compares each cell's rectangle with the window, recycles what has left and asks for what is
 * missing. Every move of the content runs `updateCells` again through `onInnerMoved`.
 */
#include "platform/engine/widgets/table_view.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(const Object* owner, TableViewDataSource* source, Size size) {
  TableView* table = create();
  table->setContentSize(size);
  table->setDataSource(owner, source);
  table->reloadData();
  return table;
}

// Only stores the pair: the count and sizes stay those of the last `reloadData`.
void TableView::setDataSource(const Object* owner, TableViewDataSource* source) {
  owner_ = owner;
  source_ = source;
}

void TableView::setVerticalFillOrder(FillOrder order) {
  fillOrder_ = order;
  reloadData();
}

void TableView::setCellTouchedListener(const Object* owner, TouchedListener listener) {
  touched_ = Callback<TableView*, TableViewCell*>(owner, std::move(listener));
}

void TableView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    startAutoScroll(offset, 0.3f, true);
  } else {
    setInnerContainerPosition(offset);
  }
}

TableViewCell* TableView::dequeueCell() {
  if (freed_.empty()) return nullptr;
  const Ref<TableViewCell> cell = freed_.front();
  freed_.pop_front();
  // The queue's reference is gone and the local one ends on return, so the cell needs another
  // holder until the caller adds it somewhere.
  keepForFrame(cell);
  return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
  for (const Ref<TableViewCell>& cell : used_) {
    if (cell->getIdx() == index) return cell;
  }
  return nullptr;
}

void TableView::recycle(TableViewCell* cell) {
  const Ref<TableViewCell> keep(cell);
  cell->setIdx(-1);
  if (cell->getParent()) cell->detach();
  freed_.push_back(keep);
}

void TableView::reloadData() {
  for (const Ref<TableViewCell>& cell : std::vector<Ref<TableViewCell>>(std::move(used_))) recycle(cell);
  used_.clear();
  // Heights of 40, 60 and 50 give offsets 0, 40, 100 and 150: four entries for three cells.
  offsets_.assign(1, 0);
  sizes_.clear();
  if (TableViewDataSource* data = source()) {
    const int count = std::max(0, data->numberOfCellsInTableView(*this));
    for (int i = 0; i < count; ++i) {
      sizes_.push_back(data->tableCellSizeForIndex(*this, i));
      offsets_.push_back(offsets_.back() + (vertical() ? sizes_.back().height : sizes_.back().width));
    }
  }
  const Size view = getContentSize();
  // The content keeps its top (and its left), so the rows in sight stay in sight.
  setInnerContainerSize(vertical() ? Size{view.width, offsets_.back()} : Size{offsets_.back(), view.height});
  updateCells();
}

Rect TableView::cellRect(int index) const {
  const Size size = sizes_[index];
  if (!vertical()) return {{offsets_[index], 0}, size};
  if (fillOrder_ == FillOrder::BottomUp) return {{0, offsets_[index]}, size};
  // y grows upwards, so the top cell needs the largest y. With the heights 40, 60, 50 and a
  // content 150 high, cell 0 stands at 110 and cell 2 at 0. In a view 300 high the content is 300
  // too, and cell 0 stands at 260, still at the top.
  return {{0, getInnerContainerSize().height - offsets_[index + 1]}, size};
}

void TableView::updateCells() {
  TableViewDataSource* data = source();
  // Calls made here can move the content and so come back to this method; the flag stops a second
  // pass while `used_` is changing.
  if (updating_ || !data) return;
  updating_ = true;
  // A content moved to y = -100 shows its part from 100 upwards, hence the minus.
  const Rect window{-getInnerContainerPosition(), getContentSize()};
  // Cells out of sight go to the queue first, so the data source can reuse them for the cells coming in.
  for (const Ref<TableViewCell>& cell : std::vector<Ref<TableViewCell>>(used_)) {
    const int idx = cell->getIdx();
    // The index is checked before `cellRect`, which reads the arrays without a check of its own.
    if (idx < 0 || idx >= getCellCount() || !inSight(cellRect(idx), window)) {
      std::erase(used_, cell);
      recycle(cell);
    }
  }
  for (int i = 0; i < getCellCount(); ++i) {
    const Rect rect = cellRect(i);
    if (!inSight(rect, window) || cellAtIndex(i)) continue;
    TableViewCell* cell = data->tableCellAtIndex(*this, i);
    if (!cell) continue;
    std::erase_if(freed_, [cell](const Ref<TableViewCell>& c) { return c == cell; });
    cell->setIdx(i);
    cell->setAnchorPoint(anchor::BottomLeft);
    cell->setContentSize(rect.size);
    cell->setPosition(rect.origin);
    if (cell->getParent() != getInnerContainer()) {
      if (cell->getParent()) cell->detach();
      getInnerContainer()->addChild(cell);
    }
    used_.emplace_back(cell);
  }
  updating_ = false;
}

void TableView::onTap(Vec2 world) {
  // The copied references keep the cell alive even if the listener reloads the table.
  for (const Ref<TableViewCell>& cell : std::vector<Ref<TableViewCell>>(used_)) {
    if (cell->containsWorldPoint(world)) {
      const Ref<TableView> keep(this);
      touched_(this, cell);
      return;
    }
  }
}

}  // namespace engine

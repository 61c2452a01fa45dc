/*
 * Pages records into a list view that is held only by a weak reference, so once that view is gone
 * appending and removing rows do nothing to it. The owner sets the data, shows the first page and
 * then calls in at each bounce. The view's own item count is the paging cursor, which ties row
 * positions to record positions.
 */
#include "ui/lists/list_view_adapter.h"

#include <algorithm>

#include "platform/engine/widgets/layout_reader.h"

void KvListViewAdpater::setData(const ItemList& records, int firstPageSize, int pageSize) {
  // The old rows go with the old records, so that row k keeps showing record k.
  if (engine::ListView* list = listView_.get()) list->removeAllItems();
  records_ = records;
  firstPageSize_ = firstPageSize;
  pageSize_ = pageSize;
  total_ = int(records_.size());
}

void KvListViewAdpater::setItemModel(std::string_view layoutFile) {
  itemModel_ = engine::LayoutReader::load(layoutFile);
  if (!itemModel_) return;
  itemModel_->setVisible(false);
  itemModel_->setTouchEnabled(false);
}

void KvListViewAdpater::showFirstLoadingList() { appendRows(0, std::min(firstPageSize_, total_)); }

void KvListViewAdpater::scrollCB(engine::ScrollView* /*sender*/, engine::ScrollEvent /*event*/) {
  engine::ListView* list = listView_.get();
  if (!list) return;
  const int shown = list->getItemCount();
  if (shown >= total_) return;
  // With 25 records and 20 rows shown, min(5, 10) adds the last five, and the next call returns
  // above.
  appendRows(shown, std::min(total_ - shown, BatchSize));
}

void KvListViewAdpater::appendRows(int from, int count) {
  engine::ListView* list = listView_.get();
  if (!list) return;
  for (int i = from; i < from + count; ++i) {
    if (engine::Widget* row = getView(i)) list->pushBackCustomItem(row);
  }
}

KvServerBaseItemInfo* KvListViewAdpater::getDataByIndex(int index) const {
  return index >= 0 && index < int(records_.size()) ? records_[index].get() : nullptr;
}

void KvListViewAdpater::removeData(KvServerBaseItemInfo* record) {
  const auto found = std::find(records_.begin(), records_.end(), record);
  if (found == records_.end()) return;
  const int index = int(found - records_.begin());
  records_.erase(found);
  total_ = int(records_.size());
  engine::ListView* list = listView_.get();
  // The record may have no row yet: with 10 of 30 shown, removing record 15 shortens only the
  // records.
  if (list && index < list->getItemCount()) list->removeItem(index);
}

/*
 * Shows records in a vertical list and builds their rows in batches as the player scrolls.
 * setDataSet replaces the records and builds the first page; scrollCB appends more whenever the
 * list bounces at its bottom, until there are as many rows as records. Row k stands for record k,
 * and both appending and removeData depend on that.
 */
#include "ui/lists/list_layer.h"

#include <algorithm>

KvListLayer* KvListLayer::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvListLayer>(&KvListLayer::initWithSize, size);
}

KvListLayer::~KvListLayer() = default;

bool KvListLayer::initWithSize(engine::Size size) {
  if (!initWithMediator(nullptr)) return false;
  setContentSize(size);
  listView_ = KvEffectListView::create();
  listView_->setDirection(engine::ScrollDirection::Vertical);
  listView_->setTouchEnabled(true);
  listView_->setBounceEnabled(true);
  listView_->setVisible(true);
  listView_->setContentSize({size.width, size.height - 30});
  listView_->setPosition({40, 20});
  addChild(listView_);
  listView_->setGravity(engine::ListGravity::CenterVertical);
  listView_->setItemsMargin(2);
  initItems();
  listView_->addEventListener(
      this, [this](engine::ScrollView* sender, engine::ScrollEvent event) { scrollCB(sender, event); });
  return true;
}

void KvListLayer::setDataSet(const ItemList& records, int firstPageSize, int pageSize, engine::Widget* itemModel) {
  // The old rows go with the old records, so that row k keeps showing record k.
  listView_->removeAllItems();
  records_ = records;
  firstPageSize_ = firstPageSize;
  pageSize_ = pageSize;
  total_ = int(records_.size());
  setItemModel(itemModel);
  showFirstLoadingList();
}

void KvListLayer::setItemModel(engine::Widget* model) {
  // Setting the same model again must not remove it and add it back.
  if (itemModel_ == model) return;
  if (itemModel_) removeChild(itemModel_);
  itemModel_ = model;
  if (!model) return;
  // The model is a child only to be kept with the layer; it is neither seen nor touched itself.
  model->setVisible(false);
  model->setTouchEnabled(false);
  addChild(model);
}

// A first page of 20 with 7 records builds 7 rows.
void KvListLayer::showFirstLoadingList() { appendRows(0, std::min(firstPageSize_, total_), 0); }

void KvListLayer::scrollCB(engine::ScrollView* /*sender*/, engine::ScrollEvent event) {
  if (event != engine::ScrollEvent::BounceBottom) return;
  const int shown = listView_->getItemCount();
  if (shown >= total_) return;
  // The row count doubles as the index of the next record: with 20 of 23 shown, the batch starts
  // at record 20 and has at most 3 rows.
  appendRows(shown, std::min(total_ - shown, BatchSize), shown);
}

void KvListLayer::appendRows(int from, int count, int firstIndex) {
  for (int i = from; i < from + count; ++i) {
    if (engine::Widget* row = getView(i, firstIndex)) listView_->pushBackCustomItem(row);
  }
}

KvServerBaseItemInfo* KvListLayer::getDataByIndex(int index) const {
  return index >= 0 && index < int(records_.size()) ? records_[index].get() : nullptr;
}

void KvListLayer::removeData(KvServerBaseItemInfo* record) {
  const auto found = std::find(records_.begin(), records_.end(), record);
  if (found == records_.end()) return;
  // The index is taken before the erase, which invalidates the iterator.
  const int index = int(found - records_.begin());
  records_.erase(found);
  // The total must shrink too, or scrollCB would ask for rows past the last record.
  total_ = int(records_.size());
  // A record beyond the rows built so far has no row to remove.
  if (index < listView_->getItemCount()) listView_->removeItem(index);
}

void KvListLayer::setLocalZOrder(int z) {
  KvLayerBase::setLocalZOrder(z);
  // The list view does not exist until initWithSize has created it, and this may be called
  // earlier.
  if (listView_) listView_->setLocalZOrder(z);
}

#pragma once

#include <string_view>

#include "data/records/base_item.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/widgets/list_view.h"

/// The paging of `KvListLayer` as a data adapter for a list view that a popup owns: a first page, then ten rows at
/// each bounce at the bottom, which the owner passes on to `scrollCB`.
class KvListViewAdpater : public engine::Node {
 public:
  static constexpr int BatchSize = 10;

  void setData(const ItemList& records, int firstPageSize, int pageSize);
  /// Loads the row template from a layout file; it stays hidden and untouchable.
  void setItemModel(std::string_view layoutFile);
  engine::Widget* getItemModel() const { return itemModel_; }
  void setContextList(engine::ListView* listView) { listView_ = listView; }
  engine::ListView* getContextList() const { return listView_.get(); }

  void showFirstLoadingList();
  /// Adds the next batch; the owner calls it only on the bounce at the bottom.
  void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event);

  /// The row of record `index`; null for none.
  virtual engine::Widget* getView(int index) = 0;
  /// The owning popup's OK button was pressed.
  virtual void onOkCB() = 0;

  KvServerBaseItemInfo* getDataByIndex(int index) const;
  int getDataSize() const { return int(records_.size()); }
  int getTotal() const { return total_; }
  void removeData(KvServerBaseItemInfo* record);

 private:
  void appendRows(int from, int count);

  engine::WeakRef<engine::ListView> listView_;
  engine::Ref<engine::Widget> itemModel_;
  int total_ = 0;
  int pageSize_ = 0;
  int firstPageSize_ = 0;
  ItemList records_;
};

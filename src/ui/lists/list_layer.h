#pragma once

#include <string>

#include "data/records/base_item.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/layer_base.h"

class KvControllerInterface;
#include "ui/lists/effect_list_view.h"

/// The base of long lists of cards, equipment, fragments and mail: a first page of rows is built when the data
/// arrives, and the next ten rows each time the player drags the list past its bottom and it bounces. Row k always
/// shows record k, so subclasses return a row for every record.
class KvListLayer : public KvLayerBase {
 public:
  /// Rows built at a bounce, whatever the page size.
  static constexpr int BatchSize = 10;

  static KvListLayer* createWithContentSize(engine::Size size);
  ~KvListLayer() override;

  bool initWithSize(engine::Size size);

  /// Drops the old records and rows, keeps the new records and shows the first page.
  void setDataSet(const ItemList& records, int firstPageSize, int pageSize, engine::Widget* itemModel);
  /// The row template: kept hidden and untouchable as a child of the layer.
  void setItemModel(engine::Widget* model);
  engine::Widget* getItemModel() const { return itemModel_; }
  void showFirstLoadingList();

  virtual void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event);
  /// Called once while the layer is built.
  virtual void initItems() {}
  virtual void updateList(int /*id*/, const std::string& /*text*/) {}
  /// The row of record `index`, built in a batch that starts at `firstIndex`; null for none.
  virtual engine::Widget* getView(int /*index*/, int /*firstIndex*/) { return nullptr; }
  virtual KvControllerInterface* getcontroller() { return controller_; }
  virtual void setcontroller(KvControllerInterface* controller) { controller_ = controller; }

  /// Null outside the list.
  KvServerBaseItemInfo* getDataByIndex(int index) const;
  int getDataSize() const { return int(records_.size()); }
  int getTotal() const { return total_; }
  int getPageSize() const { return pageSize_; }
  int getFirstPageSize() const { return firstPageSize_; }
  /// Removes the record and its row, when both are there.
  void removeData(KvServerBaseItemInfo* record);
  KvEffectListView* getListView() const { return listView_; }

  /// The list view stands at the layer's z-order.
  void setLocalZOrder(int z) override;

 protected:
  KvControllerInterface* controller_ = nullptr;

 private:
  void appendRows(int from, int count, int firstIndex);

  int total_ = 0;
  int pageSize_ = 0;
  int firstPageSize_ = 0;
  ItemList records_;
  engine::Ref<KvEffectListView> listView_;
  engine::Ref<engine::Widget> itemModel_;
};

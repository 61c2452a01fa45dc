#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/widgets/scroll_view.h"

namespace engine {

class TableView;

/// One cell of a table view: a node that the table places and reuses.
class TableViewCell : public Node {
 public:
  static TableViewCell* create() { return make<TableViewCell>(); }
  /// -1 while the cell waits for reuse.
  int getIdx() const { return idx_; }
  void setIdx(int idx) { idx_ = idx; }

 private:
  int idx_ = -1;
};

/// What a table view asks for its cells.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfCellsInTableView(TableView& table) = 0;
  /// Every cell's size unless `tableCellSizeForIndex` says otherwise.
  virtual Size cellSizeForTable(TableView& /*table*/) { return {}; }
  virtual Size tableCellSizeForIndex(TableView& table, int /*index*/) { return cellSizeForTable(table); }
  /// A cell for the index: one from `dequeueCell` filled again, or a new one.
  virtual TableViewCell* tableCellAtIndex(TableView& table, int index) = 0;
};

/// A scroll view that shows only the cells in sight. A cell that scrolls out of sight goes to a queue, from which
/// the data source takes it again for another index.
class TableView : public ScrollView {
 public:
  /// Where the first cell of a vertical table stands.
  enum class FillOrder { TopDown, BottomUp };
  using TouchedListener = std::function<void(TableView* table, TableViewCell* cell)>;

  static TableView* create() { return make<TableView>(); }
  /// `owner` is what keeps the data source: without it the table asks nothing.
  static TableView* create(const Object* owner, TableViewDataSource* source, Size size);

  void setDataSource(const Object* owner, TableViewDataSource* source);
  void setVerticalFillOrder(FillOrder order);
  /// Asks the data source again, keeping the scroll position as far as the new content allows.
  void reloadData();
  /// A cell from the reuse queue, or null.
  TableViewCell* dequeueCell();
  /// The cell in sight for the index, or null.
  TableViewCell* cellAtIndex(int index) const;
  int getCellCount() const { return int(offsets_.empty() ? 0 : offsets_.size() - 1); }
  /// A tap on a cell that did not scroll.
  void setCellTouchedListener(const Object* owner, TouchedListener listener);

  /// The content's position, as `getInnerContainerPosition`.
  Vec2 getContentOffset() const { return getInnerContainerPosition(); }
  void setContentOffset(Vec2 offset, bool animated = false);
  Size getViewSize() const { return getContentSize(); }
  /// The size of the whole content.
  Size getContainerSize() const { return getInnerContainerSize(); }

 protected:
  void onInnerMoved() override { updateCells(); }
  void onTap(Vec2 world) override;

 private:
  TableViewDataSource* source() const { return owner_ ? source_ : nullptr; }
  bool vertical() const { return getDirection() != ScrollDirection::Horizontal; }
  /// The cell's rectangle in the content.
  Rect cellRect(int index) const;
  void updateCells();
  void recycle(TableViewCell* cell);

  WeakRef<const Object> owner_;
  TableViewDataSource* source_ = nullptr;
  Callback<TableView*, TableViewCell*> touched_;
  FillOrder fillOrder_ = FillOrder::BottomUp;
  /// Where each cell starts along the direction, from the first cell's end; one more than there are cells.
  std::vector<float> offsets_;
  std::vector<Size> sizes_;
  std::vector<Ref<TableViewCell>> used_;
  std::deque<Ref<TableViewCell>> freed_;
  bool updating_ = false;
};

}  // namespace engine

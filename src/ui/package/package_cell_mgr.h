#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "data/records/base_item.h"
#include "platform/engine/scene/layer.h"
#include "ui/package/package_cell.h"

class KvPackageLayer;

/// A paged grid of package cells, ten a page in two rows of five. The grid is a child of its owner layer, and so are
/// its cells, which stand where the grid's current page puts them.
class KvPackageCellMgr : public engine::Layer {
 public:
  static constexpr int NumberPerPage = 10;
  /// Where the cells of pages not on screen wait.
  static constexpr engine::Vec2 HiddenPosition{-100, -100};

  /// Accepts a record for the grid; an empty filter accepts every record.
  using Filter = std::function<bool(KvServerBaseItemInfo*)>;
  using PackageIds = std::vector<std::uint64_t>;
  using Colors = std::set<int>;
  using Cells = std::vector<engine::Ref<KvPackageCell>>;

  /// Whole pages of cells for at least `cells` items: 25 give 30 cells on 3 pages.
  static KvPackageCellMgr* create(int cells, KvPackageLayer* owner);
  bool initWithCells(int cells, KvPackageLayer* owner);

  /// Empties every cell and fills them in order with the records that the filter accepts.
  void updateData(const ItemList& records, const Filter& filter = {});
  void setCellType(KvPackageCell::CellType type, KvPackageCell::CellExtraType extraType);
  /// Hides every cell; with true shows the current page again.
  void setCellVisible(bool visible);

  void lastPage();
  void nextPage();
  void switchPageByCellIndex(int cellIndex, bool animate);
  int getTotalPage() const { return totalPages_; }
  int getCurrentPage() const { return currentPage_; }
  int getNumberPerPage() const { return NumberPerPage; }

  /// Null outside the grid.
  KvPackageCell* getCellByIndexInCurPage(int index) const;
  /// The first empty cell, or null; with `pageToIt` its page is shown, the cell pops and the owner's page label
  /// follows.
  KvPackageCell* getEmptyCell(bool pageToIt);
  bool isFull() const;
  /// Empties the cells of these package ids, except items evolving, compounding or in the formation.
  void removeByPkgList(const PackageIds& packageIds);
  /// The items that batch selling may take, of the given card colours.
  ItemList getPkgsByColor(const Colors& colors) const;
  PackageIds getPkgListByColor(const Colors& colors) const;
  Cells getCells() const { return cells_; }
  /// The on-screen place of index `index` (0 to 9) of a page.
  engine::Vec2 getPagePosition(int index) const { return positions_[index]; }

 private:
  void computePositions();
  void showPage(int page);
  void hidePage(int page);
  void switchToPage(int page);
  bool sellable(KvServerBaseItemInfo* item) const;

  engine::WeakRef<KvPackageLayer> owner_;
  Cells cells_;
  std::array<engine::Vec2, NumberPerPage> positions_{};
  int totalPages_ = 0;
  int currentPage_ = 0;
};

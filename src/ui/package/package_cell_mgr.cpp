/*
 * Manages a fixed pool of cells, all children of the owning layer, as pages of which one is shown
 * at a time. A cell's index is page * NumberPerPage + its place on the page, so filling, searching
 * and selling run over one flat vector and ignore pages. Paging only shows, hides and moves cells;
 * loading data only changes their items. The owner is held weakly and is told to update its
 * indicator when a search turns the page.
 */
#include "ui/package/package_cell_mgr.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "platform/engine/actions/actions.h"
#include "ui/package/package_layer.h"

namespace {

constexpr int CellZ = 99999;
constexpr int Columns = 5;
constexpr float FirstRowY = 180;
constexpr float RowSpacing = 112;

bool busy(ItemState state) { return state == ItemState::Evolving || state == ItemState::Compounding; }

}  // namespace

KvPackageCellMgr* KvPackageCellMgr::create(int cells, KvPackageLayer* owner) {
  return engine::makeWith<KvPackageCellMgr>(&KvPackageCellMgr::initWithCells, cells, owner);
}

bool KvPackageCellMgr::initWithCells(int cells, KvPackageLayer* owner) {
  if (!owner) return false;
  owner_ = owner;
  // Rounds up to whole pages: one cell more than a full page gives two full pages, and zero or a
  // negative number gives none.
  totalPages_ = (std::max(cells, 0) + NumberPerPage - 1) / NumberPerPage;
  currentPage_ = 0;
  for (int i = 0; i < totalPages_ * NumberPerPage; ++i) {
    KvPackageCell* cell = KvPackageCell::create();
    if (!cell) return false;
    cell->setVisible(false);
    cell->setPosition(HiddenPosition);
    owner->addChild(cell, CellZ);
    cells_.emplace_back(cell);
  }
  // The positions have to exist before showPage, which reads them.
  computePositions();
  showPage(currentPage_);
  return true;
}

void KvPackageCellMgr::computePositions() {
  // This cell is never added to the layer; it only serves to measure the background.
  const KvPackageCell* fresh = KvPackageCell::create();
  const int c = fresh ? static_cast<int>(fresh->getBackground()->getWidth() - 145) : 0;
  // With a background 145 wide c is 0 and the spacing 106.67, so the columns run from x = 86.67 to
  // 513.33; the second row stands at y = 180 - 112 = 68.
  const float spacing = (640.0f - 5 * c) / 6 + c;
  for (int i = 0; i < NumberPerPage; ++i) {
    const int column = i % Columns, row = i / Columns;
    positions_[i] = {spacing * float(column + 1) - float(c) - 20, FirstRowY - RowSpacing * float(row)};
  }
}

void KvPackageCellMgr::showPage(int page) {
  for (int i = 0; i < NumberPerPage; ++i) {
    const std::size_t index = page * NumberPerPage + i;
    // Without any pages currentPage_ is still 0, and this check keeps the loop from reading an
    // empty vector.
    if (index >= cells_.size()) break;
    KvPackageCell* cell = cells_[index];
    cell->setVisible(true);
    cell->setPosition(positions_[i]);
    if (engine::Node* portrait = cell->getPortrait()) {
      // Ends a pop still running from an earlier page turn, so that two scalings do not compete.
      portrait->stopAllActions();
      portrait->setScale(0);
      portrait->runAction(engine::act::sequence({engine::act::scaleTo(0.2f, 1.1f), engine::act::scaleTo(0.1f, 1)}));
    }
  }
}

void KvPackageCellMgr::hidePage(int page) {
  for (int i = 0; i < NumberPerPage; ++i) {
    const std::size_t index = page * NumberPerPage + i;
    if (index >= cells_.size()) break;
    cells_[index]->setVisible(false);
    cells_[index]->setPosition(HiddenPosition);
  }
}

void KvPackageCellMgr::switchToPage(int page) {
  // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs ordered
  // bounds. Going back from page 0 asks for -1, gets 0 and changes nothing.
  page = std::clamp(page, 0, std::max(totalPages_ - 1, 0));
  if (page == currentPage_) return;
  hidePage(currentPage_);
  currentPage_ = page;
  showPage(currentPage_);
}

void KvPackageCellMgr::updateData(const ItemList& records, const Filter& filter) {
  for (const auto& cell : cells_) cell->clearItem();
  std::size_t next = 0;
  const std::size_t considered = std::min(records.size(), cells_.size());
  for (std::size_t i = 0; i < considered; ++i) {
    KvServerBaseItemInfo* record = records[i];
    if (filter && !filter(record)) continue;
    // `next` advances only for records that pass, so the cells fill without gaps: if records 0 and
    // 2 pass, they land in cells 0 and 1.
    cells_[next++]->setItem(record, false);
  }
}

void KvPackageCellMgr::setCellType(KvPackageCell::CellType type, KvPackageCell::CellExtraType extraType) {
  for (const auto& cell : cells_) {
    cell->setCellShowType(type);
    cell->setCellExtraShowType(extraType);
  }
}

void KvPackageCellMgr::setCellVisible(bool visible) {
  // Hiding all cells first and then showing one page keeps the other pages hidden in both cases.
  for (const auto& cell : cells_) cell->setVisible(false);
  if (visible) showPage(currentPage_);
}

void KvPackageCellMgr::lastPage() { switchToPage(currentPage_ - 1); }

void KvPackageCellMgr::nextPage() { switchToPage(currentPage_ + 1); }

void KvPackageCellMgr::switchPageByCellIndex(int cellIndex, bool animate) {
  if (cellIndex < 0 || cellIndex >= int(cells_.size())) return;
  // The page is turned first, so that the pop plays on a visible cell.
  switchToPage(cellIndex / NumberPerPage);
  if (animate) cells_[cellIndex]->showAnimationWithType(0);
}

KvPackageCell* KvPackageCellMgr::getCellByIndexInCurPage(int index) const {
  const int at = currentPage_ * NumberPerPage + index;
  // The index is checked against the page as well as the pool, or a large one would return a cell
  // of a later page.
  if (index < 0 || index >= NumberPerPage || at >= int(cells_.size())) return nullptr;
  return cells_[at];
}

KvPackageCell* KvPackageCellMgr::getEmptyCell(bool pageToIt) {
  const auto found = std::find_if(cells_.begin(), cells_.end(), [](const auto& cell) { return cell->isEmpty(); });
  if (found == cells_.end()) return nullptr;
  if (pageToIt) {
    switchPageByCellIndex(int(found - cells_.begin()), true);
    // The search covers all pages, so the shown page may have changed and the indicator must
    // follow.
    if (KvPackageLayer* owner = owner_.get()) owner->updateIndicator();
  }
  return *found;
}

bool KvPackageCellMgr::isFull() const {
  // A pool without cells counts as full.
  return std::none_of(cells_.begin(), cells_.end(), [](const auto& cell) { return cell->isEmpty(); });
}

void KvPackageCellMgr::removeByPkgList(const PackageIds& packageIds) {
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const auto& cell : cells_) {
    KvServerBaseItemInfo* item = cell->getServerItem();
    // Being in the list is not enough: an item that is evolving, compounding or in the matrix
    // keeps its cell.
    if (!item || busy(item->getItemServerState()) || !data->isItemNotInMatrix(item)) continue;
    if (std::find(packageIds.begin(), packageIds.end(), item->getItemServerID()) != packageIds.end()) {
      cell->clearItem();
    }
  }
}

bool KvPackageCellMgr::sellable(KvServerBaseItemInfo* item) const {
  KvDataMgr* data = KvDataMgr::getInstance();
  const ItemState state = item->getItemServerState();
  // All conditions must hold, so an idle card of rank 2 is already left out.
  return !busy(state) && state != ItemState::InFormation && item->getItemServerRank() <= 1 && !data->isExpCard(item) &&
         !data->isStrenthenStone(item);
}

ItemList KvPackageCellMgr::getPkgsByColor(const Colors& colors) const {
  ItemList picked;
  for (const auto& cell : cells_) {
    KvServerBaseItemInfo* item = cell->getServerItem();
    if (item && sellable(item) && colors.contains(KvDataMgr::getInstance()->getCardColorByID(item))) {
      picked.emplace_back(item);
    }
  }
  return picked;
}

KvPackageCellMgr::PackageIds KvPackageCellMgr::getPkgListByColor(const Colors& colors) const {
  PackageIds ids;
  // Built on getPkgsByColor, so the ids match its records one for one and in the same order.
  for (const auto& item : getPkgsByColor(colors)) ids.push_back(item->getItemServerID());
  return ids;
}

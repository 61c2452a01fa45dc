/*
 * Fills a widget with the picture of a reward and spreads ready nodes over a widget as a grid.
 * `construcView` chooses by type between a package cell, built from a temporary item record, and a
 * plain icon with a number in a label the widget already has. `construcGridView` works on its own:
 * it computes a cell for each index, then scales, places and adds the node.
 */
#include "ui/appear_view_util.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/item_types.h"
#include "data/records/base_item.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "ui/package/package_cell.h"
#include "ui/text.h"

using namespace engine;

namespace {

void showItemCell(Widget* widget, int configId, ItemType type, int enhanceRank) {
  KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
  item->setItemLocalID(configId);
  item->setItemServerType(type);
  // Only equipment takes the rank; for a card the count passed in has no effect.
  if (type == ItemType::Equipment) item->setStrengthenRank(enhanceRank);
  KvPackageCell* cell = KvPackageCell::create();
  cell->hideBg();
  cell->setCellExtraShowType(KvPackageCell::Normal);
  cell->setItem(item, false);
  widget->addNode(cell);
}

void showIcon(Widget* widget, const char* picture, const char* labelName, int amount, bool labelOnTop) {
  // A picture that cannot be loaded does not stop the amount from being written.
  if (Sprite* icon = Sprite::create(picture)) widget->addNode(icon);
  if (!labelName) return;
  auto* label = widget->findWidget<Text>(labelName);
  if (!label) return;
  // The icon is added later than the label, so the label needs the highest order to stay in front
  // of it.
  if (labelOnTop) label->setLocalZOrder(INT_MAX);
  label->setString(formatText("%d", amount));
}

}  // namespace

void KvAppearViewUtil::construcView(Widget* widget, int idOrAmount, ViewItemType type, const char* labelName, int count,
                                    ViewSize /*size*/) {
  if (!widget) return;
  switch (type) {
    case Equipment:
      showItemCell(widget, idOrAmount, ItemType::Equipment, count);
      break;
    case Card:
      showItemCell(widget, idOrAmount, ItemType::Card, count);
      break;
    case Coin:
      showIcon(widget, "icon_coin.png", labelName, idOrAmount, true);
      break;
    case Gem:
      showIcon(widget, "icon_gem.png", labelName, idOrAmount, true);
      break;
    case StoreItem3:
      showIcon(widget, "icon_store_item_3.png", labelName, idOrAmount, false);
      break;
    case StoreItem4:
      showIcon(widget, "icon_store_item_4.png", labelName, idOrAmount, false);
      break;
  }
}

void KvAppearViewUtil::construcGridView(Widget* widget, const std::vector<Ref<Node>>& nodes, int columns, int rows) {
  if (!widget || nodes.empty() || columns <= 0 || rows <= 0) return;
  const float width = widget->getWidth();
  const float height = widget->getHeight();
  const Size cell{width / columns, height / rows};
  const Size half{std::trunc(cell.width / 2), std::trunc(cell.height / 2)};
  // In a 300 × 200 widget with 3 columns and 2 rows, index 4 is column 1, row 1 and lands at (150,
  // 50). Callers pass at most `columns` * `rows` nodes: index 6 would land at y = -50, below the
  // widget.
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node* node = nodes[i].get();
    // A null entry still uses up its index, so its cell stays empty.
    if (!node) continue;
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    if (node->getWidth() > 0 && node->getHeight() > 0) {
      // The larger ratio makes the node cover its cell: 50 × 25 in a 100 × 100 cell is scaled by 4
      // to 200 × 100. A node without a size keeps its scale, which avoids dividing by 0.
      node->setScale(std::max(cell.width / node->getWidth(), cell.height / node->getHeight()));
    }
    // Measured from the widget's centre; a widget's own space starts at its lower left corner.
    const Vec2 fromCentre{half.width + column * cell.width - width / 2,
                          height - (half.height + row * cell.height) - height / 2};
    node->setPosition(Vec2{width / 2, height / 2} + fromCentre);
    widget->addNode(node);
  }
}

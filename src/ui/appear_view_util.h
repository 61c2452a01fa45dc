#pragma once

#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

namespace engine {
class Widget;
}

/// Puts a reward or item icon with its count into a widget, and lays prepared icons out in a grid.
class KvAppearViewUtil {
 public:
  enum ViewItemType : int { Equipment = 0, Card = 1, Coin = 2, Gem = 3, StoreItem3 = 4, StoreItem4 = 5 };
  /// The icon size a caller asks for; every size is built alike.
  enum ViewSize : int { SizeSmall = 0, SizeMiddle = 1, SizeLarge = 2 };

  /// Equipment and cards show in a package cell made for the configuration id `idOrAmount` (equipment enhanced to
  /// `count`); coins, gems and store items show their icon and write `idOrAmount` into the widget's text `labelName`.
  static void construcView(engine::Widget* widget, int idOrAmount, ViewItemType type, const char* labelName, int count,
                           ViewSize size);
  /// Lays the nodes out in `columns` × `rows` cells over the widget, row 0 at the top, each scaled to its cell.
  static void construcGridView(engine::Widget* widget, const std::vector<engine::Ref<engine::Node>>& nodes, int columns,
                               int rows);
};

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/core/callback.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// A picture button of a menu: a normal, a selected and a disabled picture (frames or files), and what a tap calls.
class MenuItemImage : public Node {
 public:
  using Activated = std::function<void(MenuItemImage* item)>;

  /// Null, with a log line, when the normal picture cannot be had. A name is taken as a frame of a loaded sheet
  /// when one has it, else as a file. `owner` keeps the call from running once it has gone; null ties it to the item.
  static MenuItemImage* create(std::string_view normal, std::string_view selected, std::string_view disabled = {},
                               const Object* owner = nullptr, Activated activated = {});

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void selected();
  void unselected();
  void activate();
  void setCallback(const Object* owner, Activated activated);

 private:
  void show();

  Ref<Sprite> pictures_[3];
  Callback<MenuItemImage*> activated_;
  bool enabled_ = true;
  bool selected_ = false;
};

/// Holds menu items and gives them touches: the item under the finger is selected, and activated when the finger
/// leaves it there. The menu swallows the touches it takes.
class Menu : public Node {
 public:
  Menu();
  static Menu* create(const std::vector<MenuItemImage*>& items = {});

  void addItem(MenuItemImage* item) { addChild(item); }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  /// Puts the items side by side (or one above the other), centred on the menu's position.
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVerticallyWithPadding(float padding);

 private:
  MenuItemImage* itemAt(Vec2 world) const;
  std::vector<MenuItemImage*> items() const;

  WeakRef<MenuItemImage> selected_;
  bool enabled_ = true;
};

}  // namespace engine

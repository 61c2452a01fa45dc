#pragma once

#include <vector>

#include "platform/engine/widgets/scroll_view.h"

namespace engine {

/// Where a list puts its rows across its direction. A vertical list uses the horizontal ones and a horizontal list
/// the vertical ones; the others centre.
enum class ListGravity { Left = 0, Right = 1, CenterHorizontal = 2, Top = 3, Bottom = 4, CenterVertical = 5 };

/// A scroll view whose content is a row of items, top to bottom or left to right, with a margin between them.
/// The content grows with the items and is never smaller than the view, so a short list still bounces.
class ListView : public ScrollView {
 public:
  ListView();
  static ListView* create() { return make<ListView>(); }

  /// Vertical or horizontal.
  void setDirection(ScrollDirection direction);
  void setGravity(ListGravity gravity);
  ListGravity getGravity() const { return gravity_; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  /// The template of `pushBackDefaultItem`.
  void setItemModel(Widget* model) { model_ = model; }
  void pushBackDefaultItem();

  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, int index);
  void removeItem(int index);
  void removeLastItem();
  void removeAllItems();
  /// Null outside the list.
  Widget* getItem(int index) const;
  const std::vector<Ref<Widget>>& getItems() const { return items_; }
  int getItemCount() const { return int(items_.size()); }
  /// -1 for a widget that is not an item.
  int getIndex(const Widget* item) const;

  /// Scrolls so that the item stands at the top (or left), as far as the content allows.
  void scrollToItem(int index, float seconds, bool attenuated = true);
  void jumpToItem(int index) { scrollToItem(index, 0, false); }
  /// Lays the items out again, after they have changed size.
  void refreshView() { layOut(); }

  void addChild(Node* child) override;
  void removeAllChildren() override { removeAllItems(); }
  std::vector<Widget*> getChildWidgets() const override;
  void setContentSize(Size size) override;

 protected:
  Widget* createInstance() const override { return ListView::create(); }
  void copyProperties(const Widget& from) override;
  void addClonedChild(Widget* child) override { pushBackCustomItem(child); }

 private:
  void layOut();
  /// The item's bottom left corner in the content.
  Vec2 cornerOf(const Widget& item) const;

  std::vector<Ref<Widget>> items_;
  Ref<Widget> model_;
  ListGravity gravity_ = ListGravity::CenterHorizontal;
  float margin_ = 0;
};

}  // namespace engine

/*
 * Stacks widgets in one column or row inside the scroll view's inner container. items_ holds their
 * order and the container holds them as children; inserting and removing change both together. A
 * change of items, margin, gravity, direction or view size ends in layOut, which recomputes the
 * content size and each item's position from scratch.
 */
#include "platform/engine/widgets/list_view.h"

#include <algorithm>

namespace engine {

namespace {
// The absolute scale gives a mirrored item its true room: 100 wide at a scale of -0.5 takes 50.
Size outerSize(const Widget& item) {
  const Size size = item.getContentSize();
  return {size.width * std::abs(item.getScaleX()), size.height * std::abs(item.getScaleY())};
}

// With a room of 100 and an extent of 40 the offset is 0, 60 or, centred, 30. A gravity meant for
// the other axis, such as Top in a vertical list, matches neither end and centres.
float across(ListGravity gravity, bool vertical, float room, float extent) {
  const ListGravity low = vertical ? ListGravity::Left : ListGravity::Bottom;
  const ListGravity high = vertical ? ListGravity::Right : ListGravity::Top;
  if (gravity == low) return 0;
  if (gravity == high) return room - extent;
  return (room - extent) / 2;
}
}  // namespace

ListView::ListView() { setDirection(ScrollDirection::Vertical); }

void ListView::setDirection(ScrollDirection direction) {
  ScrollView::setDirection(direction == ScrollDirection::Horizontal ? direction : ScrollDirection::Vertical);
  layOut();
}

void ListView::setGravity(ListGravity gravity) {
  gravity_ = gravity;
  layOut();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  layOut();
}

void ListView::pushBackDefaultItem() {
  // The list gets a clone, so the model itself never becomes an item and can be used again.
  if (model_) pushBackCustomItem(model_->clone());
}

// Widgets become items; other nodes go to the scroll view and take no part in the layout.
void ListView::addChild(Node* child) {
  if (auto* widget = dynamic_cast<Widget*>(child)) {
    pushBackCustomItem(widget);
  } else {
    ScrollView::addChild(child);
  }
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, getItemCount()); }

void ListView::insertCustomItem(Widget* item, int index) {
  if (!item) return;
  // Out-of-range positions are moved to the nearest end: -1 inserts at the front, 99 at the back.
  index = std::clamp(index, 0, getItemCount());
  items_.insert(items_.begin() + index, Ref<Widget>(item));
  getInnerContainer()->addChild(item);
  layOut();
}

void ListView::removeItem(int index) {
  if (index < 0 || index >= getItemCount()) return;
  // Keeps the item alive between leaving items_ and leaving the container.
  const Ref<Widget> item = items_[index];
  items_.erase(items_.begin() + index);
  getInnerContainer()->removeChild(item);
  layOut();
}

// On an empty list the index is -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(getItemCount() - 1); }

void ListView::removeAllItems() {
  // The local list keeps the items alive until the container has let go of them, while items_ is
  // already empty.
  const std::vector<Ref<Widget>> items = std::move(items_);
  items_.clear();
  for (const Ref<Widget>& item : items) getInnerContainer()->removeChild(item);
  layOut();
}

Widget* ListView::getItem(int index) const { return index >= 0 && index < getItemCount() ? items_[index] : nullptr; }

int ListView::getIndex(const Widget* item) const {
  const auto found = std::find_if(items_.begin(), items_.end(), [item](const Ref<Widget>& i) { return i == item; });
  return found == items_.end() ? -1 : int(found - items_.begin());
}

std::vector<Widget*> ListView::getChildWidgets() const {
  std::vector<Widget*> widgets;
  widgets.reserve(items_.size());
  for (const Ref<Widget>& item : items_) widgets.push_back(item);
  return widgets;
}

void ListView::setContentSize(Size size) {
  ScrollView::setContentSize(size);
  layOut();
}

void ListView::layOut() {
  const bool vertical = getDirection() != ScrollDirection::Horizontal;
  const Size view = getContentSize();
  float total = 0;
  for (const Ref<Widget>& item : items_) total += vertical ? outerSize(*item).height : outerSize(*item).width;
  // Margins lie only between items: three items 50 high with a margin of 10 make 150 + 20 = 170.
  if (!items_.empty()) total += margin_ * float(items_.size() - 1);
  setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
  // Read back because the container may be larger than asked for. If it is 300 high for those 170,
  // the column starts at the top, and the items' lower edges come to 250, 190 and 130.
  const Size content = getInnerContainerSize();
  float cursor = vertical ? content.height : 0;
  for (const Ref<Widget>& item : items_) {
    const Size size = outerSize(*item);
    Vec2 corner;
    if (vertical) {
      cursor -= size.height;
      corner = {across(gravity_, true, content.width, size.width), cursor};
      cursor -= margin_;
    } else {
      corner = {cursor, across(gravity_, false, content.height, size.height)};
      cursor += size.width + margin_;
    }
    // The corner is the lower left one, while a position refers to the anchor: a 100 by 50 item
    // with its anchor at the centre and its corner at (0, 250) is put at (50, 275).
    item->setPosition(corner + Vec2{size.width * item->getAnchorPoint().x, size.height * item->getAnchorPoint().y});
  }
}

// Undoes the anchor shift that layOut adds, so both must change together.
Vec2 ListView::cornerOf(const Widget& item) const {
  const Size size = outerSize(item);
  return item.getPosition() - Vec2{size.width * item.getAnchorPoint().x, size.height * item.getAnchorPoint().y};
}

void ListView::scrollToItem(int index, float seconds, bool attenuated) {
  const Widget* item = getItem(index);
  if (!item) return;
  const Vec2 corner = cornerOf(*item);
  const Size view = getContentSize();
  Vec2 target = getInnerContainerPosition();
  if (getDirection() == ScrollDirection::Horizontal) {
    target.x = -corner.x;
  } else {
    // Brings the item's upper edge to the view's: in a view 300 high, an item 50 high at 500 gives
    // 300 - 550 = -250. clamped then adjusts the target before the scroll starts.
    target.y = view.height - (corner.y + outerSize(*item).height);
  }
  startAutoScroll(clamped(target), seconds, attenuated);
}

void ListView::copyProperties(const Widget& from) {
  const auto& other = static_cast<const ListView&>(from);
  ScrollView::copyProperties(from);
  gravity_ = other.gravity_;
  margin_ = other.margin_;
  model_ = other.model_;
  // Comes after the gravity and margin, since it runs the layout that uses them.
  setDirection(other.getDirection());
}

}  // namespace engine

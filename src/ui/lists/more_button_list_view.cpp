/*
 * Pages a list through a button kept as its last item: a tap takes the button away, lets the
 * callback append rows and puts it back while rows are missing.
 */
#include "ui/lists/more_button_list_view.h"

#include <algorithm>

namespace {

constexpr std::string_view MorePicture = "equip_package_item.png";

}  // namespace

void KvMoreButtonListView::setMoreCallBack(const Json::Value& data, int total, int pageSize, PageCallback onPage) {
  total_ = total;
  pageSize_ = pageSize;
  onPage_ = std::move(onPage);
  data_ = data;
  if (getItemCount() < total_) appendMoreButton();
}

void KvMoreButtonListView::appendMoreButton() {
  moreButton_ = engine::Button::create(MorePicture, MorePicture);
  if (!moreButton_) return;
  moreButton_->setTouchEnabled(true);
  moreButton_->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  pushBackCustomItem(moreButton_);
}

void KvMoreButtonListView::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !onPage_ || sender != moreButton_.get()) return;
  // The button must go before the count, or it would be counted as a row.
  removeLastItem();
  moreButton_ = nullptr;
  const int shown = getItemCount();
  // Both ends are inclusive: with 10 of 25 shown and pages of 10, the calls ask for 10 to 19, then
  // 20 to 24.
  if (shown < total_) onPage_(shown, shown + std::min(pageSize_, total_ - shown) - 1, this);
  if (getItemCount() < total_) appendMoreButton();
}

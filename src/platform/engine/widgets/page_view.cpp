#include "platform/engine/widgets/page_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// A drag of this fraction of the page's width turns it, and so does a throw this fast, in units a second.
constexpr float TurningDrag = 0.25f;
constexpr float TurningSpeed = 600;
}  // namespace

PageView::PageView() {
  ScrollView::setDirection(ScrollDirection::Horizontal);
  setInertiaScrollEnabled(false);
}

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Widget* page, int index) {
  if (!page) return;
  index = std::clamp(index, 0, getPageCount());
  pages_.insert(pages_.begin() + index, Ref<Widget>(page));
  page->setAnchorPoint(anchor::BottomLeft);
  getInnerContainer()->addChild(page);
  layOut();
}

void PageView::removePageAtIndex(int index) {
  if (index < 0 || index >= getPageCount()) return;
  const Ref<Widget> page = pages_[index];
  pages_.erase(pages_.begin() + index);
  getInnerContainer()->removeChild(page);
  current_ = std::clamp(current_, 0, std::max(0, getPageCount() - 1));
  layOut();
}

void PageView::removeAllPages() {
  const std::vector<Ref<Widget>> pages = std::move(pages_);
  pages_.clear();
  for (const Ref<Widget>& page : pages) getInnerContainer()->removeChild(page);
  current_ = reported_ = 0;
  layOut();
}

Widget* PageView::getPage(int index) const { return index >= 0 && index < getPageCount() ? pages_[index] : nullptr; }

void PageView::addChild(Node* child) {
  if (auto* widget = dynamic_cast<Widget*>(child)) {
    addPage(widget);
  } else {
    ScrollView::addChild(child);
  }
}

std::vector<Widget*> PageView::getChildWidgets() const {
  std::vector<Widget*> widgets;
  for (const Ref<Widget>& page : pages_) widgets.push_back(page);
  return widgets;
}

void PageView::setContentSize(Size size) {
  ScrollView::setContentSize(size);
  layOut();
}

void PageView::layOut() {
  const Size view = getContentSize();
  for (int i = 0; i < getPageCount(); ++i) {
    pages_[i]->setContentSize(view);
    pages_[i]->setPosition({view.width * float(i), 0});
  }
  setInnerContainerSize({view.width * float(std::max(1, getPageCount())), view.height});
  setInnerContainerPosition({-view.width * float(current_), 0});
}

void PageView::scrollToPage(int index) { scrollToPage(index, turningSeconds_); }

void PageView::scrollToPage(int index, float seconds) {
  if (pages_.empty()) return;
  current_ = std::clamp(index, 0, getPageCount() - 1);
  startAutoScroll({-getContentSize().width * float(current_), 0}, seconds, true);
}

void PageView::fling(Vec2 velocity) {
  const float width = getContentSize().width;
  if (width <= 0 || pages_.empty()) return;
  const float offset = getInnerContainerPosition().x + width * float(current_);
  int target = current_;
  if (offset < -width * TurningDrag || velocity.x < -TurningSpeed) ++target;
  if (offset > width * TurningDrag || velocity.x > TurningSpeed) --target;
  scrollToPage(target);
}

bool PageView::onWheel(Vec2 world, float notches) {
  if (pages_.empty() || notches == 0 || !hitTest(world)) return false;
  scrollToPage(current_ + (notches > 0 ? -1 : 1));
  return true;
}

void PageView::onAutoScrollEnded() {
  if (current_ == reported_) return;
  reported_ = current_;
  const Ref<PageView> keep(this);
  pageListener_(this, Event::Turning);
}

void PageView::addPageEventListener(const Object* owner, PageListener listener) {
  pageListener_ = Callback<PageView*, Event>(owner, std::move(listener));
}

void PageView::copyProperties(const Widget& from) {
  ScrollView::copyProperties(from);
  turningSeconds_ = static_cast<const PageView&>(from).turningSeconds_;
}

}  // namespace engine

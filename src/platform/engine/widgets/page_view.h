#pragma once

#include <functional>
#include <vector>

#include "platform/engine/widgets/scroll_view.h"

namespace engine {

/// Pages as large as the view, side by side, turned by a horizontal drag or a throw. It reports each page turn once
/// the new page has settled.
class PageView : public ScrollView {
 public:
  enum class Event { Turning = 0 };
  using PageListener = std::function<void(PageView* sender, Event event)>;

  PageView();
  static PageView* create() { return make<PageView>(); }

  /// A page is made as large as the view.
  void addPage(Widget* page);
  void insertPage(Widget* page, int index);
  void removePageAtIndex(int index);
  void removeAllPages();
  Widget* getPage(int index) const;
  int getPageCount() const { return int(pages_.size()); }
  int getCurrentPageIndex() const { return current_; }
  /// Turns to the page over the turning time; `scrollToPage(i, 0)` jumps.
  void scrollToPage(int index);
  void scrollToPage(int index, float seconds);
  void setTurningSeconds(float seconds) { turningSeconds_ = seconds; }
  void addPageEventListener(const Object* owner, PageListener listener);

  void addChild(Node* child) override;
  void removeAllChildren() override { removeAllPages(); }
  std::vector<Widget*> getChildWidgets() const override;
  void setContentSize(Size size) override;

 protected:
  Widget* createInstance() const override { return PageView::create(); }
  void copyProperties(const Widget& from) override;
  void addClonedChild(Widget* child) override { addPage(child); }
  void fling(Vec2 velocity) override;
  /// A notch up turns back a page, down on to the next.
  bool onWheel(Vec2 world, float notches) override;
  void onAutoScrollEnded() override;

 private:
  void layOut();

  std::vector<Ref<Widget>> pages_;
  Callback<PageView*, Event> pageListener_;
  int current_ = 0;
  int reported_ = 0;
  float turningSeconds_ = 0.3f;
};

}  // namespace engine

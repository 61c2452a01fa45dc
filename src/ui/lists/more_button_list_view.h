#pragma once

#include <functional>

#include <json/value.h>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"

/// A list view that pages with a "more" button as its last item instead of the bounce.
class KvMoreButtonListView : public engine::ListView {
 public:
  /// Appends the rows of records `first` to `last` (inclusive) to `list`.
  using PageCallback = std::function<void(int first, int last, KvMoreButtonListView* list)>;

  static KvMoreButtonListView* create() { return engine::make<KvMoreButtonListView>(); }

  /// Call once the first rows are in: adds the button when fewer items than `total` are shown.
  void setMoreCallBack(const Json::Value& data, int total, int pageSize, PageCallback onPage);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  const Json::Value& getData() const { return data_; }
  engine::Button* getMoreButton() const { return moreButton_; }

 private:
  void appendMoreButton();

  int total_ = 0;
  int pageSize_ = 0;
  PageCallback onPage_;
  engine::Ref<engine::Button> moreButton_;
  Json::Value data_;
};

#pragma once

#include <functional>

#include "ui/lists/list_layer.h"

/// The pick list of the enhance screen: one row for each equipment record, with its name in its colour and its
/// stats with their enhance bonus. A tapped row hands its record to the click callable.
class KvEquipListView : public KvListLayer {
 public:
  using ItemClick = std::function<void(KvServerBaseItemInfo*)>;

  static KvEquipListView* createWithContentSize(engine::Size size);
  /// Also removes a loading overlay still on show.
  ~KvEquipListView() override;

  void setItemClickCB(ItemClick click) { click_ = std::move(click); }
  engine::Widget* getView(int index, int firstIndex) override;

 private:
  void rowTouched(engine::Widget* sender, engine::TouchEventType type);

  ItemClick click_;
};

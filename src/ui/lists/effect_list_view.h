#pragma once

#include <functional>

#include "platform/engine/widgets/list_view.h"

/// A list view whose rows can slide their part named "dami" in from the right and out again.
class KvEffectListView : public engine::ListView {
 public:
  /// Where a row's part waits outside the list.
  static constexpr float OffScreenX = 800;

  static KvEffectListView* create() { return engine::make<KvEffectListView>(); }

  void showWithEffect();
  /// Calls `onHidden` once, after the last row has gone; at once when there are no rows.
  void hideWithEffect(std::function<void()> onHidden);
  void runDone();

 private:
  static float delayOf(int row);

  int finished_ = 0;
  std::function<void()> onHidden_;
};

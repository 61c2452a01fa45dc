/*
 * Staggers the sliding of row parts: each row waits a little longer than the one above, up to a
 * limit. hideWithEffect resets a counter, and runDone raises it once per finished row until it
 * reaches the item count and the callback fires.
 */
#include "ui/lists/effect_list_view.h"

#include <algorithm>

#include "platform/engine/actions/actions.h"

namespace {

constexpr std::string_view SlidingPart = "dami";
constexpr float SlideSeconds = 0.05f;

}  // namespace

// Row 0 waits 0.05 s and row 3 waits 0.2 s; from row 5 on the wait stays at 0.3 s.
float KvEffectListView::delayOf(int row) { return std::min(0.05f * float(row + 1), 0.3f); }

void KvEffectListView::showWithEffect() {
  const auto& rows = getItems();
  for (int i = 0; i < int(rows.size()); ++i) {
    engine::Widget* row = rows[i];
    engine::Node* part = row->getChildByName(SlidingPart);
    if (!part) continue;
    part->setPositionX(OffScreenX);
    part->stopAllActions();
    const engine::Vec2 home{row->getWidth() / 2, part->getPosition().y};
    part->runAction(engine::act::sequence({engine::act::delay(delayOf(i)), engine::act::moveTo(SlideSeconds, home)}));
  }
}

void KvEffectListView::hideWithEffect(std::function<void()> onHidden) {
  finished_ = 0;
  onHidden_ = std::move(onHidden);
  // A copy, because runDone may call back from inside the loop and the callback may change the
  // list.
  const auto rows = getItems();
  if (rows.empty()) {
    runDone();
    return;
  }
  for (int i = 0; i < int(rows.size()); ++i) {
    engine::Node* part = rows[i]->getChildByName(SlidingPart);
    // A row without the part has nothing to slide: it counts as gone at once.
    if (!part) {
      runDone();
      continue;
    }
    const engine::Vec2 away{OffScreenX, part->getPosition().y};
    part->runAction(engine::act::sequence({engine::act::delay(delayOf(i)), engine::act::moveTo(SlideSeconds, away),
                                           engine::act::call([this] { runDone(); })}));
  }
}

void KvEffectListView::runDone() {
  ++finished_;
  // The minimum of 1 lets the single call for an empty list complete the count.
  if (finished_ >= std::max(getItemCount(), 1) && onHidden_) {
    // The member is emptied before the call, so the callback may start another hide and set a new
    // one.
    const auto callback = std::move(onHidden_);
    onHidden_ = nullptr;
    callback();
  }
}

#pragma once

#include <string>

#include "platform/engine/files/json.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvEmployController;

/// The hire screen as a feature body of the hub: the heroes on offer, each hired with its row's button, the refresh
/// button and the countdown of the refresh freeze, which the global timer ticks through `updateFrozeTimeHint`.
class KvEmployBody : public KvBodyLayer {
 public:
  /// The tag of the refresh button; a row's button carries its row index.
  static constexpr int kRefreshTag = -1;
  /// Each row flies in this many seconds longer than the one before it.
  static constexpr float kRowSeconds = 0.13f;

  static KvEmployBody* create();
  ~KvEmployBody() override;

  void initTitle() override;
  void initContent() override;
  /// 160 rebuilds the list from the offer; 161 disables the hired rows.
  void updateUI(int messageId, const std::string& text) override;
  /// Shows the seconds of freeze left; at 0 the refresh is free again.
  void updateFrozeTimeHint(int seconds) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  /// The refresh face: free below 1 second of freeze, else the unlock for gems.
  void changeRefrshButtonState();
  /// Disables the button of every row hired since the last offer.
  void changeListItemState();
  void addOneListItem(engine::ListView* list, const engine::JsonView& row, int index);

  KvEmployController* getEmployController() const;
  /// Null until the first offer has arrived.
  engine::ListView* getList() const { return list_; }
  engine::Text* getTimeHint() const { return timeHint_; }
  engine::Button* getRefreshButton() const { return refresh_; }
  engine::ImageView* getRefreshFace() const { return refreshFace_; }

 private:
  void buildLayout();

  engine::Ref<engine::ListView> list_;
  engine::Ref<engine::Text> timeHint_;
  engine::Ref<engine::Button> refresh_;
  engine::Ref<engine::ImageView> refreshFace_;
};

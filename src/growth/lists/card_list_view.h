#pragma once

#include <functional>

#include "data/records/base_item.h"
#include "platform/engine/widgets/widget.h"
#include "ui/lists/list_layer.h"

/// The scrolling list from which a growth screen picks one card: each row shows a card's name, colours, stats,
/// level, skills and head with a busy badge, and its button hands that card to the screen. The callers give the
/// cards and the row template "zel_hero_list_item_1.json" through `setDataSet`, 20 rows first and 10 at each
/// bounce. The list never closes itself.
class KvCardListView : public KvListLayer {
 public:
  using ItemClickCB = std::function<void(KvServerBaseItemInfo*)>;

  /// The badge of a compounding card and of a card in the formation.
  static constexpr const char* CompoundBadge = "font_card_status_hechengzhong.png";
  static constexpr const char* FormationBadge = "font_card_status_zhenfazhong.png";
  /// Seconds between the fly-ins of one batch's rows.
  static constexpr float RowDelay = 0.05f;

  /// Null when the layer cannot be built.
  static KvCardListView* createWithContentSize(engine::Size size);
  /// Also takes the loading overlay off the running scene.
  ~KvCardListView() override;

  /// Replaces an earlier callback.
  KvCardListView* setItemClickCB(ItemClickCB callback);

  engine::Widget* getView(int index, int first) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

 private:
  ItemClickCB itemClickCB_;
};

#pragma once

#include <functional>
#include <set>
#include <string_view>

#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/lists/list_view_adapter.h"

/// A panel with a title, a list that its adapter fills a batch at a time, and OK / Cancel. OK hands over to the
/// adapter. Touches outside the panel close it and still reach the screen beneath.
class KvCBList : public engine::Layer {
 public:
  using Listener = std::function<void(const std::set<int>&)>;
  static constexpr int TAG_OK = 1001;
  static constexpr int TAG_CANCEL = 1002;

  static KvCBList* create() { return engine::make<KvCBList>(); }

  KvCBList* setBgLayoutSize(engine::Size size, std::string_view picture);
  /// Also builds the list.
  KvCBList* setTitle(std::string_view text, float fontSize, engine::Color color);
  KvCBList* setAdapter(KvListViewAdpater* adapter);
  /// Stored for the caller; the list itself never calls them.
  KvCBList* setOnOkListener(Listener listener);
  KvCBList* setOnCalListener(Listener listener);
  /// Asks the adapter for its first page, then shows the popup.
  KvCBList* show();

  void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  engine::Sprite* getBackground() const { return background_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::Button* getCancelButton() const { return cancelButton_; }
  engine::ListView* getList() const { return list_; }
  KvListViewAdpater* getAdapter() const { return adapter_; }
  const Listener& getOkListener() const { return okListener_; }
  const Listener& getCancelListener() const { return cancelListener_; }

 private:
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Button> cancelButton_;
  engine::Ref<engine::ListView> list_;
  Listener okListener_;
  Listener cancelListener_;
  engine::Ref<KvListViewAdpater> adapter_;
};

#pragma once

#include <functional>

#include "platform/engine/core/callback.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/pop_base.h"

/// Asks whether to draw one card or ten. A button hands the number to its listener and closes the popup; a touch
/// that ends outside the panel closes it without drawing.
class KvCardPopUp : public KvPopBase {
 public:
  using Listener = std::function<void(int number)>;
  static constexpr int TAG_TEN = 1001;
  static constexpr int TAG_ONE = 1002;

  /// Null when its layout cannot be loaded.
  static KvCardPopUp* create();

  /// With an owner, the listener does not run once the owner has gone.
  KvCardPopUp* setOnTenListener(Listener listener, const engine::Object* owner = nullptr);
  KvCardPopUp* setOnOneListener(Listener listener, const engine::Object* owner = nullptr);
  KvCardPopUp* setMaxNumber(int number);
  KvCardPopUp* show();

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  int getMaxNumber() const { return number_; }
  engine::Widget* getLayout() const { return layout_; }
  engine::Widget* getPanel() const { return panel_; }

 protected:
  bool init();
  void initUI();

 private:
  engine::Callback<int> tenListener_;
  engine::Callback<int> oneListener_;
  int number_ = 1;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Widget> panel_;
};

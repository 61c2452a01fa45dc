#pragma once

#include <functional>
#include <set>

#include "platform/engine/widgets/check_box.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/pop_base.h"

/// The batch-sell dialog: one check box per quality colour (tags 1 to 6). OK hands the chosen colours to its
/// listener when there are any. Modal: it swallows every touch that its own widgets do not take.
class KvMultiSellPopUp : public KvPopBase {
 public:
  using Listener = std::function<void(const std::set<int>&)>;
  static constexpr int TAG_OK = 1001;
  static constexpr int TAG_CANCEL = 1002;

  /// Null when its layout cannot be loaded.
  static KvMultiSellPopUp* create();

  KvMultiSellPopUp* setOnOkListener(Listener listener, const engine::Object* owner = nullptr);
  /// Stored; the dialog never calls it.
  KvMultiSellPopUp* setOnCalListener(Listener listener);
  KvMultiSellPopUp* show();

  void selectedStateEvent(engine::CheckBox* sender, engine::CheckBox::Event event);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  const std::set<int>& getChosenColours() const { return chosen_; }
  engine::Widget* getLayout() const { return layout_; }

 protected:
  bool init();

 private:
  std::set<int> chosen_;
  engine::Callback<const std::set<int>&> okListener_;
  Listener cancelListener_;
  engine::Ref<engine::Widget> layout_;
};

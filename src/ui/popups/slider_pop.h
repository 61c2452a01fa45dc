#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/widgets/slider.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/pop_base.h"

/// A dialog that picks a number from 1 to its maximum with a slider. Modal: it swallows every touch that its own
/// widgets do not take.
class KvSliderPop : public KvPopBase {
 public:
  using Listener = std::function<void(int)>;
  static constexpr int TAG_OK = 1001;
  static constexpr int TAG_CANCEL = 1002;

  /// Null when its layout cannot be loaded.
  static KvSliderPop* create();

  /// The title.
  KvSliderPop* setMessage(std::string_view text);
  KvSliderPop* setMaxNumber(int maximum);
  KvSliderPop* setOnOkListener(Listener listener, const engine::Object* owner = nullptr);
  /// Stored; the dialog never calls it.
  KvSliderPop* setOnCancleListener(Listener listener);
  KvSliderPop* show();

  void sliderCB(engine::Slider* sender, engine::Slider::Event event);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  int getMaxNumber() const { return maximum_; }
  int getChosenNumber() const { return chosen_; }
  engine::Slider* getSlider() const { return slider_; }
  engine::Widget* getLayout() const { return layout_; }

 protected:
  bool init();

 private:
  int maximum_ = 1;
  int chosen_ = 1;
  engine::Callback<int> okListener_;
  Listener cancelListener_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> maximumText_;
  engine::Ref<engine::Text> numberText_;
  engine::Ref<engine::Slider> slider_;
  engine::Ref<engine::Widget> layout_;
};

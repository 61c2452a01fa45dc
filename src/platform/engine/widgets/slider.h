/*
 * Declares a slider whose touch hooks both lead to `follow`, so pressing the bar moves the ball at
 * once, without a drag. `setPercent` is the silent way to change the value, while a touch also
 * tells the listener. The parts are optional: each appears once its texture is loaded.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A bar with a ball that a drag moves, from 0 percent at the left to 100 at the right.
class Slider : public Widget {
 public:
  enum class Event { PercentChanged = 0 };
  using Listener = std::function<void(Slider* sender, Event event)>;

  Slider();
  static Slider* create() { return make<Slider>(); }

  void loadBarTexture(std::string_view name, TextureSource source = TextureSource::File);
  void loadProgressBarTexture(std::string_view name, TextureSource source = TextureSource::File);
  void loadSlidBallTexture(std::string_view name, TextureSource source = TextureSource::File);
  /// Kept within 0 to 100; reports nothing.
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  void addEventListener(const Object* owner, Listener listener);

  void setContentSize(Size size) override;

 protected:
  Widget* createInstance() const override { return Slider::create(); }
  void copyProperties(const Widget& from) override;
  void onTouchBegan(const Touch& touch) override { follow(touch); }
  void onTouchMoved(const Touch& touch) override { follow(touch); }

 private:
  void follow(const Touch& touch);
  void refresh();

  Picture bar_;
  // Null until the first `loadProgressBarTexture`, then reused for later textures.
  Ref<LoadingBar> progress_;
  // Kept with the source so that `copyProperties` can load the same texture into a clone.
  std::string progressName_;
  TextureSource progressSource_ = TextureSource::File;
  Picture ball_;
  Callback<Slider*, Event> listener_;
  int percent_ = 0;
  // Set by `setContentSize`; from then on a new bar texture no longer changes the slider's size.
  bool explicitSize_ = false;
};

}  // namespace engine

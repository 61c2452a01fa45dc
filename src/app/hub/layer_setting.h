#pragma once

#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/button.h"
#include "ui/popups/seekbar.h"

/// The hub's settings popup: the effect and music volumes, each on a bar of ten cells. A change takes effect and is
/// saved at once; OK or a touch outside the background closes it.
class KvLayerSetting : public engine::Layer {
 public:
  static constexpr unsigned VolumeSteps = 10;

  KvLayerSetting();
  /// Null when the popup art is missing.
  static KvLayerSetting* create();
  /// A new popup on the running scene.
  static void show();

  bool init();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  engine::Sprite* getBackground() const { return background_; }
  KvSeekbar* getSfxBar() const { return sfxBar_; }
  KvSeekbar* getBgmBar() const { return bgmBar_; }
  engine::Button* getOkButton() const { return okButton_; }

 private:
  engine::Sprite* background_ = nullptr;
  KvSeekbar* sfxBar_ = nullptr;
  KvSeekbar* bgmBar_ = nullptr;
  engine::Button* okButton_ = nullptr;
};

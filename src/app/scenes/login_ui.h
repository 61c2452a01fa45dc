#pragma once

#include "platform/engine/scene/layer.h"
#include "ui/layers/layer_bg.h"

/// The login screen's view: it only loads the layout and centres it; its mediator does the rest.
class KvLoginUI : public KvLayerBg {
 public:
  /// The view's tag in its scene.
  static constexpr int TAG = 0x123456;

  static KvLoginUI* create();
  /// A scene holding a new login view.
  static engine::Scene* buildScene();
  bool init();
};

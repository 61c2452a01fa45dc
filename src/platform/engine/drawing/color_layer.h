#pragma once

#include "platform/engine/scene/layer.h"

namespace engine {

/// A layer filled with its colour at its opacity; clear until `fill` is called.
class ColorLayer : public Layer {
 public:
  ColorLayer() { setOpacity(0); }
  static ColorLayer* create(Color color);

  /// Sets colour and opacity together.
  void fill(Color color);

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine

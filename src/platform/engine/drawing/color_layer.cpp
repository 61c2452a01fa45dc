/*
 * Fills the node's rectangle with one colour, whose alpha is kept as the node's opacity.
 */
#include "platform/engine/drawing/color_layer.h"

#include "platform/engine/render/renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color color) {
  ColorLayer* layer = make<ColorLayer>();
  layer->fill(color);
  return layer;
}

void ColorLayer::fill(Color color) {
  setColor(color);
  setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  Color color = getColor();
  // fill moved the alpha into the opacity, so it is replaced here, not multiplied.
  color.a = state.opacity;
  renderer.fillRect(state.transform, getContentSize(), color);
}

}  // namespace engine

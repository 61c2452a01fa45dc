/*
 * Takes the stage's visible size once, at construction, with a centred anchor.
 */
#include "platform/engine/scene/layer.h"

#include "platform/engine/scene/stage.h"

namespace engine {

Layer::Layer() {
  setOrigin(Origin::Layer);
  setAnchorPoint(anchor::Center);
  setContentSize(stage().getVisibleSize());
}

}  // namespace engine

#pragma once

#include "platform/engine/scene/layer.h"

/// Draws nothing and swallows every touch, ahead of every other listener: it holds the player between a tutorial
/// touch and its answer.
class SuckLayer : public engine::Layer {
 public:
  static SuckLayer* create();
  bool init();
};

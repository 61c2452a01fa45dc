#pragma once

#include "platform/engine/scene/node.h"

namespace engine {

/// A node as large as the window whose position is its bottom left corner; it scales and turns about its middle.
class Layer : public Node {
 public:
  Layer();
  static Layer* create() { return make<Layer>(); }
};

/// The root of everything that is shown at one time.
class Scene : public Layer {
 public:
  static Scene* create() { return make<Scene>(); }
};

}  // namespace engine

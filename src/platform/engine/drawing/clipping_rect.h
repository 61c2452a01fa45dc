#pragma once

#include "platform/engine/scene/node.h"

namespace engine {

/// Shows its children only inside its own rectangle, or inside a region given in its own coordinates. Turned, it
/// clips to the upright rectangle around the turned one.
class ClippingRect : public Node {
 public:
  static ClippingRect* create(Size size);

  void setClippingEnabled(bool enabled) { enabled_ = enabled; }
  bool isClippingEnabled() const { return enabled_; }
  /// A region in the node's coordinates; until set, the node's rectangle.
  void setClippingRegion(const Rect& region);
  Rect getClippingRegion() const;

  void visit(Renderer& renderer, const DrawState& parent) override;

 private:
  bool enabled_ = true;
  bool hasRegion_ = false;
  Rect region_;
};

}  // namespace engine

/*
 * Wraps the normal visit in a renderer clip; pushClip and popClip must stay paired around it.
 */
#include "platform/engine/drawing/clipping_rect.h"

#include "platform/engine/render/renderer.h"

namespace engine {

ClippingRect* ClippingRect::create(Size size) {
  ClippingRect* node = make<ClippingRect>();
  node->setContentSize(size);
  return node;
}

void ClippingRect::setClippingRegion(const Rect& region) {
  region_ = region;
  hasRegion_ = true;
}

// Without a region of its own it follows the node's present bounds, so a later resize takes
// effect.
Rect ClippingRect::getClippingRegion() const { return hasRegion_ ? region_ : getLocalBounds(); }

void ClippingRect::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  if (!enabled_) {
    Node::visit(renderer, parent);
    return;
  }
  const Transform toWorld = parent.transform * getTransformToParent();
  renderer.pushClip(toWorld.apply(getClippingRegion()));
  Node::visit(renderer, parent);
  renderer.popClip();
}

}  // namespace engine

/*
 * Draws children through a mask made by a stencil node that is held apart from them. This class
 * therefore passes stage entry and exit on to the stencil itself, and visit draws first the mask,
 * then the children, between beginStencilMask and endStencil.
 */
#include "platform/engine/drawing/clipping_node.h"

#include "platform/engine/render/renderer.h"

namespace engine {

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = make<ClippingNode>();
  node->setStencil(stencil);
  return node;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_ == stencil) return;
  // The old stencil leaves the stage before the reference to it is dropped.
  if (stencil_ && stencil_->isOnStage()) stencil_->exitStage();
  stencil_ = stencil;
  // The stencil's actions run while the clipping node is on stage, as a child's would.
  if (stencil_ && isOnStage() && !stencil_->isOnStage()) stencil_->enterStage();
}

void ClippingNode::enterStage() {
  Node::enterStage();
  if (stencil_ && !stencil_->isOnStage()) stencil_->enterStage();
}

void ClippingNode::exitStage() {
  if (stencil_ && stencil_->isOnStage()) stencil_->exitStage();
  Node::exitStage();
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  if (!stencil_) {
    Node::visit(renderer, parent);
    return;
  }
  // Full opacity, so that fading the node does not thin the mask.
  const DrawState own{parent.transform * getTransformToParent(), 255};
  renderer.beginStencilMask();
  stencil_->visit(renderer, own);
  renderer.beginStencilContent(threshold_, inverted_);
  Node::visit(renderer, parent);
  renderer.endStencil();
}

}  // namespace engine

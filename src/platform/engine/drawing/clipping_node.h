#pragma once

#include "platform/engine/scene/node.h"

namespace engine {

/// Shows its children only where its stencil, a node drawn in the clipping node's coordinates but never shown, is
/// opaque; inverted, only where it is not. Without a stencil the children show as they are.
class ClippingNode : public Node {
 public:
  ClippingNode();
  ~ClippingNode() override;
  static ClippingNode* create(Node* stencil = nullptr);

  Node* getStencil() const { return stencil_; }
  void setStencil(Node* stencil);
  /// Stencil pixels count as opaque from this alpha, 0 to 1; at 0 any coverage does. 1 by default.
  float getAlphaThreshold() const { return threshold_; }
  void setAlphaThreshold(float threshold) { threshold_ = threshold; }
  bool isInverted() const { return inverted_; }
  void setInverted(bool inverted) { inverted_ = inverted; }

  void visit(Renderer& renderer, const DrawState& parent) override;
  void enterStage() override;
  void exitStage() override;

 private:
  Ref<Node> stencil_;
  float threshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine

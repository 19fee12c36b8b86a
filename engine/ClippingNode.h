#pragma once
#include "engine/Node.h"

namespace eng {

/// Draws its children only where its stencil subtree has drawn (or, inverted, only where it has
/// not). Stencil pixels whose alpha is at or below the threshold do not count.
class ClippingNode : public Node {
 public:
  static ClippingNode* create(Node* stencil = nullptr);
  bool init(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* stencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float alphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) override;

 private:
  Ref<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace eng

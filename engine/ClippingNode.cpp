#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() {
  if (stencil_) stencil_->cleanup();
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

// The stencil is not a child but lives with the node, so its actions run while we are shown.
void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
  if (!isVisible()) return;
  if (!stencil_) {
    // Nothing masks: inverted shows everything, plain shows nothing.
    if (inverted_) Node::visit(renderer, parentTransform, parentOpacity);
    return;
  }
  Affine world = parentTransform * nodeToParentTransform();
  renderer.beginStencil(alphaThreshold_);
  stencil_->visit(renderer, world, 1.0f);
  renderer.useStencil(inverted_);
  Node::visit(renderer, parentTransform, parentOpacity);
  renderer.endStencil();
}

}  // namespace eng

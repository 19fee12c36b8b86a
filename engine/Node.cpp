#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Shortcuts.h"

namespace eng {

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

Node::~Node() {
  ++transformEpoch_;  // another node may be made at this address
  // Children may outlive us (other owners); they must not point back.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  endActionsTimersAndListeners();
}

void Node::endActionsTimersAndListeners() {
  // Most nodes (the bursts of every removed candy) never had any of the three: ask only the
  // managers that may hold something of this node.
  Director& d = director();
  if (actionEntry_) d.actionManager().removeAllActionsFromTarget(this);
  if (usesScheduler_) d.scheduler().unscheduleAll(this);
  if (firstListener_) d.eventDispatcher().removeListenersForNode(this);
}

void Node::setLocalZOrder(int z) {
  z_ = z;
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) {
    if (size_t(it - siblings.begin()) < parent_->sortedCount_) --parent_->sortedCount_;
    std::rotate(it, it + 1, siblings.end());
  }
}

void Node::attach(Node* child, int z) {
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->z_ = z;
  child->parent_ = this;
  ++transformEpoch_;
  // A child that goes after all the others keeps them in order.
  if (childrenSorted() && (children_.empty() || children_.back()->z_ <= z)) ++sortedCount_;
  children_.push_back(child);
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int z) { attach(child, z); }

void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  child->tag_ = tag;
  attach(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  attach(child, z);
}

void Node::detach(Node* child, bool cleanupChild) {
  // From the back: what leaves first is mostly what came last (bursts, flyers).
  auto rit = std::find(children_.rbegin(), children_.rend(), child);
  if (rit == children_.rend()) return;
  auto it = std::prev(rit.base());
  // Keep the child alive through onExit and cleanup, which may call game code.
  child->retain();
  if (size_t(it - children_.begin()) < sortedCount_) --sortedCount_;
  children_.erase(it);
  if (child->running_) child->onExit();
  if (cleanupChild) child->cleanup();
  child->parent_ = nullptr;
  ++transformEpoch_;
  child->release();  // the parent's reference
  child->release();
}

void Node::removeFromParent(bool cleanupNode) {
  if (parent_) parent_->detach(this, cleanupNode);
}

void Node::removeChild(Node* child, bool cleanupChild) { detach(child, cleanupChild); }

void Node::removeChildByTag(int tag, bool cleanupChild) {
  if (Node* child = childByTag(tag)) detach(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
  while (!children_.empty()) detach(children_.back(), cleanupChildren);
}

void Node::sortChildren() {
  if (childrenSorted()) return;
  // Children arrive at the end, mostly in order already: an insertion sort keeps equal z in
  // their order, needs one pass when nothing is out of place, and no buffer (stable_sort takes
  // one from the heap every time). Over the leading children already in order it would move
  // nothing, so it starts after them.
  for (size_t i = std::max<size_t>(sortedCount_, 1); i < children_.size(); ++i) {
    Node* child = children_[i];
    size_t j = i;
    for (; j > 0 && children_[j - 1]->z_ > child->z_; --j) children_[j] = children_[j - 1];
    children_[j] = child;
  }
  sortedCount_ = children_.size();
}

const std::vector<Node*>& Node::children() {
  sortChildren();
  return children_;
}

Node* Node::childByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::childByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Affine Node::nodeToParentTransform() const {
  const ActionDriven& d = driven();
  if (!transformDirty_) return transform_;
  float rad = degreesToRadians(d.rotation);
  float cs = std::cos(rad), sn = std::sin(rad);
  // Clockwise rotation on a y-up screen: x' = x cos + y sin, y' = -x sin + y cos.
  Affine t{cs * d.scaleX, -sn * d.scaleX, sn * d.scaleY, cs * d.scaleY, d.position.x, d.position.y};
  Vec2 a{anchor_.x * d.contentSize.width, anchor_.y * d.contentSize.height};
  t.tx -= t.a * a.x + t.c * a.y;
  t.ty -= t.b * a.x + t.d * a.y;
  if (ignoreAnchorForPosition_) {
    t.tx += a.x;
    t.ty += a.y;
  }
  transform_ = t;
  transformDirty_ = false;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  // Every listener under one layer converts the same touch point through it.
  static struct {
    const Node* node = nullptr;
    uint64_t epoch = 0;
    Vec2 world, local;
  } last;
  // What lags moves nothing until caught up, and the count must not answer for it.
  for (const Node* n = this; n; n = n->parent_) n->actionsUpToDate();
  // Compared as bits: the cached answer is reused only for exactly the same point.
  if (last.node == this && last.epoch == transformEpoch_ &&
      std::memcmp(&last.world, &world, sizeof world) == 0)  // NOLINT(bugprone-suspicious-memory-comparison)
    return last.local;
  Vec2 local = nodeToWorldTransform().inverse().apply(world);
  last = {this, transformEpoch_, world, local};
  return local;
}
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
  const Size size = driven().contentSize;
  if (!boxDirty_) return box_;
  Affine t = nodeToParentTransform();
  Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                     t.apply({size.width, size.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vec2 c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  box_ = {{x0, y0}, {x1 - x0, y1 - y0}};
  boxDirty_ = false;
  return box_;
}

void Node::onEnter() {
  running_ = true;
  resumeTimers();
  director().actionManager().resumeTarget(this);
  // Most nodes are leaves (every burst and piece): they make no copy of an empty list.
  if (children_.empty()) return;
  std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  if (children_.empty()) return;
  std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot)
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
  if (!children_.empty()) {
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
      if (child->parent_ == this && child->running_) child->onExit();
  }
  pauseTimers();
  director().actionManager().pauseTarget(this);
  running_ = false;
}

void Node::cleanup() {
  endActionsTimersAndListeners();
  if (children_.empty()) return;
  std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot) child->cleanup();
}

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  director().actionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { director().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { director().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { director().actionManager().removeActionByTag(tag, this); }
Action* Node::actionByTag(int tag) const {
  return runningActions_ ? ActionManager::actionByTag(tag, this) : nullptr;
}

// A node that never had a timer has none to pause, resume or end; the pause and resume still
// count as state events, as the scheduler's own would.
void Node::pauseTimers() {
  if (usesScheduler_)
    director().scheduler().pauseTarget(this);
  else
    noteStateEvent();
}

void Node::resumeTimers() {
  if (usesScheduler_)
    director().scheduler().resumeTarget(this);
  else
    noteStateEvent();
}

void Node::schedule(Callback callback, float interval, unsigned repeat, float delay, const std::string& key) {
  usesScheduler_ = true;
  director().scheduler().schedule(std::move(callback), this, interval, repeat, delay, key, !running_);
}
void Node::unschedule(const std::string& key) { director().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return director().scheduler().isScheduled(this, key); }
void Node::scheduleUpdate() {
  usesScheduler_ = true;
  director().scheduler().scheduleUpdate(this, !running_);
}
void Node::unscheduleUpdate() { director().scheduler().unscheduleUpdate(this); }
void Node::unscheduleAllCallbacks() {
  if (usesScheduler_) director().scheduler().unscheduleAll(this);
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
  if (!visible_) return;
  sortChildren();
  Affine world = parentTransform * nodeToParentTransform();
  float opacity = parentOpacity * (driven().opacity / 255.0f);
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world, opacity);
  draw(renderer, world, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, opacity);
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
  sortChildren();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->walkInDrawOrder(fn);
  fn(this);
  for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn);
}

}  // namespace eng

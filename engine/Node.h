#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Shortcuts.h"
#include "engine/Types.h"

namespace eng {

class Action;
struct ActionEntry;
class EventListener;
class Renderer;

/// A node of the scene tree. A parent holds one reference to each child. Children are drawn
/// in z order; equal z keeps the order of addition. Positions are in the parent's space.
class Node : public RefCounted {
 public:
  Node();
  static Node* create();
  virtual bool init() { return true; }
  ~Node() override;

  // Placement.
  void setPosition(Vec2 p) {
    drivenForChange().position = p;
    transformChanged();
  }
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  Vec2 position() const { return driven().position; }
  /// Anchor in fractions of the content size: (0, 0) bottom-left, (0.5, 0.5) centre. It is the
  /// point that the position places and that scale and rotation turn about, unless the anchor
  /// is ignored for position (see below).
  void setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformChanged();
  }
  Vec2 anchorPoint() const { return anchor_; }
  /// When set, the position places the bottom-left corner while scale and rotation still turn
  /// about the anchor (how layers behave). Changes nothing at scale 1 without rotation.
  void setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformChanged();
  }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  virtual void setContentSize(Size s) {
    drivenForChange().contentSize = s;
    transformChanged();
  }
  Size contentSize() const { return driven().contentSize; }
  void setScale(float s) {
    ActionDriven& d = drivenForChange();
    d.scaleX = d.scaleY = s;
    transformChanged();
  }
  void setScaleX(float s) {
    drivenForChange().scaleX = s;
    transformChanged();
  }
  void setScaleY(float s) {
    drivenForChange().scaleY = s;
    transformChanged();
  }
  /// The x scale; meaningful as "the" scale only while both axes agree.
  float scale() const { return scaleX(); }
  float scaleX() const { return driven().scaleX; }
  float scaleY() const { return driven().scaleY; }
  /// Degrees; positive turns clockwise on screen.
  void setRotation(float degrees) {
    drivenForChange().rotation = degrees;
    transformChanged();
  }
  float rotation() const { return driven().rotation; }

  // Appearance.
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  void setOpacity(uint8_t o) { drivenForChange().opacity = o; }
  uint8_t opacity() const { return driven().opacity; }
  void setColor(Color3 c) { color_ = c; }
  Color3 color() const { return color_; }

  // Identity.
  void setTag(int t) { tag_ = t; }
  int tag() const { return tag_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& name() const { return name_; }
  int localZOrder() const { return z_; }
  /// Moves the node above its siblings of the same z, like a fresh addition.
  void setLocalZOrder(int z);

  // Tree.
  void addChild(Node* child) { addChild(child, child ? child->z_ : 0); }
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z, const std::string& name);
  /// Detaches the node. With `cleanup`, its subtree's actions, scheduled callbacks and event
  /// listeners end too (the default); without, they are paused and resume on re-adding.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* parent() const { return parent_; }
  /// Children sorted by z, then by order of addition.
  const std::vector<Node*>& children();
  size_t childCount() const { return children_.size(); }
  /// First child with that name or tag; null when none.
  Node* childByName(const std::string& name) const;
  Node* childByTag(int tag) const;

  // Geometry.
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  /// The content rectangle as seen in the parent's space (axis-aligned hull when rotated).
  Rect boundingBox() const;

  // Life in the running scene.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  /// Ends the actions, callbacks and listeners of this node and its whole subtree.
  void cleanup();

  // Actions.
  /// Starts the action on this node; returns it (the node's action manager holds it).
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* actionByTag(int tag) const;
  size_t runningActionCount() const { return runningActions_; }

  // Scheduled callbacks (keys are per node).
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = ~0u;
  /// Calls `callback` every `interval` seconds after `delay`, `repeat` + 1 times in all
  /// (kRepeatForever: until unscheduled). Replaces an earlier callback of the same key.
  void schedule(Callback callback, float interval, unsigned repeat, float delay, const std::string& key);
  void schedule(Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
  }
  void scheduleOnce(Callback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  /// Calls update(dt) once every frame, before the timed callbacks.
  void scheduleUpdate();
  void unscheduleUpdate();
  /// Ends every scheduled callback and the per-frame update of this node (not of children).
  void unscheduleAllCallbacks();
  virtual void update(float /*dt*/) {}

  // Drawing.
  /// Draws the subtree: children with z < 0, then this node, then the rest.
  virtual void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity);
  virtual void draw(Renderer& /*renderer*/, const Affine& /*transform*/, float /*opacity*/) {}
  /// Calls `fn` for the subtree in drawing order (bottom first), visible or not.
  void walkInDrawOrder(const std::function<void(Node*)>& fn);

 protected:
  void sortChildren();
  /// What actions set (engine/Shortcuts.h, rule 1). An action steps only in the frames in which
  /// it may end or fire, so these may lag behind; they are read and set only through driven()
  /// and drivenForChange(), which bring this node's actions up to date first.
  struct ActionDriven {
    Vec2 position;
    Size contentSize;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
  };
  const ActionDriven& driven() const {
    actionsUpToDate();
    return driven_;
  }
  ActionDriven& drivenForChange() {
    actionsUpToDate();
    return driven_;
  }
  /// Lagging actions of this node catch up.
  void actionsUpToDate() const {
    if (actionEntry_ && actionsMayLag) bringActionsUpToDate(*this);
  }

 private:
  friend class ActionManager;
  friend class EventDispatcher;
  friend void bringActionsUpToDate(const Node& node);
  void attach(Node* child, int z);
  void detach(Node* child, bool cleanup);
  void endActionsTimersAndListeners();
  void pauseTimers();
  void resumeTimers();
  void transformChanged() {
    transformDirty_ = true;
    boxDirty_ = true;
    ++transformEpoch_;
  }

  // Kept by the action manager: the board asks every frame of every piece whether it moves, and
  // most do not.
  size_t runningActions_ = 0;
  ActionEntry* actionEntry_ = nullptr;
  // The event dispatcher's note of where the last walk in drawing order met this node.
  static constexpr int kNotDrawn = -1;
  int drawRank_ = kNotDrawn;
  // The newest live listener registered for this node (the rest chain from it): most nodes have
  // none, and their end asks nothing.
  EventListener* firstListener_ = nullptr;
  // Set once the node has asked the scheduler for a timer or an update, never cleared.
  bool usesScheduler_ = false;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  // The leading children already in drawing order: a sort starts after them, as most of a
  // layer's children stay where they are and the new ones arrive at the end.
  size_t sortedCount_ = 0;
  bool childrenSorted() const { return sortedCount_ == children_.size(); }
  ActionDriven driven_;
  Vec2 anchor_;
  bool ignoreAnchorForPosition_ = false;
  // Touches ask every piece and its parents where they are, far more often than pieces move.
  mutable bool transformDirty_ = true;
  mutable Affine transform_;
  mutable bool boxDirty_ = true;
  mutable Rect box_;
  // Counts every change of any node's placement or parent: a conversion made at the same count
  // would give the same answer again.
  static inline uint64_t transformEpoch_ = 0;
  bool visible_ = true;
  bool running_ = false;
  Color3 color_;
  int tag_ = -1;
  int z_ = 0;
  std::string name_;
};

}  // namespace eng

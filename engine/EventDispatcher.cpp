#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Shortcuts.h"

namespace eng {

TouchListener* TouchListener::create() { return createAutoreleased<TouchListener>(); }
KeyboardListener* KeyboardListener::create() { return createAutoreleased<KeyboardListener>(); }

EventDispatcher::~EventDispatcher() { clear(); }

void EventDispatcher::addListener(EventListener* listener, Node* node) {
  // Registered twice, a listener would answer twice and its node's chain would loop.
  if (!listener || !node || listener->node_) return;
  noteStateEvent();
  listener->retain();
  listener->node_ = node;
  listener->alive_ = true;
  listener->nextOfNode_ = node->firstListener_;
  node->firstListener_ = listener;
  listener->slot_ = listeners_.size();
  listeners_.push_back(listener);
}

void EventDispatcher::retire(EventListener* listener) {
  if (!listener->alive_) return;
  listener->alive_ = false;
  EventListener** link = &listener->node_->firstListener_;
  while (*link != listener) link = &(*link)->nextOfNode_;
  *link = listener->nextOfNode_;
  listener->nextOfNode_ = nullptr;
  retired_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
  if (!listener || listener->slot_ >= listeners_.size() || listeners_[listener->slot_] != listener) return;
  retire(listener);
  compact();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
  // Every node asks as it ends; only the few with listeners have any to retire.
  if (!node || !node->firstListener_) return;
  while (EventListener* l = node->firstListener_) retire(l);
  compact();
}

void EventDispatcher::compact() {
  if (dispatching_ > 0 || retired_.empty()) return;  // the walk in progress holds its own references
  // Released in order of registration, as a walk over the whole list would.
  std::sort(retired_.begin(), retired_.end(),
            [](const EventListener* a, const EventListener* b) { return a->slot_ < b->slot_; });
  for (EventListener* l : retired_) {
    listeners_[l->slot_] = nullptr;
    ++holes_;
    l->node_ = nullptr;
    l->release();
  }
  retired_.clear();
  dropHoles(false);
}

void EventDispatcher::dropHoles(bool all) {
  // Closing up costs a walk over the list; done once holes are half of it, that walk is paid
  // for by the removals that made them.
  if (holes_ == 0 || (!all && holes_ * 2 < listeners_.size())) return;
  std::erase(listeners_, nullptr);
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->slot_ = i;
  holes_ = 0;
}

void EventDispatcher::setEnabled(bool enabled) {
  if (enabled != enabled_) noteStateEvent();
  enabled_ = enabled;
}

namespace {
// Marks the node of a listener that may answer until the walk gives it its rank.
constexpr int kListening = -2;
bool everyListener(const EventListener*) { return true; }
}  // namespace

// The drawing walk backwards: children above their parent from the last drawn, the node itself,
// then the children below it. Listeners' nodes get ranks 0, 1, ... from the topmost down; every
// node sorts its children as the drawing walk does.
void EventDispatcher::rankTopmostFirst(Node* node, int& next) {
  if (!node->childrenSorted()) node->sortChildren();
  const std::vector<Node*>& children = node->children_;
  size_t below = 0;
  while (below < children.size() && children[below]->z_ < 0) ++below;
  // Most nodes are leaves: they are ranked here, without a call. A leaf has nothing to sort,
  // and whatever gives it children marks them unsorted again.
  auto rank = [&next](Node* child) {
    if (!child->children_.empty())
      rankTopmostFirst(child, next);
    else if (child->drawRank_ == kListening)
      child->drawRank_ = next++;
  };
  for (size_t i = children.size(); i > below; --i) rank(children[i - 1]);
  if (node->drawRank_ == kListening) node->drawRank_ = next++;
  for (size_t i = below; i > 0; --i) rank(children[i - 1]);
}

template <class L, class Asked>
std::vector<L*> EventDispatcher::listenersInPriorityOrder(Asked asked) {
  std::vector<L*> result;
  Scene* scene = director().runningScene();
  if (!scene) return result;
  ranked_.clear();
  for (EventListener* l : listeners_) {
    if (!l || l->kind_ != L::kKind || !l->alive_ || !l->enabled_ || !l->node_->isRunning()) continue;
    if (!asked(static_cast<L*>(l))) continue;
    l->node_->drawRank_ = kListening;
    ranked_.emplace_back(0, l);
  }
  // A listener whose node the walk never reaches is not in this scene. The walk also sorts the
  // children of every node it passes, whoever listens.
  int ranks = 0;
  rankTopmostFirst(scene, ranks);
  // Topmost first; listeners of one node keep their order of registration (a counting sort).
  rankStarts_.assign(size_t(ranks) + 1, 0);
  for (auto& [rank, l] : ranked_) {
    rank = l->node_->drawRank_;
    if (rank >= 0) ++rankStarts_[size_t(rank) + 1];
  }
  for (int r = 0; r < ranks; ++r) rankStarts_[size_t(r) + 1] += rankStarts_[size_t(r)];
  result.resize(size_t(rankStarts_[size_t(ranks)]));
  for (auto& [rank, l] : ranked_) {
    if (rank < 0) continue;
    l->retain();
    result[size_t(rankStarts_[size_t(rank)]++)] = static_cast<L*>(l);
  }
  return result;
}

bool EventDispatcher::surelyOutside(const Node& node, Vec2 p) {
  // The box is the hull of the content's corners. Unturned, each lies within the scaled
  // content's reach of the position on its own axis; turned, within the sum of both. A point
  // well beyond needs no transform; a generous margin leaves every rounding, and NaN, to the
  // exact test.
  const Node::ActionDriven& d = node.driven();
  const Vec2 pos = d.position;
  const Size size = d.contentSize;
  const float ax = node.anchor_.x * size.width, ay = node.anchor_.y * size.height;
  float hx = std::fabs(d.scaleX) * std::max(std::fabs(ax), std::fabs(size.width - ax));
  float hy = std::fabs(d.scaleY) * std::max(std::fabs(ay), std::fabs(size.height - ay));
  if (d.rotation != 0) hx = hy = hx + hy;
  if (node.ignoreAnchorForPosition_) {
    hx += std::fabs(ax);
    hy += std::fabs(ay);
  }
  // Rounding in the box's corners is a few units in the last place of the reach and position.
  auto beyond = [](float offset, float reach, float at) {
    return std::fabs(offset) > reach + 1e-3f * (reach + std::fabs(at)) + 1e-3f;
  };
  return beyond(p.x - pos.x, hx, pos.x) || beyond(p.y - pos.y, hy, pos.y);
}

std::vector<TouchListener*> EventDispatcher::touchListenersAt(Vec2 location) {
  // Pieces of one layer share their parent: the point is taken into its space once.
  const Node* lastParent = nullptr;
  Vec2 inLastParent;
  bool (*lastRule)() = nullptr;
  bool everywhereNow = false;
  return listenersInPriorityOrder<TouchListener>([&](TouchListener* l) {
    if (!l->insideOnly_) return true;
    if (l->everywhere_) {
      if (l->everywhere_ != lastRule) {
        lastRule = l->everywhere_;
        everywhereNow = lastRule();
      }
      if (everywhereNow) return true;
    }
    const Node* node = l->node_;
    const Node* parent = node->parent();
    if (!parent) return node->boundingBox().contains(location);
    if (parent != lastParent) {
      lastParent = parent;
      inLastParent = parent->convertToNodeSpace(location);
    }
    return !surelyOutside(*node, inLastParent) && node->boundingBox().contains(inLastParent);
  });
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
  for (ActiveTouch& t : touches_)
    if (t.touch.id_ == id) return &t;
  return nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
  if (!enabled_) return;
  noteStateEvent();
  if (findTouch(id)) finishTouch(id, location, true);  // a lost release: end the old touch first
  ++dispatching_;
  ActiveTouch active;
  active.touch.id_ = id;
  active.touch.location_ = active.touch.previous_ = active.touch.start_ = location;
  Event event;
  auto listeners = touchListenersAt(location);
  bool swallowed = false;
  for (TouchListener* l : listeners) {
    if (!swallowed && l->alive_ && !event.isStopped() && l->onTouchBegan &&
        l->onTouchBegan(&active.touch, &event)) {
      l->retain();
      active.claimers.push_back(l);
      swallowed = l->swallowTouches();
    }
    l->release();
  }
  --dispatching_;
  if (!active.claimers.empty()) touches_.push_back(std::move(active));
  compact();
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  if (!enabled_) return;
  noteStateEvent();
  ActiveTouch* active = findTouch(id);
  if (!active) return;
  active->touch.previous_ = active->touch.location_;
  active->touch.location_ = location;
  // Copy: a handler may begin or end touches.
  Touch touch = active->touch;
  std::vector<TouchListener*> claimers = active->claimers;
  for (TouchListener* l : claimers) l->retain();
  ++dispatching_;
  Event event;
  for (TouchListener* l : claimers) {
    if (l->alive_ && !event.isStopped() && l->onTouchMoved) l->onTouchMoved(&touch, &event);
    l->release();
  }
  --dispatching_;
  compact();
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
  if (enabled_) finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
  if (enabled_) finishTouch(id, location, true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [id](const ActiveTouch& t) { return t.touch.id_ == id; });
  if (it == touches_.end()) return;
  noteStateEvent();
  ActiveTouch active = std::move(*it);
  touches_.erase(it);
  active.touch.previous_ = active.touch.location_;
  active.touch.location_ = location;
  ++dispatching_;
  Event event;
  for (TouchListener* l : active.claimers) {
    auto& handler = cancelled && l->onTouchCancelled ? l->onTouchCancelled : l->onTouchEnded;
    if (l->alive_ && !event.isStopped() && handler) handler(&active.touch, &event);
    l->release();
  }
  --dispatching_;
  compact();
}

void EventDispatcher::keyPressed(KeyCode code) {
  if (!enabled_) return;
  noteStateEvent();
  ++dispatching_;
  Event event;
  for (KeyboardListener* l : listenersInPriorityOrder<KeyboardListener>(everyListener)) {
    if (l->alive_ && !event.isStopped() && l->onKeyPressed) l->onKeyPressed(code, &event);
    l->release();
  }
  --dispatching_;
  compact();
}

void EventDispatcher::keyReleased(KeyCode code) {
  if (!enabled_) return;
  noteStateEvent();
  ++dispatching_;
  Event event;
  for (KeyboardListener* l : listenersInPriorityOrder<KeyboardListener>(everyListener)) {
    if (l->alive_ && !event.isStopped() && l->onKeyReleased) l->onKeyReleased(code, &event);
    l->release();
  }
  --dispatching_;
  compact();
}

void EventDispatcher::clear() {
  for (ActiveTouch& t : touches_)
    for (TouchListener* l : t.claimers) l->release();
  touches_.clear();
  for (EventListener* l : listeners_)
    if (l) retire(l);
  compact();
  dropHoles(true);
}

}  // namespace eng

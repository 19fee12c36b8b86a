// What the page's tests read of the running game: the frame count, the screen's class, the
// texts and pictures on screen, the boxes of its buttons and labels, and the fit of the design
// area. Read-only, so it can stay in
// every build.
#include <cxxabi.h>
#include <emscripten.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace eng::web {

namespace {

std::string className(const Node& node) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(node).name();
  std::free(name);
  return out;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Visits the visible nodes in tree order (parents first, children by z), without recursion.
template <class Visit>
void forEachShown(Node* root, Visit visit) {
  std::vector<Node*> pending{root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (!node->isVisible()) continue;
    visit(node);
    const auto& children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
  }
}

void writeTexts(Writer& w, Node* root) {
  forEachShown(root, [&](Node* node) {
    if (auto* label = dynamic_cast<Label*>(node)) w.String(label->string().c_str());
  });
}

// Each picture as [frame id, x, y]: its frame (see sugar_debug_frame_id) and the world position
// of its anchor.
void writeSprites(Writer& w, Node* root) {
  forEachShown(root, [&](Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || !sprite->spriteFrame()) return;
    Size size = node->contentSize();
    Vec2 anchor = node->anchorPoint();
    Vec2 at = node->convertToWorldSpace({size.width * anchor.x, size.height * anchor.y});
    w.StartArray();
    w.Uint(unsigned(reinterpret_cast<uintptr_t>(sprite->spriteFrame())));
    w.Int(int(std::lround(at.x)));
    w.Int(int(std::lround(at.y)));
    w.EndArray();
  });
}

// The world box of `node` as [left, bottom, right, top].
void writeBox(Writer& w, Node* node) {
  Size size = node->contentSize();
  Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({size.width, size.height});
  for (float v : {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)})
    w.Double(std::round(v * 10) / 10);
}

// Each button's box, and each label's text with its box.
void writeBoxes(Writer& w, Node* root, bool labels) {
  forEachShown(root, [&](Node* node) {
    if (labels) {
      auto* label = dynamic_cast<Label*>(node);
      if (!label) return;
      w.StartArray();
      w.String(label->string().c_str());
      writeBox(w, node);
      w.EndArray();
    } else if (dynamic_cast<Button*>(node)) {
      w.StartArray();
      writeBox(w, node);
      w.EndArray();
    }
  });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* sugar_debug_state() {
  static std::string json;
  Director& d = director();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("frames");
  w.Uint64(d.frameCount());
  w.Key("looping");
  w.Bool(d.isFrameLoopRunning());
  w.Key("transition");
  w.Bool(d.isInTransition());
  Scene* scene = d.runningScene();
  w.Key("screen");
  w.String(scene && !scene->children().empty() ? className(*scene->children().front()).c_str() : "");
  w.Key("texts");
  w.StartArray();
  if (scene) writeTexts(w, scene);
  w.EndArray();
  w.Key("sprites");
  w.StartArray();
  if (scene) writeSprites(w, scene);
  w.EndArray();
  w.Key("buttons");
  w.StartArray();
  if (scene) writeBoxes(w, scene, false);
  w.EndArray();
  w.Key("labels");
  w.StartArray();
  if (scene) writeBoxes(w, scene, true);
  w.EndArray();
  w.Key("origin");
  w.StartArray();
  w.Double(d.visibleOrigin().x);
  w.Double(d.visibleOrigin().y);
  w.EndArray();
  w.Key("visible");
  w.StartArray();
  w.Double(d.visibleSize().width);
  w.Double(d.visibleSize().height);
  w.EndArray();
  w.EndObject();
  json.assign(buffer.GetString(), buffer.GetSize());
  return json.c_str();
}

/// The id a sprite frame of that name has in sugar_debug_state; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned sugar_debug_frame_id(const char* name) {
  return unsigned(reinterpret_cast<uintptr_t>(director().spriteFrameCache().frame(name)));
}

}  // namespace eng::web

/*
 * Turns an XML file of named frame lists into shared animations. Frame names are looked up while
 * the file is read, so their frames must be in the sprite-frame cache beforehand. A bad entry is
 * dropped alone, and the rest of the file still loads.
 */
#include "engine/AnimationCache.h"

#include <pugixml.hpp>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace eng {

bool AnimationCache::addFile(const std::string& plistFile) {
  std::string path = director().fileUtils().fullPath(plistFile);
  pugi::xml_document doc;
  if (path.empty() || !doc.load_file(path.c_str()) || !doc.child("animations")) {
    log("animations: cannot read %s", plistFile.c_str());
    return false;
  }
  for (pugi::xml_node a : doc.child("animations").children("animation")) {
    std::string name = a.attribute("name").value();
    std::vector<SpriteFrame*> frames;
    bool complete = true;
    for (pugi::xml_node f : a.children("frame")) {
      SpriteFrame* frame = director().spriteFrameCache().frame(f.attribute("name").value());
      if (!frame) {
        log("animations: %s: %s lacks frame %s", plistFile.c_str(), name.c_str(),
            f.attribute("name").value());
        complete = false;
        break;
      }
      frames.push_back(frame);
    }
    // After a break `frames` holds only the part before the gap, so `complete` must be checked
    // too.
    if (name.empty() || !complete || frames.empty()) continue;
    // An entry without attributes shows each frame for 0.1 s and runs once: five frames last 0.5
    // s.
    Animation* animation =
        Animation::create(frames, a.attribute("delay").as_float(0.1f), a.attribute("loops").as_uint(1));
    if (!animation) continue;
    animation->setRestoreOriginalFrame(a.attribute("restore").as_bool(false));
    add(name, animation);
  }
  return true;
}

Animation* AnimationCache::animation(std::string_view name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second.get();
}

}  // namespace eng

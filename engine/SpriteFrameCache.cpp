/*
 * Reads sprite sheets from XML and keeps their frames by name. addSheet() finds the sheet, loads
 * its page through the texture cache and passes each valid rectangle to addFrame(). The frames
 * share that one texture, and each holds a reference to it.
 */
#include "engine/SpriteFrameCache.h"

#include <filesystem>
#include <pugixml.hpp>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect pixels, Vec2 anchor) {
  auto* frame = new SpriteFrame();
  frame->texture_ = texture;
  frame->rect_ = pixels;
  frame->anchor_ = anchor;
  frame->autorelease();
  return frame;
}

bool SpriteFrameCache::addSheet(const std::string& plistFile) {
  std::string path = director().fileUtils().fullPath(plistFile);
  pugi::xml_document doc;
  if (path.empty() || !doc.load_file(path.c_str())) {
    log("sprite sheet: cannot read %s", plistFile.c_str());
    return false;
  }
  pugi::xml_node sheet = doc.child("sheet");
  if (!sheet || !sheet.attribute("image")) {
    log("sprite sheet: %s has no <sheet image=...>", plistFile.c_str());
    return false;
  }
  // The page is looked up beside the sheet file, not relative to the name the caller gave.
  std::string image = (std::filesystem::path(path).parent_path() / sheet.attribute("image").value()).string();
  Texture* texture = director().textureCache().load(image);
  if (!texture) {
    log("sprite sheet: %s: page %s missing", plistFile.c_str(), image.c_str());
    return false;
  }
  for (pugi::xml_node f : sheet.children("frame")) {
    std::string name = f.attribute("name").value();
    Rect r{{f.attribute("x").as_float(), f.attribute("y").as_float()},
           {f.attribute("w").as_float(), f.attribute("h").as_float()}};
    // A missing number reads as 0, so a frame without a width or height is refused. Touching the
    // page's edge is allowed: on a 256-pixel page, x 224 with width 32 passes and width 33 does
    // not.
    bool inside = r.minX() >= 0 && r.minY() >= 0 && r.size.width > 0 && r.size.height > 0 &&
                  r.maxX() <= texture->width && r.maxY() <= texture->height;
    if (name.empty() || !inside) {
      log("sprite sheet: %s: bad frame '%s' skipped", plistFile.c_str(), name.c_str());
      // One bad entry does not fail the sheet: the others are still added and the result is true.
      continue;
    }
    Vec2 anchor{f.attribute("ax").as_float(0.5f), f.attribute("ay").as_float(0.5f)};
    addFrame(name, SpriteFrame::create(texture, r, anchor));
  }
  return true;
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
  if (frames_.count(name)) log("sprite sheet: frame %s replaced", name.c_str());
  frames_[name] = frame;
  // Renewed on replacement as well, since the assignment above lets go of the old frame and a
  // pointer remembered by name may no longer be held.
  stamp_ = nextCacheStamp();
}

SpriteFrame* SpriteFrameCache::frame(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

}  // namespace eng

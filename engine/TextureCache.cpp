/*
 * Loads pictures through the backend's factory and shares them by full path. The map holds raw
 * pointers, so the cache's references are counted by hand: load() keeps one, and removeUnused()
 * and clear() give it back.
 */
#include "engine/TextureCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {

Texture::~Texture() {
  if (handle != 0) director().textureFactory().destroy(*this);
}

Texture* TextureCache::load(const std::string& file) {
  std::string path = director().fileUtils().fullPath(file);
  if (path.empty()) {
    log("texture: file not found: %s", file.c_str());
    return nullptr;
  }
  // Keyed by resolved path, so two names that lead to the same path share one texture.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto* texture = new Texture();
  texture->path = path;
  if (!director().textureFactory().loadFile(path, *texture)) {
    log("texture: cannot decode: %s", path.c_str());
    // Nothing is stored on failure, so a later request tries the file again.
    texture->release();
    return nullptr;
  }
  textures_[path] = texture;
  return texture;
}

Texture* TextureCache::fromPixels(int width, int height, const uint8_t* rgba) {
  auto* texture = new Texture();
  if (!director().textureFactory().loadPixels(width, height, rgba, *texture)) {
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

void TextureCache::removeUnused() {
  std::erase_if(textures_, [](auto& entry) {
    // A count of 1 is the cache's own reference.
    if (entry.second->referenceCount() > 1) return false;
    entry.second->release();
    return true;
  });
}

void TextureCache::clear() {
  for (auto& [path, texture] : textures_) texture->release();
  textures_.clear();
}

}  // namespace eng

/*
 * Sets up the two full-screen node kinds, both sized from the director's design size as it is when
 * init() runs, and wraps a content node in a new scene.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  setAnchorPoint({0, 0});
  setContentSize(director().designSize());
  return true;
}

Scene* sceneHolding(Node* content) {
  if (!content) return nullptr;
  Scene* scene = Scene::create();
  if (scene) scene->addChild(content);
  return scene;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setAnchorPoint({0.5f, 0.5f});
  // Without this, the position would place the centre anchor set above.
  setIgnoreAnchorPointForPosition(true);
  setContentSize(director().designSize());
  return true;
}

}  // namespace eng

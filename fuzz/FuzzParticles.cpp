// A particle file a modder edited: read, then a system made from it runs for a second.
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(true);
  eng::LogCapture quiet;
  std::string file = fuzzing::writeInput("particles.plist", data, size);
  eng::ParticleSystem* system = eng::ParticleSystem::create(file);
  if (!system) return 0;
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(system);
  eng::director().replaceScene(scene);
  for (int frame = 0; frame < 60; ++frame) eng::director().runFrame(1.0 / 60);
  eng::director().replaceScene(eng::Scene::create());
  eng::director().runFrame(1.0 / 60);
  return 0;
}

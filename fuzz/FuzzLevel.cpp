// A level file as the game screen reads it: the bytes become Level/12.json (found before the
// shipped levels), the level grid's path opens its game screen, and a file the reader accepts
// goes on to build its board and play the first frames.
#include "Controller.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(true);
  fuzzing::writeInput("Level/12.json", data, size);
  eng::LogCapture quiet;
  Controller::levelNo = 12;
  eng::Scene* scene = Controller::createScene();
  if (!scene) return 0;
  eng::director().replaceScene(scene);
  for (int frame = 0; frame < 4; ++frame) eng::director().runFrame(1.0 / 60);
  eng::director().replaceScene(eng::Scene::create());
  for (int frame = 0; frame < 2; ++frame) eng::director().runFrame(1.0 / 60);
  return 0;
}

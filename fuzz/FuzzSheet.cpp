// A sprite sheet a modder edited: the bytes as the sheet's plist, its pages real pictures.

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(false);
  eng::LogCapture quiet;
  std::string file = fuzzing::writeInput("sheet.plist", data, size);
  eng::SpriteFrameCache& frames = eng::director().spriteFrameCache();
  if (frames.addSheet(file)) eng::Sprite::createWithFrameName("blue.png");
  frames.clear();
  return 0;
}

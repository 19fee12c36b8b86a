// An animation list a modder edited, over the game's own sheets.
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(true);
  eng::LogCapture quiet;
  std::string file = fuzzing::writeInput("animations.plist", data, size);
  eng::AnimationCache& animations = eng::director().animationCache();
  animations.addFile(file);
  animations.clear();
  return 0;
}

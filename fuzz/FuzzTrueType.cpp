// A TrueType font a modder replaced: the bytes as the label's .ttf file, laid out and rasterised
// with text that reaches kerning pairs, a missing glyph and a second line.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(false);
  eng::LogCapture quiet;
  std::string file = fuzzing::writeInput("font.ttf", data, size);
  eng::Label::forgetFonts();
  if (eng::Label* label = eng::Label::createWithTTF("Level 74", file, 30))
    label->setString("AV Te,T 7a\n\xe2\x98\x83 019");
  // No frame runs here to drain the labels' pool; they and the fonts they hold end now.
  eng::ReleasePool::instance().drain();
  return 0;
}

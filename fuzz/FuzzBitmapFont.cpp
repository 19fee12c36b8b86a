// A bitmap font a modder edited: the bytes as the .fnt file, its page a real picture, laid out
// with text that reaches every kind of character.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(false);
  eng::LogCapture quiet;
  std::string file = fuzzing::writeInput("font.fnt", data, size);
  eng::Label::forgetFonts();
  if (eng::Label* label =
          eng::Label::createWithBMFont(file, "Level 12\n0123 x\xc3\xa9!", eng::Label::Alignment::Center))
    label->setString("AV Wa\n\n9");
  // No frame runs here to drain the labels' pool; they and the fonts they hold end now.
  eng::ReleasePool::instance().drain();
  return 0;
}

// Fonts a player or a modder edited: numbers no font has are refused or skipped, never used as
// an index, and the label says which file it could not use.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Label.h"
#include "engine/Log.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

class LabelTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir = fs::temp_directory_path() / ("sugar-label-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(SUGAR_SOURCE_DIR) / "res/fonts-export.png", dir / "page.png",
                  fs::copy_options::overwrite_existing);
    eng::Label::forgetFonts();
  }
  void TearDown() override {
    eng::Label::forgetFonts();
    fs::remove_all(dir);
    HeadlessTest::TearDown();
  }
  std::string font(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(LabelTest, BitmapFontNumbersOutOfRangeAreSkippedOrRefused) {
  const std::string header = "common lineHeight=54\npage id=0 file=\"page.png\"\n";
  const std::string good = "char id=65 x=0 y=0 width=10 height=10 xadvance=12 page=0\n";
  eng::LogCapture log;
  // Ids no character has, and a kerning pair of them, are passed over; the font still works.
  std::string odd =
      font("odd.fnt", header + good + "char id=1e30 x=0 width=5 height=5\nchar id=-7\n" +
                          "char id=99999999999999999999 page=0\nkerning first=-1 second=1e40 "
                          "amount=nan\npage id=inf file=\"x.png\"\npage id=-3 file=\"x.png\"\n");
  eng::Label* label = eng::Label::createWithBMFont(odd, "AA");
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->contentSize().width, 24);
  // A character on a page the font does not have makes the whole font unusable.
  for (const char* page : {"99999999999", "-1", "64", "1e9"}) {
    SCOPED_TRACE(page);
    std::string bad =
        font(std::string("page") + page + ".fnt", header + good + "char id=66 page=" + page + "\n");
    EXPECT_EQ(eng::Label::createWithBMFont(bad, "AB"), nullptr);
    EXPECT_TRUE(log.contains("malformed bitmap font: " + bad));
  }
}

}  // namespace

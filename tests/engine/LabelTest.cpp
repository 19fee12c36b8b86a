// Fonts a player or a modder edited: numbers no font has are refused or skipped, never used as
// an index, and the label says which file it could not use.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/FontFace.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/OpenTypeTables.h"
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

TEST_F(LabelTest, ABitmapFontPageOutsideTheFontsFolderIsRefused) {
  const std::string glyph = "char id=65 x=0 y=0 width=10 height=10 xadvance=12 page=0\n";
  // The second one leads back to a real picture, beside the font, by way of the folder above.
  const std::string back = "../" + dir.filename().string() + "/page.png";
  for (const std::string& page : {std::string("/etc/passwd"), back, std::string("sub/../../page.png")}) {
    SCOPED_TRACE(page);
    eng::Label::forgetFonts();
    eng::LogCapture log;
    std::string file = font("escape.fnt", "common lineHeight=54\npage id=0 file=\"" + page + "\"\n" + glyph);
    EXPECT_EQ(eng::Label::createWithBMFont(file, "A"), nullptr);
    EXPECT_TRUE(log.contains("label: bitmap font " + file + " names a page outside its folder: " + page));
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

std::vector<uint8_t> shippedFont() {
  std::ifstream in(fs::path(SUGAR_SOURCE_DIR) / "res/fonts/Marker Felt.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LabelTest, TruncatedTrueTypeFontsAreRefusedAndDamagedOnesDrawWithoutStrayReads) {
  const std::vector<uint8_t> whole = shippedFont();
  ASSERT_GT(whole.size(), 100000u);
  auto writeFont = [&](const std::vector<uint8_t>& bytes) {
    eng::Label::forgetFonts();
    std::string path = (dir / "font.ttf").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  };
  eng::LogCapture log;
  std::vector<size_t> lengths;
  for (size_t n = 0; n < 64; ++n) lengths.push_back(n);
  for (size_t n = 64; n < whole.size(); n += 997) lengths.push_back(n);
  lengths.push_back(whole.size() - 1);
  for (size_t length : lengths) {
    SCOPED_TRACE(length);
    std::string path = writeFont({whole.begin(), whole.begin() + std::ptrdiff_t(length)});
    log.clear();
    EXPECT_EQ(eng::Label::createWithTTF("Level 74", path, 30), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("malformed TTF font: " + path));
  }

  // Whole tables of garbage keep the directory sound: the label is made and draws what it can.
  eng::FontBytes file(whole.data(), whole.size());
  for (const char* table : {"glyf", "GPOS", "cmap", "hmtx", "loca"}) {
    SCOPED_TRACE(table);
    std::vector<uint8_t> damaged = whole;
    eng::FontBytes bytes = eng::findFontTable(file, table);
    ASSERT_GT(bytes.size(), 0u);
    auto offset = size_t(bytes.data() - whole.data());
    for (size_t i = 0; i < bytes.size(); ++i) damaged[offset + i] = uint8_t(i * 37 + 11);
    if (eng::Label* label = eng::Label::createWithTTF("Wave 74\nAV", writeFont(damaged), 30)) {
      EXPECT_LE(label->contentSize().width, 2048);
    }
  }
}

TEST_F(LabelTest, TrueTypeKerningFollowsTheFontsPairAdjustments) {
  std::unique_ptr<eng::FontFace> face = eng::FontFace::create(shippedFont());
  ASSERT_NE(face, nullptr);
  // At an em of 1000 pixels kerning reads in the font's own units.
  struct Pair {
    char left, right;
    float units;
  } pairs[] = {{'7', '4', -90},  {'7', 'a', -110}, {',', 'T', -80}, {'A', 'V', -80},
               {'T', 'e', -150}, {'l', 'e', -30},  {'1', '1', 0},   {'a', 'b', 0}};
  for (const Pair& p : pairs)
    EXPECT_FLOAT_EQ(face->kerning(uint32_t(p.left), uint32_t(p.right), 1000), p.units) << p.left << p.right;
}

}  // namespace

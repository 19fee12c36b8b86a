// The browser build's TrueType face (stb_truetype behind a check of the tables), run natively:
// the shipped font reads whole, and a truncated one is refused before stb_truetype reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/FontFace.h"

namespace {

std::vector<uint8_t> shippedFont() {
  std::ifstream in("res/fonts/Marker Felt.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StbFontTest, ReadsTheShippedFontAndRefusesItTruncatedAtAnyLength) {
  const std::vector<uint8_t> whole = shippedFont();
  std::unique_ptr<eng::FontFace> face = eng::FontFace::create(whole);
  ASSERT_NE(face, nullptr);
  EXPECT_GT(face->advance('7', 30), 5);
  EXPECT_FALSE(face->render('7', 30, 0).coverage.empty());
  for (size_t length = 0; length < whole.size(); length += length < 64 ? 1 : 211) {
    SCOPED_TRACE(length);
    EXPECT_EQ(eng::FontFace::create({whole.begin(), whole.begin() + std::ptrdiff_t(length)}), nullptr);
  }
  EXPECT_EQ(eng::FontFace::create({whole.begin(), whole.end() - 1}), nullptr);
}

}  // namespace

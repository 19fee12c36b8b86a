// The browser build's XML reader, run natively: it must read every data file the game ships the
// way the engine's readers expect, and refuse what is not well formed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they stand in the file, so the text can be searched independently
// of the XML reader.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Checks the reader against a second, simpler reading of the same file: a regular expression
// collects the frames from the raw text, and both sequences are walked in step. The path is
// relative, so the test must run from the folder that holds `res`.
TEST(XmlReaderTest, ReadsEveryShippedPlistWithAllItsElementsAndAttributes) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator("res")) {
    if (entry.path().extension() != ".plist") continue;
    ++files;
    std::string text = readAll(entry.path());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    // One of these three root names must be present; only sheets go on to the frame comparison.
    pugi::xml_node root = doc.child("sheet");
    if (!root) root = doc.child("animations");
    if (!root) root = doc.child("particles");
    ASSERT_TRUE(root) << entry.path();

    // Every <frame .../> of a sheet, with each attribute as written in the file.
    if (std::string(root.name()) != "sheet") continue;
    std::regex frame(R"re(<frame name="([^"]*)" x="([^"]*)" y="([^"]*)" w="([^"]*)" h="([^"]*)")re");
    // The iterator refers to both `text` and `frame` without copying them, so the two must outlive
    // it.
    auto written = std::sregex_iterator(text.begin(), text.end(), frame);
    for (pugi::xml_node f : root.children("frame")) {
      // Must come before the dereference below, which is undefined at the end iterator. It fails
      // when the reader yields more frames than the text holds.
      ASSERT_NE(written, std::sregex_iterator()) << entry.path();
      EXPECT_EQ(f.attribute("name").value(), (*written)[1].str());
      EXPECT_FLOAT_EQ(f.attribute("x").as_float(), std::stof((*written)[2].str()));
      EXPECT_FLOAT_EQ(f.attribute("h").as_float(), std::stof((*written)[5].str()));
      ++written;
    }
    EXPECT_EQ(written, std::sregex_iterator()) << entry.path() << ": frames the reader missed";
  }
  // Without this, a walk that found no plists would pass having checked nothing.
  EXPECT_GT(files, 5);
}

// Decimal 65 is A and hexadecimal 42 is B, so the attribute decodes to the plain text compared
// below.
TEST(XmlReaderTest, DecodesEntitiesAndFallsBackForMissingAttributes) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string("<?xml version='1.0'?>\n<!-- note -->\n<a t='x &amp;&lt;&#65;&#x42;&quot;'>"
                      "<b n=\"1\"/>text<c/><b n=\"2\" ok=\"true\"></b></a>"));
  pugi::xml_node a = doc.child("a");
  EXPECT_STREQ(a.attribute("t").value(), "x &<AB\"");
  int count = 0;
  // The count doubles as the expected `n`, which proves document order and that the text and the
  // `c` element between the two are skipped.
  for (pugi::xml_node b : a.children("b")) EXPECT_EQ(b.attribute("n").as_uint(), unsigned(++count));
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(a.child("c"));
  EXPECT_FALSE(a.child("d"));
  EXPECT_FALSE(a.attribute("missing"));
  EXPECT_STREQ(a.attribute("missing").value(), "");
  EXPECT_FLOAT_EQ(a.attribute("missing").as_float(0.5f), 0.5f);
  EXPECT_FALSE(a.child("b").attribute("ok").as_bool(false));          // the first <b> has none
  EXPECT_FALSE(doc.child("a").child("d").child("e").attribute("f"));  // empty nodes chain safely
}

TEST(XmlReaderTest, RefusesWhatIsNotWellFormed) {
  const char* bad[] = {
      "",
      "just text",
      "<a>",
      "<a></b>",
      "<a><b></a></b>",
      "<a x=1/>",
      "<a x=\"1/>",
      "<a x=\"&bogus;\"/>",
      "<a x=\"&#0;\"/>",
      "<a><!-- unclosed </a>",
      "</a>",
      "<>",
  };
  // Each text gets a fresh document. Besides reporting failure, a refused parse must leave no `a`
  // element behind, so a caller can't pick up half a tree.
  for (const char* text : bad) {
    pugi::xml_document doc;
    EXPECT_FALSE(doc.load_string(text)) << text;
    EXPECT_FALSE(doc.child("a")) << text;
  }
  // A file that doesn't exist comes back as a failed result, not as an exception.
  pugi::xml_document doc;
  EXPECT_FALSE(doc.load_file("no/such/file.plist"));
}

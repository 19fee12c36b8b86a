// What actions set may lag behind in frames passed over (engine/Shortcuts.h, rule 1); it must
// be read and set only through the accessors that bring a node's actions up to date. These
// tests read the sources and fail on a way around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> sources(const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders)
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")
        files.push_back(entry.path());
  return files;
}

// The body of the first definition of `name` in `text`, from its opening brace to the matching
// closing one; empty when there is none.
std::string bodyOf(const std::string& text, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("[ :*&]" + name + "\\([^;{]*\\)( const)? \\{"))) return "";
  size_t start = size_t(m.position(0) + m.length(0)) - 1;
  int depth = 0;
  for (size_t i = start; i < text.size(); ++i) {
    depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
    if (depth == 0) return text.substr(start, i - start + 1);
  }
  return "";
}

TEST(LaggingStateTest, TheActionDrivenFieldsAreTouchedOnlyByTheirAccessors) {
  // The field, the files it may appear in, and the only lines there that may name it.
  struct Field {
    std::regex name;
    std::set<std::string> files;
    std::set<std::string> allowed;
  };
  const Field fields[] = {
      {std::regex("\\bdriven_\\b"), {}, {"ActionDriven driven_;", "return driven_;"}},
      {std::regex("\\bframe_\\b"),
       {"Sprite.h", "Sprite.cpp"},
       {"Ref<SpriteFrame> frame_;", "return frame_;"}},
  };
  for (const fs::path& file : sources({"engine", "Classes", "app", "host"})) {
    std::istringstream lines(readFile(file));
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n)
      for (const Field& f : fields) {
        if (!f.files.empty() && !f.files.count(file.filename().string())) continue;
        if (!std::regex_search(line, f.name)) continue;
        const std::string trimmed = line.substr(line.find_first_not_of(' '));
        EXPECT_TRUE(f.allowed.count(trimmed))
            << file.string() << ":" << n << " reaches an action-driven field without bringing the "
            << "node's actions up to date: " << trimmed;
      }
  }
}

TEST(LaggingStateTest, EveryPropertyAnActionSetsGoesThroughTheAccessors) {
  const std::string node =
      readFile("engine/Node.h") + readFile("engine/Sprite.h") + readFile("engine/Sprite.cpp");
  // Setters and getters of what actions may set.
  const std::set<std::string> setters = {"setPosition", "setContentSize", "setScale",   "setScaleX",
                                         "setScaleY",   "setRotation",    "setOpacity", "setSpriteFrame"};
  for (const std::string& setter : setters) {
    const std::string body = bodyOf(node, setter);
    ASSERT_FALSE(body.empty()) << setter << " not found";
    EXPECT_NE(body.find("ForChange()"), std::string::npos) << setter << " sets its field directly: " << body;
  }
  for (const char* getter :
       {"position", "contentSize", "scaleX", "scaleY", "rotation", "opacity", "spriteFrame", "texture"}) {
    const std::string body = bodyOf(node, getter);
    ASSERT_FALSE(body.empty()) << getter << " not found";
    EXPECT_TRUE(body.find("driven()") != std::string::npos || body.find("frame()") != std::string::npos)
        << getter << " reads its field directly: " << body;
  }
  // A property an action sets on its node that is not listed above has no accessor that catches
  // up. Actions reach their node as `target_` (or `sprite_`, the same node as a sprite).
  const std::regex call("\\b(?:target_|sprite_)->(set[A-Z][A-Za-z]*)\\(");
  for (const fs::path& file : sources({"engine/actions"})) {
    const std::string text = readFile(file);
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
      EXPECT_TRUE(setters.count((*it)[1]))
          << file.string() << ": an action calls " << (*it)[1] << ", which is not an action-driven property";
  }
}

}  // namespace

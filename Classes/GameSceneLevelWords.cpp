// What a level file may add to its board: a name on the level-start panel, a tip card under the
// board, and the specials its opening places.
#include <string>
#include <vector>

#include "Candy.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "LevelReadFromJsonExtras.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr const char* kWordsFont = "fonts/Marker Felt.ttf";
// The card fills the free band under the board, right of the corner button (pause).
constexpr float kTipCardLeft = 76, kTipCardRight = 472, kTipCardHeight = 114, kTipCardY = 71;
constexpr size_t kTipLineChars = 31;

// Words wrapped into lines of at most `width` characters (a longer word keeps a line alone).
std::string wrapped(const std::string& text, size_t width) {
  std::string out, line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char ch : text) {
    if (ch == ' ')
      flushWord();
    else
      word += ch;
  }
  flushWord();
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace

void GameScene::showLevelName(eng::Layer* layer, float panelTop) {
  if (LevelReadFromJson::level_Name.empty()) return;
  eng::Label* name = eng::Label::createWithTTF(LevelReadFromJson::level_Name, kWordsFont, 34);
  if (!name) return;
  name->setName("levelName");
  name->setPosition(eng::director().visibleOrigin().x + eng::director().visibleSize().width / 2,
                    panelTop + 28);
  layer->addChild(name, 20);
}

void GameScene::showTipCard() {
  if (LevelReadFromJson::tip_Text.empty() || !effectsLayer) return;
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Node* card = eng::Node::create();
  card->setName("tipCard");
  card->setPosition(o.x + (kTipCardLeft + kTipCardRight) / 2, o.y + kTipCardY);
  // The shade of the guide, cut to a card: the words stand out on any background.
  if (eng::Sprite* back = eng::Sprite::createWithFile("black.png")) {
    eng::Size c = back->contentSize();
    if (c.width > 0 && c.height > 0) {
      back->setScaleX((kTipCardRight - kTipCardLeft) / c.width);
      back->setScaleY(kTipCardHeight / c.height);
    }
    back->setOpacity(200);
    card->addChild(back);
  }
  if (eng::Label* words =
          eng::Label::createWithTTF(wrapped(LevelReadFromJson::tip_Text, kTipLineChars), kWordsFont, 20)) {
    words->setName("tipText");
    words->setAlignment(eng::Label::Alignment::Center);
    card->addChild(words, 1);
  }
  effectsLayer->addChild(card, 90);
}

void GameScene::placeOpeningSpecials() {
  if (!LevelReadFromJson::has_Opening) return;
  static const char* const kPrefixes[] = {nullptr, rowPrefix, columnPrefix, tandlPrefix, colorBombPrefix};
  for (int k = 0; k < kVisibleCells; ++k) {
    int code = LevelReadFromJson::opening_Array[k];
    SpecialKind kind = level_extras::specialKind(code);
    if (kind == SpecialKind::None) continue;
    Candy* candy = candy_List[k];
    if (!candy || !isCandyColour(candy->type)) continue;
    int colour = kind == SpecialKind::ColourBomb ? kColourBombType : candy->type;
    generateSpecialCandy(candy, kPrefixes[codeOf(kind)], kind, colour);
  }
}

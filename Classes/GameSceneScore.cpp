// Score, the score bar and its stars, the moves label and the text form of the tables.
#include <string>

#include "Candy.h"
#include "CandyChain.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "LevelReadFromJson.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace {

constexpr int kPointsPerCandy = 27;

struct StarRule {
  float percent;
  float barAt;
  const char* sound;
};
// Highest first: one removal lights at most one star, so a big jump lights the top one first.
constexpr StarRule kStarRules[3] = {{95, 0.95f, "res/sound/star_3.wav"},
                                    {75, 0.75f, "res/sound/star_2.wav"},
                                    {50, 0.5f, "res/sound/star_1.wav"}};

// The level's entry of the star table; null (logged) for a level number outside it. A level
// read from a file given in place of its own keeps its stars in `ownStars`, off the progress.
int* levelStars(int& ownStars) {
  if (LevelReadFromJson::isReplaced(GameScene::currentLevelNumber)) return &ownStars;
  int index = GameScene::currentLevelNumber - 1;
  if (index >= 0 && index < kLevelCount) return &CandyChain::no_of_stars[index];
  eng::log("stars: level %d has no entry in the star table", GameScene::currentLevelNumber);
  return nullptr;
}

eng::Label* hudNumber(eng::Layer* layer, int value, eng::Vec2 at) {
  eng::Label* label = eng::Label::createWithBMFont(kHudFont, std::to_string(value));
  if (!label) return nullptr;
  label->setPosition(at);
  label->setScale(0.5f);
  layer->addChild(label, 3);
  return label;
}

}  // namespace

void GameScene::progressBar() {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  eng::Layer* hud = gamePlayPanels->panelLayer.get();
  scoreLabel = hudNumber(hud, score, {o.x + s.width * 0.38f, 0});
  movesLabel = hudNumber(hud, LevelReadFromJson::moves, {o.x + s.width * 0.12f, 0});
  gamePlayPanels->pinToTop(scoreLabel, 0.92f);
  gamePlayPanels->pinToTop(movesLabel, 0.89f);
}

void GameScene::_resetCandyProprty(Candy* candy) {
  if (!candy || !candy->sprite || isObjectType(candy->type)) return;
  const int row = candy->row, col = candy->column;

  if (candy->collectSprite) {
    setTargetCandylabel(TargetKind::CollectMarker, row, col);
    candy->collectSprite = nullptr;
  }
  // Row, column, T/L and colour bomb count as the target kinds 9 to 12.
  if (candy->specialType >= SpecialKind::RowEliminator && candy->specialType <= SpecialKind::ColourBomb)
    setTargetCandylabel(targetOfSpecial(candy->specialType), row, col);

  score += kPointsPerCandy;
  showScore();

  float before = scorePercent;
  const int target = LevelReadFromJson::target;
  scorePercent = score > target ? 100.0f : float(score * 100 / target);
  eng::log("percent %f and perpreve %f ", scorePercent, before);
  if (scoreBar) scoreBar->setPercent(scorePercent);

  for (int star = 2; star >= 0; --star) {
    const StarRule& rule = kStarRules[2 - star];
    if (scorePercent < rule.percent || starReached[star]) continue;
    starReached[star] = true;
    if (int* best = levelStars(replacedLevelStars_); best && *best < star + 1) *best = star + 1;
    if (barStars[star] && scoreBar && barStars[star]->setSpriteFrame("comstar.png")) {
      eng::Size bar = scoreBar->contentSize();
      barStars[star]->setPosition(bar.width * rule.barAt, bar.height / 2);
    }
    playGameEffect(rule.sound);
    break;
  }

  // Before the kind is cleared, so that a T/L special still explodes.
  if (candy->type != kColourBombType) blast(row, col, candy->type);
  setTargetCandylabel(targetOfPiece(candy->type), row, col);

  candy->type = -1;
  // A removed bomb must not keep counting down in its empty cell.
  if (candy->bombLabel) candy->bombLabel->removeFromParent();
  candy->bombLabel = nullptr;
  candy->sprite->removeFromParent();
  candy->sprite = nullptr;
  candy->specialType = SpecialKind::None;
}

void GameScene::showScore() {
  if (scoreBatches_ == 0 && scoreLabel) scoreLabel->setString(std::to_string(score));
}

void GameScene::drawStar(eng::Layer* layer, bool) {
  eng::Node* panel = layer ? layer->childByName("targetwinpanel") : nullptr;
  if (!panel) {
    eng::log("stars: the result panel has no \"targetwinpanel\"");
    return;
  }
  eng::Size size = panel->contentSize();
  struct Place {
    const char* frame;
    float x, y;
  };
  const Place places[3] = {
      {"clstar.png", 0.245f, 0.63f}, {"midstar.png", 0.5f, 0.695f}, {"leftstar.png", 0.76f, 0.64f}};
  int* best = levelStars(replacedLevelStars_);
  int shown = best && *best >= 1 && *best <= 3 ? *best : 0;
  for (int i = 0; i < shown && i < 3; ++i) {
    eng::Sprite* star = eng::Sprite::createWithFrameName(places[i].frame);
    if (!star) continue;
    star->setScale(1.0f);
    star->setPosition(size.width * places[i].x, size.height * places[i].y);
    panel->addChild(star, 4);
  }
}

std::string GameScene::starValueToString(int* values, int count) {
  std::string text;
  for (int i = 0; values && i < count; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

// Moves and the end of a level: charging a move, the bomb countdown, and the idle end check.
#include <charconv>
#include <string>

#include "Candy.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

namespace {

void forget(eng::Sprite*& sprite) {
  if (sprite) sprite->removeFromParent();
  sprite = nullptr;
}

// The countdown as a whole number; false (logged) when the label shows anything else, and the
// bomb is then left alone rather than set off by a misreading.
bool bombCount(const Candy& candy, int& value) {
  const std::string& text = candy.bombLabel->string();
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return true;
  eng::log("bomb: cell (%d, %d) shows \"%s\", not a count", candy.row, candy.column, text.c_str());
  return false;
}

}  // namespace

void GameScene::check_level_completed_or_not() {
  // Decided once: a bomb that went off opens its own fail panel.
  if (isLevelOver()) return;
  const int moves = LevelReadFromJson::moves;
  const bool won = levelComplete();
  if (moves > 0 && !won) {
    if (hintCheck) {
      hints();
      hint_or_shuffle();
      hintCheck = false;
    }
    return;
  }
  levelRunning = false;
  if (!won) {
    ResultFailPanel();
  } else if (moves == 0) {
    lvlComplteteFinal();
  } else {
    showMoveBonusBanner();
  }
}

void GameScene::movesNbomb() {
  if (tutorialArrowA && tutorialArrowB && tutorialOverlay) {
    forget(tutorialArrowA);
    forget(tutorialArrowB);
    forget(tutorialOverlay);
    forget(tutorialPicture);
  }
  for (int k = 0; k < kVisibleCells; ++k) {
    Candy* candy = candy_List[k];
    int count = 0;
    if (!candy || !candy->bombLabel || !bombCount(*candy, count)) continue;
    const int left = count - 1;
    if (left == 0) explodeBomb(*candy);
    candy->bombLabel->setString(std::to_string(left));
  }
  // A bomb at zero has taken the last move already; the count never shows less than none.
  if (LevelReadFromJson::moves > 0) LevelReadFromJson::moves -= 1;
  if (!movesLabel) return;
  movesLabel->setString(std::to_string(LevelReadFromJson::moves));
  movesLabel->runAction(
      eng::Sequence::create({eng::ScaleTo::create(0.07, 0.3f), eng::ScaleTo::create(0.06, 0.5f)}));
}

// A bomb at zero loses the level there and then: no more moves, and however many bombs go off
// on that move, one fail panel.
void GameScene::explodeBomb(const Candy& candy) {
  const bool first = !isLevelOver();
  levelRunning = false;
  LevelReadFromJson::moves = 0;
  eng::Layer* hud = gamePlayPanels->panelLayer.get();
  auto* blast = eng::ParticleSystem::create("res/particle/bomb.plist");
  if (blast && candy.sprite) {
    blast->setPosition(candy.sprite->position());
    hud->addChild(blast, 200);
  }
  eng::Ref<eng::ParticleSystem> held = blast;
  hud->runAction(eng::Sequence::create({eng::DelayTime::create(2.0), eng::CallFunc::create([held] {
                                          if (held) held->removeFromParent();
                                        }),
                                        eng::DelayTime::create(0.5), eng::CallFunc::create([this, first] {
                                          if (first) ResultFailPanel();
                                        })}));
}

bool GameScene::levelComplete() {
  if (score < LevelReadFromJson::target) return false;
  for (SpecialTargetSprite* slot : targetSprites)
    if (slot && slot->remaining != 0) return false;
  return true;
}

#include "BoardSelection.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "MySprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

namespace {

constexpr const char* kRingFrame = "select_ring.png";
constexpr const char* kCursorFrame = "key_cursor.png";
// The ring over the cursor: both show on the cell of a picked-up candy.
constexpr int kCursorZ = 1;
constexpr int kRingZ = 2;

bool isHole(int row, int column) { return GameScene::tileAtColumn(row, column) == 0; }

// The step an arrow key or W A S D stands for; rows grow upwards on screen.
std::optional<std::pair<int, int>> stepOf(eng::KeyCode code) {
  using K = eng::KeyCode;
  switch (code) {
    case K::LeftArrow:
    case K::A:
      return std::pair{0, -1};
    case K::RightArrow:
    case K::D:
      return std::pair{0, 1};
    case K::UpArrow:
    case K::W:
      return std::pair{1, 0};
    case K::DownArrow:
    case K::S:
      return std::pair{-1, 0};
    default:
      return std::nullopt;
  }
}

bool isHintShowing() {
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col) {
      const MySprite* sprite = GameScene::candyAt(row, col)->sprite.get();
      if (sprite && (sprite->actionByTag(kFirstHintTag) || sprite->actionByTag(kSecondHintTag))) return true;
    }
  return false;
}

eng::Sprite* addMark(eng::Node* parent, const char* frame, int z) {
  eng::Sprite* mark = eng::Sprite::createWithFrameName(frame);
  if (!mark) {
    eng::log("board marks: no frame %s; the board plays without it", frame);
    return nullptr;
  }
  mark->setVisible(false);
  parent->addChild(mark, z);
  return mark;
}

}  // namespace

BoardSelection* BoardSelection::create(GameScene* board) {
  return eng::createAutoreleased<BoardSelection>(board);
}

bool BoardSelection::init(GameScene* board) {
  board_ = board;
  ring_ = addMark(this, kRingFrame, kRingZ);
  cursor_ = addMark(this, kCursorFrame, kCursorZ);
  if (ring_) {
    auto* pulse =
        eng::Sequence::create({eng::ScaleTo::create(0.45, 1.06f), eng::ScaleTo::create(0.45, 0.97f)});
    ring_->runAction(eng::RepeatForever::create(pulse));
  }
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyPressed = [this](eng::KeyCode code, eng::Event* event) { keyPressed(code, event); };
  keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { keyReleased(code, event); };
  eng::director().eventDispatcher().addListener(keys, this);
  return true;
}

bool BoardSelection::cellAt(eng::Vec2 point, int& row, int& column) {
  eng::Vec2 first = Utility::get_X_and_Y(0, 0);
  column = int(std::floor((point.x - first.x) / kCellSize + 0.5f));
  row = int(std::floor((point.y - first.y) / kCellSize + 0.5f));
  return onVisibleBoard(row, column);
}

void BoardSelection::touchEnded(eng::Vec2 start, bool dragged) {
  int row = 0, column = 0;
  if (dragged || !cellAt(start, row, column)) {
    drop();
    return;
  }
  // NOLINTNEXTLINE(bugprone-branch-clone): a second tap on the picked cell lets go, as one on nothing does
  if (picked_ && row == row_ && column == column_) {
    drop();
  } else if (picked_ && std::abs(row - row_) + std::abs(column - column_) == 1) {
    swapTowards(row - row_, column - column_);
  } else if (canPickUp(row, column)) {
    pickUp(row, column);
  } else {
    drop();
  }
}

bool BoardSelection::canPickUp(int row, int column) const {
  if (!board_->takesMoves() || !Utility::check_valid_RowColumn_Swap(row, column)) return false;
  // A stone or a lock holds its piece: no swap may start there.
  const Tiles* tile = GameScene::tile_Array[cellIndex(row, column)];
  return GameScene::stones[cellIndex(row, column)] == 0 && tile && tile->value > 0;
}

void BoardSelection::pickUp(int row, int column) {
  picked_ = GameScene::candyAt(row, column)->sprite.get();
  row_ = row;
  column_ = column;
  if (ring_) {
    ring_->setPosition(Utility::get_X_and_Y(row, column));
    ring_->setVisible(true);
  }
  if (isCursorShown()) showCursorAt(row, column);
  scheduleUpdate();
}

void BoardSelection::drop() {
  picked_ = nullptr;
  row_ = column_ = -1;
  if (ring_) ring_->setVisible(false);
}

void BoardSelection::swapTowards(int rowStep, int columnStep) {
  eng::Ref<MySprite> sprite = picked_;
  drop();
  if (!sprite) return;
  GameScene::touchedRow = &sprite->row;
  GameScene::touchedColumn = &sprite->column;
  board_->swap(rowStep, columnStep);
  // As after a drag: a swap that started takes input away at once.
  board_->refreshInput();
  // As a lifted finger leaves it: the next touch picks its own candy.
  GameScene::touchedRow = GameScene::touchedColumn = nullptr;
}

// Runs only while a candy is picked up or the cursor shows: without either it has nothing to
// look after, and the simulator's games, which only drag, never ask for it.
void BoardSelection::update(float) {
  // The level's end takes the board away from the keyboard as well.
  if (cursorShown_ && board_->isLevelOver()) {
    cursorShown_ = false;
    if (cursor_) cursor_->setVisible(false);
  }
  if (picked_) {
    bool inPlace = onVisibleBoard(row_, column_) &&
                   GameScene::candyAt(row_, column_)->sprite.get() == picked_.get() && picked_->parent();
    if (!inPlace || !board_->takesMoves() || isHintShowing()) drop();
  }
  if (!picked_ && !cursorShown_) unscheduleUpdate();
}

void BoardSelection::keyPressed(eng::KeyCode code, eng::Event* event) {
  std::optional<std::pair<int, int>> step = stepOf(code);
  bool pick = code == eng::KeyCode::Enter || code == eng::KeyCode::Space;
  if ((!step && !pick) || !board_->takesMoves()) return;
  event->stopPropagation();
  Controller::cancelHint();
  if (step && picked_) {
    if (!isCursorShown()) showCursorAt(row_, column_);
    swapTowards(step->first, step->second);
    return;
  }
  if (!isCursorShown()) {
    placeCursorAtStart();
    return;
  }
  if (step) {
    moveCursor(step->first, step->second);
  } else if (picked_ && row_ == cursorRow_ && column_ == cursorColumn_) {
    drop();
  } else if (canPickUp(cursorRow_, cursorColumn_)) {
    pickUp(cursorRow_, cursorColumn_);
  }
}

void BoardSelection::keyReleased(eng::KeyCode code, eng::Event* event) {
  // Escape first puts the candy down; only without one is it the back key.
  if (code != eng::KeyCode::Back || !picked_) return;
  event->stopPropagation();
  drop();
}

void BoardSelection::moveCursor(int rowStep, int columnStep) {
  for (int row = cursorRow_ + rowStep, column = cursorColumn_ + columnStep; onVisibleBoard(row, column);
       row += rowStep, column += columnStep) {
    if (isHole(row, column)) continue;
    showCursorAt(row, column);
    return;
  }
}

void BoardSelection::showCursorAt(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  cursorShown_ = true;
  scheduleUpdate();
  if (!cursor_) return;
  cursor_->setPosition(Utility::get_X_and_Y(row, column));
  cursor_->setVisible(true);
}

void BoardSelection::placeCursorAtStart() {
  // The board cell nearest the middle of the board.
  int bestRow = -1, bestColumn = -1;
  float best = 0;
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int column = 0; column < NO_OF_COLUMN; ++column) {
      if (isHole(row, column)) continue;
      float distance = std::abs(row - 3.5f) + std::abs(column - 3.5f);
      if (bestRow < 0 || distance < best) {
        bestRow = row;
        bestColumn = column;
        best = distance;
      }
    }
  if (bestRow >= 0) showCursorAt(bestRow, bestColumn);
}

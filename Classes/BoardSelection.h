#pragma once
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class GameScene;
class MySprite;

/// The candy picked up for a swap by a tap or by the keyboard, shown with a ring, and the
/// keyboard's cursor over the board. A tap on a neighbour of the picked candy, or an arrow key,
/// makes exactly the swap a drag from it towards that neighbour would make. The ring goes
/// whenever the board takes no move.
class BoardSelection : public eng::Node {
 public:
  /// Marks over `board`, to be added to the game screen's layer above the pieces.
  static BoardSelection* create(GameScene* board);
  bool init(GameScene* board);

  /// A finger was lifted. `start` is where it went down; `dragged` says the touch made a swap
  /// attempt of its own, which drops the selection. Otherwise it was a tap: on the picked candy
  /// it puts it down, on a neighbour it swaps, elsewhere it picks the candy there (or nothing).
  void touchEnded(eng::Vec2 start, bool dragged);

  /// Puts the picked-up candy down, if there is one.
  void drop();
  bool hasSelection() const { return bool(picked_); }
  int selectedRow() const { return row_; }
  int selectedColumn() const { return column_; }
  bool isCursorShown() const { return cursorShown_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  /// The visible cell under a point of the screen; false outside the board.
  static bool cellAt(eng::Vec2 point, int& row, int& column);

  void update(float dt) override;

 private:
  void keyPressed(eng::KeyCode code, eng::Event* event);
  void keyReleased(eng::KeyCode code, eng::Event* event);
  bool canPickUp(int row, int column) const;
  void pickUp(int row, int column);
  /// The one way both taps and keys swap: through the board's swap, as the drag does.
  void swapTowards(int rowStep, int columnStep);
  void moveCursor(int rowStep, int columnStep);
  void showCursorAt(int row, int column);
  void placeCursorAtStart();

  GameScene* board_ = nullptr;
  eng::Ref<MySprite> picked_;
  int row_ = -1, column_ = -1;
  eng::Sprite* ring_ = nullptr;    // child
  eng::Sprite* cursor_ = nullptr;  // child
  int cursorRow_ = -1, cursorColumn_ = -1;
  bool cursorShown_ = false;  // also without its picture
};

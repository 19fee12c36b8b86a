#pragma once
#include <string>

#include "GameConstants.h"
#include "engine/RefCounted.h"

/// Reads a level file into the level statics and the board arrays.
class LevelReadFromJson : public eng::RefCounted {
 public:
  /// Reads and checks the whole file first; only a sound file changes anything. False (with one
  /// log line naming the file and the fault) leaves every static as it was.
  static bool read_Json(const std::string& fileName);
  /// Makes every reading of level `level` read the file at `path` in its place: its bytes are
  /// read now (at most 1 MB) and kept. False with a one-line `error` when they cannot be. One
  /// level at a time; a level played so keeps its progress as it was (see isReplaced).
  static bool replaceLevel(int level, const std::string& path, std::string& error);
  /// Every level reads its shipped file again.
  static void forgetReplacement();
  /// True when level `level` is read from a file given in its place: its games save no
  /// progress and leave the stored stars, best score and unlock of the shipped level alone.
  static bool isReplaced(int level);
  /// "Level/N.json", the name the game reads level N by.
  static std::string fileName(int level);
  /// The bytes the game reads as level `level`; false when there are none (at most 1 MB read).
  static bool levelText(int level, std::string& content);
  /// A random colour that makes no three with the two cells to the left or the two below.
  static int createIntialArray(int row, int column);

  static int level_Array[kBoardCells];
  static int target;
  static int moves;
  static int drawing_Gap;
  static int target_Values[kTargetKinds];
  // The optional members: empty or false when the file has none (see LevelReadFromJsonExtras.h).
  static std::string level_Name;
  static std::string tip_Text;
  static bool has_Opening;
  /// The opening's code of each visible cell: 0 drawn, 1 to 5 a colour, 10 x kind + colour a
  /// special, 40 the colour bomb.
  static int opening_Array[kVisibleCells];

 private:
  struct Replacement {
    int level = 0;
    std::string path, content;
  };
  static Replacement replacement;
};

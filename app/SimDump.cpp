/*
 * Writes the current board as one JSON object from the running game screen and the game's statics.
 * dumpBoard streams the level-wide fields, has writeCell add the cells row by row, then lists the
 * targets. With no screen, the score is 0 and the target list empty, but the cells are still
 * written from the statics.
 */
#include "app/SimDump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>

#include "Candy.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "app/SimPatience.h"
#include "app/SimProbe.h"
#include "engine/Label.h"

namespace sim {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Cells are stored row by row: with 8 columns, row 2, column 3 is index 19. A missing candy or
// tile writes 0, so the keys are the same for every cell.
void writeCell(Writer& w, int row, int col) {
  const int k = row * NO_OF_COLUMN + col;
  const Candy* candy = GameScene::candy_List[k];
  const Tiles* tile = GameScene::tile_Array[k];
  w.StartObject();
  w.Key("type");
  w.Int(candy ? candy->type : 0);
  w.Key("special");
  w.Int(candy ? codeOf(candy->specialType) : 0);
  w.Key("tile");
  w.Int(tile ? tile->value : 0);
  w.Key("stone");
  // Stones are read only for rows below NO_OF_ROW.
  w.Int(row < NO_OF_ROW ? GameScene::stones[k] : 0);
  w.Key("bomb");
  int count = 0;
  const std::string* text = candy && candy->bombLabel ? &candy->bombLabel->string() : nullptr;
  // Null, unlike a count of 0, means there is no label or its text does not start with a number.
  if (text && std::from_chars(text->data(), text->data() + text->size(), count).ec == std::errc())
    w.Int(count);
  else
    w.Null();
  w.Key("collect");
  w.Bool(candy && candy->collectSprite);
  w.EndObject();
}

}  // namespace

std::string dumpBoard(uint64_t seed, const Pause* pausedBefore) {
  rapidjson::StringBuffer out;
  Writer w(out);
  GameScene* scene = board();
  w.StartObject();
  w.Key("level");
  w.Int(GameScene::currentLevelNumber);
  w.Key("seed");
  w.Uint64(seed);
  w.Key("moves");
  w.Int(LevelReadFromJson::moves);
  w.Key("score");
  w.Int(scene ? scene->score : 0);
  w.Key("stars");
  w.Int(starsLit());
  w.Key("state");
  w.String(outcomeName(outcome()));
  w.Key("input");
  w.Bool(inputOn());
  w.Key("cells");
  w.StartArray();
  for (int row = 0; row < kBoardRows; ++row) {
    w.StartArray();
    for (int col = 0; col < NO_OF_COLUMN; ++col) writeCell(w, row, col);
    w.EndArray();
  }
  w.EndArray();
  w.Key("targets");
  w.StartArray();
  if (scene)
    for (const SpecialTargetSprite* slot : scene->targetSprites) {
      if (!slot) continue;
      w.StartObject();
      w.Key("kind");
      const int kind = codeOf(slot->targetKind);
      w.Int(kind);
      w.Key("needed");
      // Kinds count from 1 and the array from 0, so kind 3 reads target_Values[2]; a kind out of
      // range writes 0 without reading.
      w.Int(kind >= 1 && kind <= kTargetKinds ? LevelReadFromJson::target_Values[kind - 1] : 0);
      w.Key("left");
      w.Int(slot->remaining);
      w.EndObject();
    }
  w.EndArray();
  if (pausedBefore) {
    w.Key("paused");
    w.Int(pausedBefore->seconds);
    w.Key("shuffled");
    w.Int(pausedBefore->shuffles);
  }
  w.EndObject();
  return out.GetString();
}

}  // namespace sim

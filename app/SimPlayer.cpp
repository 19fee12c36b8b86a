#include "app/SimPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "app/SimProbe.h"
#include "engine/Random.h"

namespace sim {

namespace {

// The three families of specials a pair target names: a line (row or column), a T/L, a bomb.
enum class Family { None, Line, Cross, Bomb };

Family familyOf(SpecialKind special) {
  switch (special) {
    case SpecialKind::RowEliminator:
    case SpecialKind::ColumnEliminator:
      return Family::Line;
    case SpecialKind::TLBlast:
      return Family::Cross;
    case SpecialKind::ColourBomb:
      return Family::Bomb;
    case SpecialKind::None:
      break;
  }
  return Family::None;
}

struct Pair {
  Family a, b;
};
// The pair kinds, StripePair to BombPair.
constexpr Pair kPairs[] = {{Family::Line, Family::Line},  {Family::Cross, Family::Line},
                           {Family::Bomb, Family::Line},  {Family::Cross, Family::Cross},
                           {Family::Bomb, Family::Cross}, {Family::Bomb, Family::Bomb}};

// Weights, in points of a target finished: progress is valued as the share of what was left.
constexpr double kTargetDone = 100;
constexpr double kTargetShare = 100;
constexpr double kScoreShare = 100;       // on a level that asks only for the score
constexpr double kScoreShareBeside = 40;  // beside other targets
constexpr double kAskedSpecial = 25;      // each special of a kind a target asks for
constexpr double kPairPiece = 30;         // each special an open pair target needs, up to two
constexpr double kPairReady = 80;         // the two side by side
constexpr double kPairCloser = 20;        // divided by their distance
constexpr double kObjectRow = 6;          // each row an object stands above the bottom
constexpr double kWearShare = 50;    // a stone or layer brought nearer to breaking, as a share of those left
constexpr double kBombDanger = 400;  // divided by the square of a bomb's count
constexpr double kAnySpecial = 6;    // every special on the board
constexpr double kComplete = 1e6;

// The draws each of the best swaps is tried on, and how many are tried more than once.
constexpr int kSamples = 3;
constexpr size_t kFinalists = 3;
// The share of what the best next swap adds that a swap is credited with, for asked specials.
constexpr double kNextMove = 0.5;
// The candies of the shortest lines that make a special.
constexpr int kSpecialLine = 4;

int countSpecials(const BoardSnapshot& b, SpecialKind special) {
  int n = 0;
  for (int k = 0; k < kVisibleCells; ++k)
    n += b.cells[size_t(k)].piece && b.cells[size_t(k)].special == special;
  return n;
}

// Towards a pair target: the specials of its families on the board, whether two of them stand
// side by side, and how close the nearest two are.
double pairValue(const BoardSnapshot& b, Pair pair) {
  std::vector<int> as, bs;
  for (int k = 0; k < kVisibleCells; ++k) {
    const auto& c = b.cells[size_t(k)];
    if (!c.piece) continue;
    Family f = familyOf(c.special);
    if (f == pair.a) as.push_back(k);
    if (f == pair.b) bs.push_back(k);
  }
  int nearest = 99;
  for (int p : as)
    for (int q : bs)
      if (p != q)
        nearest = std::min(nearest, std::abs(p / NO_OF_COLUMN - q / NO_OF_COLUMN) +
                                        std::abs(p % NO_OF_COLUMN - q % NO_OF_COLUMN));
  const bool same = pair.a == pair.b;
  int pieces = same ? std::min<int>(int(as.size()), 2)
                    : std::min<int>(int(as.size()), 1) + std::min<int>(int(bs.size()), 1);
  double v = kPairPiece * pieces;
  if (nearest < 99) v += kPairCloser / nearest + (nearest == 1 ? kPairReady : 0);
  return v;
}

double objectRows(const BoardSnapshot& b, TargetKind kind) {
  double rows = 0;
  for (int k = 0; k < kBoardCells; ++k)
    if (b.cells[size_t(k)].piece && targetOfPiece(b.cells[size_t(k)].type) == kind) rows += k / NO_OF_COLUMN;
  return rows;
}

// How near the stones or layered tiles a target counts are to breaking: one for each, divided
// by the hits it still needs, so that finishing one that is nearly gone counts most.
double nearness(const BoardSnapshot& b, TargetKind kind) {
  double near = 0;
  for (int k = 0; k < kVisibleCells; ++k) {
    const int tile = b.cells[size_t(k)].tile;
    const int hits = kind == TargetKind::StoneBroken ? b.stones[size_t(k)] : tile - kPlainTile;
    if (hits > 0) near += 1.0 / hits;
  }
  return near;
}

double bombDanger(const BoardSnapshot& b) {
  double danger = 0;
  for (int k = 0; k < kVisibleCells; ++k) {
    int count = b.cells[size_t(k)].bomb;
    if (count > 0 && count <= b.moves + 1) danger += 1.0 / (double(count) * count);
  }
  return danger;
}

}  // namespace

double boardValue(const BoardSnapshot& before, const BoardSnapshot& after, bool complete, int scoreTarget) {
  if (complete) return kComplete + after.moves;
  double v = 0;
  bool otherTargets = false;
  for (int i = 0; i < kTargetSlots; ++i) {
    const TargetKind kind = before.kinds[size_t(i)];
    const int left = before.remaining[size_t(i)];
    if (kind == TargetKind{} || left <= 0) continue;
    otherTargets = true;
    const int now = after.remaining[size_t(i)];
    const int done = left - now;
    v += kTargetShare * done / left + (now == 0 ? kTargetDone : 0);
    const int code = codeOf(kind);
    if (isObjectTarget(kind)) {
      // A collected object's successor starts above the board: its rows are not a step back.
      v -= kObjectRow * (objectRows(after, kind) - objectRows(before, kind) - NO_OF_ROW * done);
    } else if (kind == TargetKind::StoneBroken || kind == TargetKind::LayerWornDown) {
      // A stone chipped or a layer worn is a step towards the next one counted; one broken has
      // gone all the way.
      v += kWearShare * (nearness(after, kind) + done - nearness(before, kind)) / left;
    } else if (code >= codeOf(TargetKind::RowEliminator) && code <= codeOf(TargetKind::ColourBomb)) {
      v += kAskedSpecial * countSpecials(after, SpecialKind(code - codeOf(TargetKind::RowEliminator) + 1));
    } else if (code >= codeOf(TargetKind::StripePair) && now > 0) {
      v += pairValue(after, kPairs[code - codeOf(TargetKind::StripePair)]);
    }
  }
  if (before.score < scoreTarget) {
    const double share = double(after.score - before.score) / double(scoreTarget - before.score);
    v += (otherTargets ? kScoreShareBeside : kScoreShare) * std::min(1.0, share);
  }
  v -= kBombDanger * bombDanger(after);
  int specials = 0;
  for (int k = 0; k < kVisibleCells; ++k)
    specials += after.cells[size_t(k)].piece && after.cells[size_t(k)].special != SpecialKind::None;
  v += kAnySpecial * specials;
  // Among equals, the higher score.
  v += 1e-4 * (after.score - before.score);
  return v;
}

PlayerBot::PlayerBot(const LevelSetup& setup, bool plainFrames) : lookAhead_(setup, plainFrames) {}

namespace {

// The swaps worth trying of `moves` on `board`: each pair once, both ways when both pieces are
// specials (which way a pair of specials is swapped changes what it clears).
std::vector<const Move*> swapsToTry(const std::vector<Move>& moves, const BoardSnapshot& board) {
  std::vector<const Move*> tried;
  for (const Move& m : moves) {
    const auto& a = board.at(m.row, m.col);
    const auto& b = board.at(m.row + m.rowStep, m.col + m.colStep);
    bool bothSpecial = a.special != SpecialKind::None && b.special != SpecialKind::None;
    if (bothSpecial || m.rowStep > 0 || m.colStep > 0) tried.push_back(&m);
  }
  return tried;
}

// Specials asked for, alone or in pairs, take a plan of two moves.
bool specialsAsked(const BoardSnapshot& board) {
  for (int i = 0; i < kTargetSlots; ++i) {
    const int code = codeOf(board.kinds[size_t(i)]);
    const bool special =
        (code >= codeOf(TargetKind::RowEliminator) && code <= codeOf(TargetKind::ColourBomb)) ||
        code >= codeOf(TargetKind::StripePair);
    if (special && board.remaining[size_t(i)] > 0) return true;
  }
  return false;
}

double valueOf(const BoardSnapshot& now, const LookAhead::Result& r, int scoreTarget) {
  return r.refused ? -1e9 : !r.settled ? -1e7 : boardValue(now, r.board, r.complete, scoreTarget);
}

}  // namespace

std::optional<Move> PlayerBot::choose(const std::vector<Move>& moves, std::mt19937_64& random) {
  GameScene* scene = board();
  if (!scene || moves.empty()) return std::nullopt;
  const BoardSnapshot now = scene->snapshot();
  const std::vector<const Move*> tried = swapsToTry(moves, now);
  const int scoreTarget = LevelReadFromJson::target;
  const bool plan = specialsAsked(now);
  // Every swap is tried once on the same draws; the few best are tried again on other draws, so
  // that a lucky cascade does not outweigh what a swap surely does.
  std::vector<double> values(tried.size(), 0);
  std::vector<size_t> finalists(tried.size());
  for (size_t i = 0; i < tried.size(); ++i) finalists[i] = i;
  {
    LookAhead::Session session(lookAhead_);
    LookAhead::Result result, second;
    for (int sample = 0; sample < kSamples; ++sample) {
      const uint64_t draws = random();
      for (size_t i : finalists) {
        result = {};
        if (!session.play(now, *tried[i], draws, result)) return std::nullopt;
        const double first = valueOf(now, result, scoreTarget);
        values[i] += first;
        // Asked specials take a plan: on their second draws the finalists are also valued by the
        // best swap they leave for the move after that makes or moves a special.
        if (!plan || sample != 1 || !result.settled || result.complete) continue;
        const BoardSnapshot settled = result.board;
        const std::vector<Move> next = movesOnBoard(true);
        double best = first;
        for (const Move* m : swapsToTry(next, settled)) {
          if (m->removes < kSpecialLine && settled.at(m->row, m->col).special == SpecialKind::None &&
              settled.at(m->row + m->rowStep, m->col + m->colStep).special == SpecialKind::None)
            continue;
          second = {};
          if (!session.play(settled, *m, draws, second)) return std::nullopt;
          best = std::max(best, valueOf(now, second, scoreTarget));
        }
        values[i] += kSamples * kNextMove * (best - first);
      }
      if (sample == 0 && finalists.size() > kFinalists) {
        std::stable_sort(finalists.begin(), finalists.end(),
                         [&](size_t a, size_t b) { return values[a] > values[b]; });
        finalists.resize(kFinalists);
      }
    }
  }
  double best = values[finalists[0]];
  for (size_t i : finalists) best = std::max(best, values[i]);
  std::vector<const Move*> top;
  for (size_t i : finalists)
    if (values[i] >= best - 1e-9) top.push_back(tried[i]);
  return *top[size_t(eng::drawBelow(random, top.size()))];
}

}  // namespace sim

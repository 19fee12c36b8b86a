// What the simulator and scripts read from the game screen: whether the board takes a move,
// whether the level is decided, and the pieces of the game screen they look at. Nothing here
// changes the game.
#pragma once

class GameScene;

namespace sim {

/// The board of the game screen on show; null on any other screen or before it is built.
GameScene* board();

/// The engine passes touches and keys on.
bool inputOn();

/// The board takes a move, as the game itself answers it (at rest, level not over, past the
/// level-start panel, moves left), and input is on for it.
bool boardAtRest();
/// The same of `scene`, the board on show, for callers that ask several questions a frame.
bool boardAtRest(GameScene* scene);

enum class Outcome { Playing, Won, Lost };
/// Won once the end check has found score and targets reached (the move bonus may still run);
/// lost once the moves are used up or a bomb has gone off.
Outcome outcome();
Outcome outcome(GameScene* scene);
const char* outcomeName(Outcome outcome);

/// A win or fail panel has been put on the head-up display: the game is over.
bool resultPanelShown();
bool resultPanelShown(GameScene* scene);

/// Stars lit on the score bar, 0 to 3.
int starsLit();

}  // namespace sim

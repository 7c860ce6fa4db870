#pragma once
#include "game/game.h"

namespace zavro {

// Clears the scores, asks the player names and the level.
void new_game(Game& game);

}  // namespace zavro

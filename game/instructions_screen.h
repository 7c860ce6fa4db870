#pragma once
#include "game/game.h"

namespace zavro {

// Draws the instructions and waits for one key into instructions_key.
void instructions_screen(Game& game);

}  // namespace zavro

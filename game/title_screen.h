#pragma once
#include "game/game.h"

namespace zavro {

// Draws the title and waits for one key into title_key.
void title_screen(Game& game);

}  // namespace zavro

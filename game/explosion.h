#pragma once
#include "game/game.h"

namespace zavro {

// Thirty sparks for 220 steps round the pixel that was hit.
void crash_explosion(Game& game);

}  // namespace zavro

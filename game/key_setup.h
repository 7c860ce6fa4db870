#pragma once
#include "game/game.h"

namespace zavro {

// Asks the key question and sets every slot's keys.
void key_setup(Game& game);

}  // namespace zavro

#include "game/new_game.h"

namespace zavro {

// Not built yet.
void new_game(Game&) {}

}  // namespace zavro

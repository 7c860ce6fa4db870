#include "game/instructions_screen.h"

namespace zavro {

// Not built yet.
void instructions_screen(Game&) {}

}  // namespace zavro

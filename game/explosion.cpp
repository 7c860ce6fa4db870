#include "game/explosion.h"

namespace zavro {

// Not built yet.
void crash_explosion(Game&) {}

}  // namespace zavro

#include "game/key_setup.h"

namespace zavro {

// Not built yet.
void key_setup(Game&) {}

}  // namespace zavro

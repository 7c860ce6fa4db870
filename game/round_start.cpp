#include "game/round_start.h"

namespace zavro {

// Not built yet.
void field_setup(Game&) {}
void round_start(Game&) {}

}  // namespace zavro

#include "game/title_screen.h"

namespace zavro {

// Not built yet.
void title_screen(Game&) {}

}  // namespace zavro

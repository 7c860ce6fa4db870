#include "game/final_results.h"

namespace zavro {

// Not built yet.
void final_results(Game&) {}
void closing_screen(Game& g) {
  end_program(g.platform);
}

}  // namespace zavro

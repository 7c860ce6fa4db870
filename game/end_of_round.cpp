#include "game/end_of_round.h"

namespace zavro {

// Not built yet.
void end_of_round(Game&) {}
int winner_slot(const Game&) {
  return 0;
}
void check_winner(Game&) {}
void record_line(Game&) {}
void wait_between_rounds(Game&) {}

}  // namespace zavro

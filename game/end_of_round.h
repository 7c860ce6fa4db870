#pragma once
#include "game/game.h"

namespace zavro {

// The loser line, the loser's charge and every total grown by its round score.
void end_of_round(Game& game);

// The first slot above 3000 points (in the order 1 to 4), or 0.
int winner_slot(const Game& game);

// With a winner: the cleared screen and the winner's row.
void check_winner(Game& game);

// Updates and prints the record line.
void record_line(Game& game);

// Discards up to ten waiting keys, waits for a key, sets every round_score to 0.
void wait_between_rounds(Game& game);

}  // namespace zavro

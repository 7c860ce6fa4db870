#pragma once
#include "game/game.h"

namespace zavro {

// Takes at most one key, moves all heads, gives the players taking part their
// turns; hit is 1 after a crash.
void tick_first_half(Game& game);

// Tests the pixel at probe_x, probe_y: paints it in trail_color when black,
// otherwise sets hit to 1.
void probe_pixel(Game& game);

// The pause; with a key, its dispatch, the Esc test and the new direction steps.
void tick_second_half(Game& game);

// The tick's busy pause of pause_passes empty passes, counted with i:
// afterwards i holds the counter value that ended it (one more than the passes
// made, up to 16,777,216).
void pause(Game& game);

// Every slot's dir_x and dir_y from its heading and pace.
void direction_steps(Game& game);

// True when the key abandons the game: its first byte is Esc (27).
bool is_escape(const Key& key);

}  // namespace zavro

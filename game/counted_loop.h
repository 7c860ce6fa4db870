#pragma once
// Counted loops in the shared counter i: i goes from first up by 1 while it is
// not past last and ends on the first value past it (on first when the body
// never runs), a 32-bit value like the game's others.
#include "game/game.h"

namespace zavro {

template <typename Body>
void count_in_i(Game& g, float first, float last, Body body) {
  g.i = first;
  while (g.i <= last) {
    body();
    g.i = g.i + 1;
  }
}

// Runs the body for the slots first to last, each counted in i.
template <typename Body>
void for_slots(Game& g, float first, float last, Body body) {
  count_in_i(g, first, last, [&] { body(g.players[g.i]); });
}

}  // namespace zavro

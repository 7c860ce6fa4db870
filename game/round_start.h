#pragma once
#include "game/game.h"

namespace zavro {

// Once per game: the graphics screen, colour 15, pi_approx and the rock progression.
void field_setup(Game& game);

// Every round: the field with its rocks and border, the start state, a key to begin.
void round_start(Game& game);

}  // namespace zavro

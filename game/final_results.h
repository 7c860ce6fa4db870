#pragma once
#include "game/game.h"

namespace zavro {

// The final table in yellow and the play-again question into again_answer.
void final_results(Game& game);

// The closing rows, then the end of the program.
[[noreturn]] void closing_screen(Game& game);

}  // namespace zavro

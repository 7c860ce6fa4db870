#pragma once
#include "game/game.h"

namespace zavro {

enum class TableUse { after_round, final_results };

// The table of names, losses, totals and round scores on rows 10 to 18.
void score_table(Game& game, TableUse use);

}  // namespace zavro

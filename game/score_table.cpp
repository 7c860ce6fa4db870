#include "game/score_table.h"

#include <array>

#include "platform/console.h"

namespace zavro {

void score_table(Game& g, TableUse use) {
  Screen& s = g.screen;
  set_text_cursor(s, 10, 10);
  if (use == TableUse::final_results) set_text_color(s, 14);
  tab_to_column(s, 27);
  print_text(s, "lost  points   last", true);

  // Every slot has its row, an absent one too.
  for (int slot = 1; slot <= 4; ++slot) {
    const Player& p = g.players[static_cast<float>(slot)];
    set_text_cursor(s, 10 + 2 * slot, 10);
    print_text(s, p.name, false);
    print_text(s, ": ", false);
    // A long name pushes the cursor past the numbers' column: they go below it.
    tab_to_column(s, 27);
    const std::array<float, 3> values{p.losses, p.points, p.round_score};
    print_fields(s, "##   #######   ####", values, true);
  }
}

}  // namespace zavro

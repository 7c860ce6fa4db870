/*
 * Shows the end of a game: the final score table with the play-again question under it, then the
 * closing screen that ends the program.
 */
#include "game/final_results.h"

#include <array>

#include "game/score_table.h"
#include "platform/console.h"
#include "platform/line_editor.h"

namespace zavro {

void final_results(Game& g) {
  // The winner's row stays above the table: nothing is cleared.
  score_table(g, TableUse::final_results);
  set_text_cursor(g.screen, 25, 10);
  set_text_color(g.screen, 2);
  // The one answer of the question is stored in again_answer.
  const std::array<Answer, 1> answers{&g.again_answer};
  read_line(g.screen, g.keys, "Do you want to play again (j/n)", PromptForm::plain, answers);
}

void closing_screen(Game& g) {
  Screen& s = g.screen;
  clear_screen(s);

  set_text_cursor(s, 10, 10);
  set_text_color(s, 2);
  print_text(s, "  We hope you enjoyed the game ......", true);

  set_text_color(s, 3);
  set_text_cursor(s, 13, 10);
  print_text(s, "  Our bulletin board: bbs.example.org, port 2323", true);
  set_text_cursor(s, 15, 10);
  print_text(s, "    comment to ", true);
  set_text_cursor(s, 16, 10);
  print_text(s, "    www.example.org", true);

  // Row 17 stays empty; the credits follow in red, one zone in.
  set_text_color(s, 4);
  new_line(s);
  // From column 1 the next zone starts at column 15, so each credit line is indented 14 blanks.
  print_next_zone(s);
  print_text(s, "Thanks to everyone who played and tested", true);
  print_next_zone(s);
  print_text(s, "Written by the ZAVRO team", true);

  end_program(g.platform);
}

}  // namespace zavro

#include "game/title_screen.h"

#include "platform/console.h"
#include "platform/keys.h"

namespace zavro {

void title_screen(Game& g) {
  Screen& s = g.screen;
  clear_screen(s);
  set_text_color(s, 2);
  new_line(s);
  print_next_zone(s);
  print_text(s, "********************************", true);
  print_next_zone(s);
  print_text(s, "**       Zavro an angle       **", true);
  print_next_zone(s);
  print_text(s, "********************************", true);
  new_line(s);
  new_line(s);
  set_text_color(s, 14);
  print_next_zone(s);
  print_text(s, "an ancient game, programmed in the 90s", true);
  new_line(s);
  print_next_zone(s);
  print_text(s, "by", false);
  // The credit follows "by" on the same row, in red.
  set_text_color(s, 4);
  print_text(s, " the Zavro team", true);
  set_text_color(s, 14);
  new_line(s);
  print_next_zone(s);
  print_text(s, "from a small town between two rivers", true);
  new_line(s);
  print_next_zone(s);
  print_next_zone(s);
  print_text(s, "Have Fun!", true);
  new_line(s);

  // Too long for the rest of row 20 from column 29, so it lands on row 21 from column 1.
  set_text_cursor(s, 20, 29);
  set_text_color(s, 2);
  print_text(s,
             " Press (i) for instructions!  Dr\x81"
             "cke (i) f\x81"
             "r Anleitung!",
             true);
  // The only background the game ever sets: every later clear is black.
  set_text_color(s, 15, 0);

  g.title_key = wait_for_key(g.keys);
}

}  // namespace zavro

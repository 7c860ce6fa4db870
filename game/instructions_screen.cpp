/*
 * Fills the screen with the controls table and rules, first in English and then in German, and
 * waits for one key that closes it.
 */
#include "game/instructions_screen.h"

#include "platform/console.h"
#include "platform/keys.h"

namespace zavro {

void instructions_screen(Game& g) {
  Screen& s = g.screen;
  clear_screen(s);
  set_text_color(s, 11);
  // Two zones from column 1 reach column 15 and then 29, so the heading starts at column 29.
  print_next_zone(s);
  print_next_zone(s);
  print_text(s, " INSTRUCTIONS ", true);
  set_text_color(s, 3);
  print_text(s, " ZAVRO is a game in 2 - 4 player mode. Here are the standart controls:", true);
  new_line(s);
  print_text(s, " Func.('e'means eng. layout) | player1 | player2 | player3 | player4", true);
  print_text(s, " Turn 45 deg counterwise     | y (e:z) |    .    |    1    | z (e:y)", true);
  print_text(s, " Turn 45 deg clockwise       |   x     | - (e:/) |    2    |    u", true);
  print_text(s, " Turbo speed (on / off)      |   s     | \x94 (e::) |    5    |    7 ", true);
  set_text_color(s, 5);
  // The text before ended its row, so this leaves one row empty.
  new_line(s);
  print_text(s, "The level sets the # of rocks.", true);
  print_text(s, "A player wins if he reaches 3000 Points!", true);
  set_text_color(s, 11);
  print_text(s, "  ---------------------------------------------------", true);
  // As above, this second heading also starts at column 29.
  print_next_zone(s);
  print_next_zone(s);
  print_text(s, " ANLEITUNG ", true);
  set_text_color(s, 3);
  print_text(s, " ZAVRO ist ein Spiel f\x81r 2 - 4 Spieler.", true);
  // The string is split after the escape because a hex escape takes every hex digit that follows;
  // written together, "\x81be" would be read as one escape.
  print_text(s,
             " Die Standart-steuerung erfolgt \x81"
             "ber folgende Tasten:",
             true);
  print_text(s, " Funktion                           | player1 | player2 | player3 | player4",
             true);
  print_text(s, " drehe 45 grad g. den Uhrzeigersinn |   y     |    .    |    1    |    z", true);
  print_text(s, " drehe 45 grad mit den Uhrzeigersinn|   x     |    -    |    2    |    u", true);
  print_text(s, " Turbo speed (Toggle an / aus)      |   s     |    \x94    |    5    |    7 ",
             true);
  set_text_color(s, 5);
  new_line(s);
  print_text(s, "Der Schwierigkeitsgrad legt die # der Hindernisse fest.", true);
  print_text(s, "Das Ende ist erreicht wenn ein Spieler 3000 Punkte gewonnen hat!", true);
  // White is set before the wait, so text printed later starts in colour 15.
  set_text_color(s, 15);

  g.instructions_key = wait_for_key(g.keys);
}

}  // namespace zavro

#include "game/end_of_round.h"

#include <cstdlib>
#include <string>

#include "game/counted_loop.h"
#include "platform/console.h"
#include "platform/keys.h"

namespace zavro {

namespace {

// A number as the record line shows it: the place of the sign (a blank for
// zero and above), then the digits of the whole number.
std::string number_text(float value) {
  const auto whole = round_half_even(value);
  std::string text(1, whole < 0 ? '-' : ' ');
  text += std::to_string(std::llabs(whole));
  return text;
}

}  // namespace

void end_of_round(Game& g) {
  set_text_cursor(g.screen, 8, 10);
  print_text(g.screen, g.loser_name, false);
  print_text(g.screen, " Lost !!!", true);

  // Only the players taking part set the round's best score.
  g.round_max = 0;
  for_slots(g, 1, g.player_count, [&](const Player& p) {
    if (p.round_score > g.round_max) g.round_max = p.round_score;
  });

  // The slot that crashed pays, not every slot bearing its name: two players
  // may share a name.
  Player& loser = g.players[static_cast<float>(g.loser_slot)];
  loser.losses = loser.losses + 1;
  loser.points = loser.points - g.round_max;

  for_slots(g, 1, 4, [](Player& p) { p.points = p.points + p.round_score; });
}

int winner_slot(const Game& g) {
  for (int slot = 1; slot <= 4; ++slot) {
    if (g.players[static_cast<float>(slot)].points > 3000) return slot;
  }
  return 0;
}

void check_winner(Game& g) {
  const int winner = winner_slot(g);
  if (winner == 0) return;
  clear_screen(g.screen);
  set_text_color(g.screen, 5);
  print_next_zone(g.screen);
  std::string text = "Spieler ";
  text += std::to_string(winner);
  text += " hat gewonnen";
  print_text(g.screen, text, true);
}

void record_line(Game& g) {
  set_text_cursor(g.screen, 20, 10);
  print_text(g.screen, "max: ", false);

  // Strictly above: a score equal to the record leaves its holder.
  for_slots(g, 1, g.player_count, [&](const Player& p) {
    if (p.round_score > g.record_score) {
      g.record_score = p.round_score;
      g.record_holder = p.name;
    }
  });

  print_text(g.screen, g.record_holder, false);
  print_text(g.screen, "-> ", false);
  print_text(g.screen, number_text(g.record_score) += ' ', true);
}

void wait_between_rounds(Game& g) {
  // Keys typed during the explosion are dropped, up to ten of them.
  count_in_i(g, 1, 10, [&] { g.round_key = g.keys.poll_key(); });
  g.round_key = wait_for_key(g.keys);

  for_slots(g, 1, 4, [](Player& p) { p.round_score = 0; });
}

}  // namespace zavro

/*
 * Runs the whole game as a chain of steps: run_step calls one step's routine and picks the next
 * from what that routine left in Game (title_key, hit, round_key, again_answer, the players'
 * points). run_course feeds each result back in without end, and game_main starts it at the timing
 * calibration.
 */
#include "game/course.h"

#include "game/calibration.h"
#include "game/end_of_round.h"
#include "game/explosion.h"
#include "game/final_results.h"
#include "game/instructions_screen.h"
#include "game/key_setup.h"
#include "game/new_game.h"
#include "game/round_start.h"
#include "game/score_table.h"
#include "game/tick.h"
#include "game/title_screen.h"

namespace zavro {

// The whole course of play: each case runs its step and names the next.
Step run_step(Game& g, Step step) {
  switch (step) {
    case Step::calibrate_timing:
      calibrate_timing(g);
      return Step::title_screen;
    case Step::title_screen:
      title_screen(g);
      // Only "i" opens the instructions, which lead back to the title; any other key goes on to
      // play.
      return g.title_key == "i" ? Step::instructions_screen : Step::assign_colors;
    case Step::instructions_screen:
      instructions_screen(g);
      return Step::title_screen;
    case Step::assign_colors:
      assign_colors(g);
      return Step::new_game;
    case Step::new_game:
      new_game(g);
      return Step::key_setup;
    case Step::key_setup:
      key_setup(g);
      return Step::field_setup;
    case Step::field_setup:
      field_setup(g);
      return Step::round_start;
    case Step::round_start:
      round_start(g);
      return Step::tick_first_half;
    case Step::tick_first_half:
      tick_first_half(g);
      // A crash skips that tick's second half and goes straight to the explosion.
      return g.hit == 1 ? Step::crash_explosion : Step::tick_second_half;
    case Step::tick_second_half:
      tick_second_half(g);
      // Esc during a round drops it and starts a new game, through key setup again.
      return is_escape(g.round_key) ? Step::new_game : Step::tick_first_half;
    case Step::crash_explosion:
      crash_explosion(g);
      return Step::end_of_round;
    case Step::end_of_round:
      end_of_round(g);
      return Step::score_table;
    case Step::score_table:
      score_table(g, TableUse::after_round);
      return Step::check_winner;
    case Step::check_winner:
      check_winner(g);
      // Any slot above 3000 points ends the game; otherwise the round's record line comes next.
      return winner_slot(g) != 0 ? Step::final_results : Step::record_line;
    case Step::record_line:
      record_line(g);
      return Step::wait_between_rounds;
    case Step::wait_between_rounds:
      wait_between_rounds(g);
      return Step::round_start;
    case Step::final_results:
      final_results(g);
      // Only "j" plays again; any other answer closes.
      return g.again_answer == "j" ? Step::new_game : Step::closing_screen;
    case Step::closing_screen:
      closing_screen(g);  // ends the program
  }
  // Reached for a value outside the enum, or if closing_screen ever returns.
  invariant_failed("the course reached a step it does not know");
}

void run_course(Game& g, Step first) {
  for (Step step = first;;) step = run_step(g, step);
}

void game_main(Game& g) {
  run_course(g, Step::calibrate_timing);
}

}  // namespace zavro

#pragma once
#include "game/game.h"

namespace zavro {

// Every step of the course of play.
enum class Step {
  calibrate_timing,
  title_screen,
  instructions_screen,
  assign_colors,
  new_game,
  key_setup,
  field_setup,
  round_start,
  tick_first_half,
  tick_second_half,
  crash_explosion,
  end_of_round,
  score_table,
  check_winner,
  record_line,
  wait_between_rounds,
  final_results,
  closing_screen,
};

// Runs one step and names the one that follows it.
Step run_step(Game& game, Step step);

// The course from the given step on. It never returns: the program ends in
// closing_screen (the headless host ends it by throwing).
[[noreturn]] void run_course(Game& game, Step first);

// The game routine, from the timing calibration at program start.
[[noreturn]] void game_main(Game& game);

}  // namespace zavro

// The game's values at program start.
#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace zavro::testing {
namespace {

// Slots and spark entries are read from index 1, so index 0 is not checked here.
TEST(GameState, EveryNumberIsZeroAndEveryTextEmptyAtProgramStart) {
  HeadlessHost h;
  const Game& g = h.game;
  for (int slot = 1; slot <= 4; ++slot) {
    const Player& p = g.players[slot];
    for (const std::string* text : {&p.name, &p.key_ccw, &p.key_cw, &p.key_turbo}) {
      EXPECT_TRUE(text->empty()) << "slot " << slot;
    }
    // Every number of each slot is compared as a float, so one initializer list can hold them all.
    for (float number : {p.color, p.losses, p.points, p.round_score, p.start_x, p.start_y, p.pos_x,
                         p.pos_y, p.prev_x, p.prev_y, p.heading, p.pace, p.dir_x, p.dir_y}) {
      EXPECT_EQ(number, 0) << "slot " << slot;
    }
  }
  for (int entry = 1; entry <= 30; ++entry) {
    for (float number : {g.spark_angle[entry], g.spark_pace[entry], g.spark_mark_x[entry],
                         g.spark_mark_y[entry]}) {
      EXPECT_EQ(number, 0) << "entry " << entry;
    }
  }
  for (const std::string* text :
       {&g.key_setup_answer, &g.record_holder, &g.round_key, &g.loser_name, &g.title_key,
        &g.instructions_key, &g.again_answer}) {
    EXPECT_TRUE(text->empty());
  }
  // Members of other types are converted with float() so they fit the single initializer list.
  for (float number :
       {g.player_count, g.level,     g.rocks_min,    g.rocks_max,        g.rock_step,
        g.rock_count,   g.pi_approx, g.record_score, g.calibration_time, float(g.calibration_dummy),
        g.trail_color,  g.hit,       g.probe_x,      g.probe_y,          g.round_max,
        g.crash_x,      g.crash_y,   g.spark_index,  g.spark_step,       float(g.i),
        g.rock_index}) {
    EXPECT_EQ(number, 0);
  }
  // The calibration times and counter are compared as double.
  for (double number : {g.calibration_start, g.calibration_end, double(g.calibration_counter)}) {
    EXPECT_EQ(number, 0);
  }
}

}  // namespace
}  // namespace zavro::testing

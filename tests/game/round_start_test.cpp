/*
 * Runs the field-setup and round-start steps on a headless host, then checks the game state, the
 * screen and the random draws that result. Each test sets the level range directly on the game and
 * runs field_setup before round_start. A key is queued before round start, because that step polls
 * until a key arrives. The expected rocks come from a fresh Random that draws two values per rock.
 * They are then compared pixel for pixel with a field that holds only the border and those rocks.
 */
#include "game/round_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/field.h"
#include "tests/support/headless.h"

namespace zavro {
namespace {

using testing::HeadlessHost;

// The graphics screen as palette indices, row by row.
using testing::border_field;
using testing::Field;
using testing::first_difference;
using testing::read_field;

// Coordinates are long because std::lrint returns long; the defaulted == lets EXPECT_EQ compare
// whole points.
struct Pixel {
  long x, y;
  bool operator==(const Pixel&) const = default;
};

// The rocks as the generator places them: x from the first value, y from the
// second, each product and sum held in 32 bits, the point rounded ties to even.
std::vector<Pixel> expected_rocks(Random& generator, int count) {
  std::vector<Pixel> rocks;
  for (int n = 0; n < count; ++n) {
    // For unit values from 0 to 1, x runs from 1 to 639 and y runs from 1 to 479.
    const float x = 1.0f + 638.0f * generator.random_unit();
    const float y = 1.0f + 478.0f * generator.random_unit();
    // std::lrint rounds in the current rounding mode, which by default sends a tie such as 450.5
    // to the even neighbour, 450.
    rocks.push_back({std::lrint(x), std::lrint(y)});
  }
  return rocks;
}

// Sets the level range directly on the game; field_setup derives the step and the starting count
// from these two values.
void choose_range(HeadlessHost& h, float rocks_min, float rocks_max) {
  h.game.rocks_min = rocks_min;
  h.game.rocks_max = rocks_max;
}

TEST(FieldSetup, SwitchesToGraphicsAndDrawsInWhite) {
  HeadlessHost h;
  choose_range(h, 150, 290);
  ASSERT_TRUE(h.step(Step::field_setup));
  EXPECT_EQ(h.screen.mode(), ScreenMode::graphics);
  EXPECT_EQ(h.screen.foreground, 15);
  EXPECT_EQ(h.game.pi_approx, 3.1414999961853027f);
  // In every case in these tests the step is (rocks_max - rocks_min) / 10, here (290 - 150) / 10 =
  // 14.
  EXPECT_EQ(h.game.rock_step, 14);
  // The count starts at the minimum, and round start adds one step before it places rocks.
  EXPECT_EQ(h.game.rock_count, 150);
}

TEST(RoundStart, FirstRoundAfterProgramStartHasTheSameRocksAtEveryLevel) {
  struct Case {
    float rocks_min, rocks_max;
    int rocks;
  };
  // Each round's count is one step above the minimum: 10 + 1 = 11 and 150 + 14 = 164.
  for (const Case c : {Case{10, 20, 11}, Case{150, 290, 164}}) {
    SCOPED_TRACE(c.rocks);
    HeadlessHost h;
    choose_range(h, c.rocks_min, c.rocks_max);
    h.keys.type("q");
    ASSERT_TRUE(h.step(Step::field_setup));
    plot_pixel(h.screen, 300, 300, 4);  // left over from before: the round clears it
    ASSERT_TRUE(h.step(Step::round_start));

    EXPECT_EQ(h.game.rock_count, c.rocks);
    // There are exactly two draws per rock, one for x and one for y, and no other draws.
    EXPECT_EQ(h.platform.random.draws(), 2u * c.rocks);
    // A fresh generator yields the same values the host drew from program start, so the first
    // three rocks match at both levels.
    Random generator;
    const auto rocks = expected_rocks(generator, c.rocks);
    EXPECT_EQ(rocks[0], (Pixel{451, 256}));
    EXPECT_EQ(rocks[1], (Pixel{371, 139}));
    EXPECT_EQ(rocks[2], (Pixel{194, 371}));
    Field want = border_field();
    // Row-major index, y times the width plus x; rocks are drawn in white, 15.
    for (const Pixel& rock : rocks) want[rock.y * graphics_width + rock.x] = 15;
    EXPECT_EQ(first_difference(read_field(h.screen), want), "");
  }
}

TEST(RoundStart, NoLevelChosenGivesTheBorderAloneAndLeavesTheGenerator) {
  HeadlessHost h;
  h.keys.type("q");
  ASSERT_TRUE(h.step(Step::field_setup));
  ASSERT_TRUE(h.step(Step::round_start));
  // With no range chosen, the minimum, maximum and step are all zero, so the count stays 0 and no
  // rock is drawn.
  EXPECT_EQ(h.game.rock_count, 0);
  EXPECT_EQ(h.platform.random.draws(), 0u);
  EXPECT_EQ(first_difference(read_field(h.screen), border_field()), "");
}

TEST(RoundStart, RockCountsClimbByAStepThenStartAgainFromTheMinimum) {
  struct Case {
    float rocks_min, rocks_max, rock_step;
  };
  for (const Case c : {Case{10, 20, 1}, Case{40, 90, 5}, Case{150, 290, 14}}) {
    SCOPED_TRACE(c.rocks_min);
    HeadlessHost h;
    choose_range(h, c.rocks_min, c.rocks_max);
    ASSERT_TRUE(h.step(Step::field_setup));
    // Rounds 1 to 11 climb to one step above the range, round 12 has the
    // minimum, round 13 climbs again.
    std::vector<float> counts;
    // For minimum 40 and step 5, rounds 1 to 11 have 45 up to 95, and round 11 is one step past
    // the maximum of 90.
    for (int k = 1; k <= 11; ++k) counts.push_back(c.rocks_min + k * c.rock_step);
    counts.push_back(c.rocks_min);
    counts.push_back(c.rocks_min + c.rock_step);
    for (std::size_t round = 0; round < counts.size(); ++round) {
      // Draws are counted per round, so each round must use exactly two per rock.
      const auto draws_before = h.platform.random.draws();
      h.keys.type("q");
      ASSERT_TRUE(h.step(Step::round_start));
      EXPECT_EQ(h.game.rock_count, counts[round]) << "round " << round + 1;
      EXPECT_EQ(h.platform.random.draws() - draws_before, 2 * counts[round]);
    }
  }
}

TEST(RoundStart, EveryRoundGivesAllFourSlotsTheirStartState) {
  HeadlessHost h;
  h.game.player_count = 2;  // slots 3 and 4 are set all the same
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = h.game.players[slot];
    // Values that are not start values show which fields round start resets.
    p.heading = 135, p.pace = 2, p.dir_x = -2, p.dir_y = -2;
    p.pos_x = 7, p.pos_y = 8, p.prev_x = 3, p.prev_y = 4;
  }
  h.keys.type("q");
  ASSERT_TRUE(h.step(Step::field_setup));
  ASSERT_TRUE(h.step(Step::round_start));

  struct Start {
    float x, y, dir_x, dir_y, heading;
  };
  const Start starts[] = {
      {40, 40, 0, 1, 0}, {599, 439, 0, -1, 180}, {599, 40, -1, 0, 90}, {40, 439, 1, 0, 270}};
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const Player& p = h.game.players[slot];
    const Start& s = starts[slot - 1];
    EXPECT_EQ(p.start_x, s.x);
    EXPECT_EQ(p.start_y, s.y);
    EXPECT_EQ(p.pos_x, s.x);
    EXPECT_EQ(p.pos_y, s.y);
    EXPECT_EQ(p.dir_x, s.dir_x);
    EXPECT_EQ(p.dir_y, s.dir_y);
    EXPECT_EQ(p.heading, s.heading);
    // Turbo left over from an earlier round is cleared.
    EXPECT_EQ(p.pace, 1);
    EXPECT_EQ(p.prev_x, 3);  // the first tick saves the heads before it reads them
    EXPECT_EQ(p.prev_y, 4);
    EXPECT_EQ(h.screen.pixel(s.x, s.y), 0);  // nothing drawn for the players
  }
}

TEST(RoundStart, WaitTakesTheOldestKeyAndDropsIt) {
  // Esc, a player's turbo key and an extended key are each consumed by the wait, and none of them
  // acts.
  for (const Key& key : {Key("\x1b"), Key("s"), extended_key(72)}) {
    SCOPED_TRACE(::testing::PrintToString(key));
    HeadlessHost h;
    // This is slot 1's turbo key, and the wait must not act on it, so pace stays 1.
    h.game.players[1].key_turbo = Key("s");
    h.keys.idle(3).key(key).type("x");
    // run_step is called directly so that the step it returns can be read.
    run_step(h.game, Step::field_setup);
    EXPECT_EQ(run_step(h.game, Step::round_start), Step::tick_first_half);
    // Three empty polls plus the one that found the key.
    EXPECT_EQ(h.keys.polls(), 4u);
    EXPECT_EQ(h.game.players[1].pace, 1);
    EXPECT_EQ(h.game.round_key, "");
    EXPECT_EQ(h.keys.poll_key(), "x");  // still queued for the first tick
  }
}

}  // namespace
}  // namespace zavro

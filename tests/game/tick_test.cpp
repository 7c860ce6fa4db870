#include "game/tick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/round_start.h"
#include "platform/console.h"
#include "tests/support/field.h"
#include "tests/support/headless.h"

namespace zavro {
namespace {

using testing::HeadlessHost;

using testing::Field;
using testing::first_difference;
using testing::read_field;

// The steps per tick for a heading at pace 1, x to the right and y down.
struct Steps {
  float x, y;
};
Steps single_steps(float heading) {
  const Steps table[] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
  return table[static_cast<int>(heading) / 45];
}

// A round of two to four players on the default keys, on a field with the
// border alone, heads on their start pixels.
class Round : public ::testing::Test {
 protected:
  void start_round(float player_count = 2) {
    const char* names[] = {"Ruvo", "Kira", "Anja", "Olaf"};
    const char* keys[4][3] = {
        {"s", "y", "x"}, {"\xF6", ".", "-"}, {"5", "1", "2"}, {"7", "z", "u"}};
    g.player_count = player_count;
    g.calibration_time = 80000;  // what the headless clock measures: 2 passes a pause
    for (int slot = 1; slot <= 4; ++slot) {
      Player& p = g.players[slot];
      const bool present = slot <= player_count;
      p.name = present ? names[slot - 1] : "";
      p.key_turbo = present ? keys[slot - 1][0] : "^";
      p.key_ccw = present ? keys[slot - 1][1] : "^";
      p.key_cw = present ? keys[slot - 1][2] : "^";
      p.round_score = 0;
    }
    assign_colors(g);
    h.keys.type("q");
    run_step(g, Step::field_setup);
    run_step(g, Step::round_start);
    start_field = read_field(h.screen);
  }
  void SetUp() override { start_round(); }

  // One tick through the course; the key is taken at its start. Names the step after it.
  Step tick(const Key& key = {}) {
    if (key.empty()) {
      h.keys.idle();
    } else {
      h.keys.key(key);
    }
    const Step next = run_step(g, Step::tick_first_half);
    return next == Step::tick_second_half ? run_step(g, Step::tick_second_half) : next;
  }

  void place(int slot, float x, float y, float heading, float pace = 1) {
    Player& p = g.players[slot];
    p.pos_x = x, p.pos_y = y, p.heading = heading, p.pace = pace;
    p.dir_x = pace * single_steps(heading).x;
    p.dir_y = pace * single_steps(heading).y;
  }

  int pixel(int x, int y) const { return h.screen.pixel(x, y); }

  HeadlessHost h;
  Game& g = h.game;
  Field start_field;
};

TEST_F(Round, EachTickPaintsOnePixelPerHeadAndScoresIt) {
  for (const float players : {2.0f, 3.0f, 4.0f}) {
    SCOPED_TRACE(players);
    start_round(players);
    const int ticks = 30;
    for (int n = 0; n < ticks; ++n) ASSERT_EQ(tick(), Step::tick_first_half);

    Field want = start_field;
    const float starts[4][2] = {{40, 40}, {599, 439}, {599, 40}, {40, 439}};
    for (int slot = 1; slot <= 4; ++slot) {
      const Player& p = g.players[slot];
      const Steps step = single_steps(p.heading);
      const bool taking_part = slot <= players;
      for (int t = 1; t <= ticks; ++t) {
        const int x = starts[slot - 1][0] + t * step.x, y = starts[slot - 1][1] + t * step.y;
        if (taking_part) want[y * graphics_width + x] = slot;
      }
      // Absent slots drift on, unseen and unscored.
      EXPECT_EQ(p.pos_x, starts[slot - 1][0] + ticks * step.x) << slot;
      EXPECT_EQ(p.pos_y, starts[slot - 1][1] + ticks * step.y) << slot;
      EXPECT_EQ(p.round_score, taking_part ? ticks : 0) << slot;
    }
    EXPECT_EQ(first_difference(read_field(h.screen), want), "");
    EXPECT_EQ(g.hit, 0);
    EXPECT_EQ(g.loser_slot, players);  // the last turn of the tick
    EXPECT_EQ(g.loser_name, g.players[players].name);
  }
}

TEST_F(Round, DirectionStepsFollowHeadingAndPace) {
  struct Case {
    float heading, dir_x, dir_y;
  };
  const Case cases[] = {{0, 0, 1},    {45, -1, 1},  {90, -1, 0}, {135, -1, -1},
                        {180, 0, -1}, {225, 1, -1}, {270, 1, 0}, {315, 1, 1}};
  for (const Case& c : cases) {
    for (const float pace : {1.0f, 2.0f}) {
      SCOPED_TRACE(::testing::Message() << "heading " << c.heading << " pace " << pace);
      for (int slot = 1; slot <= 4; ++slot) {
        g.players[slot].heading = c.heading;
        g.players[slot].pace = pace;
      }
      direction_steps(g);
      for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(g.players[slot].dir_x, pace * c.dir_x) << slot;
        EXPECT_EQ(g.players[slot].dir_y, pace * c.dir_y) << slot;
      }
    }
  }
}

TEST_F(Round, TurnsAndTurboActAtTheEndOfTheTickThatTookTheKey) {
  struct Case {
    float heading, pace;
    std::string keys;  // one per tick
    float want_heading, want_pace, want_dir_x, want_dir_y;
  };
  const Case cases[] = {
      {0, 1, "y", 315, 1, 1, 1},  // counter-clockwise across the wrap
      {315, 1, "x", 0, 1, 0, 1},  // clockwise across the wrap
      {0, 1, "x", 45, 1, -1, 1},  // clockwise turns towards the left of the screen
      {0, 1, "s", 0, 2, 0, 2},    // turbo on
      {0, 1, "ss", 0, 1, 0, 1},   // and off again, one key per tick
      {0, 2, "x", 45, 2, -2, 2},  // a turn in turbo
      {90, 1, "yy", 0, 1, 0, 1},  // two turns, one per tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    start_round();
    place(1, 320, 240, c.heading, c.pace);
    for (const char key : c.keys) {
      const Steps before{g.players[1].dir_x, g.players[1].dir_y};
      const float x = g.players[1].pos_x, y = g.players[1].pos_y;
      ASSERT_EQ(tick(Key(1, key)), Step::tick_first_half);
      // The move of the tick that took the key still uses the old steps.
      EXPECT_EQ(g.players[1].pos_x, x + before.x);
      EXPECT_EQ(g.players[1].pos_y, y + before.y);
    }
    const Player& p = g.players[1];
    EXPECT_EQ(p.heading, c.want_heading);
    EXPECT_EQ(p.pace, c.want_pace);
    EXPECT_EQ(p.dir_x, c.want_dir_x);
    EXPECT_EQ(p.dir_y, c.want_dir_y);
  }
}

TEST_F(Round, TurboTestsTheHalfwayPixelFirst) {
  struct Case {
    int rock_y;  // below player 1's start
    float crash_y, score;
    int halfway_color, head_color;
  };
  const Case cases[] = {
      {42, 42, 1, 1, 15},  // free halfway pixel: painted and scored, crash on the head
      {41, 41, 0, 15, 0},  // drawn halfway pixel: the head pixel is never tested
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rock_y);
    start_round();
    place(1, 40, 40, 0, 2);
    plot_pixel(h.screen, 40, c.rock_y, 15);
    EXPECT_EQ(tick(), Step::crash_explosion);
    EXPECT_EQ(g.hit, 1);
    EXPECT_EQ(g.probe_x, 40);
    EXPECT_EQ(g.probe_y, c.crash_y);
    EXPECT_EQ(g.loser_slot, 1);
    EXPECT_EQ(g.loser_name, "Ruvo");
    EXPECT_EQ(g.players[1].round_score, c.score);
    EXPECT_EQ(pixel(40, 41), c.halfway_color);
    EXPECT_EQ(pixel(40, 42), c.head_color);
  }
}

TEST_F(Round, TwoHeadsOnOneBlackPixelTheLowerNumberPaintsIt) {
  place(1, 100, 100, 270);  // moving right
  place(2, 102, 100, 90);   // moving left
  EXPECT_EQ(tick(), Step::crash_explosion);
  EXPECT_EQ(pixel(101, 100), 1);
  EXPECT_EQ(g.players[1].round_score, 1);
  EXPECT_EQ(g.players[2].round_score, 0);
  EXPECT_EQ(g.loser_slot, 2);
  EXPECT_EQ(g.loser_name, "Kira");
  EXPECT_EQ(g.probe_x, 101);
  EXPECT_EQ(g.probe_y, 100);
}

TEST_F(Round, ADiagonalMovePassesThroughADiagonalGap) {
  plot_pixel(h.screen, 101, 100, 2);
  plot_pixel(h.screen, 100, 101, 2);
  place(1, 100, 100, 315);  // down and right, between the two
  EXPECT_EQ(tick(), Step::tick_first_half);
  EXPECT_EQ(pixel(101, 101), 1);
  EXPECT_EQ(g.players[1].round_score, 1);
}

TEST_F(Round, ACrashEndsTheTickBeforeLaterTurnsAndItsKeyIsNeverActedOn) {
  for (const Key& key : {Key("x"), Key("\x1b")}) {
    SCOPED_TRACE(::testing::PrintToString(key));
    start_round(4);
    plot_pixel(h.screen, 40, 41, 15);  // a rock right below player 1's start
    EXPECT_EQ(tick(key), Step::crash_explosion);
    EXPECT_EQ(g.round_key, key);
    EXPECT_EQ(g.players[1].heading, 0);
    EXPECT_EQ(g.loser_slot, 1);
    EXPECT_EQ(g.loser_name, "Ruvo");
    EXPECT_EQ(g.probe_x, 40);
    EXPECT_EQ(g.probe_y, 41);
    // The others' heads moved, but nothing of theirs was tested, painted or scored.
    EXPECT_EQ(g.players[2].pos_y, 438);
    EXPECT_EQ(pixel(599, 438), 0);
    EXPECT_EQ(pixel(598, 40), 0);
    EXPECT_EQ(pixel(41, 439), 0);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(g.players[slot].round_score, 0) << slot;
  }
}

TEST_F(Round, OnlyTheFirstEqualKeyActs) {
  struct Override {
    int slot = 0;  // 0: the default keys
    Key Player::*field = nullptr;
    Key value;
  };
  struct Case {
    Key key;
    Override change;
    float headings[4], paces[4];
  };
  const Case cases[] = {
      // Player 1's clockwise key comes before player 2's turbo key.
      {"x", {2, &Player::key_turbo, "x"}, {45, 180, 90, 270}, {1, 1, 1, 1}},
      // Within a slot turbo comes first.
      {"s", {1, &Player::key_ccw, "s"}, {0, 180, 90, 270}, {2, 1, 1, 1}},
      // The keys of the absent slots: slot 3's turbo comes first.
      {"^", {}, {0, 180, 90, 270}, {1, 1, 2, 1}},
      {"\xF6", {}, {0, 180, 90, 270}, {1, 2, 1, 1}},
      {".", {}, {0, 135, 90, 270}, {1, 1, 1, 1}},
      {"Y", {}, {0, 180, 90, 270}, {1, 1, 1, 1}},  // case matters
      {extended_key(72), {}, {0, 180, 90, 270}, {1, 1, 1, 1}},
      {extended_key(75),
       {1, &Player::key_ccw, extended_key(75)},
       {315, 180, 90, 270},
       {1, 1, 1, 1}},
      {"x", {1, &Player::key_cw, "xx"}, {0, 180, 90, 270}, {1, 1, 1, 1}},  // whole texts only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    start_round();
    if (c.change.slot != 0) g.players[c.change.slot].*c.change.field = c.change.value;
    EXPECT_EQ(tick(c.key), Step::tick_first_half);
    for (int slot = 1; slot <= 4; ++slot) {
      const Player& p = g.players[slot];
      EXPECT_EQ(p.heading, c.headings[slot - 1]) << slot;
      EXPECT_EQ(p.pace, c.paces[slot - 1]) << slot;
      EXPECT_EQ(p.dir_x, p.pace * single_steps(p.heading).x) << slot;
      EXPECT_EQ(p.dir_y, p.pace * single_steps(p.heading).y) << slot;
    }
  }
}

TEST_F(Round, DirectionStepsAreRecomputedForEveryKeyButEsc) {
  struct Case {
    Key key;
    bool recomputed;
  };
  const Case cases[] = {{"", false}, {"Y", true}, {extended_key(1), true}, {"\x1b", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    start_round();
    g.players[4].heading = 315;  // steps left at those of heading 270 until recomputed
    tick(c.key);
    EXPECT_EQ(g.players[4].dir_y, c.recomputed ? 1 : 0);
  }
}

TEST_F(Round, EscAbandonsTheGameAfterTheDispatch) {
  for (const bool players_key : {false, true}) {
    SCOPED_TRACE(players_key);
    start_round();
    if (players_key) g.players[1].key_ccw = "\x1b";
    EXPECT_EQ(tick("\x1b"), Step::new_game);
    // A player's Esc still turns first; the steps are left as they were.
    EXPECT_EQ(g.players[1].heading, players_key ? 315 : 0);
    EXPECT_EQ(g.players[1].dir_x, 0);
    EXPECT_EQ(g.players[1].dir_y, 1);
  }
}

}  // namespace
}  // namespace zavro

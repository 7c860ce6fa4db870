#include "game/end_of_round.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/course.h"
#include "platform/console.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {
namespace {

using Four = std::array<float, 4>;
using Names = std::array<std::string, 4>;

// A round's end as the course reaches it: the graphics screen, white text.
void start_round_end(HeadlessHost& h, float player_count, const Names& names,
                     const Four& round_scores, const Four& points) {
  set_graphics_mode(h.screen);
  set_text_color(h.screen, 15);
  Game& g = h.game;
  g.player_count = player_count;
  for (int slot = 1; slot <= 4; ++slot) {
    g.players[slot].name = names[slot - 1];
    g.players[slot].round_score = round_scores[slot - 1];
    g.players[slot].points = points[slot - 1];
    g.players[slot].losses = 2;
  }
}

// A row of X in grey, so that a test can see which cells a step paints.
void fill_row(Screen& s, int row) {
  const int color = s.foreground;
  set_text_color(s, 7);
  set_text_cursor(s, row, 1);
  print_text(s, std::string(80, 'X'), false);
  set_text_color(s, color);
}

struct SettlementCase {
  const char* scene;
  float player_count;
  Names names;
  Four round_scores, points_before;
  int loser_slot;
  float round_max;
  Four points_after, losses_after;  // every slot starts with 2 losses
  bool lost_below = false;          // " Lost !!!" starts row 9 instead of following the name
};

TEST(EndOfRound, ChargesTheSlotThatCrashedAndTotalsEveryRoundScore) {
  // 65 characters from column 10 end in column 74: " Lost !!!" no longer fits behind.
  std::string long_name;
  for (int k = 0; k < 6; ++k) long_name += "abcdefghij";
  long_name += "klmno";
  const SettlementCase cases[] = {
      {"120 and 80, player 2 crashes",
       2,
       {"Ruvo", "Jelt", "", ""},
       {120, 80, 0, 0},
       {500, 300, 0, 0},
       2,
       120,
       {620, 260, 0, 0},
       {2, 3, 2, 2}},
      {"the top scorer crashes and keeps its total",
       2,
       {"Ruvo", "Jelt", "", ""},
       {120, 80, 0, 0},
       {500, 300, 0, 0},
       1,
       120,
       {500, 380, 0, 0},
       {3, 2, 2, 2}},
      {"a crash at the first pixel test",
       2,
       {"Ruvo", "Jelt", "", ""},
       {0, 0, 0, 0},
       {500, 300, 0, 0},
       1,
       0,
       {500, 300, 0, 0},
       {3, 2, 2, 2}},
      {"two players named Jelt, the second crashes",
       2,
       {"Jelt", "Jelt", "", ""},
       {120, 80, 0, 0},
       {500, 300, 0, 0},
       2,
       120,
       {620, 260, 0, 0},
       {2, 3, 2, 2}},
      {"two players named Jelt, the first crashes",
       2,
       {"Jelt", "Jelt", "", ""},
       {120, 80, 0, 0},
       {500, 300, 0, 0},
       1,
       120,
       {500, 380, 0, 0},
       {3, 2, 2, 2}},
      {"absent slots set no round_max but are totalled",
       2,
       {"Ruvo", "Jelt", "", ""},
       {120, 80, 500, 7},
       {500, 300, 0, -10},
       2,
       120,
       {620, 260, 500, -3},
       {2, 3, 2, 2}},
      {"the best of three, and a total below zero",
       3,
       {"Ruvo", "Jelt", "Mako", ""},
       {0, 90, 40, 0},
       {10, 0, 0, 0},
       1,
       90,
       {-80, 90, 40, 0},
       {3, 2, 2, 2}},
      {"a 65-character name, and the loser line's second part on the next row",
       2,
       {long_name, "Jelt", "", ""},
       {120, 80, 0, 0},
       {500, 300, 0, 0},
       1,
       120,
       {500, 380, 0, 0},
       {3, 2, 2, 2},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    start_round_end(h, c.player_count, c.names, c.round_scores, c.points_before);
    h.game.loser_slot = c.loser_slot;
    h.game.loser_name = c.names[c.loser_slot - 1];

    ASSERT_TRUE(h.step(Step::end_of_round));

    EXPECT_EQ(h.game.round_max, c.round_max);
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(h.game.players[slot].points, c.points_after[slot - 1]) << "slot " << slot;
      EXPECT_EQ(h.game.players[slot].losses, c.losses_after[slot - 1]) << "slot " << slot;
    }
    const std::string& name = h.game.loser_name;
    EXPECT_EQ(text_at(h.screen, 8, 10, name.size()), name);
    const int lost_row = c.lost_below ? 9 : 8;
    const int lost_column = c.lost_below ? 1 : 10 + static_cast<int>(name.size());
    EXPECT_EQ(text_at(h.screen, lost_row, lost_column, 9), " Lost !!!");
    EXPECT_EQ(read_cell(h.screen, 8, 10).foreground, 15);
    EXPECT_EQ(read_cell(h.screen, lost_row, lost_column + 1).foreground, 15);
  }
}

struct WinnerCase {
  const char* scene;
  Four points;
  int winner;
};

TEST(CheckWinner, NamesTheFirstSlotAbove3000OnAClearedScreen) {
  const WinnerCase cases[] = {
      {"3000 does not win", {3000, 2999, 0, 0}, 0},
      {"3001 does", {3001, 0, 0, 0}, 1},
      {"two above 3000: the lower slot", {0, 3500, 3200, 0}, 2},
      {"an absent slot is examined too", {0, 0, 0, 3001}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    start_round_end(h, 2, {"Ruvo", "Jelt", "", ""}, {0, 0, 0, 0}, c.points);
    fill_row(h.screen, 8);

    EXPECT_EQ(winner_slot(h.game), c.winner);
    const Step next = run_step(h.game, Step::check_winner);

    if (c.winner == 0) {
      EXPECT_EQ(next, Step::record_line);
      EXPECT_EQ(row_text(h.screen, 8), std::string(80, 'X'));  // nothing cleared
      continue;
    }
    EXPECT_EQ(next, Step::final_results);
    const std::string text = "Spieler " + std::to_string(c.winner) + " hat gewonnen";
    EXPECT_EQ(row_text(h.screen, 1), std::string(14, ' ') + text + std::string(44, ' '));
    EXPECT_EQ(read_cell(h.screen, 1, 15).foreground, 5);
    EXPECT_EQ(row_text(h.screen, 8), std::string(80, ' '));
  }
}

struct RecordCase {
  const char* scene;
  float player_count;
  Names names;
  Four round_scores;
  float record_before;
  const char* holder_before;
  float record_after;
  const char* holder_after;
  const char* row_from_column_10;
};

TEST(RecordLine, TakesTheRecordOnlyWhenBeatenAndPrintsItOnRow20) {
  const RecordCase cases[] = {
      // "max: " in 10-14, "-> " in 15-17, a blank in 18, 0 in 19, a blank in 20
      {"before any record", 2, {"Ruvo", "Jelt", "", ""}, {0, 0, 0, 0}, 0, "", 0, "", "max: ->  0 "},
      // "max: " in 10-14, Ruvo in 15-18, "-> " in 19-21, a blank in 22, 523 in 23-25, a blank
      {"523 set by Ruvo",
       2,
       {"Ruvo", "Jelt", "", ""},
       {523, 80, 0, 0},
       0,
       "",
       523,
       "Ruvo",
       "max: Ruvo->  523 "},
      {"a score equal to the record keeps the holder",
       2,
       {"Ruvo", "Jelt", "", ""},
       {100, 523, 0, 0},
       523,
       "Ruvo",
       523,
       "Ruvo",
       "max: Ruvo->  523 "},
      {"the highest of several above the record",
       3,
       {"Ruvo", "Jelt", "Mako", ""},
       {300, 450, 600, 0},
       200,
       "Sela",
       600,
       "Mako",
       "max: Mako->  600 "},
      {"equal highest: the lower slot",
       3,
       {"Ruvo", "Jelt", "Mako", ""},
       {300, 600, 600, 0},
       200,
       "Sela",
       600,
       "Jelt",
       "max: Jelt->  600 "},
      {"absent slots set no record",
       2,
       {"Ruvo", "Jelt", "", ""},
       {100, 80, 900, 950},
       0,
       "",
       100,
       "Ruvo",
       "max: Ruvo->  100 "},
      {"a record of five digits",
       2,
       {"Ruvo", "Jelt", "", ""},
       {12345, 0, 0, 0},
       523,
       "Ruvo",
       12345,
       "Ruvo",
       "max: Ruvo->  12345 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    start_round_end(h, c.player_count, c.names, c.round_scores, {0, 0, 0, 0});
    h.game.record_score = c.record_before;
    h.game.record_holder = c.holder_before;
    fill_row(h.screen, 20);

    ASSERT_TRUE(h.step(Step::record_line));

    EXPECT_EQ(h.game.record_score, c.record_after);
    EXPECT_EQ(h.game.record_holder, c.holder_after);
    const std::string row = c.row_from_column_10;
    EXPECT_EQ(text_at(h.screen, 20, 1, 9 + row.size() + 1), std::string(9, 'X') + row + "X");
    EXPECT_EQ(read_cell(h.screen, 20, 10).foreground, 15);
  }
}

TEST(RecordLine, NeverTakesTheScoresOfAGameEndingRound) {
  HeadlessHost h;
  start_round_end(h, 2, {"Ruvo", "Jelt", "", ""}, {950, 80, 0, 0}, {2990, 300, 0, 0});
  h.game.record_score = 100;
  h.game.record_holder = "Sela";
  h.game.loser_slot = 2;
  h.game.loser_name = "Jelt";
  h.keys.type("n\r").idle().type("k");

  EXPECT_EQ(h.run(Step::end_of_round), HeadlessHost::End::program_ended);

  EXPECT_EQ(h.game.players[1].points, 3940);
  EXPECT_EQ(h.game.record_score, 100);
  EXPECT_EQ(h.game.record_holder, "Sela");
  EXPECT_EQ(h.game.players[1].round_score, 950);  // kept for the final table
}

struct WaitCase {
  const char* scene;
  ScriptedKeys& (*script)(ScriptedKeys&);
  bool ends;
  Key key;
};

TEST(WaitBetweenRounds, DropsTenWaitingKeysThenWaitsForOne) {
  const WaitCase cases[] = {
      {"ten waiting keys are dropped and the wait goes on",
       [](ScriptedKeys& k) -> ScriptedKeys& { return k.type("abcdefghij"); }, false, ""},
      {"the eleventh waiting key ends the wait at once",
       [](ScriptedKeys& k) -> ScriptedKeys& { return k.type("abcdefghijk"); }, true, "k"},
      {"two waiting, then a new key",
       [](ScriptedKeys& k) -> ScriptedKeys& { return k.type("ab").idle(8).idle(5).type("q"); },
       true, "q"},
      {"Esc is a key like any other",
       [](ScriptedKeys& k) -> ScriptedKeys& { return k.idle(10).type("\x1b"); }, true, "\x1b"},
      {"an extended key",
       [](ScriptedKeys& k) -> ScriptedKeys& { return k.idle(10).key(extended_key(72)); }, true,
       extended_key(72)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    start_round_end(h, 2, {"Ruvo", "Jelt", "", ""}, {5, 6, 7, 8}, {0, 0, 0, 0});
    c.script(h.keys);

    EXPECT_EQ(h.step(Step::wait_between_rounds), c.ends);

    if (!c.ends) continue;
    EXPECT_TRUE(h.keys.used_up());
    EXPECT_EQ(h.game.round_key, c.key);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(h.game.players[slot].round_score, 0);
  }
}

}  // namespace
}  // namespace zavro::testing

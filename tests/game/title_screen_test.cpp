// The title and instructions screens, and the start of the run through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/course.h"
#include "tests/game/screen_layout.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {
namespace {

// 32 asterisks frame the banner on rows 2 and 4, the same width as the row-3 banner.
const std::string stars(32, '*');

// Expected title screen: each entry is a row, a starting column, the text expected there and a
// colour number, compared by expect_screen.
const std::vector<Placed> title_layout = {
    {2, 15, stars, 2},
    {3, 15, "**       Zavro an angle       **", 2},
    {4, 15, stars, 2},
    {7, 15, "an ancient game, programmed in the 90s", 14},
    {9, 15, "by", 14},
    {9, 17, " the Zavro team", 4},
    {11, 15, "from a small town between two rivers", 14},
    {13, 29, "Have Fun!", 14},
    // Set at row 20, column 29, but too long for the rest of that row.
    {21, 1,
     " Press (i) for instructions!  Dr\x81"
     "cke (i) f\x81"
     "r Anleitung!",
     2},
};

// Same form for the instructions; an English and a German half, split by the rule in row 11 (two
// blanks and 51 dashes).
const std::vector<Placed> instructions_layout = {
    {1, 29, " INSTRUCTIONS ", 11},
    {2, 1, " ZAVRO is a game in 2 - 4 player mode. Here are the standart controls:", 3},
    {4, 1, " Func.('e'means eng. layout) | player1 | player2 | player3 | player4", 3},
    {5, 1, " Turn 45 deg counterwise     | y (e:z) |    .    |    1    | z (e:y)", 3},
    {6, 1, " Turn 45 deg clockwise       |   x     | - (e:/) |    2    |    u", 3},
    {7, 1, " Turbo speed (on / off)      |   s     | \x94 (e::) |    5    |    7 ", 3},
    {9, 1, "The level sets the # of rocks.", 5},
    {10, 1, "A player wins if he reaches 3000 Points!", 5},
    {11, 1, "  " + std::string(51, '-'), 11},
    {12, 29, " ANLEITUNG ", 11},
    {13, 1, " ZAVRO ist ein Spiel f\x81r 2 - 4 Spieler.", 3},
    {14, 1,
     " Die Standart-steuerung erfolgt \x81"
     "ber folgende Tasten:",
     3},
    {15, 1, " Funktion                           | player1 | player2 | player3 | player4", 3},
    {16, 1, " drehe 45 grad g. den Uhrzeigersinn |   y     |    .    |    1    |    z", 3},
    {17, 1, " drehe 45 grad mit den Uhrzeigersinn|   x     |    -    |    2    |    u", 3},
    {18, 1, " Turbo speed (Toggle an / aus)      |   s     |    \x94    |    5    |    7 ", 3},
    {20, 1, "Der Schwierigkeitsgrad legt die # der Hindernisse fest.", 5},
    {21, 1, "Das Ende ist erreicht wenn ein Spieler 3000 Punkte gewonnen hat!", 5},
};

// Leaves stray cells, runs the title step until it waits, and checks the layout, the final colours
// and where the cursor stops.
TEST(TitleScreen, DrawsTheTitleAndLeavesWhiteOnBlack) {
  HeadlessHost h;
  // Leftovers that the clear must remove.
  h.screen.set_text_cell(20, 40, 'X', 0x07);
  // The bottom-right cell of the 25-row text screen, so the clear must reach the very last cell.
  h.screen.set_text_cell(25, 80, 'X', 0x07);
  EXPECT_FALSE(h.step(Step::title_screen));  // waits for a key
  expect_screen(h.screen, title_layout);
  // The press line is set at row 20 but moves whole to row 21, so row 20, including the stray at
  // column 40, must be all blank.
  EXPECT_EQ(row_text(h.screen, 20), std::string(80, ' '));
  EXPECT_EQ(h.screen.foreground, 15);
  EXPECT_EQ(h.screen.background, 0);
  // The press line starts at row 21 column 1 and ends inside that row; its new line leaves the
  // cursor at row 22, column 1.
  EXPECT_EQ(h.screen.cursor_row, 22);
  EXPECT_EQ(h.screen.cursor_column, 1);
}

// Only the one-byte key "i" leads to the instructions. Upper case, Esc, extended keys, a two-byte
// key whose second byte is 'i' and other letters all go on to assign_colors.
TEST(TitleScreen, OnlyLowerCaseIOpensTheInstructions) {
  struct Case {
    Key key;
    Step next;
  };
  const Case cases[] = {
      {"i", Step::instructions_screen},      {"I", Step::assign_colors},
      {"\x1b", Step::assign_colors},         {extended_key(72), Step::assign_colors},
      {Key{'\0', 'i'}, Step::assign_colors}, {"x", Step::assign_colors},
  };
  for (const Case& c : cases) {
    // A fresh host for each case, so title_key and the key script start clean.
    HeadlessHost h;
    // Empty polls do not end the wait; the keys after the one taken stay queued.
    h.keys.idle(3).key(c.key).type("A");
    // The key is printed with a failure to show which case broke.
    EXPECT_EQ(run_step(h.game, Step::title_screen), c.next) << ::testing::PrintToString(c.key);
    EXPECT_EQ(h.game.title_key, c.key);
    EXPECT_EQ(h.keys.poll_key(), "A");
  }
}

// Checks the drawn instructions and the cursor, then that every kind of key, 'i' included, returns
// to the title.
TEST(InstructionsScreen, DrawsBothLanguagesAndReturnsToTheTitleOnAnyKey) {
  HeadlessHost h;
  // A stray in row 23, where the layout places nothing, so only a clear removes it.
  h.screen.set_text_cell(23, 1, 'X', 0x07);
  EXPECT_FALSE(h.step(Step::instructions_screen));
  expect_screen(h.screen, instructions_layout);
  EXPECT_EQ(h.screen.foreground, 15);
  EXPECT_EQ(h.screen.cursor_row, 22);
  EXPECT_EQ(h.screen.cursor_column, 1);

  for (const Key& key : {Key("i"), Key("\x1b"), extended_key(59)}) {
    // A separate host per key, so each run starts at the instructions with its own script.
    HeadlessHost leaving;
    leaving.keys.idle(2).key(key);
    EXPECT_EQ(run_step(leaving.game, Step::instructions_screen), Step::title_screen);
    // The key that ended the wait is kept in instructions_key.
    EXPECT_EQ(leaving.game.instructions_key, key);
  }
}

// Runs the program from its start with "i" then "x": title, instructions, title again, where the
// script runs out.
TEST(CourseStart, TitleInstructionsAndTitleAgainChangeNothingButTheKeys) {
  HeadlessHost h;
  // A second calibration would read the later pair and measure 400 s.
  h.clock.set_readings({36000, 36001.09765625, 500, 900});
  h.keys.type("i").type("x");
  EXPECT_EQ(h.run(), HeadlessHost::End::script_used_up);

  // Back on the title, complete and without a trace of the instructions.
  expect_screen(h.screen, title_layout);
  // 36001.09765625 − 36000 = 1.09765625 = 1 + 25/256, exact in a float, so exact equality shows
  // the first pair of readings was used once.
  EXPECT_EQ(h.game.calibration_time, 1.09765625f);
  // Player slots count from 1; colour 0 means assign_colors has not run.
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(h.game.players[slot].color, 0) << slot;
  EXPECT_EQ(h.game.title_key, "i");
  EXPECT_EQ(h.game.instructions_key, "x");
}

// Keys "i", "x", "i", then two extended keys: title, instructions, title, instructions, title, and
// the last key moves on to colours and a new game.
TEST(CourseStart, ALaterKeyAtTheTitleStartsOneGameWithColoursAndOneCalibration) {
  HeadlessHost h;
  h.clock.set_readings({36000, 36001.09765625, 500, 900});
  h.keys.type("i").type("x").type("i").key(extended_key(75)).key(extended_key(72));
  // The script ends while new_game waits for player 1's name.
  EXPECT_EQ(h.run(), HeadlessHost::End::script_used_up);

  EXPECT_EQ(h.game.calibration_time, 1.09765625f);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(h.game.players[slot].color, slot) << slot;
  // Each screen records the last key it took: the title the final extended key, the instructions
  // the one before.
  EXPECT_EQ(h.game.title_key, extended_key(72));
  EXPECT_EQ(h.game.instructions_key, extended_key(75));
  // The name prompt for player 1 stands at row 10 from column 10.
  EXPECT_EQ(text_at(h.screen, 10, 10, 23), "Player 1 (links oben): ");
  // Row 21 held the title's press line; blank now, so the screen was cleared before the new game.
  EXPECT_EQ(row_text(h.screen, 21), std::string(80, ' '));
}

}  // namespace
}  // namespace zavro::testing

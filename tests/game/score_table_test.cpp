/*
 * Tests the score table against a graphics screen pre-filled with grey X. Each cell the table
 * paints shows its text, and each cell it skips still shows X. The table takes columns 10 to 45,
 * with a header on row 10 and each slot's row at 10 + 2 times the slot number. On each row the
 * name and ": " are padded to column 27, followed by losses, points and the round score in fixed
 * right-aligned fields. A name that is too long pushes the fields to the next row, and a value too
 * wide for its field gets a % mark.
 */
#include "game/score_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {
namespace {

std::string blanks(int n) {
  return std::string(n, ' ');
}

// The graphics screen in white with rows 9 to 19 full of grey X, so that a
// test sees which cells the table paints and which keep the field.
void start_after_round(HeadlessHost& h) {
  set_graphics_mode(h.screen);
  set_text_color(h.screen, 7);
  for (int row = 9; row <= 19; ++row) {
    set_text_cursor(h.screen, row, 1);
    print_text(h.screen, std::string(80, 'X'), false);
  }
  set_text_color(h.screen, 15);
}

struct Cells {
  int row, column;
  std::string text;  // the cell right after it keeps its X
};

struct RowCase {
  const char* scene;
  int slot;
  Player player;
  std::vector<Cells> cells;
};

// Sets only the fields the table prints; every other field keeps the Player defaults.
Player player(const std::string& name, float losses, float points, float round_score) {
  Player p;
  p.name = name;
  p.losses = losses;
  p.points = points;
  p.round_score = round_score;
  return p;
}

TEST(ScoreTable, PrintsEachSlotsRowUnderTheHeader) {
  // 70 characters from column 10 end in column 79: ": " no longer fits behind.
  std::string long_name;
  // Seven copies of ten letters make the 70-character name.
  for (int k = 0; k < 7; ++k) long_name += "abcdefghij";
  // Fields from column 27: losses 27-28, points 32-38, round score 42-45.
  const RowCase cases[] = {
      {"Ruvo with 1 loss, a total of -40 and 80 this round",
       1,
       player("Ruvo", 1, -40, 80),
       {{12, 10, "Ruvo: " + blanks(11) + " 1" + blanks(3) + "    -40" + blanks(3) + "  80"}}},
      {"an absent slot",
       4,
       player("", 0, 0, 0),
       {{18, 10, ": " + blanks(15) + " 0" + blanks(3) + "      0" + blanks(3) + "   0"}}},
      {"a 15-character name: the numbers follow at once",
       2,
       player("Abcdefghijklmno", 3, 1234567, 56),
       {{14, 10,
         "Abcdefghijklmno: " + std::string(" 3") + blanks(3) + "1234567" + blanks(3) + "  56"}}},
      {"a 16-character name: the numbers go below it",
       3,
       player("Abcdefghijklmnop", 2, 700, 9),
       {{16, 10, "Abcdefghijklmnop: "},
        {17, 1, blanks(26) + " 2" + blanks(3) + "    700" + blanks(3) + "   9"}}},
      {"a 70-character name: \": \" starts the next row, the numbers follow it there",
       1,
       player(long_name, 1, 120, 80),
       {{12, 10, long_name},
        {13, 1, ": " + blanks(24) + " 1" + blanks(3) + "    120" + blanks(3) + "  80"}}},
      {"100 losses: the mark, and the rest two columns right",
       1,
       player("Ruvo", 100, 50, 5),
       {{12, 10, "Ruvo: " + blanks(11) + "%100" + blanks(3) + "     50" + blanks(3) + "   5"}}},
      {"a round score of 10000",
       1,
       player("Ruvo", 0, 10000, 10000),
       {{12, 10, "Ruvo: " + blanks(11) + " 0" + blanks(3) + "  10000" + blanks(3) + "%10000"}}},
      {"the widest totals without the mark",
       2,
       player("Jelt", 99, -999999, 9999),
       {{14, 10, "Jelt: " + blanks(11) + "99" + blanks(3) + "-999999" + blanks(3) + "9999"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    start_after_round(h);
    // Only one slot is filled; the other three stay empty but still print their ": " rows.
    h.game.players[c.slot] = c.player;

    ASSERT_TRUE(h.step(Step::score_table));

    // The header is 36 cells from column 10: 17 blanks, then the column titles, ending in column
    // 45.
    EXPECT_EQ(text_at(h.screen, 10, 10, 36), blanks(17) + "lost  points   last");
    for (const auto& cells : c.cells) {
      // The first column past the expected text, whose cell must keep its grey X.
      const int after = cells.column + static_cast<int>(cells.text.size());
      EXPECT_EQ(text_at(h.screen, cells.row, cells.column, cells.text.size() + 1), cells.text + "X")
          << "row " << cells.row;
      // A grey foreground there shows the table did not repaint that cell.
      EXPECT_EQ(read_cell(h.screen, cells.row, after).foreground, 7);
    }
    // The cursor ends at row 19, column 1, just below slot 4's row.
    EXPECT_EQ(h.screen.cursor_row, 19);
    EXPECT_EQ(h.screen.cursor_column, 1);
  }
}

TEST(ScoreTable, LeavesTheFieldAroundItAndBetweenItsRows) {
  HeadlessHost h;
  start_after_round(h);
  h.game.players[1] = player("Ruvo", 1, 120, 80);

  ASSERT_TRUE(h.step(Step::score_table));

  // The rows above, between and below the table rows stay whole.
  for (int row : {9, 11, 13, 15, 17, 19}) EXPECT_EQ(row_text(h.screen, row), std::string(80, 'X'));
  for (int row : {10, 12, 14, 16, 18}) {
    EXPECT_EQ(text_at(h.screen, row, 1, 9), std::string(9, 'X')) << "row " << row;
    // Columns 46 to 80 stay untouched, so the table ends at column 45.
    EXPECT_EQ(text_at(h.screen, row, 46, 35), std::string(35, 'X')) << "row " << row;
  }
}

struct ColorCase {
  const char* scene;
  TableUse use;
  int color;
};

TEST(ScoreTable, IsWhiteAfterARoundAndYellowInTheFinalResults) {
  const ColorCase cases[] = {
      {"after a round", TableUse::after_round, 15},
      {"final results", TableUse::final_results, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    start_after_round(h);
    h.game.players[1] = player("Ruvo", 1, 120, 80);

    // Called directly so that the use can be chosen.
    score_table(h.game, c.use);

    // "l" opens "lost" at column 27 and "t" ends "last" at 45; "1" is the losses digit, "0" ends
    // the points 120 at column 38, and ":" is on absent slot 4's row.
    const Cells painted[] = {{10, 27, "l"}, {10, 45, "t"}, {12, 10, "R"},
                             {12, 28, "1"}, {12, 38, "0"}, {18, 10, ":"}};
    for (const auto& cell : painted) {
      const auto read = read_cell(h.screen, cell.row, cell.column);
      EXPECT_EQ(read.byte, cell.text[0]);
      EXPECT_EQ(read.foreground, c.color) << "row " << cell.row << ", column " << cell.column;
      EXPECT_EQ(read.background, 0);
    }
    EXPECT_EQ(read_cell(h.screen, 10, 10).background, 0);  // the header's blanks paint black
    // The table leaves its own colour as the current one.
    EXPECT_EQ(h.screen.foreground, c.color);
  }
}

}  // namespace
}  // namespace zavro::testing

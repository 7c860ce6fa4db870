/*
 * Tests the console layer's text and pixel output: print_text wrapping and scrolling, text
 * colours, clearing, zones and tabs, formatted number fields, and plotting with rounding and
 * clipping. Most text rules run as one parameterized suite over the text and the graphics screen,
 * with cells read back through the screen_reader helpers, so one expectation covers both screens.
 * Local helpers place the cursor, including the column-81 state, and fill rows before a case. Each
 * case starts from a fresh Screen or a clear_screen, or refills the rows it inspects, so no case
 * sees another's output.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/font.h"
#include "tests/support/screen_reader.h"

namespace zavro {
namespace {

using testing::read_cell;
using testing::row_text;
using testing::text_at;

// Repeats a to z, so letters(28) is "abc…zab"; each position within 26 is recognisable.
std::string letters(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::string blanks(int length) {
  return std::string(static_cast<std::size_t>(length), ' ');
}

// The cursor at a row and column, column 81 reached the way the game reaches
// it: by a character written in column 80.
void place_cursor(Screen& screen, int row, int column) {
  // Columns up to 80 are set directly. Column 81 comes from 80 dots printed from column 1, which
  // fill the row without wrapping, so the row then holds dots that callers refill when they check
  // it.
  if (column <= text_columns) return set_text_cursor(screen, row, column);
  set_text_cursor(screen, row, 1);
  print_text(screen, std::string(text_columns, '.'), false);
}

// Writes the byte in all 80 columns of the row through put_text.
void fill_row(Screen& screen, int row, char byte) {
  set_text_cursor(screen, row, 1);
  put_text(screen, std::string(text_columns, byte));
}

// A row and column with a defaulted ==, so EXPECT_EQ can compare cursors whole.
struct Cursor {
  int row;
  int column;
  bool operator==(const Cursor&) const = default;
};
Cursor cursor_of(const Screen& screen) {
  return {screen.cursor_row, screen.cursor_column};
}
// gtest finds this printer through the namespace and uses it to show a Cursor in failure messages.
void PrintTo(const Cursor& cursor, std::ostream* os) {
  *os << "row " << cursor.row << ", column " << cursor.column;
}

// The same text rules hold on the text screen and on the graphics screen,
// where the cells are read back from their pixels.
class BothScreens : public ::testing::TestWithParam<ScreenMode> {
 protected:
  void SetUp() override {
    // Screen starts on the text screen; the graphics parameter switches before each test body.
    if (GetParam() == ScreenMode::graphics) set_graphics_mode(screen);
  }
  Screen screen;
};

INSTANTIATE_TEST_SUITE_P(Screens, BothScreens,
                         ::testing::Values(ScreenMode::text, ScreenMode::graphics),
                         [](const auto& info) {
                           // Names the instances …/Text and …/Graphics.
                           return info.param == ScreenMode::text ? "Text" : "Graphics";
                         });

// Text that does not fit the rest of the row starts on the next row, unless the cursor is at
// column 1; longer text then wraps. A new line after text ending in column 80 moves down only
// once.
TEST_P(BothScreens, PrintTextFitsWrapsAndEndsLines) {
  struct Case {
    const char* what;
    int column;  // on row 5
    int length;
    bool new_line;
    Cursor start;  // where the text begins
    Cursor end;    // the cursor afterwards
  };
  const Case cases[] = {
      {"fits the rest of the row", 61, 20, false, {5, 61}, {5, 81}},
      {"ends in column 80, then one new line", 61, 20, true, {5, 61}, {6, 1}},
      {"one too long for the rest of the row", 62, 20, false, {6, 1}, {6, 21}},
      {"longer than a row, from column 1", 1, 100, false, {5, 1}, {6, 21}},
      {"two whole rows and a new line", 1, 160, true, {5, 1}, {7, 1}},
      {"longer than a row, not from column 1", 10, 100, true, {6, 1}, {8, 1}},
      {"after a full row", 81, 3, false, {6, 1}, {6, 4}},
      {"a whole row after a full row", 81, 80, true, {6, 1}, {7, 1}},
      {"empty, with a new line", 30, 0, true, {5, 30}, {6, 1}},
      {"empty, after a full row, with a new line", 81, 0, true, {5, 81}, {6, 1}},
      {"empty, staying on the row", 30, 0, false, {5, 30}, {5, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_screen(screen);
    place_cursor(screen, 5, c.column);
    const std::string text = letters(c.length);
    print_text(screen, text, c.new_line);

    EXPECT_EQ(cursor_of(screen), c.end);
    for (int i = 0; i < c.length; ++i) {
      // Offset = start.column − 1 + i. With start {6, 1} and i = 85: row 6 + 85/80 = 7, column 85
      // % 80 + 1 = 6.
      const int row = c.start.row + (c.start.column - 1 + i) / text_columns;
      const int column = (c.start.column - 1 + i) % text_columns + 1;
      ASSERT_EQ(text_at(screen, row, column, 1), text.substr(i, 1)) << "character " << i;
    }
    // When the text moved down from a column on row 5, nothing may be printed on row 5 from that
    // column on; text_at stops at column 80, hence 81 − column blanks.
    if (c.start.row == 6 && c.column <= text_columns) {
      EXPECT_EQ(text_at(screen, 5, c.column, text_columns), blanks(81 - c.column));
    }
  }
}

// A new line on the bottom print row scrolls only rows 1 to print_rows up one. The last screen row
// stays as it was, and the freed row is blank in the current background.
TEST_P(BothScreens, NewLineBelowThePrintAreaScrollsItAndNotTheLastRow) {
  const int bottom = screen.print_rows();
  const int last = screen.rows();
  for (int row = 1; row <= bottom; ++row) {
    set_text_cursor(screen, row, 1);
    print_text(screen, "row " + std::to_string(row), false);
  }
  set_text_cursor(screen, last, 1);
  print_text(screen, "LAST", false);
  if (GetParam() == ScreenMode::graphics) plot_pixel(screen, 323, 16 + 5, 9);  // text row 2

  // Background 1 set before the new line, so the freed row shows it while the last row keeps
  // background 0.
  set_text_color(screen, 14, 1);
  set_text_cursor(screen, bottom, 7);
  print_text(screen, "end", true);

  EXPECT_EQ(text_at(screen, 1, 1, 6), "row 2 ");
  // "end" printed right after "row N" on the bottom row; both moved up one row with the scroll.
  EXPECT_EQ(text_at(screen, bottom - 1, 1, 10), "row " + std::to_string(bottom) + "end ");
  EXPECT_EQ(row_text(screen, bottom), blanks(80));
  for (int column : {1, 40, 80}) EXPECT_EQ(read_cell(screen, bottom, column).background, 1);
  EXPECT_EQ(text_at(screen, last, 1, 5), "LAST ");
  EXPECT_EQ(read_cell(screen, last, 1).background, 0);
  EXPECT_EQ(cursor_of(screen), (Cursor{bottom, 1}));
  if (GetParam() == ScreenMode::graphics) {
    // The lone pixel went from y = 21 to y = 5, one cell height of 16 up, so the graphics scroll
    // moves pixels as well as text.
    EXPECT_EQ(read_pixel(screen, 323, 5), 9);
    EXPECT_EQ(read_pixel(screen, 323, 16 + 5), 0);
  }
}

// 80 characters on the bottom row leave the cursor at column 81 with no scroll. The next character
// wraps, and the new line scrolls "top" off row 1.
TEST_P(BothScreens, FullBottomRowScrollsOnlyWithTheNextCharacter) {
  const int bottom = screen.print_rows();
  set_text_cursor(screen, 1, 1);
  print_text(screen, "top", false);
  set_text_cursor(screen, bottom, 1);
  print_text(screen, letters(80), false);
  EXPECT_EQ(cursor_of(screen), (Cursor{bottom, 81}));
  EXPECT_EQ(text_at(screen, 1, 1, 3), "top");

  print_text(screen, "z", false);
  EXPECT_EQ(text_at(screen, 1, 1, 3), "   ");
  EXPECT_EQ(row_text(screen, bottom - 1), letters(80));
  EXPECT_EQ(row_text(screen, bottom), std::string(1, 'z') + blanks(79));
  EXPECT_EQ(cursor_of(screen), (Cursor{bottom, 2}));
}

// Bytes 1 to 31, 127 and a few above 127 are drawn as glyphs, not acted on; 38 bytes from column 5
// leave the cursor at column 43.
TEST_P(BothScreens, EveryByteIsPrintedAsACharacter) {
  std::string bytes;
  for (int b = 1; b < 32; ++b) bytes += static_cast<char>(b);
  bytes += "\x7F\x81\x94\xC9\xCD\xDC\xF6";
  set_text_cursor(screen, 3, 5);
  print_text(screen, bytes, false);
  EXPECT_EQ(text_at(screen, 3, 5, bytes.size()), bytes);
  EXPECT_EQ(cursor_of(screen), (Cursor{3, 5 + static_cast<int>(bytes.size())}));
}

// Every printed cell, a blank included, takes the colours in force when it was printed.
TEST_P(BothScreens, PrintedCellsTakeTheTextColours) {
  set_text_color(screen, 14, 1);
  set_text_cursor(screen, 2, 2);
  print_text(screen, "A ", false);
  set_text_color(screen, 3);
  print_text(screen, "B", false);

  const auto a = read_cell(screen, 2, 2);
  EXPECT_EQ(a.byte, 'A');
  EXPECT_EQ(a.foreground, 14);
  EXPECT_EQ(a.background, 1);
  // The blank after 'A' carries background 1 as well.
  EXPECT_EQ(read_cell(screen, 2, 3).background, 1);
  const auto b = read_cell(screen, 2, 4);
  EXPECT_EQ(b.foreground, 3);
  EXPECT_EQ(b.background, 1);  // a foreground alone keeps the background
}

// Rows are filled first so any row the clear missed would still show 'x'; the clear blanks every
// screen row, the last one included, in the current background and homes the cursor.
TEST_P(BothScreens, ClearScreenFillsEveryRowInTheBackground) {
  for (int row = 1; row <= screen.rows(); ++row) fill_row(screen, row, 'x');
  set_text_color(screen, 3, 1);
  clear_screen(screen);

  EXPECT_EQ(cursor_of(screen), (Cursor{1, 1}));
  for (int row = 1; row <= screen.rows(); ++row) {
    ASSERT_EQ(row_text(screen, row), blanks(80)) << "row " << row;
    for (int column : {1, 80}) ASSERT_EQ(read_cell(screen, row, column).background, 1);
  }
}

TEST(Console, ClearedGraphicsScreenHasEveryPixelInTheBackground) {
  Screen screen;
  set_graphics_mode(screen);
  // A byte whose glyph has ink fills every cell, so a missed pixel keeps foreground 3 instead of
  // 5.
  for (int row = 1; row <= screen.rows(); ++row) fill_row(screen, row, '\xB1');
  set_text_color(screen, 3, 5);
  clear_screen(screen);
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) ASSERT_EQ(screen.pixel(x, y), 5) << x << "," << y;
}

// Cells 1 and 2 of text row 2 (x 0–15, y 16–31) are painted 9 first. Printing must then set every
// pixel of both cells: glyph dots in the foreground, all others, and the whole blank, in the
// background.
TEST(Console, GraphicsCellIsPaintedWholeInBothColours) {
  Screen screen;
  set_graphics_mode(screen);
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 16; ++x) plot_pixel(screen, x, y, 9);
  set_text_color(screen, 15, 0);
  set_text_cursor(screen, 2, 1);
  print_text(screen, "A ", false);

  for (int r = 0; r < cell_height; ++r) {
    for (int p = 0; p < cell_width; ++p) {
      // Bit 7 of a glyph row is its leftmost dot, so pixel p reads bit 7 − p.
      const int glyph_bit = (font_8x16['A'][r] >> (7 - p)) & 1;
      ASSERT_EQ(screen.pixel(p, 16 + r), glyph_bit ? 15 : 0) << "A at " << p << "," << r;
      ASSERT_EQ(screen.pixel(8 + p, 16 + r), 0) << "blank at " << p << "," << r;
    }
  }
}

// Switching to graphics clears the pixels once, homes the cursor and keeps the colours. A second
// call while already in graphics keeps the text and the cursor.
TEST(Console, SetGraphicsModeClearsOnceAndKeepsTheColours) {
  Screen screen;
  set_text_color(screen, 4);
  print_text(screen, "text screen", true);
  set_graphics_mode(screen);

  EXPECT_EQ(screen.mode(), ScreenMode::graphics);
  // 30 text rows of 16 pixels on the graphics screen, against 25 on the text screen.
  EXPECT_EQ(screen.rows(), 30);
  EXPECT_EQ(cursor_of(screen), (Cursor{1, 1}));
  EXPECT_EQ(screen.foreground, 4);
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) ASSERT_EQ(screen.pixel(x, y), 0);

  print_text(screen, "keep", false);
  set_text_cursor(screen, 7, 9);
  set_graphics_mode(screen);
  EXPECT_EQ(text_at(screen, 1, 1, 4), "keep");
  EXPECT_EQ(cursor_of(screen), (Cursor{7, 9}));
}

// Zones start at columns 1, 15, 29, 43 and 57; the last zone runs to 81. The cursor always moves
// to a later zone: from 16 it blanks columns 16–28 and stops at 29, and from 57 or beyond it goes
// to 81.
TEST_P(BothScreens, NextZoneBlanksUpToTheZoneOrTheEndOfTheRow) {
  struct Case {
    int from;
    int to;
  };
  const Case cases[] = {
      {1, 15},  {2, 15},  {14, 15}, {15, 29}, {16, 29}, {29, 43}, {42, 43},
      {43, 57}, {56, 57}, {57, 81}, {58, 81}, {80, 81}, {81, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from column " + std::to_string(c.from));
    fill_row(screen, 5, 'x');
    place_cursor(screen, 5, c.from);
    if (c.from > 80) fill_row(screen, 5, 'x');  // the cursor stays at 81
    print_next_zone(screen);
    EXPECT_EQ(cursor_of(screen), (Cursor{5, c.to}));
    if (c.from <= 80) {
      EXPECT_EQ(text_at(screen, 5, c.from, c.to - c.from), blanks(c.to - c.from));
    }
    if (c.to <= 80) {
      EXPECT_EQ(text_at(screen, 5, c.to, 1), "x");
    } else {
      // At 81 the row must be untouched before the starting column; for a start of 81 that is all
      // 80 columns.
      EXPECT_EQ(text_at(screen, 5, 1, c.from - 1), std::string(c.from - 1, 'x'));
    }
  }
}

// At or before the target the row is blanked up to it. Past it, as from 28 or 81 to 27, the cursor
// starts the next row and blanks columns 1 to target − 1 there.
TEST_P(BothScreens, TabToColumnBlanksOrStartsTheNextRow) {
  struct Case {
    int from;
    int target;
    Cursor end;
  };
  const Case cases[] = {
      {10, 27, {5, 27}}, {27, 27, {5, 27}}, {1, 1, {5, 1}},  {26, 27, {5, 27}},
      {28, 27, {6, 27}}, {81, 27, {6, 27}}, {40, 1, {6, 1}}, {80, 79, {6, 79}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from column " + std::to_string(c.from) + " to " + std::to_string(c.target));
    fill_row(screen, 5, 'x');
    fill_row(screen, 6, 'y');
    place_cursor(screen, 5, c.from);
    if (c.from > 80) fill_row(screen, 5, 'x');
    tab_to_column(screen, c.target);
    EXPECT_EQ(cursor_of(screen), c.end);
    if (c.end.row == 5) {
      // Columns from..target−1 blanked, none for {27, 27}; the target column keeps its 'x'.
      EXPECT_EQ(text_at(screen, 5, c.from, c.target - c.from), blanks(c.target - c.from));
      EXPECT_EQ(text_at(screen, 5, c.target, 1), "x");
    } else {
      // For {40, 1}: no blanks, and column 1 still shows 'y'; row 5 stays full of 'x'.
      EXPECT_EQ(text_at(screen, 6, 1, c.target), blanks(c.target - 1) + "y");
      EXPECT_EQ(row_text(screen, 5), std::string(80, 'x'));
    }
  }
}

// Each run of '#' is a right-aligned field, rounded half away from zero (2.5→3, −2.5→−3, −0.4→0).
// A value wider than its field, the sign counted, prints as '%' and the whole value, pushing the
// rest right. Output stops at the first field without a value, and extra values are not printed.
TEST(Console, PrintFieldsFormatsTheRow) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* pattern;
    std::vector<float> values;
    std::string row;
  };
  const Case cases[] = {
      {"##", {0}, " 0"},
      {"##", {-4}, "-4"},
      {"##", {-40}, "%-40"},
      {"##   ####", {100, 7}, "%100      7"},
      {"####", {9999}, "9999"},
      {"####", {10000}, "%10000"},
      {"##", {2.5f}, " 3"},
      {"##", {-2.5f}, "-3"},
      {"##", {0.5f}, " 1"},
      {"###", {-0.4f}, "  0"},
      {"##", {1.4999999f}, " 1"},
      {"##   #######   ####", {1, -40, 80}, " 1       -40     80"},
      {"##   #######   ####", {0, -123456, 9}, " 0   -123456      9"},
      {"##   #######   ####", {0, 0, 12345}, " 0         0   %12345"},
      {"a#b##c", {1, 2}, "a1b 2c"},
      {"## x ##", {5}, " 5 x "},
      {"## x", {5, 6}, " 5 x"},
      {"plain", {}, "plain"},
      {"##", {nan}, "%nan"},
      {"####", {inf}, " inf"},
      {"###", {-inf}, "%-inf"},
      {"#", {1e30f}, "%9223372036854775807"},
      {"#", {-1e30f}, "%-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Screen screen;
    set_text_cursor(screen, 5, 1);
    print_fields(screen, c.pattern, c.values, false);
    // One column more is read, to see that nothing was printed after the row; the cursor stands
    // right behind it.
    EXPECT_EQ(text_at(screen, 5, 1, c.row.size() + 1), c.row + " ");
    EXPECT_EQ(cursor_of(screen), (Cursor{5, 1 + static_cast<int>(c.row.size())}));
  }
}

// The whole formatted row, 5 characters, must fit: from 75 it takes 75–79, while from 77 it would
// need column 81, so it starts at row 6, column 1.
TEST(Console, PrintFieldsFitsTheWholeRow) {
  struct Case {
    int column;
    Cursor start;
  };
  const float values[] = {1, 2};
  for (const Case& c : {Case{75, {5, 75}}, Case{77, {6, 1}}}) {
    SCOPED_TRACE("from column " + std::to_string(c.column));
    Screen screen;
    set_text_cursor(screen, 5, c.column);
    print_fields(screen, "## ##", values, true);
    EXPECT_EQ(text_at(screen, c.start.row, c.start.column, 5), " 1  2");
    EXPECT_EQ(cursor_of(screen), (Cursor{c.start.row + 1, 1}));
  }
}

// Both coordinates round ties to even: 0.5→0, 1.5→2, 2.5→2, 3.5→4. −0.5 rounds to 0 and stays on
// screen. Column 640, right of 639, reads −1.
TEST(Console, PlotAndReadRoundCoordinatesTiesToEven) {
  struct Case {
    float x, y;
    int px, py;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 0, 0},           {1.5f, 1.5f, 2, 2},         {2.5f, 2.5f, 2, 2},
      {3.5f, 0.4f, 4, 0},           {-0.5f, 10, 0, 10},         {10.2f, 10.7f, 10, 11},
      {639.49f, 479.49f, 639, 479}, {638.5f, 478.5f, 638, 478},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Screen screen;
    set_graphics_mode(screen);
    plot_pixel(screen, c.x, c.y, 9);
    EXPECT_EQ(screen.pixel(c.px, c.py), 9);
    EXPECT_EQ(read_pixel(screen, c.x, c.y), 9.0f);
    EXPECT_EQ(read_pixel(screen, c.px + 1, c.py), c.px == 639 ? -1.0f : 0.0f);
  }
}

// Points that round outside 0–639 by 0–479, such as 639.5→640 or −0.51→−1, and NaN or infinite
// ones draw nothing, with or without a colour, and read −1.
TEST(Console, NothingIsDrawnOrReadOffTheScreen) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float points[][2] = {{-0.51f, 0}, {639.5f, 0}, {0, 479.5f}, {640, 0},   {0, -1},
                             {-1, -1},    {nan, 0},    {0, nan},    {1e30f, 0}, {-inf, 5}};
  Screen screen;
  set_graphics_mode(screen);
  for (const auto& point : points) {
    SCOPED_TRACE(std::to_string(point[0]) + ", " + std::to_string(point[1]));
    plot_pixel(screen, point[0], point[1], 9);
    plot_pixel(screen, point[0], point[1]);
    EXPECT_EQ(read_pixel(screen, point[0], point[1]), -1.0f);
  }
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) ASSERT_EQ(screen.pixel(x, y), 0) << x << "," << y;
}

// The colour is rounded ties to even, then only its low four bits kept: 17.5→18→2, −1→15, 16→0.
TEST(Console, PlotStoresTheLowFourBitsOfTheRoundedColour) {
  const float given[][2] = {{9, 9},     {17, 1},  {16, 0},     {2.5f, 2}, {3.5f, 4},
                            {17.5f, 2}, {-1, 15}, {15.4f, 15}, {0, 0}};
  Screen screen;
  set_graphics_mode(screen);
  set_text_color(screen, 12, 0);
  for (const auto& g : given) {
    SCOPED_TRACE("colour " + std::to_string(g[0]));
    // Painting 7 first shows that a result of 0 comes from a real write.
    plot_pixel(screen, 100, 100, 7);
    plot_pixel(screen, 100, 100, g[0]);
    EXPECT_EQ(read_pixel(screen, 100, 100), g[1]);
  }
  // Without a colour the foreground, 12, is plotted, and the text colours stay unchanged.
  plot_pixel(screen, 5, 6);
  EXPECT_EQ(read_pixel(screen, 5, 6), 12.0f);
  EXPECT_EQ(screen.foreground, 12);
  EXPECT_EQ(screen.background, 0);
}

// The font test shows this glyph is a full block, so (3, 3) reads the foreground 6; x = 11 lies in
// the following blank cell and reads the background 2.
TEST(Console, ReadPixelSeesPrintedText) {
  Screen screen;
  set_graphics_mode(screen);
  set_text_color(screen, 6, 2);
  print_text(screen, "\xDB ", false);
  EXPECT_EQ(read_pixel(screen, 3, 3), 6.0f);
  EXPECT_EQ(read_pixel(screen, 11, 3), 2.0f);
}

}  // namespace
}  // namespace zavro

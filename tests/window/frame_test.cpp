/*
 * Checks the functions that turn screen memory into the window's picture. render_frame draws text
 * as 640x400 from cells, glyphs and the 16 colours, and graphics as 640x480 from palette indices.
 * render_indices and draw_edit_cursor add the edit cursor to an index picture only, and
 * edit_cursor_lit times its blink. fit_picture scales and centres a picture in a window. Expected
 * pixels are worked out here from the font, the attribute byte and the standard colours.
 */
#include "window/frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/font.h"
#include "platform/screen.h"
#include "window/presenter.h"

namespace zavro {
namespace {

// The standard 16 colours, as the players know them.
constexpr std::uint32_t standard_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// One pixel of the text screen, worked out from its cell and glyph.
std::uint32_t text_pixel(const Screen& screen, int x, int y) {
  // Cells are 8 by 16 pixels, numbered from 1, and a glyph row's top bit is its leftmost pixel:
  // pixel (9, 17) reads bit 6 of font row 1 in row 2, column 2.
  const int row = y / 16 + 1, column = x / 8 + 1;
  const std::uint8_t byte = screen.text_char(row, column);
  const std::uint8_t attr = screen.text_attr(row, column);
  const bool lit = (font_8x16[byte][y % 16] >> (7 - x % 8)) & 1;
  // The attribute's low nibble colours lit pixels and its high nibble the rest: 0x1E is colour 14
  // on 1, and 0xF0 is colour 0 on 15, with no bit kept aside.
  return standard_colours[lit ? attr % 16 : attr / 16];
}

TEST(Frame, TextScreenIsItsCellsInTheFontAndPalette) {
  Screen screen;
  EXPECT_EQ(render_frame(screen), std::vector<std::uint32_t>(640 * 400, 0x000000))
      << "the screen of program start is black";

  // Corners, middle cells, byte 0x00, blank glyphs and a background above 7, so a slip in
  // indexing, bit order or nibbles shows in some pixel.
  const struct {
    int row, column;
    std::uint8_t byte, attr;
  } cells[] = {{1, 1, 'A', 0x07},    {1, 80, 0xDB, 0x0F},  {25, 1, 'z', 0x1E}, {25, 80, 0xF6, 0xF0},
               {12, 40, 0x00, 0x4C}, {13, 41, 0xB1, 0x7A}, {2, 3, ' ', 0x60},  {7, 9, 0x81, 0x05}};
  for (const auto& c : cells) screen.set_text_cell(c.row, c.column, c.byte, c.attr);
  const std::vector<std::uint32_t> frame = render_frame(screen);
  ASSERT_EQ(frame.size(), 640u * 400u);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(frame[y * 640 + x], text_pixel(screen, x, y)) << "pixel " << x << "," << y;
}

TEST(Frame, GraphicsScreenIsItsPixelsInThePalette) {
  Screen screen;
  screen.set_text_cell(1, 1, 0xDB, 0x0F);  // text memory no longer shows
  screen.enter_graphics_mode();
  // Every palette index at the left of the top row and, mirrored, at the right of the bottom row,
  // so both ends of the 640x480 frame are checked.
  for (int colour = 0; colour < 16; ++colour) {
    screen.set_pixel(colour, 0, std::uint8_t(colour));
    screen.set_pixel(639 - colour, 479, std::uint8_t(colour));
  }
  screen.set_pixel(320, 240, 15);
  const std::vector<std::uint32_t> frame = render_frame(screen);
  ASSERT_EQ(frame.size(), 640u * 480u);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(frame[y * 640 + x], standard_colours[screen.pixel(x, y)])
          << "pixel " << x << "," << y;
}

TEST(Frame, EditCursorIsAnUnderlineInThePictureOnly) {
  // Undrawn cases are a hidden cursor or a cell off the screen: row 26 or column 81 on text, row
  // 31 on graphics (30 rows of 16 pixels), row or column 0.
  const struct {
    bool graphics;
    Screen::EditCursor cursor;
    bool drawn;
  } cases[] = {
      {false, {true, 1, 1, 7}, true},   {false, {true, 25, 80, 14}, true},
      {true, {true, 30, 80, 15}, true}, {true, {true, 12, 33, 2}, true},
      {false, {false, 5, 5, 7}, false}, {false, {true, 26, 1, 7}, false},
      {false, {true, 1, 81, 7}, false}, {true, {true, 31, 1, 7}, false},
      {true, {true, 0, 1, 7}, false},   {true, {true, 1, 0, 7}, false},
  };
  for (const auto& c : cases) {
    Screen screen;
    if (c.graphics) screen.enter_graphics_mode();
    const std::vector<std::uint32_t> plain = render_frame(screen);
    screen.set_edit_cursor(c.cursor);
    EXPECT_EQ(render_frame(screen), plain) << "screen memory never holds the cursor";

    IndexPicture picture;
    render_indices(screen, picture);
    const std::vector<std::uint8_t> before = picture.pixels;
    draw_edit_cursor(picture, screen.edit_cursor());
    // The underline fills the cell's bottom two pixel rows: row 25, column 80 covers x 632 to 639
    // at y 398 and 399; undrawn cases must leave every pixel as it was.
    const int width = 640, left = (c.cursor.column - 1) * 8, bottom = c.cursor.row * 16 - 1;
    for (std::size_t p = 0; p < before.size(); ++p) {
      const int x = int(p % width), y = int(p / width);
      const bool underline =
          c.drawn && x >= left && x < left + 8 && (y == bottom || y == bottom - 1);
      ASSERT_EQ(picture.pixels[p], underline ? c.cursor.color : before[p])
          << "row " << c.cursor.row << " column " << c.cursor.column << ": pixel " << x << "," << y;
    }
  }
}

TEST(Frame, EditCursorBlinks) {
  int lit = 0, changes = 0;
  // One sample per millisecond over two seconds; 4 to 12 flips means a blink period between about
  // a third of a second and one second.
  for (int ms = 0; ms < 2000; ++ms) {
    lit += edit_cursor_lit(ms);
    if (ms > 0 && edit_cursor_lit(ms) != edit_cursor_lit(ms - 1)) ++changes;
  }
  EXPECT_TRUE(edit_cursor_lit(0)) << "lit at once, so that it is seen where typing goes";
  EXPECT_NEAR(lit, 1000, 100) << "lit about half the time";
  EXPECT_GE(changes, 4) << "at least once a second on and off";
  EXPECT_LE(changes, 12) << "slow enough to read";
}

TEST(Frame, PictureFitsTheWindow) {
  const PictureSize text{640, 400}, graphics{640, 480};
  // A window that holds the picture gets the largest whole factor, centred and rounded down: text
  // in 1919x1200 is 1280x800 at x 319. A smaller one is smoothly scaled to its aspect, graphics in
  // 640x400 giving 533x400 at x 53.
  const struct {
    PictureSize picture;
    int window_width, window_height;
    Placement expected;
  } cases[] = {
      {text, 640, 400, {0, 0, 640, 400, false}},
      {graphics, 640, 480, {0, 0, 640, 480, false}},
      {text, 1280, 800, {0, 0, 1280, 800, false}},
      {text, 1300, 900, {10, 50, 1280, 800, false}},
      {text, 1919, 1200, {319, 200, 1280, 800, false}},
      {graphics, 2000, 1000, {360, 20, 1280, 960, false}},
      {text, 700, 500, {30, 50, 640, 400, false}},
      {graphics, 640, 400, {53, 0, 533, 400, true}},
      {text, 320, 200, {0, 0, 320, 200, true}},
      {text, 100, 1000, {0, 469, 100, 62, true}},
      {graphics, 1000, 300, {300, 0, 400, 300, true}},
      {text, 0, 400, {0, 0, 0, 0, false}},
      {text, 640, 0, {0, 0, 0, 0, false}},
  };
  for (const auto& c : cases) {
    const Placement p = fit_picture(c.picture, c.window_width, c.window_height);
    EXPECT_EQ(p.x, c.expected.x) << c.window_width << "x" << c.window_height;
    EXPECT_EQ(p.y, c.expected.y) << c.window_width << "x" << c.window_height;
    EXPECT_EQ(p.width, c.expected.width) << c.window_width << "x" << c.window_height;
    EXPECT_EQ(p.height, c.expected.height) << c.window_width << "x" << c.window_height;
    EXPECT_EQ(p.smooth, c.expected.smooth) << c.window_width << "x" << c.window_height;
  }
}

}  // namespace
}  // namespace zavro

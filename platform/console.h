#pragma once
// The text and drawing services on screen memory. Rows and columns count from
// 1, pixels from 0. Every rule of the cursor, the fit of a text, wrapping,
// scrolling, zones, tabs and number fields lives here.
#include <span>
#include <string_view>

#include "platform/screen.h"

namespace zavro {

// The whole screen in the background colour in force; cursor at row 1, column 1.
void clear_screen(Screen& screen);
void set_text_cursor(Screen& screen, int row, int column);
// Foreground alone keeps the background.
void set_text_color(Screen& screen, int foreground);
void set_text_color(Screen& screen, int foreground, int background);

// Text at the cursor. When the cursor is not at column 1 and the text would end
// beyond column 80, it starts at column 1 of the next row; a text longer than a
// row wraps at column 80. With new_line the cursor then goes to column 1 of the
// next row (a text ending exactly in column 80 takes one new line only). A new
// line below the print area scrolls it. Every byte is drawn as its glyph.
void print_text(Screen& screen, std::string_view text, bool new_line);
// The bytes at the cursor, wrapping at column 80 but without the fit rule
// (the line editor's prompt and echo).
void put_text(Screen& screen, std::string_view text);
// Column 1 of the next row, scrolling the print area when below it.
void new_line(Screen& screen);

// Blanks up to the next 14-column zone (1, 15, 29, 43, 57); from 57 on, the rest of the row.
void print_next_zone(Screen& screen);
// From a column not past n: blanks up to column n. From a column past n: a new
// line, then n - 1 blanks.
void tab_to_column(Screen& screen, int column);
// Fills the "#" fields of the pattern with the values in order (halves away
// from zero, right-aligned, "-" taking a position; a value too wide printed
// whole with "%" in front); other pattern characters as they stand. The row is
// printed as one text.
void print_fields(Screen& screen, std::string_view pattern, std::span<const float> values,
                  bool new_line);

// 640x480, 16 colours, 80x30 text cells, cleared; nothing at all when already on.
void set_graphics_mode(Screen& screen);
// Coordinates rounded ties to even; nothing drawn off the screen. Without a
// colour the pixel takes the foreground; a given colour is rounded and its low
// four bits stored. Text colours never change.
void plot_pixel(Screen& screen, float x, float y);
void plot_pixel(Screen& screen, float x, float y, float color);
// The palette index at the rounded point, or -1 off the screen.
float read_pixel(const Screen& screen, float x, float y);

}  // namespace zavro

#include "platform/console.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/font.h"
#include "platform/numbers.h"

namespace zavro {
namespace {

constexpr int last_column = text_columns;
constexpr int row_full = text_columns + 1;  // the cursor after a character in column 80

std::uint8_t text_attr_of(const Screen& screen) {
  return static_cast<std::uint8_t>((screen.foreground & 15) | (screen.background & 15) << 4);
}

// One character cell of the graphics screen: glyph bits in the foreground, the rest in the
// background, so a blank paints its whole cell too.
void paint_cell(Screen& screen, int row, int column, std::uint8_t byte) {
  const auto fore = static_cast<std::uint8_t>(screen.foreground & 15);
  const auto back = static_cast<std::uint8_t>(screen.background & 15);
  const int left = (column - 1) * cell_width;
  const int top = (row - 1) * cell_height;
  for (int r = 0; r < cell_height; ++r) {
    const std::uint8_t bits = font_8x16[byte][r];
    for (int p = 0; p < cell_width; ++p)
      screen.set_pixel(left + p, top + r, (bits & (0x80 >> p)) ? fore : back);
  }
}

void write_cell(Screen& screen, int row, int column, std::uint8_t byte) {
  if (screen.mode() == ScreenMode::text)
    screen.set_text_cell(row, column, byte, text_attr_of(screen));
  else
    paint_cell(screen, row, column, byte);
}

// The print area (every row but the last) moves up one row; its new bottom row
// is blank in the background colour. The last row stays as it is.
void scroll_print_area(Screen& screen) {
  const int bottom = screen.print_rows();
  if (screen.mode() == ScreenMode::text) {
    for (int row = 1; row < bottom; ++row)
      for (int column = 1; column <= text_columns; ++column)
        screen.set_text_cell(row, column, screen.text_char(row + 1, column),
                             screen.text_attr(row + 1, column));
    const std::uint8_t attr = text_attr_of(screen);
    for (int column = 1; column <= text_columns; ++column)
      screen.set_text_cell(bottom, column, ' ', attr);
    return;
  }
  const int bottom_y = bottom * cell_height;  // first pixel row below the print area
  for (int y = 0; y + cell_height < bottom_y; ++y)
    for (int x = 0; x < graphics_width; ++x)
      screen.set_pixel(x, y, screen.pixel(x, y + cell_height));
  const auto back = static_cast<std::uint8_t>(screen.background & 15);
  for (int y = bottom_y - cell_height; y < bottom_y; ++y)
    for (int x = 0; x < graphics_width; ++x) screen.set_pixel(x, y, back);
}

void put_char(Screen& screen, std::uint8_t byte) {
  if (screen.cursor_column > last_column) new_line(screen);
  write_cell(screen, screen.cursor_row, screen.cursor_column, byte);
  ++screen.cursor_column;
}

void put_blanks(Screen& screen, int count) {
  for (int i = 0; i < count; ++i) put_char(screen, ' ');
}

// Sign and digits of a field's value, halves away from zero. Values beyond the
// whole-number range print as their saturated digits; NaN and the infinities as
// "nan", "inf" and "-inf", so that a wild value still prints as one item.
std::string field_digits(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, round_half_away(value));
  return std::string(digits, result.ptr);
}

}  // namespace

void clear_screen(Screen& screen) {
  if (screen.mode() == ScreenMode::text) {
    const std::uint8_t attr = text_attr_of(screen);
    for (int row = 1; row <= text_screen_rows; ++row)
      for (int column = 1; column <= text_columns; ++column)
        screen.set_text_cell(row, column, ' ', attr);
  } else {
    const auto back = static_cast<std::uint8_t>(screen.background & 15);
    for (int y = 0; y < graphics_height; ++y)
      for (int x = 0; x < graphics_width; ++x) screen.set_pixel(x, y, back);
  }
  screen.cursor_row = 1;
  screen.cursor_column = 1;
}

// Column 81 is accepted: it is the cursor of a full row.
void set_text_cursor(Screen& screen, int row, int column) {
  if (row < 1 || row > screen.rows() || column < 1 || column > row_full)
    invariant_failed("text cursor placed off the screen");
  screen.cursor_row = row;
  screen.cursor_column = column;
}

void set_text_color(Screen& screen, int foreground) {
  if (foreground < 0 || foreground > 15) invariant_failed("text colour outside 0 to 15");
  screen.foreground = foreground;
}

void set_text_color(Screen& screen, int foreground, int background) {
  if (background < 0 || background > 15) invariant_failed("text colour outside 0 to 15");
  set_text_color(screen, foreground);
  screen.background = background;
}

void print_text(Screen& screen, std::string_view text, bool new_line_after) {
  // A text that would end beyond column 80 starts on the next row, unless the
  // cursor is at column 1, where it wraps instead.
  if (screen.cursor_column != 1 &&
      screen.cursor_column - 1 + static_cast<std::int64_t>(text.size()) > last_column)
    new_line(screen);
  put_text(screen, text);
  if (new_line_after) new_line(screen);
}

void put_text(Screen& screen, std::string_view text) {
  for (char byte : text) put_char(screen, static_cast<std::uint8_t>(byte));
}

// A new line from the last row (only end_program prints there) scrolls like one
// from the print area's bottom row and lands on that bottom row.
void new_line(Screen& screen) {
  screen.cursor_column = 1;
  if (screen.cursor_row < screen.print_rows()) {
    ++screen.cursor_row;
    return;
  }
  scroll_print_area(screen);
  screen.cursor_row = screen.print_rows();
}

void print_next_zone(Screen& screen) {
  constexpr int last_zone = 57;
  constexpr int zone_width = 14;
  const int column = screen.cursor_column;
  if (column >= last_zone) {
    put_blanks(screen, row_full - column);
    return;
  }
  const int next_zone = ((column - 1) / zone_width + 1) * zone_width + 1;
  put_blanks(screen, next_zone - column);
}

void tab_to_column(Screen& screen, int column) {
  if (column < 1 || column > last_column) invariant_failed("tab to a column off the row");
  if (screen.cursor_column <= column) {
    put_blanks(screen, column - screen.cursor_column);
    return;
  }
  new_line(screen);
  put_blanks(screen, column - 1);
}

// A field without a value ends the row there; values beyond the fields are unused.
void print_fields(Screen& screen, std::string_view pattern, std::span<const float> values,
                  bool new_line_after) {
  std::string row;
  std::size_t next_value = 0;
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern[at] != '#') {
      row += pattern[at++];
      continue;
    }
    std::size_t width = 0;
    while (at < pattern.size() && pattern[at] == '#') ++at, ++width;
    if (next_value == values.size()) break;
    const std::string digits = field_digits(values[next_value++]);
    if (digits.size() > width)
      row += '%';
    else
      row.append(width - digits.size(), ' ');
    row += digits;
  }
  print_text(screen, row, new_line_after);
}

void set_graphics_mode(Screen& screen) {
  if (screen.mode() == ScreenMode::graphics) return;
  screen.enter_graphics_mode();
  clear_screen(screen);
}

namespace {

// The rounded point, or false off the screen.
bool pixel_at(float x, float y, int& px, int& py) {
  const std::int64_t rx = round_half_even(x);
  const std::int64_t ry = round_half_even(y);
  if (rx < 0 || rx >= graphics_width || ry < 0 || ry >= graphics_height) return false;
  px = static_cast<int>(rx);
  py = static_cast<int>(ry);
  return true;
}

}  // namespace

// Pixels live in their own memory, so drawing while the text screen shows is
// kept there unseen (set_graphics_mode clears it).
void plot_pixel(Screen& screen, float x, float y) {
  int px, py;
  if (pixel_at(x, y, px, py))
    screen.set_pixel(px, py, static_cast<std::uint8_t>(screen.foreground & 15));
}

void plot_pixel(Screen& screen, float x, float y, float color) {
  int px, py;
  if (pixel_at(x, y, px, py))
    screen.set_pixel(px, py, static_cast<std::uint8_t>(round_half_even(color) & 15));
}

float read_pixel(const Screen& screen, float x, float y) {
  int px, py;
  if (!pixel_at(x, y, px, py)) return -1.0f;
  return screen.pixel(px, py);
}

}  // namespace zavro

#include "tests/support/screen_reader.h"

#include <array>

#include "platform/font.h"

namespace zavro::testing {
namespace {

CellContent read_graphics_cell(const Screen& screen, int row, int column) {
  const int left = (column - 1) * cell_width;
  const int top = (row - 1) * cell_height;
  // The cell's pattern in its first colour; any third colour means no glyph.
  const int first = screen.pixel(left, top);
  int second = -1;
  std::array<std::uint8_t, cell_height> rows{};
  for (int r = 0; r < cell_height; ++r) {
    for (int p = 0; p < cell_width; ++p) {
      const int color = screen.pixel(left + p, top + r);
      if (color == first) {
        rows[r] |= static_cast<std::uint8_t>(0x80 >> p);
      } else if (second < 0) {
        second = color;
      } else if (color != second) {
        return {};
      }
    }
  }
  if (second < 0) return {true, 0x20, -1, first};

  // A glyph matches in the first colour as foreground, or its inverse does in
  // the second. Some glyphs are each other's inverse (a bullet and the inverse
  // bullet, the half blocks), so a match on a black background wins, as the
  // game only ever prints on black; otherwise the lowest byte.
  CellContent found{};
  for (int byte = 0; byte < 256; ++byte) {
    bool plain = true;
    bool inverse = true;
    for (int r = 0; r < cell_height; ++r) {
      plain = plain && font_8x16[byte][r] == rows[r];
      inverse = inverse && font_8x16[byte][r] == static_cast<std::uint8_t>(~rows[r]);
    }
    if (!plain && !inverse) continue;
    const CellContent match{true, static_cast<std::uint8_t>(byte), plain ? first : second,
                            plain ? second : first};
    if (match.background == 0) return match;
    if (!found.decoded) found = match;
  }
  return found;
}

}  // namespace

CellContent read_cell(const Screen& screen, int row, int column) {
  if (row < 1 || row > screen.rows() || column < 1 || column > text_columns) return {};
  if (screen.mode() == ScreenMode::graphics) return read_graphics_cell(screen, row, column);
  const std::uint8_t attr = screen.text_attr(row, column);
  return {true, screen.text_char(row, column), attr & 15, attr >> 4};
}

std::string row_text(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= text_columns; ++column) {
    const CellContent cell = read_cell(screen, row, column);
    text += cell.decoded ? static_cast<char>(cell.byte) : '?';
  }
  return text;
}

std::string text_at(const Screen& screen, int row, int column, std::size_t length) {
  if (column < 1 || column > text_columns) return {};
  return row_text(screen, row).substr(static_cast<std::size_t>(column - 1), length);
}

}  // namespace zavro::testing

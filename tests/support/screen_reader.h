#pragma once
// Reading the screen back in tests: cells on the text screen, and on the
// graphics screen the character cells decoded from their pixels by the font.
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace zavro::testing {

struct CellContent {
  bool decoded = false;   // false when the pixels match no glyph in two colours
  std::uint8_t byte = 0;  // a blank cell decodes as 0x20
  int foreground = -1;    // -1 for a blank cell, whose foreground cannot be seen
  int background = 0;
};

CellContent read_cell(const Screen& screen, int row, int column);

// The 80 bytes of a row ('?' where a cell does not decode).
std::string row_text(const Screen& screen, int row);

// Bytes of the row from a column, with the length of the expected text.
std::string text_at(const Screen& screen, int row, int column, std::size_t length);

}  // namespace zavro::testing

#pragma once
// The whole text screen compared with a layout: the placed texts in their
// foreground colours on black, and blanks everywhere else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {

struct Placed {
  int row;
  int column;
  std::string text;
  int color;
};

inline void expect_screen(const Screen& screen, const std::vector<Placed>& layout) {
  const int rows = screen.rows();
  std::vector<std::string> bytes(rows, std::string(text_columns, ' '));
  std::vector<std::vector<int>> colors(rows, std::vector<int>(text_columns, -1));
  for (const Placed& p : layout) {
    for (std::size_t k = 0; k < p.text.size(); ++k) {
      bytes[p.row - 1][p.column - 1 + k] = p.text[k];
      colors[p.row - 1][p.column - 1 + k] = p.color;
    }
  }
  for (int row = 1; row <= rows; ++row) {
    EXPECT_EQ(row_text(screen, row), bytes[row - 1]) << "row " << row;
    for (int column = 1; column <= text_columns; ++column) {
      const CellContent cell = read_cell(screen, row, column);
      const int color = colors[row - 1][column - 1];
      // A blank shows no foreground; one wrong cell a row is enough to see.
      if (cell.background != 0 || (bytes[row - 1][column - 1] != ' ' && cell.foreground != color)) {
        ADD_FAILURE() << "row " << row << ", column " << column << ": colours " << cell.foreground
                      << " on " << cell.background << ", expected " << color << " on 0";
        break;
      }
    }
  }
}

}  // namespace zavro::testing

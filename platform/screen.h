#pragma once
// The screen in two parts. ScreenMemory is what the window shows: the 80x25
// text screen (a byte and its colours per cell), the 640x480 16-colour graphics
// screen (a palette index per pixel), the mode and the edit cursor. The game's
// thread writes it while the window's thread reads it, so every byte is a
// relaxed atomic: a picture may catch a frame mid-update but never tears a byte.
// Screen adds the printing state (cursor and colours) that the game's thread
// alone uses; the window's side takes a ScreenMemory and never sees it.
#include <atomic>
#include <cstdint>
#include <memory>

namespace zavro {

inline constexpr int text_columns = 80;
inline constexpr int text_screen_rows = 25;    // the text screen of program start
inline constexpr int graphics_text_rows = 30;  // the graphics screen's text grid
inline constexpr int graphics_width = 640;
inline constexpr int graphics_height = 480;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

enum class ScreenMode : std::uint8_t { text, graphics };

class ScreenMemory {
 public:
  ScreenMemory();
  ScreenMemory(const ScreenMemory&) = delete;
  ScreenMemory& operator=(const ScreenMemory&) = delete;

  ScreenMode mode() const { return mode_.load(std::memory_order_relaxed); }
  // Text rows of the screen in force: 25 or 30. The print area is every row but the last.
  int rows() const { return mode() == ScreenMode::text ? text_screen_rows : graphics_text_rows; }
  int print_rows() const { return rows() - 1; }
  // Switches the memory to the graphics screen; clearing is the console's business.
  void enter_graphics_mode() { mode_.store(ScreenMode::graphics, std::memory_order_relaxed); }

  // Text screen cells, row 1..25 and column 1..80; attr = foreground | background << 4.
  std::uint8_t text_char(int row, int column) const { return cell(row, column, 0).load(relaxed); }
  std::uint8_t text_attr(int row, int column) const { return cell(row, column, 1).load(relaxed); }
  void set_text_cell(int row, int column, std::uint8_t ch, std::uint8_t attr) {
    cell(row, column, 0).store(ch, relaxed);
    cell(row, column, 1).store(attr, relaxed);
  }

  // Graphics pixels, x 0..639 and y 0..479; callers keep to the screen.
  std::uint8_t pixel(int x, int y) const { return pixels_[y * graphics_width + x].load(relaxed); }
  void set_pixel(int x, int y, std::uint8_t color) {
    pixels_[y * graphics_width + x].store(color, relaxed);
  }

  // Where the line editor is editing, so that the window can blink a cursor
  // there. Packed into one atomic so the window never sees half an update.
  struct EditCursor {
    bool active = false;
    int row = 1;
    int column = 1;
    int color = 7;
  };
  void set_edit_cursor(EditCursor cursor);
  EditCursor edit_cursor() const;

 private:
  static constexpr auto relaxed = std::memory_order_relaxed;
  std::atomic<std::uint8_t>& cell(int row, int column, int part) const {
    return cells_[((row - 1) * text_columns + (column - 1)) * 2 + part];
  }
  std::atomic<ScreenMode> mode_{ScreenMode::text};
  std::unique_ptr<std::atomic<std::uint8_t>[]> cells_;
  std::unique_ptr<std::atomic<std::uint8_t>[]> pixels_;
  std::atomic<std::uint32_t> edit_cursor_{0};
};

// The game thread's screen: the memory and where and in which colours it prints.
class Screen : public ScreenMemory {
 public:
  // Text cursor (row and column from 1; column 81 means the row is full and the
  // next character goes to the next row) and the text colours.
  int cursor_row = 1;
  int cursor_column = 1;
  int foreground = 7;
  int background = 0;
};

}  // namespace zavro

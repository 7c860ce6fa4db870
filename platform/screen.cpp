/*
 * Sets up screen memory at program start and packs the edit cursor into one 32-bit atomic, so the
 * window reads row, column, colour and flag together.
 */
#include "platform/screen.h"

namespace zavro {

// Program start: the text screen, all blank, light grey on black.
ScreenMemory::ScreenMemory()
    : cells_(new std::atomic<std::uint8_t>[text_columns * text_screen_rows * 2]),
      pixels_(new std::atomic<std::uint8_t>[graphics_width * graphics_height]) {
  for (int row = 1; row <= text_screen_rows; ++row)
    for (int column = 1; column <= text_columns; ++column) set_text_cell(row, column, ' ', 7);
  for (int p = 0; p < graphics_width * graphics_height; ++p) pixels_[p].store(0, relaxed);
}

void ScreenMemory::set_edit_cursor(EditCursor cursor) {
  // Bit 0 is the active flag, bits 8-15 the row, 16-23 the column and 24-27 the colour, each
  // masked to its width; row 30 packs as 0x1E00 and column 80 as 0x500000.
  const std::uint32_t packed = (cursor.active ? 1u : 0u) | (std::uint32_t(cursor.row & 0xFF) << 8) |
                               (std::uint32_t(cursor.column & 0xFF) << 16) |
                               (std::uint32_t(cursor.color & 0x0F) << 24);
  edit_cursor_.store(packed, relaxed);
}

ScreenMemory::EditCursor ScreenMemory::edit_cursor() const {
  const std::uint32_t packed = edit_cursor_.load(relaxed);
  return {(packed & 1u) != 0, int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF),
          int((packed >> 24) & 0x0F)};
}

}  // namespace zavro

#pragma once
// Screen memory as a picture: palette indices or RGB, one value a pixel, row by
// row from the top-left corner. The text screen shows as 80x25 cells of 8x16
// pixels (640x400), the graphics screen as its 640x480 pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace zavro {

// The 16 colours as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct PictureSize {
  int width;
  int height;
};

PictureSize picture_size(ScreenMode mode);

// A picture of palette indices.
struct IndexPicture {
  PictureSize size{0, 0};
  std::vector<std::uint8_t> pixels;
};

// Fills the picture from screen memory (its size follows the mode in force).
// The game may write meanwhile: the picture then mixes old and new cells.
void render_indices(const ScreenMemory& screen, IndexPicture& picture);

// The edit cursor's underline: the cell's two bottom pixel rows in its colour.
// Nothing when it is inactive or outside the picture's cells.
void draw_edit_cursor(IndexPicture& picture, ScreenMemory::EditCursor cursor);

// Whether the blinking edit cursor is lit at this many milliseconds.
bool edit_cursor_lit(std::int64_t milliseconds);

// The picture's pixels as 0xRRGGBB.
std::vector<std::uint32_t> to_rgb(const IndexPicture& picture);

// The screen as 0xRRGGBB pixels, without the edit cursor.
std::vector<std::uint32_t> render_frame(const ScreenMemory& screen);

}  // namespace zavro

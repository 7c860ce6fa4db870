/*
 * Turns screen memory into a picture of palette indices, and optionally into RGB. render_indices
 * reads the mode once, then either expands each text cell through the built-in font and a
 * byte-to-mask table, or copies graphics pixels. draw_edit_cursor paints over the finished
 * picture, using the picture's size to find its cells. to_rgb maps each index through the
 * 16-colour palette.
 */
#include "window/frame.h"

#include <bit>
#include <cstring>

#include "platform/font.h"

namespace zavro {

namespace {

// For each glyph row byte, a mask with 0xFF in every byte whose pixel is set;
// bit 7 (the leftmost pixel) becomes the byte at the lowest address.
constexpr std::array<std::uint64_t, 256> make_glyph_masks() {
  std::array<std::uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    std::uint8_t bytes[8]{};
    for (int x = 0; x < 8; ++x) bytes[x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
    std::uint64_t mask = 0;
    // Building from bytes[7] down leaves bytes[0] in the low eight bits: row byte 0x80 gives mask
    // 0xFF, and 0x01 gives 0xFF00000000000000.
    for (int x = 7; x >= 0; --x) mask = (mask << 8) | bytes[x];
    masks[bits] = mask;
  }
  return masks;
}
// The masks are stored with memcpy, so the low byte must land at the lowest address, which is the
// leftmost pixel.
static_assert(std::endian::native == std::endian::little);
constexpr auto glyph_masks = make_glyph_masks();

constexpr int cursor_blink_ms = 256;  // lit, then dark, for as long each

void render_text(const ScreenMemory& screen, std::uint8_t* out) {
  for (int row = 1; row <= text_screen_rows; ++row) {
    for (int column = 1; column <= text_columns; ++column) {
      const std::uint8_t byte = screen.text_char(row, column);
      const std::uint8_t attr = screen.text_attr(row, column);
      // A nibble times 0x0101010101010101 repeats it in all eight bytes: attribute 0x1E gives
      // foreground bytes 0x0E and background bytes 0x01.
      const std::uint64_t fg = std::uint64_t(attr & 0x0F) * 0x0101010101010101u;
      const std::uint64_t bg = std::uint64_t(attr >> 4) * 0x0101010101010101u;
      std::uint8_t* cell =
          out + (row - 1) * cell_height * graphics_width + (column - 1) * cell_width;
      for (int line = 0; line < cell_height; ++line) {
        const std::uint64_t mask = glyph_masks[font_8x16[byte][line]];
        const std::uint64_t pixels = (fg & mask) | (bg & ~mask);
        // One 64-bit store fills the eight pixels of a glyph row, so a cell must be eight pixels
        // wide; each line steps down by the full picture width.
        std::memcpy(cell + line * graphics_width, &pixels, sizeof pixels);
      }
    }
  }
}

// Masking to the low nibble keeps every index inside the 16-entry palette that to_rgb reads.
void render_graphics(const ScreenMemory& screen, std::uint8_t* out) {
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x)
      out[y * graphics_width + x] = screen.pixel(x, y) & 0x0F;
}

}  // namespace

PictureSize picture_size(ScreenMode mode) {
  return mode == ScreenMode::text ? PictureSize{graphics_width, text_screen_rows * cell_height}
                                  : PictureSize{graphics_width, graphics_height};
}

void render_indices(const ScreenMemory& screen, IndexPicture& picture) {
  // The mode is read once, so a switch during the copy cannot mismatch size and content.
  const ScreenMode mode = screen.mode();
  picture.size = picture_size(mode);
  picture.pixels.resize(std::size_t(picture.size.width) * std::size_t(picture.size.height));
  if (mode == ScreenMode::text)
    render_text(screen, picture.pixels.data());
  else
    render_graphics(screen, picture.pixels.data());
}

void draw_edit_cursor(IndexPicture& picture, ScreenMemory::EditCursor cursor) {
  const int rows = picture.size.height / cell_height;
  const int columns = picture.size.width / cell_width;
  if (!cursor.active || cursor.row < 1 || cursor.row > rows || cursor.column < 1 ||
      cursor.column > columns)
    return;
  // The underline covers the cell's last two pixel rows: row 25 gives top 398, so rows 398 and 399
  // of a 400-row picture.
  const int top = cursor.row * cell_height - 2;
  const int left = (cursor.column - 1) * cell_width;
  for (int y = top; y < top + 2; ++y)
    std::memset(picture.pixels.data() + y * picture.size.width + left, cursor.color & 0x0F,
                cell_width);
}

bool edit_cursor_lit(std::int64_t milliseconds) {
  // The phases alternate every 256 ms: 0 to 255 is lit, 256 to 511 is dark, and 512 is lit again.
  return (milliseconds / cursor_blink_ms) % 2 == 0;
}

std::vector<std::uint32_t> to_rgb(const IndexPicture& picture) {
  std::vector<std::uint32_t> rgb(picture.pixels.size());
  for (std::size_t p = 0; p < rgb.size(); ++p) rgb[p] = palette_rgb[picture.pixels[p]];
  return rgb;
}

std::vector<std::uint32_t> render_frame(const ScreenMemory& screen) {
  IndexPicture picture;
  render_indices(screen, picture);
  return to_rgb(picture);
}

}  // namespace zavro

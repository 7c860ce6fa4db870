#pragma once
#include <cstdint>

namespace zavro {

// 8x16 glyphs of all 256 code page 437 bytes, built into the program.
// Row r of glyph b is font_8x16[b][r]; bit 7 is the leftmost pixel.
extern const std::uint8_t font_8x16[256][16];

}  // namespace zavro

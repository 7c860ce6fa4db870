/*
 * Checks font_8x16, indexed by a byte and then one of 16 rows of 8 dots. Only three bytes may have
 * no ink, every other glyph must differ from all the rest, and a few shapes must match exact rows,
 * with line glyphs reaching the cell edges.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

namespace zavro {
namespace {

// Counts the dots in all 16 rows of a byte's glyph.
int ink(int byte) {
  int dots = 0;
  for (int r = 0; r < 16; ++r) dots += std::popcount(font_8x16[byte][r]);
  return dots;
}

// Copies the rows into an array, so two glyphs compare whole and can key a map.
std::array<std::uint8_t, 16> glyph(int byte) {
  std::array<std::uint8_t, 16> rows;
  for (int r = 0; r < 16; ++r) rows[r] = font_8x16[byte][r];
  return rows;
}

TEST(Font, EveryByteButTheBlanksHasAGlyphOfItsOwn) {
  std::map<std::array<std::uint8_t, 16>, int> owner;
  for (int byte = 0; byte < 256; ++byte) {
    const bool blank = byte == 0x00 || byte == 0x20 || byte == 0xFF;
    EXPECT_EQ(ink(byte) == 0, blank) << "byte " << byte;
    if (blank) continue;
    // owner keeps the first byte seen with each shape; a failed emplace names both bytes that
    // share a shape.
    const auto [it, fresh] = owner.emplace(glyph(byte), byte);
    EXPECT_TRUE(fresh) << "bytes " << it->second << " and " << byte << " look the same";
  }
}

TEST(Font, VgaShapes) {
  const std::array<std::uint8_t, 16> a = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                          0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(glyph('A'), a);
  for (int r = 0; r < 16; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(font_8x16[0xDB][r], 0xFF);                  // full block
    // A line that fills rows 0 to 15 joins the line in the cell above and below.
    EXPECT_EQ(font_8x16[0xB3][r], 0x18);                  // vertical line, edge to edge
    EXPECT_EQ(font_8x16[0xC4][r], r == 7 ? 0xFF : 0x00);  // horizontal line, edge to edge
    EXPECT_EQ(font_8x16[0xC5][r], r == 7 ? 0xFF : 0x18);  // the cross joins both
    EXPECT_EQ(font_8x16[0xDD][r], 0xF0);                  // left half block
  }
  // The three shades must grow darker in order of their dot count.
  EXPECT_LT(ink(0xB0), ink(0xB1));  // light, medium and dark shade
  EXPECT_LT(ink(0xB1), ink(0xB2));
}

}  // namespace
}  // namespace zavro

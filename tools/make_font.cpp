// Build-time generator of the built-in 8x16 font: reads two PSF version 1
// console fonts with their Unicode tables and writes the glyphs of all 256
// code page 437 bytes as a C++ array.
//
//   make_font <primary.psf.gz> <fallback.psf.gz> <out.cpp>
//
// Every byte takes its glyph from the primary font where that font has the
// byte's code point, otherwise from the fallback font. A byte found in neither
// is an error: the build stops rather than ship a wrong glyph.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Glyph = std::array<std::uint8_t, 16>;

// Code page 437 as Unicode code points. 0x00 is shown blank, as a space.
constexpr std::array<char32_t, 256> cp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 0x78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

// Other code points that show the same sign, for fonts that lack the usual one.
const std::map<char32_t, char32_t> alternatives = {
    {0x25BA, 0x25B6},  // black right-pointing pointer: the triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: the triangle
};

struct Font {
  std::string path;
  std::vector<Glyph> glyphs;
  std::map<char32_t, std::size_t> glyph_of;  // code point -> glyph index, first mapping wins
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "make_font: %s\n", message.c_str());
  std::exit(1);
}

std::vector<std::uint8_t> read_gzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) fail("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  const bool broken = n < 0;
  gzclose(file);
  if (broken) fail("cannot read " + path);
  return bytes;
}

// PSF version 1: magic 0x36 0x04, a mode byte (0x01: 512 glyphs, 0x02/0x04:
// a Unicode table follows the glyphs) and the bytes per glyph (one per row).
Font read_psf1(const std::string& path) {
  const std::vector<std::uint8_t> bytes = read_gzip(path);
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04)
    fail(path + " is not a PSF version 1 font");
  const std::uint8_t mode = bytes[2];
  const std::size_t charsize = bytes[3];
  if (charsize != 16) fail(path + " has " + std::to_string(charsize) + " rows a glyph, not 16");
  if ((mode & 0x06) == 0) fail(path + " has no Unicode table");
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  std::size_t at = 4;
  if (bytes.size() < at + count * charsize) fail(path + " is cut short in its glyphs");

  Font font{path, {}, {}};
  font.glyphs.resize(count);
  for (std::size_t g = 0; g < count; ++g) {
    for (std::size_t r = 0; r < 16; ++r) font.glyphs[g][r] = bytes[at + r];
    at += charsize;
  }
  // Per glyph: 16-bit little-endian code points up to 0xFFFF; after 0xFFFE come
  // sequences of combining characters, which a single byte never stands for.
  for (std::size_t g = 0; g < count; ++g) {
    bool in_sequences = false;
    for (;;) {
      if (at + 2 > bytes.size()) fail(path + " is cut short in its Unicode table");
      const char32_t entry = bytes[at] | (bytes[at + 1] << 8);
      at += 2;
      if (entry == 0xFFFF) break;
      if (entry == 0xFFFE) {
        in_sequences = true;
      } else if (!in_sequences) {
        font.glyph_of.emplace(entry, g);
      }
    }
  }
  return font;
}

std::optional<Glyph> find(const Font& font, char32_t code_point) {
  auto it = font.glyph_of.find(code_point);
  if (it == font.glyph_of.end()) {
    auto alternative = alternatives.find(code_point);
    if (alternative == alternatives.end()) return std::nullopt;
    it = font.glyph_of.find(alternative->second);
    if (it == font.glyph_of.end()) return std::nullopt;
  }
  return font.glyphs[it->second];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) fail("usage: make_font <primary.psf.gz> <fallback.psf.gz> <out.cpp>");
  const Font primary = read_psf1(argv[1]);
  const Font fallback = read_psf1(argv[2]);

  std::array<Glyph, 256> glyphs{};
  bool missing = false;
  for (int byte = 0; byte < 256; ++byte) {
    std::optional<Glyph> glyph = find(primary, cp437[byte]);
    if (!glyph) glyph = find(fallback, cp437[byte]);
    if (!glyph) {
      std::fprintf(stderr, "make_font: no glyph for byte 0x%02X (U+%04X) in %s or %s\n", byte,
                   unsigned(cp437[byte]), argv[1], argv[2]);
      missing = true;
      continue;
    }
    glyphs[byte] = *glyph;
  }
  if (missing) return 1;

  std::string out =
      "// Generated by make_font from the console fonts; do not edit.\n"
      "#include \"platform/font.h\"\n\n"
      "namespace zavro {\n\n"
      "const std::uint8_t font_8x16[256][16] = {\n";
  char line[160];
  for (int byte = 0; byte < 256; ++byte) {
    std::snprintf(line, sizeof line, "    {");
    out += line;
    for (int r = 0; r < 16; ++r) {
      std::snprintf(line, sizeof line, "0x%02X%s", glyphs[byte][r], r < 15 ? ", " : "");
      out += line;
    }
    std::snprintf(line, sizeof line, "},  // 0x%02X U+%04X\n", byte, unsigned(cp437[byte]));
    out += line;
  }
  out += "};\n\n}  // namespace zavro\n";

  std::ofstream file(argv[3], std::ios::binary);
  file << out;
  file.close();
  if (!file) fail(std::string("cannot write ") + argv[3]);
  return 0;
}

// print_text with any bytes at any cursor, print_fields with any pattern and
// values: no crash, and the cursor always on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace {

void check_cursor(const zavro::Screen& screen) {
  if (screen.cursor_row < 1 || screen.cursor_row > screen.rows()) std::abort();
  if (screen.cursor_column < 1 || screen.cursor_column > 81) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  // One screen of each kind for the whole run: making a screen costs far more than a print.
  static zavro::Screen text_screen;
  static zavro::Screen graphics_screen;
  static const bool graphics_on = (zavro::set_graphics_mode(graphics_screen), true);
  (void)graphics_on;
  zavro::Screen& screen = (data[0] & 1) ? graphics_screen : text_screen;
  zavro::set_text_color(screen, data[4] & 15, data[4] >> 4);
  zavro::set_text_cursor(screen, 1 + data[1] % screen.rows(), 1 + data[2] % 81);
  const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
  switch (data[3] % 4) {
    case 0:
      zavro::print_text(screen, rest, data[0] & 2);
      break;
    case 1:
      zavro::put_text(screen, rest);
      break;
    case 2: {
      // The pattern, then raw floats (any bits, NaN and infinities included).
      const std::size_t split = rest.empty() ? 0 : static_cast<std::uint8_t>(rest[0]) % rest.size();
      const std::string_view pattern = rest.substr(0, split);
      std::vector<float> values;
      for (std::size_t p = split; p + 4 <= rest.size(); p += 4) {
        float value;
        std::memcpy(&value, rest.data() + p, 4);
        values.push_back(value);
      }
      zavro::print_fields(screen, pattern, values, data[0] & 2);
      break;
    }
    case 3: {
      // A few new lines reach every scroll; hundreds only repeat it.
      int new_lines = 0;
      for (char byte : rest) {
        const int n = static_cast<std::uint8_t>(byte);
        if (n < 64) {
          zavro::tab_to_column(screen, 1 + n);
        } else if (n < 128 || new_lines == 3) {
          zavro::print_next_zone(screen);
        } else {
          ++new_lines;
          zavro::new_line(screen);
        }
        check_cursor(screen);
      }
      break;
    }
  }
  check_cursor(screen);
  return 0;
}

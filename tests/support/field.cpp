/*
 * Turns the screen's pixels into one flat list, builds the expected bordered field, and reports
 * the first pixel where two fields differ. All three use the same row-major index, y ×
 * graphics_width + x.
 */
#include "tests/support/field.h"

#include <sstream>

namespace zavro::testing {

Field read_field(const Screen& screen) {
  Field field;
  // The size is fixed, so reserving once avoids regrowth during the push_back loop.
  field.reserve(graphics_width * graphics_height);
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) field.push_back(screen.pixel(x, y));
  return field;
}

Field border_field() {
  Field field(graphics_width * graphics_height, 0);
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x)
      if (x == 0 || x == graphics_width - 1 || y == 0 || y == graphics_height - 1)
        field[y * graphics_width + x] = 15;
  return field;
}

std::string first_difference(const Field& actual, const Field& expected) {
  if (actual.size() != expected.size()) return "fields of different sizes";
  for (std::size_t n = 0; n < expected.size(); ++n) {
    if (actual[n] == expected[n]) continue;
    std::ostringstream out;
    // The index is split back into x = n % graphics_width and y = n / graphics_width. int{} prints
    // the uint8_t values as numbers rather than as characters.
    out << "(" << n % graphics_width << ", " << n / graphics_width << "): " << int{actual[n]}
        << " instead of " << int{expected[n]};
    return out.str();
  }
  // An empty string means the fields match.
  return "";
}

}  // namespace zavro::testing

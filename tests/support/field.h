#pragma once
// The graphics screen's pixels as one list, for comparing whole fields.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace zavro::testing {

using Field = std::vector<std::uint8_t>;  // palette indices, row by row

Field read_field(const Screen& screen);

// Black, with the white one-pixel frame round the screen.
Field border_field();

// "(x, y): got instead of want" for the first pixel that differs, or "".
std::string first_difference(const Field& actual, const Field& expected);

}  // namespace zavro::testing

#pragma once
// Conversions of game numbers to whole numbers. Game values are 32-bit floats;
// every conversion goes through one of these so the rounding rule is visible.
#include <cstdint>

namespace zavro {

// Nearest whole number, ties to even. NaN and values beyond the int64 range
// saturate (NaN to INT64_MIN), so a wild value can never be undefined behaviour.
std::int64_t round_half_even(double value);

// Largest whole number not above the value, saturating like round_half_even.
std::int64_t floor_to_int(double value);

// Nearest whole number, halves away from zero (the score table's fields).
std::int64_t round_half_away(double value);

// A 64-bit result stored in a 32-bit value: nearest 32-bit float, ties to even.
inline float to_float(double value) {
  return static_cast<float>(value);
}

// Broken internal invariant: one line on stderr, then the program ends (status 70).
[[noreturn]] void invariant_failed(const char* what);

}  // namespace zavro

#include "platform/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zavro {
namespace {

// Whole-valued doubles to int64 without undefined behaviour.
std::int64_t saturate(double whole) {
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (std::isnan(whole)) return std::numeric_limits<std::int64_t>::min();
  if (whole >= limit) return std::numeric_limits<std::int64_t>::max();
  if (whole < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

// The run never changes the rounding mode, so nearbyint rounds to nearest, ties to even.
std::int64_t round_half_even(double value) {
  return saturate(std::nearbyint(value));
}

std::int64_t floor_to_int(double value) {
  return saturate(std::floor(value));
}

std::int64_t round_half_away(double value) {
  return saturate(std::round(value));
}

void invariant_failed(const char* what) {
  std::fprintf(stderr, "zavro: internal error: %s\n", what);
  std::fflush(stderr);
  std::_Exit(70);
}

}  // namespace zavro

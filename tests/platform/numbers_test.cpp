/*
 * Checks the numeric helpers against hand-worked tables: three ways of turning a double into a
 * 64-bit integer, the rounding of a double into 32 bits, and the conversion of clock steps into
 * seconds. Each table is walked with SCOPED_TRACE, so a failure names the input that broke it. The
 * integer rules are checked side by side on the same inputs. This puts ties, negative values,
 * values too large for the result, infinities and NaN next to each other. A last test reads the
 * real system clock and checks only its range and that it is held in 32 bits.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/clock.h"

namespace zavro {
namespace {

// Shorthands for the special inputs and the saturated results in the tables below.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

// Each row gives the expected result under all three rules. Ties are where they part: 2.5 gives 2
// when ties go to even, 2 by floor and 3 away from zero. Values beyond the 64-bit range saturate,
// and NaN gives least under every rule.
TEST(Numbers, WholeNumbersByEachRule) {
  struct Case {
    double value;
    std::int64_t half_even, floor, half_away;
  };
  const Case cases[] = {
      {0.0, 0, 0, 0},
      {-0.0, 0, 0, 0},
      {0.5, 0, 0, 1},
      {1.5, 2, 1, 2},
      {2.5, 2, 2, 3},
      {3.5, 4, 3, 4},
      {-0.5, 0, -1, -1},
      {-1.5, -2, -2, -2},
      {-2.5, -2, -3, -3},
      {0.49999997f, 0, 0, 0},
      {2.4, 2, 2, 2},
      {2.6, 3, 2, 3},
      {-2.6, -3, -3, -3},
      {-0.1, 0, -1, 0},
      {639.5, 640, 639, 640},
      {8388609.0, 8388609, 8388609, 8388609},  // 2^23 + 1, whole as a float
      {4503599627370497.0, 4503599627370497, 4503599627370497, 4503599627370497},
      {9223372036854775807.0, most, most, most},  // 2^63 after the conversion
      {-9223372036854775808.0, least, least, least},
      {1e30, most, most, most},
      {-1e30, least, least, least},
      {inf, most, most, most},
      {-inf, least, least, least},
      {nan, least, least, least},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // All three calls take the same value, so a row that fails shows which rule disagrees.
    EXPECT_EQ(round_half_even(c.value), c.half_even);
    EXPECT_EQ(floor_to_int(c.value), c.floor);
    EXPECT_EQ(round_half_away(c.value), c.half_away);
  }
}

// step is 2^-23, the spacing of floats just above 1. 1 + step/2 lies exactly halfway between 1 and
// 1 + step, so it goes to 1, whose last mantissa bit is even. 1 + 3·step/2 lies halfway between 1
// + step and 1 + 2·step, so it goes up. Adding step/1024 breaks the tie upward, and 1e39 is beyond
// the largest float, so it becomes infinity.
TEST(Numbers, SixtyFourBitResultsStoredInThirtyTwoBitsTiesToEven) {
  const double step = std::ldexp(1.0, -23);  // one float step above 1
  struct Case {
    double value;
    float stored;
  };
  const Case cases[] = {
      {1.0 + step / 2, 1.0f},                        // tie, down to the even one
      {1.0 + step * 3 / 2, 1.0f + 2 * float(step)},  // tie, up to the even one
      {1.0 + step / 2 + step / 1024, 1.0f + float(step)},
      {0.1, 0.1f},
      {1e39, std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(to_float(c.value), c.stored);
  }
}

// The rows imply 18.2 steps per second: 655200 / 18.2 = 36000. 655220 / 18.2 = 36001.0989..., and
// floats near 36000 are 1/256 apart, so the result is 36001 + 25/256 = 36001.09765625. 1572480
// steps give 86400 itself, not 0.
TEST(Clock, ReadingsAreWholeStepsHeldIn32Bits) {
  struct Case {
    std::int64_t steps;
    double seconds;
  };
  const Case cases[] = {
      {0, 0.0},
      {655200, 36000.0},         // 10 o'clock
      {655220, 36001.09765625},  // 36001.0989... held in 32 bits
      {1, 0.05494505539536476},  // 1 / 18.2 as a float
      {1572480, 86400.0},        // midnight again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(clock_reading_from_steps(c.steps), c.seconds);
  }
}

TEST(Clock, SystemClockReadsWithinOneDay) {
  SystemClock clock;
  const double seconds = clock.clock_seconds();
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
  // The reading must come back unchanged from a float round trip, that is, it is already a 32-bit
  // value.
  EXPECT_EQ(seconds, static_cast<double>(static_cast<float>(seconds)));
}

}  // namespace
}  // namespace zavro

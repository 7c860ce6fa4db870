/*
 * Checks Random against the recurrence written out in the first test. Each random_unit call
 * advances the 24-bit seed once and returns the seed divided by 2^24, and seed() and draws()
 * expose that state. The tests cover the first six seeds, the first points scaled from them, and a
 * full cycle back to the starting seed of 327680.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/numbers.h"

namespace zavro {
namespace {

TEST(Random, FirstValuesFollowTheSeedFromProgramStart) {
  // seed = (seed * 16598013 + 12820163) mod 2^24 from 327680, worked out apart.
  const std::uint32_t seeds[] = {11837123, 8949370, 9722709, 4858052, 5065847, 12997982};
  Random random;
  for (std::uint32_t seed : seeds) {
    // A 24-bit seed over 2^24 is exact in a float and lies in [0, 1).
    EXPECT_EQ(random.random_unit(), static_cast<float>(seed) / 16777216.0f);
    EXPECT_EQ(random.seed(), seed);
  }
  // draws counts random_unit calls, one per seed above.
  EXPECT_EQ(random.draws(), 6u);
}

TEST(Random, FirstRockPointsOfTheRun) {
  // Each product and sum held in 32 bits, then rounded ties to even.
  const int points[][2] = {{451, 256}, {371, 139}, {194, 371}};
  Random random;
  for (const auto& point : points) {
    // Since the unit value is below 1, x stays below 639 and y below 479 before rounding.
    const float x = 1.0f + 638.0f * random.random_unit();
    const float y = 1.0f + 478.0f * random.random_unit();
    EXPECT_EQ(round_half_even(x), point[0]);
    EXPECT_EQ(round_half_even(y), point[1]);
  }
}

// The walk stops when the seed is back at 327680. The bound on period keeps a shorter or missing
// cycle from looping forever.
TEST(Random, RunsThroughEveryStateBeforeRepeating) {
  Random random;
  float lowest = 1, highest = 0;
  std::uint32_t period = 0;
  do {
    const float value = random.random_unit();
    lowest = value < lowest ? value : lowest;
    highest = value > highest ? value : highest;
    ++period;
  } while (random.seed() != 327680 && period <= (1u << 24));
  // A period of exactly 2^24 means every 24-bit seed came up once, so the extremes must be 0 and
  // (2^24 − 1) / 2^24.
  EXPECT_EQ(period, 1u << 24);
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(highest, 1.0f - 1.0f / 16777216.0f);
}

}  // namespace
}  // namespace zavro

// The timing calibration and the pause it sets for every tick.
#include "game/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/tick.h"
#include "platform/clock.h"
#include "tests/support/headless.h"

namespace zavro::testing {
namespace {

TEST(Calibration, MeasuresTenMillionReferencePassesBetweenTwoReadings) {
  struct Case {
    double start, end;
    float time;
    std::int64_t passes;
  };
  const Case cases[] = {
      // 20 clock steps at ten in the morning.
      {36000, 36001.09765625, 1.09765625f, 200'427},
      // One clock step after midnight.
      {0, 0.054945055, 0.054945055f, 4'004'000},
      // Both readings in one step: the pause of a one-step calibration.
      {clock_reading_from_steps(700'000), clock_reading_from_steps(700'000), 0, 4'004'000},
      // One step before midnight to 18 steps after it.
      {86399.9453125, 0.98901099, 1.0436985f, 210'788},
      {86399.9453125, clock_reading_from_steps(18), 1.0436985f, 210'788},
  };
  for (const Case& c : cases) {
    HeadlessHost h;
    h.clock.set_readings({c.start, c.end});
    ASSERT_TRUE(h.step(Step::calibrate_timing));
    EXPECT_EQ(h.game.calibration_time, c.time) << c.start << " to " << c.end;
    EXPECT_EQ(pause_passes(h.game.calibration_time), c.passes) << c.start << " to " << c.end;
    // Every pass was made and stored its 32-bit result; nothing was shown or polled.
    EXPECT_EQ(h.game.calibration_counter, 10'000'001.0);
    EXPECT_EQ(h.game.calibration_dummy, -87.93746948242188f);
    EXPECT_EQ(h.game.calibration_start, c.start);
    EXPECT_EQ(h.game.calibration_end, c.end);
    EXPECT_EQ(h.keys.polls(), 0u);
  }
}

// The length of a tick's pause, and the pause itself counting it out in i.
TEST(Pause, MakesTheWholePartOfTheQuotientInPasses) {
  struct Case {
    float calibration_time;
    std::int64_t passes;
  };
  const Case cases[] = {
      {80'000, 2},  // the headless host's calibration
      {1, 220'000},
      {0.5f, 440'000},
      {3, 73'333},
      {220'000, 1},
      {300'000, 0},         // a quotient below 1
      {-86398.953125f, 0},  // midnight passed during the calibration
      // The largest countable quotient, 2^24 (6875 / 2^19 divides 220,000 exactly), and
      // that of the next 32-bit time below, beyond what the 32-bit counter can count.
      {6875.0f / 524288, 16'777'216},
      {std::nextafter(6875.0f / 524288, 0.0f), 4'004'000},
      {0, 4'004'000},  // an infinite quotient
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calibration_time);
    EXPECT_EQ(pause_passes(c.calibration_time), c.passes);
    HeadlessHost h;
    h.game.calibration_time = c.calibration_time;
    pause(h.game);
    // The counter ends one above the passes made, as a 32-bit value.
    EXPECT_EQ(h.game.i, static_cast<float>(c.passes + 1));
  }
}

}  // namespace
}  // namespace zavro::testing

#include "game/calibration.h"

#include <cmath>

namespace zavro {
namespace {

// The reference computation. Read through volatiles in every pass so that no
// build can fold the square root and the product into a constant or hoist
// them out of the loop: each pass must cost what a real pass costs.
const volatile double reference_radicand = 112332.0;
const volatile double reference_factor = -0.26237485370392877;
constexpr double reference_passes = 10'000'000;

constexpr double seconds_per_day = 86'400;

// The work of one tick's pause: as many empty passes as the reference loop
// made reference passes in 22 ms.
constexpr float pause_work = 220'000;

// The quotient that a calibration of exactly one clock step gives. A reference
// loop shorter than a step measures 0 or one step depending on where the clock
// stands; both get this pause, the shortest the measurement can tell.
float one_step_quotient() {
  const float one_step = to_float(1.0 / 18.2);
  return pause_work / one_step;
}

}  // namespace

void calibrate_timing(Game& g) {
  g.calibration_start = g.platform.clock.clock_seconds();
  g.calibration_counter = 1;
  while (g.calibration_counter <= reference_passes) {
    g.calibration_dummy = to_float(std::sqrt(reference_radicand) * reference_factor);
    g.calibration_counter = g.calibration_counter + 1;
  }
  g.calibration_end = g.platform.clock.clock_seconds();
  double elapsed = g.calibration_end - g.calibration_start;
  // The clock starts again from 0 at midnight: a loop across it would
  // otherwise measure about -86,400 s and leave every pause of the run empty.
  if (g.calibration_end < g.calibration_start) elapsed = elapsed + seconds_per_day;
  g.calibration_time = to_float(elapsed);
}

std::int64_t pause_passes(float calibration_time) {
  float quotient = pause_work / calibration_time;
  // Beyond 2^24 the pause's 32-bit counter cannot count (a calibration of 0
  // gives an infinite quotient).
  if (quotient > 16'777'216.0f) quotient = one_step_quotient();
  if (!(quotient >= 1)) return 0;
  return floor_to_int(quotient);
}

}  // namespace zavro

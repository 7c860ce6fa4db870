/*
 * Reads the time of day in whole steps of 1/18.2 second and returns it as seconds, rounded through
 * a 32-bit float.
 */
#include "platform/clock.h"

#include <chrono>

#include "platform/numbers.h"

namespace zavro {

double clock_reading_from_steps(std::int64_t steps) {
  // For example 182 steps give 10.0 seconds.
  return static_cast<double>(static_cast<float>(static_cast<double>(steps) / 18.2));
}

double SystemClock::clock_seconds() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  const auto since_midnight =
      duration_cast<microseconds>(now) % duration_cast<microseconds>(days{1});
  const double seconds = duration<double>(since_midnight).count();
  // The floor drops part steps, so one second reads 18 steps, about 0.989 seconds.
  return clock_reading_from_steps(floor_to_int(seconds * 18.2));
}

}  // namespace zavro

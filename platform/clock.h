#pragma once
#include <cstdint>

namespace zavro {

// Seconds since midnight in steps of 1/18.2 second.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double clock_seconds() = 0;
};

// A reading made of whole clock steps: steps / 18.2, held as a 32-bit float,
// handed over as 64-bit.
double clock_reading_from_steps(std::int64_t steps);

// The system clock, midnight taken in UTC (no time-zone files are read).
class SystemClock final : public Clock {
 public:
  double clock_seconds() override;
};

}  // namespace zavro

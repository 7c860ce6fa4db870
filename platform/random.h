#pragma once
#include <cstdint>

namespace zavro {

// The 24-bit linear congruential generator: seed 327680 at program start,
// never reseeded, so every run draws the same sequence.
class Random {
 public:
  // seed = (seed * 16598013 + 12820163) mod 2^24; returns seed / 2^24, in [0, 1).
  float random_unit();
  std::uint32_t seed() const { return seed_; }
  // How many values have been drawn since program start.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint32_t seed_ = 327680;
  std::uint64_t draws_ = 0;
};

}  // namespace zavro

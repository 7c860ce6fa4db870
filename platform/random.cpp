#include "platform/random.h"

namespace zavro {

float Random::random_unit() {
  seed_ = static_cast<std::uint32_t>((std::uint64_t{seed_} * 16598013u + 12820163u) % 16777216u);
  ++draws_;
  return static_cast<float>(seed_) / 16777216.0f;  // exact: a multiple of 2^-24
}

}  // namespace zavro

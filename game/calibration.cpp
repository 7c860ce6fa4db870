#include "game/calibration.h"

namespace zavro {

// Not built yet.
void calibrate_timing(Game&) {}
std::int64_t pause_passes(float) {
  return 0;
}

}  // namespace zavro

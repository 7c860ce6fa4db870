#pragma once
#include "game/game.h"

namespace zavro {

// Times 10,000,000 passes of the reference computation with the clock and
// keeps the seconds in calibration_time.
void calibrate_timing(Game& game);

// Empty passes of one tick's pause for a calibration time: the integer part of
// 220,000 / calibration_time (divided in 32 bits), none below 1; above
// 16,777,216 (a calibration of 0) the pause of a one-step calibration.
std::int64_t pause_passes(float calibration_time);

}  // namespace zavro

#pragma once
// The services the game runs on, bundled. A host (the window, or the headless
// host of the tests) owns the pieces and hands the game this.
#include <functional>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace zavro {

struct Platform {
  Screen& screen;
  KeySource& keys;
  Clock& clock;
  Random random{};
  // Ends the program with the status and does not return (the headless host throws).
  std::function<void(int status)> exit;
};

// "Press any key to continue" from column 1 of the last row in the colours in
// force, the waiting keys discarded, a wait for a new key, then exit status 0.
[[noreturn]] void end_program(Platform& platform);

}  // namespace zavro

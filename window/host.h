#pragma once
#include <functional>

#include "platform/platform.h"

namespace zavro {

// The game routine: runs on a thread of its own and never returns.
using GameRoutine = std::function<void(Platform&)>;

// Opens the window "Untitled", starts the game on its own thread once the window
// is up, then shows the screen and feeds the key queue until the program ends.
// Returns, with the exit status, only when no window can be opened.
int run_window_host(GameRoutine game);

}  // namespace zavro

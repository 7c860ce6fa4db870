#pragma once

namespace zavro {

// Opens the window, starts the game on its own thread and runs the event loop.
// Returns the exit status when the window cannot be opened.
int run_window_host();

}  // namespace zavro

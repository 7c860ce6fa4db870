#include "game/course.h"
#include "game/game.h"
#include "window/host.h"

// The program takes nothing from its command line or its environment but the display.
int main() {
  return zavro::run_window_host([](zavro::Platform& platform) {
    zavro::Game game(platform);
    zavro::game_main(game);
  });
}

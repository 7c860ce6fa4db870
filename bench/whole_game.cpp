// One whole game of the program in a real window, on an X server of its own,
// played through the server's keyboard by a bot that watches the window; it
// prints the figures of that game, one "name value" a line:
// - ticks_per_second: player 1's trail grows a pixel a tick; its pixels counted
//   in two captures some seconds apart;
// - explosion_ms: from the first capture showing an explosion's dots to the
//   first showing the round's end (the loser named, or the winner's cleared
//   screen), once for every round;
// - peak_rss_kib: the program's VmHWM at the closing screen's prompt;
// - close_ms and exit_status: from the window manager's close request at that
//   prompt to the program's end.
// Usage: bench_whole_game (needs Xvfb, xdotool and xwd). scripts/figures.sh
// runs it several times and takes the medians.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/real_window.h"
#include "window/frame.h"

namespace zavro::testing {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

int count(const Capture& c, int index) {
  int n = 0;
  for (std::uint32_t p : c.rgb) n += p == palette_rgb[index];
  return n;
}

// The winner's screen is cleared: no border.
bool border_gone(const Capture& c) {
  return shows_graphics(c) && c.at(0, 0) == 0;
}

// Player 2's head while it runs up its start column: the topmost pixel of its
// colour there.
int player_2_top(const Capture& c) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 595; x <= 603; ++x)
      if (c.at(x, y) == palette_rgb[2]) return y;
  return c.height;
}

class Game {
 public:
  bool start() {
    if (!xvfb_.running()) return fail(xvfb_.failure());
    const std::string failure = program_.start();
    return failure.empty() || fail(failure);
  }

  // The first capture that passes the test, taken as fast as they come.
  std::optional<WindowProgram::Seen> wait_for(const std::function<bool(const Capture&)>& test,
                                              std::chrono::milliseconds timeout = 60s) {
    return program_.wait_for(test, timeout, 0ms);
  }

  // Rounds until player 2 has won: it runs in turbo up its column, turns left
  // near the top and goes on while player 1 runs straight down into the border
  // (it crashes first, on the 439th tick); about 870 points a round for player 2.
  bool play() {
    program_.press({"x", "Return", "Return", "Return", "Return", "Return"});
    if (!wait_for(shows_graphics)) return fail("no graphics screen");
    for (int round = 1;; ++round) {
      if (round == 1)
        program_.press({"a", "odiaeresis"});
      else
        program_.press({"a", "a", "odiaeresis"});
      const auto first = wait_for([](const Capture& c) {
        return shows_graphics(c) && !names_the_loser(c) && count(c, 1) >= 40;
      });
      if (!first) return fail("no round " + std::to_string(round));
      if (!wait_for([&](const Capture& c) { return player_2_top(c) <= 80; }))
        return fail("player 2 did not come near the top");
      program_.press({"period", "period"}, 0);  // two turns counter-clockwise: left
      const auto second = wait_for([](const Capture& c) { return count(c, 1) >= 380; });
      if (!second) return fail("player 1 did not get far");
      ticks_per_second_.push_back((count(second->capture, 1) - count(first->capture, 1)) * 1000.0 /
                                  milliseconds_between(first->when, second->when));

      const auto dots = wait_for(shows_explosion);
      if (!dots) return fail("no explosion");
      const auto end =
          wait_for([](const Capture& c) { return names_the_loser(c) || border_gone(c); }, 30s);
      if (!end) return fail("the explosion did not end");
      explosion_ms_.push_back(milliseconds_between(dots->when, end->when));
      if (border_gone(end->capture)) break;
    }
    // "Do you want to play again (j/n)", then the closing screen's prompt on
    // the bottom row.
    program_.press({"n", "Return"});
    if (!wait_for([](const Capture& c) {
          for (int y = 464; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
              if (c.at(x, y) != 0) return true;
          return false;
        }))
      return fail("no prompt at the end");
    std::this_thread::sleep_for(200ms);
    return true;
  }

  bool close() {
    std::ifstream status("/proc/" + std::to_string(program_.pid()) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("VmHWM:")) peak_rss_kib_ = std::atol(line.c_str() + 6);
    const auto asked = Clock::now();
    program_.request_close();
    const auto ended = program_.wait_for_end(5s);
    close_ms_ = milliseconds_between(asked, Clock::now());
    if (!ended) return fail("still running after the close request");
    exit_status_ = WIFEXITED(*ended) ? WEXITSTATUS(*ended) : 128 + WTERMSIG(*ended);
    return true;
  }

  void print() const {
    auto line = [](const char* name, const std::vector<double>& values) {
      std::printf("%s", name);
      for (double v : values) std::printf(" %.1f", v);
      std::printf("\n");
    };
    line("ticks_per_second", ticks_per_second_);
    line("explosion_ms", explosion_ms_);
    std::printf("rounds %zu\n", explosion_ms_.size());
    std::printf("peak_rss_kib %ld\n", peak_rss_kib_);
    std::printf("close_ms %.1f\n", close_ms_);
    std::printf("exit_status %d\n", exit_status_);
  }

 private:
  bool fail(const std::string& what) {
    std::fprintf(stderr, "bench_whole_game: %s\n", what.c_str());
    return false;
  }

  Xvfb xvfb_{{.width = 800, .height = 600}};
  WindowProgram program_{xvfb_};
  std::vector<double> ticks_per_second_, explosion_ms_;
  long peak_rss_kib_ = 0;
  double close_ms_ = 0;
  int exit_status_ = -1;
};

}  // namespace
}  // namespace zavro::testing

int main() {
  zavro::testing::Game game;
  if (!game.start() || !game.play() || !game.close()) return 1;
  game.print();
  return 0;
}

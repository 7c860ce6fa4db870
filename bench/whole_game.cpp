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
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/window/xvfb.h"
#include "window/frame.h"

namespace zavro::testing {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::uint32_t at(const Capture& c, int x, int y) {
  return c.rgb[std::size_t(y) * c.width + x];
}

bool graphics(const Capture& c) {
  return c.width == 640 && c.height == 480;
}

int count(const Capture& c, int index) {
  int n = 0;
  for (std::uint32_t p : c.rgb) n += p == palette_rgb[index];
  return n;
}

bool exploding(const Capture& c) {
  if (!graphics(c)) return false;
  for (std::uint32_t p : c.rgb)
    for (int index = 8; index <= 14; ++index)
      if (p == palette_rgb[index]) return true;
  return false;
}

// "<loser> Lost !!!" from row 8, column 10, in white.
bool loser_named(const Capture& c) {
  if (!graphics(c)) return false;
  for (int y = 112; y < 128; ++y)
    for (int x = 72; x < 200; ++x)
      if (at(c, x, y) == 0xFFFFFF) return true;
  return false;
}

// The winner's screen is cleared: no border.
bool border_gone(const Capture& c) {
  return graphics(c) && at(c, 0, 0) == 0;
}

// Player 2's head while it runs up its start column: the topmost pixel of its
// colour there.
int player_2_top(const Capture& c) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 595; x <= 603; ++x)
      if (at(c, x, y) == palette_rgb[2]) return y;
  return c.height;
}

class Game {
 public:
  Game() : xvfb_(800, 600) {}

  bool start() {
    if (!xvfb_.running()) return fail(xvfb_.failure());
    pid_ = spawn_program({built_program("zavro")}, xvfb_.env());
    const auto id = find_window(xvfb_, "Untitled", 20s);
    if (pid_ <= 0 || !id) return fail("no window");
    window_ = *id;
    xvfb_.xdotool({"windowmove", "--sync", window_, "0", "0"});
    xvfb_.xdotool({"windowfocus", "--sync", window_});
    return true;
  }

  ~Game() { kill_and_reap(pid_); }

  void press(const std::vector<std::string>& keysyms, int delay = 30) {
    std::vector<std::string> args{"key", "--delay", std::to_string(delay)};
    args.insert(args.end(), keysyms.begin(), keysyms.end());
    xvfb_.xdotool(args);
  }

  // The first capture that passes the test, stamped with the middle of its
  // taking.
  struct Stamped {
    Capture capture;
    Clock::time_point when;
  };
  std::optional<Stamped> wait_for(const std::function<bool(const Capture&)>& test,
                                  std::chrono::seconds timeout = 60s) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      const auto before = Clock::now();
      auto c = capture_window(xvfb_, window_);
      const auto after = Clock::now();
      if (c && test(*c)) return Stamped{std::move(*c), before + (after - before) / 2};
    }
    return std::nullopt;
  }

  // Rounds until player 2 has won: it runs in turbo up its column, turns left
  // near the top and goes on while player 1 runs straight down into the border
  // (it crashes first, on the 439th tick); about 870 points a round for player 2.
  bool play() {
    press({"x", "Return", "Return", "Return", "Return", "Return"});
    if (!wait_for(graphics)) return fail("no graphics screen");
    for (int round = 1;; ++round) {
      if (round == 1)
        press({"a", "odiaeresis"});
      else
        press({"a", "a", "odiaeresis"});
      const auto first = wait_for(
          [](const Capture& c) { return graphics(c) && !loser_named(c) && count(c, 1) >= 40; });
      if (!first) return fail("no round " + std::to_string(round));
      if (!wait_for([&](const Capture& c) { return player_2_top(c) <= 80; }))
        return fail("player 2 did not come near the top");
      press({"period", "period"}, 0);  // two turns counter-clockwise: left
      const auto second = wait_for([](const Capture& c) { return count(c, 1) >= 380; });
      if (!second) return fail("player 1 did not get far");
      ticks_per_second_.push_back((count(second->capture, 1) - count(first->capture, 1)) * 1000.0 /
                                  milliseconds_between(first->when, second->when));

      const auto dots = wait_for(exploding);
      if (!dots) return fail("no explosion");
      const auto end =
          wait_for([](const Capture& c) { return loser_named(c) || border_gone(c); }, 30s);
      if (!end) return fail("the explosion did not end");
      explosion_ms_.push_back(milliseconds_between(dots->when, end->when));
      if (border_gone(end->capture)) break;
    }
    // "Do you want to play again (j/n)", then the closing screen's prompt on
    // the bottom row.
    press({"n", "Return"});
    if (!wait_for([](const Capture& c) {
          for (int y = 464; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
              if (at(c, x, y) != 0) return true;
          return false;
        }))
      return fail("no prompt at the end");
    std::this_thread::sleep_for(200ms);
    return true;
  }

  bool close() {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("VmHWM:")) peak_rss_kib_ = std::atol(line.c_str() + 6);
    const auto asked = Clock::now();
    run_program({built_program("close_window_helper"), window_}, xvfb_.env());
    const auto ended = wait_for_exit(pid_, 5s);
    close_ms_ = milliseconds_between(asked, Clock::now());
    if (!ended) return fail("still running after the close request");
    pid_ = -1;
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

  Xvfb xvfb_;
  pid_t pid_ = -1;
  std::string window_;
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

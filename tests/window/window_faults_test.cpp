// The program in a real window when things go wrong around it: the window
// closed, destroyed or its connection lost during every kind of wait of the
// game, a flood of keys, and an absurdly long answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/headless.h"
#include "tests/window/xvfb.h"
#include "window/frame.h"
#include "window/host.h"

namespace zavro::testing {
namespace {

// Title key, three empty names (the defaults, no player 3), level 0 (no
// rocks) and the standard keys: the graphics screen waits for a round key.
const std::vector<std::string> set_up = {"x", "Return", "Return", "Return", "Return", "Return"};

std::vector<std::string> then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// "a" starts the round; two clockwise turns of player 1 ("x") send it from
// its start at 40,40 to the left border, where it crashes within a second.
const std::vector<std::string> crash_player_1 = then(set_up, {"a", "x", "x"});

std::uint32_t at(const Capture& c, int x, int y) {
  return c.rgb[std::size_t(y) * c.width + x];
}

bool any_pixel(const Capture& c, int left, int top, int right, int bottom,
               const std::function<bool(std::uint32_t)>& test) {
  for (int y = top; y < bottom && y < c.height; ++y)
    for (int x = left; x < right && x < c.width; ++x)
      if (test(at(c, x, y))) return true;
  return false;
}

bool drawn(const Capture& c) {
  return any_pixel(c, 0, 0, c.width, c.height, [](std::uint32_t p) { return p != 0; });
}

bool graphics(const Capture& c) {
  return c.width == 640 && c.height == 480;
}

// Player 1's first trail pixel, just below its start.
bool round_running(const Capture& c) {
  return graphics(c) && at(c, 40, 41) == palette_rgb[1];
}

// The explosion's dots are the only pixels in colours 8 to 14.
bool exploding(const Capture& c) {
  return graphics(c) && any_pixel(c, 0, 0, c.width, c.height, [](std::uint32_t p) {
           for (int index = 8; index <= 14; ++index)
             if (p == palette_rgb[index]) return true;
           return false;
         });
}

// After the explosion "<loser> Lost !!!" stands in white from row 8, column 10,
// where no trail of these rounds passes.
bool loser_named(const Capture& c) {
  return graphics(c) &&
         any_pixel(c, 72, 112, 72 + 16 * 8, 128, [](std::uint32_t p) { return p == 0xFFFFFF; });
}

// Where the capture differs from the screen's picture; the cell of a blinking
// edit cursor is left out.
std::string difference(const Capture& c, const Screen& screen) {
  const PictureSize size = picture_size(screen.mode());
  if (c.width != size.width || c.height != size.height)
    return "capture " + std::to_string(c.width) + "x" + std::to_string(c.height);
  const std::vector<std::uint32_t> expected = render_frame(screen);
  const Screen::EditCursor cursor = screen.edit_cursor();
  int wrong = 0;
  std::string first;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      if (cursor.active && y / 16 + 1 == cursor.row && x / 8 + 1 == cursor.column) continue;
      if (at(c, x, y) == expected[std::size_t(y) * size.width + x]) continue;
      if (wrong++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ," + first;
}

// One X server and one program on it per test, so that a test may kill the server.
class WindowFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = std::make_unique<Xvfb>(800, 600);
    if (!xvfb_->running()) GTEST_SKIP() << "no X server for the window tests: " << xvfb_->failure();
    errors_ = std::tmpfile();
    ASSERT_NE(errors_, nullptr);
  }

  void TearDown() override {
    kill_and_reap(pid_);
    if (errors_ != nullptr) std::fclose(errors_);
    xvfb_.reset();
  }

  void start_program() {
    pid_ = spawn_program({built_program("zavro")}, xvfb_->env(), -1, fileno(errors_));
    ASSERT_GT(pid_, 0) << "cannot start " << built_program("zavro");
    place_window();
  }

  // The window host with another game routine, in a process of its own.
  void start_host(const GameRoutine& routine) {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setenv("DISPLAY", xvfb_->display().c_str(), 1);
      dup2(fileno(errors_), 2);
      _exit(run_window_host(routine));
    }
    place_window();
  }

  // Bare Xvfb has no window manager: the window goes to the corner, with the focus.
  void place_window() {
    const auto id = find_window(*xvfb_, "Untitled", 20s);
    ASSERT_TRUE(id) << "no window titled \"Untitled\"";
    window_ = *id;
    xvfb_->xdotool({"windowmove", "--sync", window_, "0", "0"});
    xvfb_->xdotool({"windowfocus", "--sync", window_});
  }

  // Keys through the server's keyboard, this many milliseconds apart.
  void press(const std::vector<std::string>& keysyms, int delay = 30) {
    std::vector<std::string> args{"key", "--delay", std::to_string(delay)};
    args.insert(args.end(), keysyms.begin(), keysyms.end());
    xvfb_->xdotool(args);
  }

  std::optional<Capture> capture() { return capture_window(*xvfb_, window_); }

  // The first capture that passes the test, or nothing after the timeout.
  std::optional<Capture> wait_for(const std::function<bool(const Capture&)>& test,
                                  std::chrono::milliseconds timeout = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      if (auto c = capture(); c && test(*c)) return c;
      std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
  }

  // Waits until the window shows the headless game's screen after the same keys.
  std::string wait_for_picture(const std::function<void(ScriptedKeys&)>& keys) {
    HeadlessHost h;
    keys(h.keys);
    if (h.run() != HeadlessHost::End::script_used_up) return "the headless game ended";
    std::string last = "no capture";
    wait_for([&](const Capture& c) {
      last = difference(c, h.screen);
      return last.empty();
    });
    return last;
  }

  // Sends the window manager's close request and checks that the program ends
  // with status 0, within a second of the request and without a word.
  void close_and_expect_clean_exit() {
    run_program({built_program("close_window_helper"), window_}, xvfb_->env());
    expect_exit(std::chrono::steady_clock::now(), 0, "");
  }

  void expect_exit(std::chrono::steady_clock::time_point asked, int status,
                   const std::string& message) {
    const auto ended = wait_for_exit(pid_, 5s);
    const auto took = std::chrono::steady_clock::now() - asked;
    ASSERT_TRUE(ended) << "still running 5 s after the window went";
    pid_ = -1;
    ASSERT_TRUE(WIFEXITED(*ended)) << "ended by signal " << WTERMSIG(*ended);
    EXPECT_EQ(WEXITSTATUS(*ended), status);
    EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                        << " ms";
    EXPECT_EQ(errors(), message);
  }

  std::string errors() {
    std::fflush(errors_);
    std::rewind(errors_);
    return read_all(fileno(errors_));
  }

  std::unique_ptr<Xvfb> xvfb_;
  pid_t pid_ = -1;
  std::FILE* errors_ = nullptr;
  std::string window_;
};

enum class Moment { title, level_question, round, explosion, between_rounds, end_prompt };
enum class Ending { close_request, destroyed, client_killed, server_killed };

struct Case {
  const char* name;
  Moment moment;
  Ending ending;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class WindowFaultsWhileWaiting : public WindowFaults, public ::testing::WithParamInterface<Case> {};

// Each kind of wait of the game: a busy poll of the keys (title, between rounds,
// the end-of-program prompt), the line editor, the ticks' pauses and the
// explosion's empty loops.
TEST_P(WindowFaultsWhileWaiting, TheProgramEndsAtOnceWithoutACrash) {
  const Case& c = GetParam();
  switch (c.moment) {
    case Moment::title:
      ASSERT_NO_FATAL_FAILURE(start_program());
      ASSERT_TRUE(wait_for(drawn)) << "no title";
      break;
    case Moment::level_question:
      ASSERT_NO_FATAL_FAILURE(start_program());
      ASSERT_TRUE(wait_for(drawn)) << "no title";
      press({"x", "Return", "Return", "Return"});
      ASSERT_EQ(wait_for_picture([](ScriptedKeys& k) { k.type("x\r\r\r"); }), "")
          << "the level question";
      break;
    case Moment::round:
      ASSERT_NO_FATAL_FAILURE(start_program());
      ASSERT_TRUE(wait_for(drawn)) << "no title";
      press(then(set_up, {"a"}));
      ASSERT_TRUE(wait_for(round_running)) << "no round";
      break;
    case Moment::explosion:
    case Moment::between_rounds:
      ASSERT_NO_FATAL_FAILURE(start_program());
      ASSERT_TRUE(wait_for(drawn)) << "no title";
      press(crash_player_1);
      ASSERT_TRUE(wait_for(c.moment == Moment::explosion ? exploding : loser_named))
          << (c.moment == Moment::explosion ? "no explosion" : "no loser named");
      break;
    case Moment::end_prompt:
      ASSERT_NO_FATAL_FAILURE(start_host([](Platform& platform) { end_program(platform); }));
      ASSERT_TRUE(wait_for(drawn)) << "no prompt";
      break;
  }

  // Each ending's tool returns once the server has done its part: the time
  // counts from there.
  switch (c.ending) {
    case Ending::close_request:
      run_program({built_program("close_window_helper"), window_}, xvfb_->env());
      break;
    case Ending::destroyed:
      xvfb_->xdotool({"windowclose", window_});
      break;
    case Ending::client_killed:
      xvfb_->xdotool({"windowkill", window_});
      break;
    case Ending::server_killed:
      kill(xvfb_->pid(), SIGKILL);
      break;
  }
  const auto asked = std::chrono::steady_clock::now();
  const bool lost = c.ending == Ending::client_killed || c.ending == Ending::server_killed;
  expect_exit(asked, lost ? 1 : 0, lost ? "zavro: lost the connection to the display\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WindowFaultsWhileWaiting,
    ::testing::Values(
        Case{"closed_at_the_level_question", Moment::level_question, Ending::close_request},
        Case{"closed_in_the_explosion", Moment::explosion, Ending::close_request},
        Case{"closed_between_rounds", Moment::between_rounds, Ending::close_request},
        Case{"closed_at_the_end_prompt", Moment::end_prompt, Ending::close_request},
        Case{"destroyed_in_the_explosion", Moment::explosion, Ending::destroyed},
        Case{"destroyed_at_the_end_prompt", Moment::end_prompt, Ending::destroyed},
        Case{"client_killed_in_a_round", Moment::round, Ending::client_killed},
        Case{"client_killed_in_the_explosion", Moment::explosion, Ending::client_killed},
        Case{"server_killed_at_the_title", Moment::title, Ending::server_killed},
        Case{"server_killed_in_a_round", Moment::round, Ending::server_killed},
        Case{"server_killed_in_the_explosion", Moment::explosion, Ending::server_killed}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The game takes no key during the explosion, so a flood then fills the queue.
// What survives shows after it: ten keys are dropped, one ends the wait between
// rounds, one starts the next round, and only the rest reach the ticks.
TEST_F(WindowFaults, AThousandKeysInASecondLeaveFifteenWaiting) {
  ASSERT_NO_FATAL_FAILURE(start_program());
  ASSERT_TRUE(wait_for(drawn)) << "no title";
  press(crash_player_1);
  ASSERT_TRUE(wait_for(exploding)) << "no explosion";

  const std::string sent =
      run_program({built_program("key_flood_helper"), window_, "x", "1000"}, xvfb_->env()).output;
  ASSERT_FALSE(sent.empty()) << "no flood";
  ASSERT_LT(std::atof(sent.c_str()), 1000.0) << "1,000 keys took over a second: " << sent;
  const auto after = capture();
  ASSERT_TRUE(after);
  ASSERT_FALSE(loser_named(*after)) << "the explosion ended before the last key was sent";

  // Fifteen waiting leave three clockwise turns of player 1 for the first three
  // ticks: a step down to 40,41 and a turn down-left, a step to 39,42 and a turn
  // left, a step to 38,42 and a turn up-left; then up-left from 37,41 until the
  // border at 0,4. One key more would turn it up, one less would leave it going left.
  std::set<std::pair<int, int>> path{{40, 41}, {39, 42}, {38, 42}};
  for (int k = 0; k <= 36; ++k) path.insert({37 - k, 41 - k});
  // The next round follows the explosion at once; it shows no explosion's dots
  // and no loser until player 1 crashes again.
  const auto next_round = wait_for([](const Capture& c) {
    if (!graphics(c) || exploding(c) || loser_named(c)) return false;
    int painted = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) painted += at(c, x, y) == palette_rgb[1];
    return painted >= 10;
  });
  ASSERT_TRUE(next_round) << "the next round did not start by itself";
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      if (at(*next_round, x, y) == palette_rgb[1]) {
        EXPECT_TRUE(path.count({x, y})) << "player 1 painted " << x << "," << y;
      }
    }
  }

  // The program goes on: the crash at the border, then a clean close.
  ASSERT_TRUE(wait_for(loser_named)) << "no loser named after the second round";
  close_and_expect_clean_exit();
}

// A name of 2,000 characters fills the set-up's text screen many times over,
// then wraps and scrolls the graphics screen's text grid in " Lost !!!", the
// score table and the record line. Player 1 runs straight down into the border.
TEST_F(WindowFaults, AnAnswerOf2000CharactersWrapsAndScrolls) {
  std::string answer;
  std::vector<std::string> keysyms;
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int i = 0; i < 2000; ++i) {
    answer += letters[i % letters.size()];
    keysyms.emplace_back(1, answer.back());
  }
  ASSERT_NO_FATAL_FAILURE(start_program());
  ASSERT_TRUE(wait_for(drawn)) << "no title";
  press({"x"});
  press(keysyms, 2);
  EXPECT_EQ(wait_for_picture([&](ScriptedKeys& k) { k.type("x" + answer); }), "")
      << "the answer being typed";

  press({"Return", "Return", "Return", "Return", "Return", "a"});
  EXPECT_EQ(wait_for_picture(
                [&](ScriptedKeys& k) { k.type("x" + answer + "\r\r\r\r\ra").idle(1'000'000); }),
            "")
      << "the round's end";
  close_and_expect_clean_exit();
}

}  // namespace
}  // namespace zavro::testing

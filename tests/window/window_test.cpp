// The program in a real window, on an X server of the test's own: what the
// window shows after typed keys against the headless host's screen memory after
// the same keys, the window's sizes, closing, and the faults of the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"
#include "tests/support/headless.h"
#include "tests/window/xvfb.h"
#include "window/frame.h"
#include "window/host.h"

namespace zavro::testing {
namespace {

struct Expected {
  PictureSize size{0, 0};
  std::vector<std::uint32_t> rgb;
  Screen::EditCursor cursor;
};

// The headless game after the keys, until it waits for one more.
Expected expected_after(const std::function<void(ScriptedKeys&)>& keys) {
  HeadlessHost h;
  keys(h.keys);
  EXPECT_EQ(h.run(), HeadlessHost::End::script_used_up);
  return {picture_size(h.screen.mode()), render_frame(h.screen), h.screen.edit_cursor()};
}

// The capture scaled down by a whole factor, from the picture's place in it.
std::string difference(const Capture& capture, const Expected& expected, int left = 0, int top = 0,
                       int factor = 1) {
  const int width = expected.size.width, height = expected.size.height;
  if (capture.width < left + width * factor || capture.height < top + height * factor)
    return "capture " + std::to_string(capture.width) + "x" + std::to_string(capture.height);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The blinking edit cursor may be lit or not.
      const bool cursor_cell = expected.cursor.active && y / 16 + 1 == expected.cursor.row &&
                               x / 8 + 1 == expected.cursor.column;
      if (cursor_cell) continue;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint32_t got =
              capture
                  .rgb[std::size_t(top + y * factor + dy) * capture.width + left + x * factor + dx];
          if (got == expected.rgb[std::size_t(y) * width + x]) continue;
          if (wrong++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "first at %d,%d: %06X instead of %06X", x, y, got,
                          expected.rgb[std::size_t(y) * width + x]);
            first = text;
          }
        }
      }
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, " + first;
}

class WindowTest : public ::testing::Test {
 protected:
  // One server for every test of the suite.
  static void SetUpTestSuite() { server_ = new Xvfb(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!xvfb_.running()) GTEST_SKIP() << "no X server for the window tests: " << xvfb_.failure();
  }

  void TearDown() override {
    kill_and_reap(pid_);
    if (errors_ != nullptr) std::fclose(errors_);
  }

  // Starts the program and waits for its window.
  void start() {
    stop_and_keep_errors();
    pid_ = spawn_program({built_program("zavro")}, xvfb_.env(), -1, fileno(errors_));
    ASSERT_GT(pid_, 0) << "cannot start " << built_program("zavro");
    place_window();
  }

  // The window host in a process of its own with another game routine.
  void start_host(const GameRoutine& routine) {
    stop_and_keep_errors();
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setenv("DISPLAY", xvfb_.display().c_str(), 1);
      dup2(fileno(errors_), 2);
      _exit(run_window_host(routine));
    }
    place_window();
  }

  void stop_and_keep_errors() {
    kill_and_reap(pid_);
    pid_ = -1;
    if (errors_ != nullptr) std::fclose(errors_);
    errors_ = std::tmpfile();
  }

  // Finds the window and moves it to the screen's corner (bare Xvfb has no
  // window manager to place it), with the keyboard focus.
  void place_window() {
    const auto id = find_window(xvfb_, "Untitled", 20s);
    ASSERT_TRUE(id) << "no window titled \"Untitled\"";
    window_ = *id;
    xdotool({"windowmove", "--sync", window_, "0", "0"});
    xdotool({"windowfocus", "--sync", window_});
  }

  void xdotool(const std::vector<std::string>& args) { xvfb_.xdotool(args); }
  // Keys through the server's keyboard, as a player types them.
  void press(const std::vector<std::string>& keysyms) {
    std::vector<std::string> args{"key", "--delay", "30"};
    args.insert(args.end(), keysyms.begin(), keysyms.end());
    xdotool(args);
  }

  std::optional<Geometry> geometry() { return window_geometry(xvfb_, window_); }

  // Waits until the window shows the expected picture; the last difference.
  std::string wait_for_picture(const Expected& expected, int left = 0, int top = 0,
                               int factor = 1) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::string last = "no capture";
    do {
      if (const auto capture = capture_window(xvfb_, window_)) {
        last = difference(*capture, expected, left, top, factor);
        if (last.empty()) return last;
      }
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return last;
  }

  std::string errors() {
    std::fflush(errors_);
    std::rewind(errors_);
    return read_all(fileno(errors_));
  }

  static inline Xvfb* server_ = nullptr;
  const Xvfb& xvfb_ = *server_;
  pid_t pid_ = -1;
  std::FILE* errors_ = nullptr;
  std::string window_;
};

TEST_F(WindowTest, TypedKeysReachTheGameAndTheWindowShowsItsScreen) {
  ASSERT_NO_FATAL_FAILURE(start());
  const auto size = geometry();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 400);

  EXPECT_EQ(wait_for_picture(expected_after([](ScriptedKeys&) {})), "") << "the title";

  press({"i"});
  EXPECT_EQ(wait_for_picture(expected_after([](ScriptedKeys& k) { k.type("i"); })), "")
      << "the instructions";

  // Back to the title, on to the first name: Latin-1, Ctrl with a letter, Tab and
  // Backspace reach the line editor; F1 and both Deletes are extended keys, which
  // it skips; keypad 5 without Num Lock, the modifiers and lock keys add nothing.
  press({"x",       "x",         "R",          "u",         "x",         "BackSpace",
         "v",       "o",         "odiaeresis", "ctrl+a",    "Tab",       "F1",
         "Delete",  "KP_Delete", "KP_Begin",   "Shift_L",   "Control_L", "Alt_L",
         "Super_L", "Num_Lock",  "Num_Lock",   "Caps_Lock", "Caps_Lock"});
  const auto name = [](ScriptedKeys& k) {
    k.type("ixxRux\bvo\xF6\x01\t")
        .key(extended_key(59))
        .key(extended_key(83))
        .key(extended_key(83));
  };
  EXPECT_EQ(wait_for_picture(expected_after(name)), "") << "the first name being typed";

  // The rest of the set-up, then the graphics screen and the first field.
  press({"Return", "Return", "Return", "1", "Return", "Return"});
  const Expected field = expected_after([&](ScriptedKeys& k) {
    name(k);
    k.type("\r\r\r1\r\r");
  });
  ASSERT_EQ(field.size.height, 480);
  EXPECT_EQ(wait_for_picture(field), "") << "the first field";
  const auto graphics_size = geometry();
  ASSERT_TRUE(graphics_size);
  EXPECT_EQ(graphics_size->width, 640);
  EXPECT_EQ(graphics_size->height, 480);
  EXPECT_EQ(errors(), "");
}

TEST_F(WindowTest, PictureScalesToTheWindowWithItsAspectKept) {
  ASSERT_NO_FATAL_FAILURE(start());
  const Expected title = expected_after([](ScriptedKeys&) {});
  ASSERT_EQ(wait_for_picture(title), "");

  const struct {
    int width, height, left, top, factor;
  } whole_factors[] = {{1280, 800, 0, 0, 2}, {700, 500, 30, 50, 1}, {1400, 1000, 60, 100, 2}};
  for (const auto& c : whole_factors) {
    xdotool({"windowsize", "--sync", window_, std::to_string(c.width), std::to_string(c.height)});
    EXPECT_EQ(wait_for_picture(title, c.left, c.top, c.factor), "") << c.width << "x" << c.height;
    const auto capture = capture_window(xvfb_, window_);
    ASSERT_TRUE(capture);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (x < c.left || x >= c.left + 640 * c.factor || y < c.top ||
            y >= c.top + 400 * c.factor) {
          ASSERT_EQ(capture->rgb[std::size_t(y) * c.width + x], 0u)
              << c.width << "x" << c.height << ": margin at " << x << "," << y;
        }
  }

  // Half the size: every window pixel the mean of the 2x2 picture pixels under it.
  xdotool({"windowsize", "--sync", window_, "320", "200"});
  Expected half{{320, 200}, std::vector<std::uint32_t>(320 * 200), {}};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      std::uint32_t mean = 0;
      for (int shift : {16, 8, 0}) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            sum += (title.rgb[std::size_t(2 * y + dy) * 640 + 2 * x + dx] >> shift) & 0xFF;
        mean |= std::uint32_t(sum / 4) << shift;
      }
      half.rgb[std::size_t(y) * 320 + x] = mean;
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  int worst = 256;
  while (worst > 2 && std::chrono::steady_clock::now() < deadline) {
    const auto capture = capture_window(xvfb_, window_);
    if (!capture || capture->width != 320 || capture->height != 200) continue;
    worst = 0;
    for (std::size_t p = 0; p < half.rgb.size(); ++p)
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(int((capture->rgb[p] >> shift) & 0xFF) -
                                         int((half.rgb[p] >> shift) & 0xFF)));
  }
  EXPECT_LE(worst, 2) << "largest difference of a colour channel from the 2x2 mean";

  // A size of the user's own survives the switch to the graphics screen.
  xdotool({"windowsize", "--sync", window_, "1280", "800"});
  press({"x", "Return", "Return", "Return", "1", "Return", "Return"});
  const Expected field = expected_after([](ScriptedKeys& k) { k.type("x\r\r\r1\r\r"); });
  EXPECT_EQ(wait_for_picture(field, 320, 160, 1), "") << "the field at 1280x800";
  const auto size = geometry();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 1280);
  EXPECT_EQ(size->height, 800);
}

TEST_F(WindowTest, ClosingOrLosingTheWindowEndsTheProgramAtOnce) {
  enum class Ending { close_request, destroyed, connection_lost };
  const struct {
    const char* moment;
    std::vector<std::string> keys;
    Ending ending;
    int status;
  } cases[] = {
      {"title", {}, Ending::close_request, 0},
      {"instructions", {"i"}, Ending::close_request, 0},
      {"name being typed", {"x", "R", "u"}, Ending::close_request, 0},
      {"round",
       {"x", "Return", "Return", "Return", "1", "Return", "Return", "x"},
       Ending::close_request,
       0},
      {"title", {}, Ending::destroyed, 0},
      {"round",
       {"x", "Return", "Return", "Return", "1", "Return", "Return", "x"},
       Ending::destroyed,
       0},
      {"title", {}, Ending::connection_lost, 1},
  };
  const Expected title = expected_after([](ScriptedKeys&) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(wait_for_picture(title), "");
    if (!c.keys.empty()) press(c.keys);
    std::this_thread::sleep_for(300ms);

    switch (c.ending) {
      case Ending::close_request:
        run_program({built_program("close_window_helper"), window_}, xvfb_.env());
        break;
      case Ending::destroyed:
        xdotool({"windowclose", window_});
        break;
      case Ending::connection_lost:
        xdotool({"windowkill", window_});
        break;
    }
    // Counted from the moment the window went, not from the helper's start.
    const auto asked = std::chrono::steady_clock::now();
    const auto status = wait_for_exit(pid_, 1s);
    ASSERT_TRUE(status) << "still running 1 s after the window went";
    pid_ = -1;
    const auto took = std::chrono::steady_clock::now() - asked;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), c.status);
    EXPECT_LT(took, 1s);
    EXPECT_EQ(errors(), c.status == 0 ? "" : "zavro: lost the connection to the display\n");
  }
}

TEST_F(WindowTest, EndOfProgramEndsWithStatusZeroAndTheWindowGoes) {
  ASSERT_NO_FATAL_FAILURE(start_host([](Platform& platform) { end_program(platform); }));
  HeadlessHost h;
  try {
    end_program(h.platform);
  } catch (const ScriptEnded&) {
  }
  ASSERT_EQ(wait_for_picture({picture_size(h.screen.mode()), render_frame(h.screen), {}}), "")
      << "the prompt";
  press({"x"});
  const auto status = wait_for_exit(pid_, 1s);
  ASSERT_TRUE(status) << "still running 1 s after the key";
  pid_ = -1;
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_FALSE(find_window(xvfb_, "Untitled", 0ms)) << "the window is still there";
  EXPECT_EQ(errors(), "");
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndFails) {
  for (const std::vector<std::string>& env :
       {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY="},
        std::vector<std::string>{"DISPLAY=:64999"}}) {
    SCOPED_TRACE(env.empty() ? "no DISPLAY" : env[0]);
    std::FILE* errors = std::tmpfile();
    const pid_t pid = spawn_program({built_program("zavro")}, env, -1, fileno(errors));
    ASSERT_GT(pid, 0);
    const auto status = wait_for_exit(pid, 10s);
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_NE(WEXITSTATUS(*status), 0);
    std::rewind(errors);
    const std::string text = read_all(fileno(errors));
    std::fclose(errors);
    EXPECT_NE(text.find("display"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_TRUE(text.ends_with('\n')) << text;
  }
}

}  // namespace
}  // namespace zavro::testing

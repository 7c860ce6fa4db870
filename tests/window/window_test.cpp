// The program in a real window, on an X server of the test's own: what the
// window shows after typed keys against the headless host's screen memory after
// the same keys, the window's sizes, closing, and the faults of the display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"
#include "tests/support/headless.h"
#include "tests/support/real_window.h"
#include "window/frame.h"

namespace zavro::testing {
namespace {

// One server for every test of the suite.
class WindowTest : public ::testing::Test {
 protected:
  // The server is built once before any fixture, since every program_ binds to *server_ when
  // constructed; the default 1600x1200 screen leaves room for the 1400x1000 window resized to
  // below.
  static void SetUpTestSuite() { server_ = new Xvfb(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    // A server that failed to start leaves an empty display, so each test is skipped with the
    // reason the Xvfb recorded.
    if (!server_->running())
      GTEST_SKIP() << "no X server for the window tests: " << server_->failure();
  }

  // The --sync flag makes xdotool return only once the window has the new size, so the next
  // capture or wait sees it.
  void resize(int width, int height) {
    server_->xdotool(
        {"windowsize", "--sync", program_.window(), std::to_string(width), std::to_string(height)});
  }

  static inline Xvfb* server_ = nullptr;
  WindowProgram program_{*server_};
};

// The title screen opens the window at 640x400; after the set-up's switch to graphics it must
// become 640x480.
TEST_F(WindowTest, TypedKeysReachTheGameAndTheWindowShowsItsScreen) {
  ASSERT_EQ(program_.start(), "");
  const auto size = program_.geometry();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 400);

  EXPECT_EQ(program_.wait_for_picture(headless_picture_after([](ScriptedKeys&) {})), "")
      << "the title";

  program_.press({"i"});
  EXPECT_EQ(program_.wait_for_picture(headless_picture_after([](ScriptedKeys& k) { k.type("i"); })),
            "")
      << "the instructions";

  // Back to the title, on to the first name: Latin-1, Ctrl with a letter, Tab and
  // Backspace reach the line editor; F1 and both Deletes are extended keys, which
  // it skips; keypad 5 without Num Lock, the modifiers and lock keys add nothing.
  program_.press({"x",       "x",         "R",          "u",         "x",         "BackSpace",
                  "v",       "o",         "odiaeresis", "ctrl+a",    "Tab",       "F1",
                  "Delete",  "KP_Delete", "KP_Begin",   "Shift_L",   "Control_L", "Alt_L",
                  "Super_L", "Num_Lock",  "Num_Lock",   "Caps_Lock", "Caps_Lock"});
  // The same keys as bytes for the headless host: "i" and "x" stand for the instructions and the
  // way back, ö is 0xF6 in Latin-1, ctrl+a is 0x01, and the three extended keys are F1 and the two
  // Deletes in the order pressed; the keypad, modifier and lock keys have no counterpart because
  // they add nothing.
  const auto name = [](ScriptedKeys& k) {
    k.type("ixxRux\bvo\xF6\x01\t")
        .key(extended_key(59))
        .key(extended_key(83))
        .key(extended_key(83));
  };
  EXPECT_EQ(program_.wait_for_picture(headless_picture_after(name)), "")
      << "the first name being typed";

  // The rest of the set-up, then the graphics screen and the first field.
  program_.press({"Return", "Return", "Return", "1", "Return", "Return"});
  // The headless picture replays every key the window got since its start, so the name's keys come
  // first and then the set-up's.
  const Picture field = headless_picture_after([&](ScriptedKeys& k) {
    name(k);
    k.type("\r\r\r1\r\r");
  });
  // The field is checked to be 480 high before comparing, so a missing switch of screens fails
  // here rather than as a pixel difference.
  ASSERT_EQ(field.size.height, 480);
  EXPECT_EQ(program_.wait_for_picture(field), "") << "the first field";
  const auto graphics_size = program_.geometry();
  ASSERT_TRUE(graphics_size);
  EXPECT_EQ(graphics_size->width, 640);
  EXPECT_EQ(graphics_size->height, 480);
  EXPECT_EQ(program_.errors(), "");
}

// A still screen is not drawn again on the program's own: when X exposes the
// window, though, it draws what the screen shows.
TEST_F(WindowTest, AnUncoveredWindowShowsItsScreenAgain) {
  ASSERT_EQ(program_.start(), "");
  const Picture title = headless_picture_after([](ScriptedKeys&) {});
  ASSERT_EQ(program_.wait_for_picture(title), "");

  // A helper's window covers the program's; the title must come back only through the redraw X
  // asks for once the helper has exited with status 0.
  const pid_t cover =
      spawn_program({built_program("cover_window_helper"), "640", "400", "500"}, server_->env());
  ASSERT_GT(cover, 0);
  // Covered means any pixel differs from the title picture.
  const auto covered = [&](const Capture& c) { return !difference(c, title).empty(); };
  EXPECT_TRUE(program_.wait_for(covered, 2s)) << "the cover over the window";
  const auto ended = wait_for_exit(cover, 5s);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
  EXPECT_EQ(program_.wait_for_picture(title), "") << "the title after the cover went";
  EXPECT_EQ(program_.errors(), "");
}

TEST_F(WindowTest, PictureScalesToTheWindowWithItsAspectKept) {
  ASSERT_EQ(program_.start(), "");
  const Picture title = headless_picture_after([](ScriptedKeys&) {});
  ASSERT_EQ(program_.wait_for_picture(title), "");

  // The picture is scaled by the largest whole factor that fits and centred: at 700x500 both
  // ratios are under 2, so factor 1 and margins (700-640)/2=30 and (500-400)/2=50; at 1400x1000
  // the factor is min(2.18, 2.5) truncated to 2, giving 1280x800 at 60,100.
  const struct {
    int width, height, left, top, factor;
  } whole_factors[] = {{1280, 800, 0, 0, 2}, {700, 500, 30, 50, 1}, {1400, 1000, 60, 100, 2}};
  for (const auto& c : whole_factors) {
    resize(c.width, c.height);
    EXPECT_EQ(program_.wait_for_picture(title, {c.left, c.top, c.factor}), "")
        << c.width << "x" << c.height;
    const auto capture = program_.capture();
    ASSERT_TRUE(capture);
    ASSERT_EQ(capture->width, c.width);
    ASSERT_EQ(capture->height, c.height);
    // Every pixel outside the scaled picture must be black.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (x < c.left || x >= c.left + 640 * c.factor || y < c.top ||
            y >= c.top + 400 * c.factor) {
          ASSERT_EQ(capture->at(x, y), 0u)
              << c.width << "x" << c.height << ": margin at " << x << "," << y;
        }
  }

  // Half the size: every window pixel the mean of the 2x2 picture pixels under it.
  resize(320, 200);
  // The expected half-size picture: each channel is the truncated integer mean of its 2x2 block,
  // so channel values 0, 0, 255, 255 give 510/4 = 127.
  std::vector<std::uint32_t> half(320 * 200);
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
      half[std::size_t(y) * 320 + x] = mean;
    }
  }
  // The window may redraw after a delay, so captures repeat until every channel is within 2 or 30
  // seconds pass; worst starts at 256 so the loop runs at least once, and captures of a stale size
  // are skipped, leaving worst unchanged.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  int worst = 256;
  while (worst > 2 && std::chrono::steady_clock::now() < deadline) {
    const auto capture = program_.capture();
    if (!capture || capture->width != 320 || capture->height != 200) continue;
    worst = 0;
    for (std::size_t p = 0; p < half.size(); ++p)
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(int((capture->rgb[p] >> shift) & 0xFF) -
                                         int((half[p] >> shift) & 0xFF)));
  }
  EXPECT_LE(worst, 2) << "largest difference of a colour channel from the 2x2 mean";

  // A size of the user's own survives the switch to the graphics screen.
  resize(1280, 800);
  program_.press({"x", "Return", "Return", "Return", "1", "Return", "Return"});
  const Picture field = headless_picture_after([](ScriptedKeys& k) { k.type("x\r\r\r1\r\r"); });
  // At 1280x800 the 640x480 field fits only at factor 1 (800/480 is under 2), centred at
  // (1280-640)/2=320 and (800-480)/2=160.
  EXPECT_EQ(program_.wait_for_picture(field, {320, 160, 1}), "") << "the field at 1280x800";
  // The window keeps the user's size instead of returning to 640x480.
  const auto size = program_.geometry();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 1280);
  EXPECT_EQ(size->height, 800);
}

TEST_F(WindowTest, ClosingOrLosingTheWindowEndsTheProgramAtOnce) {
  using enum WindowEnding;
  const std::vector<std::string> round = {"x", "Return", "Return", "Return",
                                          "1", "Return", "Return", "x"};
  const struct {
    const char* moment;
    std::vector<std::string> keys;
    WindowEnding ending;
  } cases[] = {
      {"title", {}, close_request},
      {"instructions", {"i"}, close_request},
      {"name being typed", {"x", "R", "u"}, close_request},
      {"round", round, close_request},
      {"title", {}, destroyed},
      {"round", round, destroyed},
      {"title", {}, client_killed},
  };
  // The title picture is computed once; each case starts a fresh program on the shared server
  // after the previous one ended.
  const Picture title = headless_picture_after([](ScriptedKeys&) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    ASSERT_EQ(program_.start(), "");
    ASSERT_EQ(program_.wait_for_picture(title), "");
    if (!c.keys.empty()) program_.press(c.keys);
    // The pause gives the program time to act on the keys before the window is ended.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(program_.end_window(c.ending), "");
  }
}

TEST_F(WindowTest, EndOfProgramEndsWithStatusZeroAndTheWindowGoes) {
  // Only the end-of-program part runs in the window; on the headless host the same call ends by
  // throwing ScriptEnded, which is caught so the prompt it left can be compared.
  ASSERT_EQ(program_.start_host([](Platform& platform) { end_program(platform); }), "");
  HeadlessHost h;
  try {
    end_program(h.platform);
  } catch (const ScriptEnded&) {
  }
  ASSERT_EQ(program_.wait_for_picture(picture_of(h.screen)), "") << "the prompt";
  program_.press({"x"});
  // The key must end the program with status 0 and no error text.
  EXPECT_EQ(program_.check_end(std::chrono::steady_clock::now(), 0, ""), "") << "after the key";
  // With a 0 ms timeout find_window searches exactly once.
  EXPECT_FALSE(find_window(*server_, "Untitled", 0ms)) << "the window is still there";
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndFails) {
  // No DISPLAY at all, an empty one, and a display number with no server; spawn_program passes
  // exactly this environment.
  for (const std::vector<std::string>& env :
       {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY="},
        std::vector<std::string>{"DISPLAY=:64999"}}) {
    SCOPED_TRACE(env.empty() ? "no DISPLAY" : env[0]);
    const ErrorFile errors;
    const pid_t pid = spawn_program({built_program("zavro")}, env, -1, errors.fd());
    ASSERT_GT(pid, 0);
    const auto status = wait_for_exit(pid, 10s);
    // A program still running after 10 seconds is killed and reaped so no child outlives the test.
    if (!status) kill_and_reap(pid);
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_NE(WEXITSTATUS(*status), 0);
    const std::string text = errors.text();
    EXPECT_NE(text.find("display"), std::string::npos) << text;
    // The message must be a single line ending in a newline.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_TRUE(text.ends_with('\n')) << text;
  }
}

}  // namespace
}  // namespace zavro::testing

// The program in a real window when things go wrong around it: the window
// closed, destroyed or its connection lost during every kind of wait of the
// game, a flood of keys, an absurdly long answer, and a server that resets
// while the program starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/headless.h"
#include "tests/support/real_window.h"
#include "window/frame.h"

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

// Player 1's first trail pixel, just below its start.
bool round_running(const Capture& c) {
  return shows_graphics(c) && c.at(40, 41) == palette_rgb[1];
}

// One X server and one program on it per test, so that a test may kill the server.
class WindowFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running())
      GTEST_SKIP() << "no X server for the window tests: " << server_.failure();
  }

  // Sends the window manager's close request and checks that the program ends
  // with status 0, within a second of the request and without a word.
  void close_and_expect_clean_exit() {
    program_.request_close();
    EXPECT_EQ(program_.check_end(std::chrono::steady_clock::now(), 0, ""), "");
  }

  Xvfb server_{{.width = 800, .height = 600}};
  WindowProgram program_{server_};
};

enum class Moment { title, level_question, round, explosion, between_rounds, end_prompt };
using enum WindowEnding;

struct Case {
  const char* name;
  Moment moment;
  WindowEnding ending;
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
      ASSERT_EQ(program_.start(), "");
      ASSERT_TRUE(program_.wait_for(shows_anything)) << "no title";
      break;
    case Moment::level_question:
      ASSERT_EQ(program_.start(), "");
      ASSERT_TRUE(program_.wait_for(shows_anything)) << "no title";
      program_.press({"x", "Return", "Return", "Return"});
      ASSERT_EQ(program_.wait_for_picture(
                    headless_picture_after([](ScriptedKeys& k) { k.type("x\r\r\r"); })),
                "")
          << "the level question";
      break;
    case Moment::round:
      ASSERT_EQ(program_.start(), "");
      ASSERT_TRUE(program_.wait_for(shows_anything)) << "no title";
      program_.press(then(set_up, {"a"}));
      ASSERT_TRUE(program_.wait_for(round_running)) << "no round";
      break;
    case Moment::explosion:
    case Moment::between_rounds:
      ASSERT_EQ(program_.start(), "");
      ASSERT_TRUE(program_.wait_for(shows_anything)) << "no title";
      program_.press(crash_player_1);
      ASSERT_TRUE(
          program_.wait_for(c.moment == Moment::explosion ? shows_explosion : names_the_loser))
          << (c.moment == Moment::explosion ? "no explosion" : "no loser named");
      break;
    case Moment::end_prompt:
      ASSERT_EQ(program_.start_host([](Platform& platform) { end_program(platform); }), "");
      ASSERT_TRUE(program_.wait_for(shows_anything)) << "no prompt";
      break;
  }

  EXPECT_EQ(program_.end_window(c.ending), "");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WindowFaultsWhileWaiting,
    ::testing::Values(Case{"closed_at_the_level_question", Moment::level_question, close_request},
                      Case{"closed_in_the_explosion", Moment::explosion, close_request},
                      Case{"closed_between_rounds", Moment::between_rounds, close_request},
                      Case{"closed_at_the_end_prompt", Moment::end_prompt, close_request},
                      Case{"destroyed_in_the_explosion", Moment::explosion, destroyed},
                      Case{"destroyed_at_the_end_prompt", Moment::end_prompt, destroyed},
                      Case{"client_killed_in_a_round", Moment::round, client_killed},
                      Case{"client_killed_in_the_explosion", Moment::explosion, client_killed},
                      Case{"server_killed_at_the_title", Moment::title, server_killed},
                      Case{"server_killed_in_a_round", Moment::round, server_killed},
                      Case{"server_killed_in_the_explosion", Moment::explosion, server_killed}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The game takes no key during the explosion, so a flood then fills the queue.
// What survives shows after it: ten keys are dropped, one ends the wait between
// rounds, one starts the next round, and only the rest reach the ticks.
TEST_F(WindowFaults, AThousandKeysInASecondLeaveFifteenWaiting) {
  ASSERT_EQ(program_.start(), "");
  ASSERT_TRUE(program_.wait_for(shows_anything)) << "no title";
  program_.press(crash_player_1);
  ASSERT_TRUE(program_.wait_for(shows_explosion)) << "no explosion";

  const std::string sent =
      run_program({built_program("key_flood_helper"), program_.window(), "x", "1000"},
                  server_.env())
          .output;
  ASSERT_FALSE(sent.empty()) << "no flood";
  ASSERT_LT(std::atof(sent.c_str()), 1000.0) << "1,000 keys took over a second: " << sent;
  const auto after = program_.capture();
  ASSERT_TRUE(after);
  ASSERT_FALSE(names_the_loser(*after)) << "the explosion ended before the last key was sent";

  // Fifteen waiting leave three clockwise turns of player 1 for the first three
  // ticks: a step down to 40,41 and a turn down-left, a step to 39,42 and a turn
  // left, a step to 38,42 and a turn up-left; then up-left from 37,41 until the
  // border at 0,4. One key more would turn it up, one less would leave it going left.
  std::set<std::pair<int, int>> path{{40, 41}, {39, 42}, {38, 42}};
  for (int k = 0; k <= 36; ++k) path.insert({37 - k, 41 - k});
  // The next round follows the explosion at once; it shows no explosion's dots
  // and no loser until player 1 crashes again.
  const auto next_round = program_.wait_for([](const Capture& c) {
    if (!shows_graphics(c) || shows_explosion(c) || names_the_loser(c)) return false;
    int painted = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) painted += c.at(x, y) == palette_rgb[1];
    return painted >= 10;
  });
  ASSERT_TRUE(next_round) << "the next round did not start by itself";
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      if (next_round->capture.at(x, y) == palette_rgb[1]) {
        EXPECT_TRUE(path.count({x, y})) << "player 1 painted " << x << "," << y;
      }
    }
  }

  // The program goes on: the crash at the border, then a clean close.
  ASSERT_TRUE(program_.wait_for(names_the_loser)) << "no loser named after the second round";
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
  ASSERT_EQ(program_.start(), "");
  ASSERT_TRUE(program_.wait_for(shows_anything)) << "no title";
  program_.press({"x"});
  program_.press(keysyms, 2);
  EXPECT_EQ(program_.wait_for_picture(
                headless_picture_after([&](ScriptedKeys& k) { k.type("x" + answer); })),
            "")
      << "the answer being typed";

  program_.press({"Return", "Return", "Return", "Return", "Return", "a"});
  EXPECT_EQ(program_.wait_for_picture(headless_picture_after(
                [&](ScriptedKeys& k) { k.type("x" + answer + "\r\r\r\r\ra").idle(1'000'000); })),
            "")
      << "the round's end";
  close_and_expect_clean_exit();
}

// Xvfb as it starts by default resets whenever its last client leaves, and
// refuses connections meanwhile. Another client that connects and leaves every
// 30 ms sets such resets off at any moment of the program's start, which must
// still end with the window up and the program running.
TEST(WindowOnAResettingServer, EveryStartShowsTheWindowAndKeepsRunning) {
  Xvfb server({.width = 800, .height = 600, .reset_when_last_client_leaves = true});
  if (!server.running()) GTEST_SKIP() << "no X server for the window tests: " << server.failure();
  WindowProgram program(server);
  const ComingAndGoingClient other_client(server, 30ms);
  constexpr int starts = 25;
  for (int start = 1; start <= starts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start) + " of " + std::to_string(starts));
    if (const std::string failure = program.start(); !failure.empty()) {
      ADD_FAILURE() << failure;
      continue;
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program.running()) << "ended after its window showed: " << program.errors();
    EXPECT_EQ(program.errors(), "");
    program.stop();
  }
  EXPECT_GT(other_client.visits(), starts) << "the other client hardly came";
}

}  // namespace
}  // namespace zavro::testing

#include "game/explosion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/round_start.h"
#include "platform/console.h"
#include "tests/support/field.h"
#include "tests/support/headless.h"

namespace zavro {
namespace {

using testing::HeadlessHost;

using testing::Field;
using testing::first_difference;
using testing::read_field;

struct Point {
  float x, y;
};

// The pixel a point is drawn on (rounded ties to even), or -1 off the screen.
long pixel_index(Point p) {
  const long x = std::lrint(p.x), y = std::lrint(p.y);
  if (x < 0 || x >= graphics_width || y < 0 || y >= graphics_height) return -1;
  return y * graphics_width + x;
}

// Every dot of an explosion worked out from the generator: 30 sparks of an
// angle and a pace, then one colour value per dot, spark by spark, step by step.
struct Explosion {
  std::array<std::array<Point, 31>, 221> dot{};  // [step][spark]
  std::array<std::array<int, 31>, 221> color{};
};

Explosion expected_explosion(Random& generator, Point crash) {
  Explosion e;
  float angle[31], pace[31];
  for (int k = 1; k <= 30; ++k) {
    angle[k] = generator.random_unit() * 6.2829999923706055f;
    pace[k] = generator.random_unit() * 3.0f;
  }
  for (int s = 1; s <= 220; ++s) {
    for (int k = 1; k <= 30; ++k) {
      const double a = angle[k];
      e.dot[s][k] = {static_cast<float>(crash.x + (s * std::cos(a)) * pace[k]),
                     static_cast<float>(crash.y + (s * std::sin(a)) * pace[k])};
      const float sum = 8.0f + 7.0f * generator.random_unit();
      e.color[s][k] = static_cast<int>(std::floor(sum));
    }
  }
  return e;
}

// How many values to draw from program start so that the last value of the
// next explosion is the generator's largest, 1 - 2^-24.
std::uint64_t draws_before_largest_last_value() {
  Random generator;
  do generator.random_unit();
  while (generator.seed() != 16777215);
  std::uint64_t draws = generator.draws();
  if (draws < 6660) draws += 16777216;  // the sequence repeats after 2^24 values
  return draws - 6660;
}

// A field covered with trails in the players' colours inside the border, so
// that every pixel the explosion touches shows.
void cover_field(HeadlessHost& h) {
  h.keys.type("q");
  run_step(h.game, Step::field_setup);
  run_step(h.game, Step::round_start);
  for (int y = 1; y < 479; ++y)
    for (int x = 1; x < 639; ++x) plot_pixel(h.screen, x, y, 1 + (x + 2 * y) % 4);
}

TEST(CrashExplosion, LeavesHolesWhereverItDrewOrBlanked) {
  struct Case {
    Point crash;
    bool largest_last_value;
  };
  for (const Case c : {Case{{320, 240}, false}, Case{{200, 450}, true}, Case{{3, 2}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.crash.x << ", " << c.crash.y);
    HeadlessHost h;
    cover_field(h);
    plot_pixel(h.screen, c.crash.x, c.crash.y, 15);  // the rock that was hit
    const std::uint64_t draws = c.largest_last_value ? draws_before_largest_last_value() : 0;
    for (std::uint64_t n = 0; n < draws; ++n) h.platform.random.random_unit();
    const Field before = read_field(h.screen);
    h.game.probe_x = c.crash.x;
    h.game.probe_y = c.crash.y;

    ASSERT_TRUE(h.step(Step::crash_explosion));

    Random generator;
    for (std::uint64_t n = 0; n < draws; ++n) generator.random_unit();
    const Explosion e = expected_explosion(generator, c.crash);
    EXPECT_EQ(h.platform.random.draws() - draws, 6660u);

    // Each spark's dot is blanked at the end of its step, spark 30's one step
    // later; the crash pixel is blanked in step 1 and drawn white before every
    // dot. So what the last erase pass blanks decides what is left.
    Field want = before;
    const long crash_pixel = pixel_index(c.crash);
    want[crash_pixel] = 0;
    for (int s = 1; s <= 220; ++s)
      for (int k = 1; k <= 30; ++k)
        if (const long n = pixel_index(e.dot[s][k]); n >= 0) want[n] = 0;
    std::vector<long> last_blanked{pixel_index(e.dot[219][30])};
    for (int k = 1; k <= 29; ++k) last_blanked.push_back(pixel_index(e.dot[220][k]));
    auto blanked_last = [&](long n) {
      for (const long b : last_blanked)
        if (b == n) return true;
      return false;
    };
    if (!blanked_last(crash_pixel)) want[crash_pixel] = 15;
    const long last_dot = pixel_index(e.dot[220][30]);
    if (last_dot >= 0 && !blanked_last(last_dot)) want[last_dot] = e.color[220][30];
    EXPECT_EQ(first_difference(read_field(h.screen), want), "");

    EXPECT_EQ(h.game.crash_x, c.crash.x);
    EXPECT_EQ(h.game.crash_y, c.crash.y);
    EXPECT_EQ(h.game.probe_x, e.dot[220][30].x);
    EXPECT_EQ(h.game.probe_y, e.dot[220][30].y);
    // Each counter ends one past its last value: step 220, spark 30, and the
    // 20 passes of the last erase's delay in the shared counter.
    EXPECT_EQ(h.game.spark_step, 221);
    EXPECT_EQ(h.game.spark_index, 31);
    EXPECT_EQ(h.game.i, 21);
    if (c.largest_last_value) {
      // In 64 bits 8 + 7 x (1 - 2^-24) would stay below 15.
      EXPECT_EQ(e.color[220][30], 15);
      ASSERT_GE(last_dot, 0);
      EXPECT_EQ(h.screen.pixel(last_dot % graphics_width, last_dot / graphics_width), 15);
    }
  }
}

}  // namespace
}  // namespace zavro

#include "game/explosion.h"

#include <cmath>
#include <cstdint>

#include "game/counted_loop.h"
#include "platform/console.h"

namespace zavro {
namespace {

constexpr float spark_count = 30;
constexpr float step_count = 220;

// Work that the build must keep: every unit reads and writes a volatile, so
// the explosion lasts about as long on every build of one machine.
void pass_work(std::uint32_t units) {
  volatile std::uint32_t sink = 0;
  for (std::uint32_t unit = 0; unit < units; ++unit) sink = sink + 1;
}

// The explosion's only pacing: a fixed number of empty passes, not scaled by
// the calibration.
void delay(Game& g, float passes) {
  count_in_i(g, 1, passes, [&] { pass_work(g.settings.explosion_pass_work); });
}

void launch_sparks(Game& g) {
  Random& random = g.platform.random;
  const float full_turn = 2 * g.pi_approx;
  for (g.spark_index = 1; g.spark_index <= spark_count; g.spark_index = g.spark_index + 1) {
    g.spark_angle[g.spark_index] = random.random_unit() * full_turn;
    g.spark_pace[g.spark_index] = random.random_unit() * 3;
  }
}

// Colours 8 to 14; the sum rounds to exactly 15 for the generator's largest value.
float dot_color(float r) {
  const float seven_r = 7 * r;
  const float sum = 8 + seven_r;
  return static_cast<float>(floor_to_int(sum));
}

// Each slot's mark is the point held just before its spark's new point is
// computed: the previous spark's dot (slot 1: spark 30's dot of the step
// before, or the crash pixel in step 1). So spark 30's dot stays one step
// longer than the others, and its last dot is never blanked.
void draw_pass(Game& g) {
  const double step = g.spark_step;
  for (g.spark_index = 1; g.spark_index <= spark_count; g.spark_index = g.spark_index + 1) {
    const float k = g.spark_index;
    delay(g, 10);
    g.spark_mark_x[k] = g.probe_x;
    g.spark_mark_y[k] = g.probe_y;
    const double angle = g.spark_angle[k];
    const double pace = g.spark_pace[k];
    g.probe_x = to_float(g.crash_x + (step * std::cos(angle)) * pace);
    g.probe_y = to_float(g.crash_y + (step * std::sin(angle)) * pace);
    plot_pixel(g.screen, g.crash_x, g.crash_y);  // the crash pixel, white before every dot
    plot_pixel(g.screen, g.probe_x, g.probe_y, dot_color(g.platform.random.random_unit()));
  }
}

void erase_pass(Game& g) {
  for (g.spark_index = 1; g.spark_index <= spark_count; g.spark_index = g.spark_index + 1) {
    delay(g, 20);
    plot_pixel(g.screen, g.spark_mark_x[g.spark_index], g.spark_mark_y[g.spark_index], 0);
  }
}

}  // namespace

void crash_explosion(Game& g) {
  g.crash_x = g.probe_x;
  g.crash_y = g.probe_y;
  launch_sparks(g);
  for (g.spark_step = 1; g.spark_step <= step_count; g.spark_step = g.spark_step + 1) {
    draw_pass(g);
    erase_pass(g);
  }
}

}  // namespace zavro

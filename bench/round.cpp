// Ticks per second with the pause of a one-step calibration and without any
// pause, and the length of one crash explosion.
#include <benchmark/benchmark.h>

#include <climits>

#include "game/explosion.h"
#include "game/round_start.h"
#include "game/tick.h"
#include "tests/support/headless.h"

namespace zavro {
namespace {

using testing::HeadlessHost;

// A field without rocks; player 1 meets the bottom border after 438 ticks,
// so a fresh round starts well before.
constexpr int ticks_per_round = 400;

void start_round(HeadlessHost& h, float calibration_time) {
  Game& g = h.game;
  g.calibration_time = calibration_time;
  g.player_count = 4;
  const char* names[] = {"Ruvo", "Kira", "Anja", "Olaf"};
  for (int slot = 1; slot <= 4; ++slot) {
    g.players[slot].name = names[slot - 1];
    g.players[slot].key_turbo = g.players[slot].key_ccw = g.players[slot].key_cw = "^";
  }
  assign_colors(g);
  h.keys.type("q");
  run_step(g, Step::field_setup);
  run_step(g, Step::round_start);
}

// Four players taking their turns. With a key every tick that acts on nobody,
// the second half does its whole work: twelve comparisons, the Esc test and
// the direction steps of all four slots.
void run_ticks(benchmark::State& state, float calibration_time, bool key_every_tick) {
  HeadlessHost h;
  start_round(h, calibration_time);
  int ticks = 0;
  auto script = [&] {
    if (key_every_tick) {
      for (int n = 0; n < ticks_per_round; ++n) h.keys.type("q");
    } else {
      h.keys.idle(ticks_per_round);
    }
  };
  script();
  for (auto _ : state) {
    if (ticks == ticks_per_round) {
      state.PauseTiming();
      h.keys.type("q");
      run_step(h.game, Step::round_start);
      script();
      ticks = 0;
      state.ResumeTiming();
    }
    tick_first_half(h.game);
    tick_second_half(h.game);
    ++ticks;
    if (h.game.hit == 1) state.SkipWithError("a head crashed");
  }
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A calibration of one clock step: the pause makes 4,004,000 passes.
void BM_TickWithOneStepPause(benchmark::State& state) {
  run_ticks(state, 0.054945055f, false);
}
BENCHMARK(BM_TickWithOneStepPause)->Unit(benchmark::kMillisecond);

// A negative calibration leaves the pause without a pass.
void BM_TickWithoutPause(benchmark::State& state) {
  run_ticks(state, -1, false);
}
BENCHMARK(BM_TickWithoutPause);

void BM_TickWithoutPauseWithAKey(benchmark::State& state) {
  run_ticks(state, -1, true);
}
BENCHMARK(BM_TickWithoutPauseWithAKey);

// One explosion with the given work per delay pass (the first argument is the
// game's default).
void BM_CrashExplosion(benchmark::State& state) {
  HeadlessHost h;
  start_round(h, 1);
  h.game.settings.explosion_pass_work = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    h.game.probe_x = 320;
    h.game.probe_y = 240;
    crash_explosion(h.game);
  }
}
BENCHMARK(BM_CrashExplosion)
    ->Arg(GameSettings{}.explosion_pass_work)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zavro

BENCHMARK_MAIN();

// The platform's hot paths: the tick's probe of a pixel followed by its plot,
// and a whole text row printed on the graphics screen.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/console.h"

namespace zavro {
namespace {

void probe_and_plot(benchmark::State& state) {
  Screen screen;
  set_graphics_mode(screen);
  float x = 0, y = 0, color = 1;
  for (auto _ : state) {
    const float found = read_pixel(screen, x, y);
    benchmark::DoNotOptimize(found);
    plot_pixel(screen, x, y, color);
    // Walk the whole screen, a new colour at each pass, so every probe reads memory.
    if (++x == graphics_width) {
      x = 0;
      if (++y == graphics_height) y = 0, color = color == 15 ? 1 : color + 1;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(probe_and_plot);

void print_graphics_row(benchmark::State& state) {
  Screen screen;
  set_graphics_mode(screen);
  set_text_color(screen, 15);
  std::string row;
  for (int i = 0; i < text_columns; ++i) row += static_cast<char>('!' + i);
  int line = 1;
  for (auto _ : state) {
    set_text_cursor(screen, line, 1);
    print_text(screen, row, false);
    line = line == screen.print_rows() ? 1 : line + 1;
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(screen.pixel(0, 0));
}
BENCHMARK(print_graphics_row);

}  // namespace
}  // namespace zavro

BENCHMARK_MAIN();

// The window's cost per frame and its delay from key press to picture, on an X
// server of its own (Xvfb with Mesa's software GL):
// - turning screen memory into palette indices, for both screens, beside a
//   plain copy of 300 KB;
// - what colouring on the CPU would add: the palette looked up for every pixel;
// - a whole presented frame (indices, upload, draw, glFinish), the colours
//   looked up in the fragment shader;
// - key press to picture: a key sent to the window of a host whose game draws
//   a block for every key, until the block shows in the window.
#include <GL/glew.h>
// The other GL and X headers.
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/real_window.h"
#include "window/frame.h"
#include "window/host.h"
#include "window/presenter.h"

namespace zavro {
namespace {

using namespace std::chrono_literals;

// Screens full of varied content, so that no byte repeats predictably.
void fill(Screen& screen, ScreenMode mode) {
  std::mt19937 random(1);
  if (mode == ScreenMode::graphics) {
    screen.enter_graphics_mode();
    for (int y = 0; y < graphics_height; ++y)
      for (int x = 0; x < graphics_width; ++x) screen.set_pixel(x, y, random() % 16);
  } else {
    for (int row = 1; row <= text_screen_rows; ++row)
      for (int column = 1; column <= text_columns; ++column)
        screen.set_text_cell(row, column, random() % 256, random() % 256);
  }
}

void copy_300_kb(benchmark::State& state) {
  std::vector<std::uint8_t> from(graphics_width * graphics_height, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void screen_to_indices(benchmark::State& state) {
  Screen screen;
  fill(screen, ScreenMode(state.range(0)));
  IndexPicture picture;
  for (auto _ : state) {
    render_indices(screen, picture);
    draw_edit_cursor(picture, screen.edit_cursor());
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

// What CPU colouring adds: the palette looked up for every pixel.
void indices_to_rgb(benchmark::State& state) {
  Screen screen;
  fill(screen, ScreenMode(state.range(0)));
  IndexPicture picture;
  render_indices(screen, picture);
  std::vector<std::uint32_t> rgb(picture.pixels.size());
  for (auto _ : state) {
    for (std::size_t p = 0; p < rgb.size(); ++p) rgb[p] = palette_rgb[picture.pixels[p]];
    benchmark::DoNotOptimize(rgb.data());
  }
}

// The X server of the window benchmarks.
testing::Xvfb* server = nullptr;

// The GL window of the frame benchmarks, made once.
struct GlWindow {
  std::unique_ptr<Presenter> presenter;
};
GlWindow* gl_window = nullptr;

void present_frame(benchmark::State& state) {
  if (gl_window == nullptr) {
    state.SkipWithError("no GL window");
    return;
  }
  Presenter& presenter = *gl_window->presenter;
  Screen screen;
  fill(screen, ScreenMode(state.range(0)));
  IndexPicture picture;
  for (auto _ : state) {
    render_indices(screen, picture);
    presenter.draw(picture, 640, 480);
    glFinish();
  }
}

void open_gl_window() {
  int argc = 1;
  char name[] = "bench_window";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(640, 480);
  glutCreateWindow("bench");
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK) return;
  gl_window = new GlWindow{std::make_unique<Presenter>()};
  std::fprintf(stderr, "GL: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The host of the key benchmark, started as a program of its own: every key
// turns the top-left cell into a white block or back into a blank.
[[noreturn]] void run_block_host() {
  const int status = run_window_host([](Platform& platform) {
    bool block = false;
    for (;;) {
      if (platform.keys.poll_key().empty()) continue;
      block = !block;
      platform.screen.set_text_cell(1, 1, block ? 0xDB : ' ', 0x0F);
    }
  });
  std::exit(status);
}

bool block_shown(Display* display, Window window) {
  XImage* image = XGetImage(display, window, 4, 8, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const bool white = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
  XDestroyImage(image);
  return white;
}

void key_press_to_picture(benchmark::State& state) {
  if (server == nullptr) {
    state.SkipWithError("no X server");
    return;
  }
  // The host in the screen's corner; this process reads its window through a
  // connection of its own.
  testing::WindowProgram host(*server);
  Display* display = nullptr;
  if (!host.start({testing::built_program("bench_window"), "--block-host"}).empty() ||
      (display = XOpenDisplay(server->display().c_str())) == nullptr) {
    state.SkipWithError("no window of the host");
    return;
  }
  const Window window = std::strtoul(host.window().c_str(), nullptr, 0);
  std::this_thread::sleep_for(500ms);

  XEvent press{};
  press.xkey.type = KeyPress;
  press.xkey.display = display;
  press.xkey.window = window;
  press.xkey.root = DefaultRootWindow(display);
  press.xkey.same_screen = True;
  press.xkey.keycode = XKeysymToKeycode(display, XK_a);
  XEvent release = press;
  release.xkey.type = KeyRelease;

  std::mt19937 random(2);
  bool block = block_shown(display, window);
  for (auto _ : state) {
    // A moment of its own for every press, so that presses fall anywhere in the frame.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    const auto pressed = std::chrono::steady_clock::now();
    XSendEvent(display, window, True, KeyPressMask, &press);
    XSendEvent(display, window, True, KeyReleaseMask, &release);
    XFlush(display);
    while (block_shown(display, window) == block) {
      if (std::chrono::steady_clock::now() - pressed > 2s) {
        state.SkipWithError("the picture did not change");
        break;
      }
    }
    block = !block;
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count());
  }
  XCloseDisplay(display);
}

void frame_arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"graphics"})->Arg(0)->Arg(1)->Repetitions(9)->ReportAggregatesOnly(true);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(copy_300_kb)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(screen_to_indices)->Apply(frame_arguments);
BENCHMARK(indices_to_rgb)->Apply(frame_arguments);
// The CPU column counts every thread: Mesa's software renderer draws on threads of its own.
BENCHMARK(present_frame)
    ->ArgNames({"graphics"})
    ->Args({0})
    ->Args({1})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(key_press_to_picture)
    ->Iterations(50)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavro

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--block-host") == 0) zavro::run_block_host();
  zavro::testing::Xvfb xvfb;
  if (xvfb.running()) {
    zavro::server = &xvfb;
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    zavro::open_gl_window();
  } else {
    std::fprintf(stderr, "no X server: %s\n", xvfb.failure().c_str());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (zavro::gl_window != nullptr) glutExit();  // before the server goes
}

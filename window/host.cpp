#include "window/host.h"

// GLEW must come before the other GL headers.
#include <GL/glew.h>
// The other GL and X headers.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "window/frame.h"
#include "window/key_mapping.h"
#include "window/presenter.h"

namespace zavro {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds frame_period{32};
// A window that is never shown (started iconified) still gets its game.
constexpr milliseconds latest_game_start{1000};
// A server that resets because its last client left refuses connections for a moment.
constexpr milliseconds connect_patience{1000};
constexpr milliseconds connect_retry{20};

// The process ends at once: the game's thread may be anywhere, so no static
// destructors and no freeglut clean-up run; the window goes with the connection.
[[noreturn]] void end_now(int status) {
  std::fflush(stderr);
  std::_Exit(status);
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "zavro: %s\n", what);
  end_now(1);
}

// Everything the window's callbacks share. It lives until the process ends
// and is never destroyed.
struct Host {
  Host(GameRoutine routine, Display* connection) : game(std::move(routine)), watch(connection) {}

  // The game's screen: its printing state belongs to the game's thread; the
  // window's side presents only the memory.
  Screen game_screen;
  const ScreenMemory& screen = game_screen;
  KeyQueue keys;
  SystemClock clock;
  Platform platform{game_screen, keys, clock, Random{}, [](int status) { end_now(status); }};
  GameRoutine game;
  bool game_started = false;
  steady_clock::time_point opened = steady_clock::now();
  steady_clock::time_point next_frame = opened;

  std::unique_ptr<Presenter> presenter;
  // The picture in the window (empty until the first is taken), and the one
  // taken to compare with it: a still screen is not drawn again.
  IndexPicture picture, next_picture;
  int window_width = 0, window_height = 0;
  // The client size the host last asked for; a different reported size means
  // the user (or the window manager) resized the window.
  PictureSize requested{0, 0};
  bool user_resized = false;
  ScreenMode shown_mode = ScreenMode::text;

  // The connection opened first, before freeglut's: it keeps the server from
  // resetting while freeglut connects, then watches for the window's
  // destruction, which freeglut does not report.
  Display* watch = nullptr;
  Window window = 0;
};

Host* host = nullptr;  // freeglut's callbacks carry no context

void start_game() {
  host->game_started = true;
  std::thread([] { host->game(host->platform); }).detach();
}

// Takes a picture of screen memory with the edit cursor in its blink phase;
// true when it differs from the one in the window, which it then replaces.
bool take_picture() {
  IndexPicture& next = host->next_picture;
  render_indices(host->screen, next);
  const auto since_open = steady_clock::now() - host->opened;
  if (edit_cursor_lit(std::chrono::duration_cast<milliseconds>(since_open).count()))
    draw_edit_cursor(next, host->screen.edit_cursor());
  const IndexPicture& shown = host->picture;
  if (!shown.pixels.empty() && next.size.width == shown.size.width &&
      next.size.height == shown.size.height && next.pixels == shown.pixels)
    return false;
  std::swap(host->picture, next);
  return true;
}

// Draws the latest picture: when it changed, when the window changed size, and
// whenever X asks (an exposed window).
void on_display() {
  if (host->picture.pixels.empty()) take_picture();
  host->presenter->draw(host->picture, host->window_width, host->window_height);
  glutSwapBuffers();
  if (!host->game_started) start_game();
}

void on_reshape(int width, int height) {
  host->window_width = width;
  host->window_height = height;
  if (width != host->requested.width || height != host->requested.height) host->user_resized = true;
  glutPostRedisplay();
}

// A window destroyed from outside ends the program like a close request.
void check_window_still_there() {
  while (XPending(host->watch) > 0) {
    XEvent event;
    XNextEvent(host->watch, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == host->window) end_now(0);
  }
}

void on_timer(int) {
  check_window_still_there();
  const ScreenMode mode = host->screen.mode();
  if (mode != host->shown_mode) {
    host->shown_mode = mode;
    if (!host->user_resized) {
      host->requested = picture_size(mode);
      glutReshapeWindow(host->requested.width, host->requested.height);
    }
  }
  const auto now = steady_clock::now();
  if (!host->game_started && now - host->opened >= latest_game_start) start_game();
  if (take_picture()) glutPostRedisplay();

  // Keep the cadence: a late frame does not push every later one back.
  host->next_frame += frame_period;
  if (host->next_frame < now) host->next_frame = now + frame_period;
  const auto delay = std::chrono::duration_cast<milliseconds>(host->next_frame - now).count();
  glutTimerFunc(static_cast<unsigned>(delay), on_timer, 0);
}

void on_character(unsigned char byte, int, int) {
  host->keys.push(key_from_character(byte));
}

void on_special(int key, int, int) {
  host->keys.push(key_from_special(key));
}

// The window manager's close request, or the window destroyed.
void on_close() {
  end_now(0);
}

void on_freeglut_error(const char* format, va_list arguments) {
  std::fputs("zavro: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  end_now(1);
}

int on_x_io_error(Display*) {
  fail("lost the connection to the display");
}

// Xlib's own handler would call exit() while the game's thread runs. An error
// about our window means it was destroyed before the watch saw it go.
int on_x_error(Display* display, XErrorEvent* error) {
  if (error->resourceid == host->window) end_now(0);
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "zavro: X error: %s\n", text);
  end_now(1);
}

void watch_window() {
  host->window = glXGetCurrentDrawable();
  if (host->window == 0) fail("cannot watch the window");
  XSelectInput(host->watch, host->window, StructureNotifyMask);
  XSync(host->watch, False);
}

// The first connection to the display, tried again for a moment while the
// server refuses (it does so while it resets); null when there is none.
Display* connect_to_display() {
  const auto give_up = steady_clock::now() + connect_patience;
  for (;;) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    if (steady_clock::now() >= give_up) return nullptr;
    std::this_thread::sleep_for(connect_retry);
  }
}

}  // namespace

int run_window_host(GameRoutine game) {
  // freeglut would end the process on its own terms without a display.
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    std::fputs("zavro: cannot open the window: no display (DISPLAY is not set)\n", stderr);
    return 1;
  }
  Display* connection = connect_to_display();
  if (connection == nullptr) {
    std::fprintf(stderr, "zavro: cannot open the window: cannot connect to display \"%s\"\n", name);
    return 1;
  }

  // The program writes no files: Mesa would keep compiled shaders in a cache
  // under the user's home. Set while this is the only thread.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);

  host = new Host(std::move(game), connection);
  host->requested = picture_size(ScreenMode::text);
  host->window_width = host->requested.width;
  host->window_height = host->requested.height;

  glutInitErrorFunc(on_freeglut_error);
  // A fixed argument list: freeglut would honour -display, -geometry and others.
  int argc = 1;
  char program_name[] = "zavro";
  char* argv[] = {program_name, nullptr};
  XSetIOErrorHandler(on_x_io_error);
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(host->requested.width, host->requested.height);
  glutCreateWindow("Untitled");
  XSetErrorHandler(on_x_error);
  watch_window();

  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK) fail("cannot load the OpenGL entry points");
  if (!GLEW_VERSION_2_0) fail("OpenGL 2.0 or later is needed");
  try {
    host->presenter = std::make_unique<Presenter>();
  } catch (const std::exception& error) {
    fail(error.what());
  }

  glutDisplayFunc(on_display);
  glutReshapeFunc(on_reshape);
  glutKeyboardFunc(on_character);
  glutSpecialFunc(on_special);
  glutCloseFunc(on_close);
  glutTimerFunc(0, on_timer, 0);
  glutMainLoop();
  end_now(0);
}

}  // namespace zavro

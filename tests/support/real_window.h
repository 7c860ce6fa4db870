#pragma once
// Running the program in a real window, for tests and benchmarks: an X server
// of its own (Xvfb), the program or a window host with another game routine on
// it with its standard error kept, the window placed, keys typed through the
// server's keyboard, captures of the window through xwd, and their comparison
// with the picture of screen memory.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen.h"
#include "tests/support/headless.h"
#include "window/frame.h"
#include "window/host.h"

namespace zavro::testing {

using namespace std::chrono_literals;

// Child processes.

// Starts a program with exactly this environment; its standard output and
// error go to the given descriptors (-1: /dev/null), and pass_fd, if given,
// becomes its descriptor 3. The pid, or -1.
pid_t spawn_program(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    int out_fd = -1, int err_fd = -1, int pass_fd = -1);

// The wait status once the child has ended, or nothing when it still runs
// after the timeout.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout);

void kill_and_reap(pid_t pid);

// Reads a descriptor to its end.
std::string read_all(int fd);

// Runs a program to its end: its standard output and wait status.
struct Finished {
  std::string output;
  int status = -1;
};
Finished run_program(const std::vector<std::string>& args, const std::vector<std::string>& env);

// A program built beside the running executable.
std::string built_program(const std::string& name);

// An anonymous file for a child's standard error, read back whole.
class ErrorFile {
 public:
  ErrorFile();
  ErrorFile(const ErrorFile&) = delete;
  ErrorFile& operator=(const ErrorFile&) = delete;
  ~ErrorFile();

  int fd() const;
  std::string text() const;

 private:
  std::FILE* file_;
};

// The X server.

struct XvfbOptions {
  int width = 1600;
  int height = 1200;
  // Xvfb's own default: when its last client leaves, the server resets and
  // refuses connections for a moment. Off, the server never resets.
  bool reset_when_last_client_leaves = false;
};

// An X server of our own on a free display, stopped when this goes.
class Xvfb {
 public:
  explicit Xvfb(XvfbOptions options = {});
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  ~Xvfb();

  bool running() const { return !display_.empty(); }
  // The server's process, for a test that makes it vanish; this still reaps it.
  pid_t pid() const { return pid_; }
  const std::string& failure() const { return failure_; }
  const std::string& display() const { return display_; }
  // The display, and the sanitizers' settings of the running process.
  std::vector<std::string> env() const;
  // xdotool with these arguments: its output.
  std::string xdotool(const std::vector<std::string>& args) const;

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

// Another client of the server that connects and leaves at once, again and
// again every period, on a thread of its own until this goes.
class ComingAndGoingClient {
 public:
  ComingAndGoingClient(const Xvfb& server, std::chrono::milliseconds period);
  ComingAndGoingClient(const ComingAndGoingClient&) = delete;
  ComingAndGoingClient& operator=(const ComingAndGoingClient&) = delete;

  // The connections the server took so far.
  int visits() const { return visits_.load(); }

 private:
  std::atomic<int> visits_{0};
  std::jthread thread_;
};

// A window's client area as 0xRRGGBB pixels, row by row.
struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;

  std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

// Captures the window's client area (which must lie on the screen) with xwd.
std::optional<Capture> capture_window(const Xvfb& x, const std::string& window);

// Geometry of a window as xdotool reports it.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};
std::optional<Geometry> window_geometry(const Xvfb& x, const std::string& window);

// The id of the first window with exactly this title, once one appears
// (looked for once with a timeout of 0); with mapped_only, once one is viewable.
std::optional<std::string> find_window(const Xvfb& x, const std::string& title,
                                       std::chrono::milliseconds timeout, bool mapped_only = false);

// The game's screens as a capture shows them.

// Any pixel not black.
bool shows_anything(const Capture& c);
// The graphics screen at its own size.
bool shows_graphics(const Capture& c);
// The explosion's dots are the only pixels in colours 8 to 14.
bool shows_explosion(const Capture& c);
// After an explosion "<loser> Lost !!!" stands in white from row 8, column 10.
bool names_the_loser(const Capture& c);

// What a window should show: screen memory as RGB, and where the blinking edit
// cursor is, whose cell a comparison leaves out.
struct Picture {
  PictureSize size{0, 0};
  std::vector<std::uint32_t> rgb;
  Screen::EditCursor cursor;
};

Picture picture_of(const Screen& screen);
// The headless game's picture after these keys, once it waits for one more; an
// empty picture, which matches no capture, when the game ends before.
Picture headless_picture_after(const std::function<void(ScriptedKeys&)>& keys);

// Where a picture stands in its window: each pixel factor x factor, centred
// between margins left and top wide.
struct Spot {
  int left = 0, top = 0, factor = 1;
};

// Where the capture differs from the picture at that spot: empty when nowhere.
std::string difference(const Capture& capture, const Picture& picture, Spot spot = {});

// The program under test.

// Ways the window goes from outside.
enum class WindowEnding {
  close_request,  // the window manager's close request
  destroyed,      // the window destroyed
  client_killed,  // the server drops the program's connections
  server_killed,  // the server vanishes
};

// A program with a window on the server: started, its window found and placed
// in the screen's top-left corner with the keyboard focus (bare Xvfb has no
// window manager to place it), and killed when this goes unless it has ended.
class WindowProgram {
 public:
  explicit WindowProgram(const Xvfb& server) : server_(server) {}
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;
  ~WindowProgram() { stop(); }

  // Ends the program started before, then starts this command (by default the
  // built program) with the server's environment and these variables more, and
  // waits for the window "Untitled". Empty when it stands; otherwise what went
  // wrong, with the program's standard error when it ended first.
  std::string start(std::vector<std::string> command = {},
                    const std::vector<std::string>& more_env = {});
  // The window host with another game routine, in a process forked from this one.
  std::string start_host(const GameRoutine& routine);
  // Kills the program unless it has ended.
  void stop();

  pid_t pid() const { return pid_; }
  const std::string& window() const { return window_; }
  // The program's standard error since its start.
  std::string errors() const { return errors_ ? errors_->text() : std::string(); }
  // True until the program has ended.
  bool running();

  // Keys through the server's keyboard, this many milliseconds apart.
  void press(const std::vector<std::string>& keysyms, int delay_ms = 30) const;
  std::optional<Geometry> geometry() const { return window_geometry(server_, window_); }
  std::optional<Capture> capture() const { return capture_window(server_, window_); }

  // A capture and the middle of its taking.
  struct Seen {
    Capture capture;
    std::chrono::steady_clock::time_point when;
  };
  // The first capture that passes the test, or nothing after the timeout.
  std::optional<Seen> wait_for(const std::function<bool(const Capture&)>& test,
                               std::chrono::milliseconds timeout = 30s,
                               std::chrono::milliseconds pause = 10ms) const;
  // Waits until the window shows the picture at that spot: empty, or the last difference.
  std::string wait_for_picture(const Picture& picture, Spot spot = {}) const;

  // The window manager's close request; returns once the server has sent it.
  void request_close() const;
  // Ends the window that way, then checks the program's end as check_end does,
  // from the moment the server has done its part: after a close request or the
  // window's destruction status 0 without a word, after a lost connection
  // status 1 and that said in one line.
  std::string end_window(WindowEnding how);

  // The wait status once the program has ended, or nothing after the timeout.
  std::optional<int> wait_for_end(std::chrono::milliseconds timeout);
  // Empty when the program ends within a second of `asked` with this exit
  // status and exactly these words on its standard error; otherwise how it did not.
  std::string check_end(std::chrono::steady_clock::time_point asked, int status,
                        const std::string& errors);

 private:
  std::string place_window();

  const Xvfb& server_;
  pid_t pid_ = -1;
  std::optional<int> end_status_;
  std::optional<ErrorFile> errors_;
  std::string window_;
};

}  // namespace zavro::testing

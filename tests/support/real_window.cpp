/*
 * Runs the real windowed game against a private Xvfb server, drives it with xdotool, and captures
 * its window with xwd to compare against the headless picture. spawn_program starts every child
 * with a chosen environment and chosen descriptors. Xvfb reads its display number from the server
 * at startup, and env() gives each child only DISPLAY and any sanitizer settings.
 * WindowProgram::start or start_host launches the game and then calls place_window, which waits
 * for a viewable window, moves it and makes sure it has the keyboard focus. After that, press
 * sends keys, wait_for polls captures until a test holds, and end_window ends the program and
 * checks how it exited.
 */
#include "tests/support/real_window.h"

// Xlib after this file's own header, whose names its macros (None, True, ...)
// would otherwise replace.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace zavro::testing {

// The child's standard input is /dev/null. Its standard output and error go to out_fd and err_fd,
// or to /dev/null when those are negative. A non-negative pass_fd becomes the child's descriptor
// 3. env replaces the whole environment, and argv[0] must be a path, since posix_spawn does no
// PATH search. Returns -1 when the spawn fails.
pid_t spawn_program(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    int out_fd, int err_fd, int pass_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the new descriptor, so a pipe made with O_CLOEXEC still reaches
  // the child as descriptor 3.
  if (pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  for (const auto& [fd, target] : {std::pair{1, out_fd}, std::pair{2, err_fd}}) {
    if (target >= 0)
      posix_spawn_file_actions_adddup2(&actions, target, fd);
    else
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv, envp;
  // posix_spawn takes non-const char pointers. These point into args and env, which outlive the
  // call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn reports failure through its return value, not through pid.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Returns the raw wait status, or nullopt at the deadline. It checks every 1 ms, and a zero
// timeout makes a single check.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(1ms);
  }
}

void kill_and_reap(pid_t pid) {
  if (pid <= 0) return;
  // A blocking waitpid after SIGKILL reaps the child, so no zombie is left.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// Reads until end of file. An interrupted read is retried; any other error returns what was read
// so far.
std::string read_all(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, std::size_t(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

// The parent closes its copy of the write end at once. Otherwise read_all would never see end of
// file. All output is read before waitpid, so a child that fills the pipe cannot block forever. A
// failed pipe2 gives a default-constructed Finished.
Finished run_program(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = spawn_program(args, env, pipe_fds[1]);
  close(pipe_fds[1]);
  Finished finished;
  finished.output = read_all(pipe_fds[0]);
  close(pipe_fds[0]);
  if (pid > 0) waitpid(pid, &finished.status, 0);
  return finished;
}

// Names a file beside the running test binary. readlink does not terminate the path, so n bounds
// it. For /a/b/test, the result is /a/b/ followed by name. If readlink fails, dir is empty, rfind
// gives npos, npos + 1 is 0, and the bare name is returned.
std::string built_program(const std::string& name) {
  char path[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string dir = n > 0 ? std::string(path, std::size_t(n)) : std::string();
  return dir.substr(0, dir.rfind('/') + 1) + name;
}

// tmpfile may fail. fd() then gives -1, and spawn_program sends the child's errors to /dev/null.
ErrorFile::ErrorFile() : file_(std::tmpfile()) {}

ErrorFile::~ErrorFile() {
  if (file_ != nullptr) std::fclose(file_);
}

int ErrorFile::fd() const {
  return file_ != nullptr ? fileno(file_) : -1;
}

std::string ErrorFile::text() const {
  if (file_ == nullptr) return "(no file for the errors)";
  // The children write through descriptors of their own: read from the start.
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    // pread takes an explicit offset, so reading neither depends on nor moves the file position
    // the writers share.
    const ssize_t n = pread(fileno(file_), buffer, sizeof buffer, at);
    if (n <= 0) return text;
    text.append(buffer, std::size_t(n));
    at += n;
  }
}

// With -displayfd 3, the server writes its display number and a newline to descriptor 3, which is
// the write end of this pipe. The number is read one byte at a time; each byte waits up to 15 s.
// Any failure leaves failure_ set and pid_ at -1.
Xvfb::Xvfb(XvfbOptions options) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    failure_ = "no pipe";
    return;
  }
  std::vector<std::string> command{
      "/usr/bin/Xvfb",
      "-displayfd",
      "3",
      "-screen",
      "0",
      std::to_string(options.width) + "x" + std::to_string(options.height) + "x24",
      "-nolisten",
      "tcp"};
  if (!options.reset_when_last_client_leaves) command.push_back("-noreset");
  pid_ = spawn_program(command, {}, -1, -1, pipe_fds[1]);
  close(pipe_fds[1]);
  std::string number;
  pollfd reader{pipe_fds[0], POLLIN, 0};
  // The loop stops on a newline, on a 15 s wait with no data, or when the pipe closes.
  while (number.find('\n') == std::string::npos && poll(&reader, 1, 15000) > 0) {
    char c;
    if (read(pipe_fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(pipe_fds[0]);
  if (pid_ <= 0 || number.find('\n') == std::string::npos) {
    failure_ = "Xvfb did not start (is the xvfb package installed?)";
    // kill_and_reap returns at once for a pid that was never started.
    kill_and_reap(pid_);
    pid_ = -1;
    return;
  }
  // For example, "1\n" from the server gives ":1".
  display_ = ":" + number.substr(0, number.find('\n'));
}

Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // The server gets 5 s to leave after SIGTERM before it is killed.
  if (!wait_for_exit(pid_, 5s)) kill_and_reap(pid_);
}

std::vector<std::string> Xvfb::env() const {
  std::vector<std::string> env{"DISPLAY=" + display_};
  // Only these sanitizer settings are copied from the test's own environment; nothing else is
  // inherited.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  return env;
}

std::string Xvfb::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> command{"/usr/bin/xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  // Only xdotool's standard output is returned; its exit status is dropped.
  return run_program(command, env()).output;
}

// Until a stop is requested, the thread opens a connection every period and closes it again;
// visits_ counts the opens that succeeded. The lambda copies the display name, so it does not
// depend on server's later state.
ComingAndGoingClient::ComingAndGoingClient(const Xvfb& server, std::chrono::milliseconds period)
    : thread_([this, display = server.display(), period](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
          if (Display* connection = XOpenDisplay(display.c_str())) {
            ++visits_;
            XCloseDisplay(connection);
          }
          std::this_thread::sleep_for(period);
        }
      }) {}

std::optional<Capture> capture_window(const Xvfb& x, const std::string& window) {
  // The header words are big-endian, and each is read by index: card32(n) is bytes 4n to 4n + 3.
  const Finished xwd = run_program({"/usr/bin/xwd", "-silent", "-id", window}, x.env());
  const std::string& d = xwd.output;
  const auto* bytes = reinterpret_cast<const unsigned char*>(d.data());
  auto card32 = [&](std::size_t field) -> std::uint32_t {
    const auto* p = bytes + field * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  };
  // Every header word read below lies within these first 100 bytes.
  if (d.size() < 100) return std::nullopt;
  const std::uint32_t header_size = card32(0), format = card32(2), width = card32(4),
                      height = card32(5), byte_order = card32(7), bits_per_pixel = card32(11),
                      bytes_per_line = card32(12), red_mask = card32(14), green_mask = card32(15),
                      blue_mask = card32(16), colours = card32(19);
  // 24-bit true colour in 32-bit pixels, as Xvfb's screen gives it.
  if (format != 2 || bits_per_pixel != 32 || red_mask != 0xFF0000 || green_mask != 0xFF00 ||
      blue_mask != 0xFF)
    return std::nullopt;
  // Each colour map entry after the header takes 12 bytes; the pixels start after them.
  const std::size_t data = header_size + std::size_t(colours) * 12;
  // Every row, bytes_per_line long, must be present before any pixel is read.
  if (d.size() < data + std::size_t(bytes_per_line) * height) return std::nullopt;
  Capture capture{int(width), int(height), {}};
  capture.rgb.resize(std::size_t(width) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x_ = 0; x_ < width; ++x_) {
      const auto* p = bytes + data + std::size_t(y) * bytes_per_line + std::size_t(x_) * 4;
      // byte_order 0 puts the least significant byte first, so p[3] is the top byte. Otherwise
      // p[0] is.
      const std::uint32_t pixel = byte_order == 0
                                      ? std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                                            std::uint32_t(p[1]) << 8 | p[0]
                                      : std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                                            std::uint32_t(p[2]) << 8 | p[3];
      // Only the 24 colour bits are kept, matching the masks checked above.
      capture.rgb[std::size_t(y) * width + x_] = pixel & 0xFFFFFF;
    }
  }
  return capture;
}

std::optional<Geometry> window_geometry(const Xvfb& x, const std::string& window) {
  // --shell prints NAME=value lines; lines without '=' are skipped.
  std::istringstream lines(x.xdotool({"getwindowgeometry", "--shell", window}));
  Geometry g;
  int found = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (name == "X") g.x = value, ++found;
    if (name == "Y") g.y = value, ++found;
    if (name == "WIDTH") g.width = value, ++found;
    if (name == "HEIGHT") g.height = value, ++found;
  }
  // All four values must be seen, or there is no geometry.
  if (found != 4) return std::nullopt;
  return g;
}

std::optional<std::string> find_window(const Xvfb& x, const std::string& title,
                                       std::chrono::milliseconds timeout, bool mapped_only) {
  // The anchors make the pattern match the whole window name only. --onlyvisible goes right after
  // "search", among its options.
  std::vector<std::string> search{"search", "--name", "^" + title + "$"};
  if (mapped_only) search.insert(search.begin() + 1, "--onlyvisible");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::istringstream ids(x.xdotool(search));
    std::string id;
    // The first id printed is taken. An empty answer is retried every 20 ms until the deadline.
    if (ids >> id) return id;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

namespace {

// right and bottom are exclusive, and the rectangle is clipped to the capture.
bool any_pixel(const Capture& c, int left, int top, int right, int bottom,
               const std::function<bool(std::uint32_t)>& test) {
  for (int y = top; y < bottom && y < c.height; ++y)
    for (int x = left; x < right && x < c.width; ++x)
      if (test(c.at(x, y))) return true;
  return false;
}

}  // namespace

bool shows_anything(const Capture& c) {
  return any_pixel(c, 0, 0, c.width, c.height, [](std::uint32_t p) { return p != 0; });
}

bool shows_graphics(const Capture& c) {
  // Judged by the capture's size alone.
  return c.width == graphics_width && c.height == graphics_height;
}

bool shows_explosion(const Capture& c) {
  // True for any pixel equal to one of palette_rgb entries 8 to 14.
  return shows_graphics(c) && any_pixel(c, 0, 0, c.width, c.height, [](std::uint32_t p) {
           for (int index = 8; index <= 14; ++index)
             if (p == palette_rgb[index]) return true;
           return false;
         });
}

bool names_the_loser(const Capture& c) {
  return shows_graphics(c) &&
         any_pixel(c, 72, 112, 72 + 16 * 8, 128, [](std::uint32_t p) { return p == 0xFFFFFF; });
}

Picture picture_of(const Screen& screen) {
  return {picture_size(screen.mode()), render_frame(screen), screen.edit_cursor()};
}

Picture headless_picture_after(const std::function<void(ScriptedKeys&)>& keys) {
  HeadlessHost h;
  keys(h.keys);
  // If the headless program ended before the keys ran out, an empty Picture is returned;
  // difference reports it through its zero width.
  if (h.run() != HeadlessHost::End::script_used_up) return {};
  return picture_of(h.screen);
}

std::string difference(const Capture& capture, const Picture& picture, Spot spot) {
  const int width = picture.size.width, height = picture.size.height;
  if (width == 0) return "no picture to compare with: the headless game ended";
  // The capture must be the picture scaled by factor, with margins of left and top on both sides.
  // For example, width 640, factor 2 and left 10 need a capture 1300 wide.
  if (capture.width != 2 * spot.left + width * spot.factor ||
      capture.height != 2 * spot.top + height * spot.factor)
    return "capture " + std::to_string(capture.width) + "x" + std::to_string(capture.height);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The blinking edit cursor may be lit or not.
      const Screen::EditCursor& cursor = picture.cursor;
      // cursor.row and cursor.column count from 1, and one cell is cell_width by cell_height
      // pixels.
      if (cursor.active && y / cell_height + 1 == cursor.row && x / cell_width + 1 == cursor.column)
        continue;
      const std::uint32_t expected = picture.rgb[std::size_t(y) * width + x];
      for (int dy = 0; dy < spot.factor; ++dy) {
        for (int dx = 0; dx < spot.factor; ++dx) {
          const std::uint32_t got =
              capture.at(spot.left + x * spot.factor + dx, spot.top + y * spot.factor + dy);
          if (got == expected) continue;
          // Every differing captured pixel is counted, factor² for each picture pixel, but only
          // the first is described.
          if (wrong++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "first at %d,%d: %06X instead of %06X", x, y, got,
                          expected);
            first = text;
          }
        }
      }
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, " + first;
}

std::string WindowProgram::start(std::vector<std::string> command,
                                 const std::vector<std::string>& more_env) {
  stop();
  errors_.emplace();
  // With no command given, the game binary beside the test binary is started. Its output goes to
  // /dev/null and its errors to a fresh error file.
  if (command.empty()) command.push_back(built_program("zavro"));
  std::vector<std::string> env = server_.env();
  env.insert(env.end(), more_env.begin(), more_env.end());
  pid_ = spawn_program(command, env, -1, errors_->fd());
  if (pid_ <= 0) return "cannot start " + command[0];
  return place_window();
}

std::string WindowProgram::start_host(const GameRoutine& routine) {
  stop();
  errors_.emplace();
  pid_ = fork();
  if (pid_ < 0) return "cannot fork";
  if (pid_ == 0) {
    setenv("DISPLAY", server_.display().c_str(), 1);
    dup2(errors_->fd(), 2);
    // _exit ends the forked child without running the exit handlers or flushing the stdio buffers
    // it copied from the test process.
    _exit(run_window_host(routine));
  }
  return place_window();
}

std::string WindowProgram::place_window() {
  // One 30 s deadline covers both finding the window and focusing it.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  for (;;) {
    if (!running()) {
      // running() has just reaped the child, so end_status_ holds its wait status.
      const int status = *end_status_;
      return std::string("the program ended before its window showed, ") +
             (WIFEXITED(status) ? "with status " + std::to_string(WEXITSTATUS(status))
                                : "by signal " + std::to_string(WTERMSIG(status))) +
             ": " + errors();
    }
    // The window is named before it is mapped, and a window not yet viewable
    // cannot take the keyboard focus: keys typed then would go nowhere.
    if (const auto id = find_window(server_, "Untitled", 0ms, true)) {
      window_ = *id;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline)
      return "no viewable window titled \"Untitled\"";
    std::this_thread::sleep_for(20ms);
  }
  // --sync waits until the move has been carried out.
  server_.xdotool({"windowmove", "--sync", window_, "0", "0"});
  // Focused until the server says it has the focus.
  for (;;) {
    server_.xdotool({"windowfocus", "--sync", window_});
    std::istringstream focus(server_.xdotool({"getwindowfocus"}));
    std::string id;
    // Focus is asked for again until the server reports this window as focused.
    if (focus >> id && id == window_) return "";
    if (std::chrono::steady_clock::now() >= deadline)
      return "the window never took the keyboard focus";
    std::this_thread::sleep_for(20ms);
  }
}

void WindowProgram::stop() {
  // An end_status_ means the child was already reaped; its pid is not signalled again.
  if (pid_ > 0 && !end_status_) kill_and_reap(pid_);
  pid_ = -1;
  end_status_.reset();
  window_.clear();
}

bool WindowProgram::running() {
  if (pid_ <= 0) return false;
  // A reaped child cannot be waited for twice, so its status is kept.
  if (!end_status_) end_status_ = wait_for_exit(pid_, 0ms);
  return !end_status_;
}

void WindowProgram::press(const std::vector<std::string>& keysyms, int delay_ms) const {
  std::vector<std::string> args{"key", "--delay", std::to_string(delay_ms)};
  args.insert(args.end(), keysyms.begin(), keysyms.end());
  // All the keys go in one xdotool call, delay_ms apart.
  server_.xdotool(args);
}

std::optional<WindowProgram::Seen> WindowProgram::wait_for(
    const std::function<bool(const Capture&)>& test, std::chrono::milliseconds timeout,
    std::chrono::milliseconds pause) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The do-while makes at least one capture, even with a zero timeout. The time reported is
  // halfway through the capture that passed.
  do {
    const auto before = std::chrono::steady_clock::now();
    auto c = capture();
    const auto after = std::chrono::steady_clock::now();
    if (c && test(*c)) return Seen{std::move(*c), before + (after - before) / 2};
    std::this_thread::sleep_for(pause);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

std::string WindowProgram::wait_for_picture(const Picture& picture, Spot spot) const {
  std::string last = "no capture";
  // Only the difference from the last capture is kept. "no capture" remains if no capture ever
  // arrived.
  wait_for([&](const Capture& c) {
    last = difference(c, picture, spot);
    return last.empty();
  });
  return last;
}

void WindowProgram::request_close() const {
  // The helper is given the window id as its only argument.
  run_program({built_program("close_window_helper"), window_}, server_.env());
}

std::string WindowProgram::end_window(WindowEnding how) {
  switch (how) {
    case WindowEnding::close_request:
      request_close();
      break;
    case WindowEnding::destroyed:
      server_.xdotool({"windowclose", window_});
      break;
    case WindowEnding::client_killed:
      server_.xdotool({"windowkill", window_});
      break;
    case WindowEnding::server_killed:
      kill(server_.pid(), SIGKILL);
      break;
  }
  const auto asked = std::chrono::steady_clock::now();
  // When the client or the server is killed, the game must exit with status 1 and the one error
  // line. Otherwise it must exit with status 0 and say nothing.
  const bool lost = how == WindowEnding::client_killed || how == WindowEnding::server_killed;
  return check_end(asked, lost ? 1 : 0, lost ? "zavro: lost the connection to the display\n" : "");
}

std::optional<int> WindowProgram::wait_for_end(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  return end_status_;
}

std::string WindowProgram::check_end(std::chrono::steady_clock::time_point asked, int status,
                                     const std::string& errors) {
  // Waits up to 5 s, timed from asked. Every mismatch is added to one "; "-joined text, and an
  // empty result means the program ended as expected.
  const auto ended = wait_for_end(5s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - asked);
  if (!ended) return "still running 5 s after";
  std::string wrong;
  if (!WIFEXITED(*ended))
    wrong += "ended by signal " + std::to_string(WTERMSIG(*ended)) + "; ";
  else if (WEXITSTATUS(*ended) != status)
    wrong += "status " + std::to_string(WEXITSTATUS(*ended)) + "; ";
  // Ending in time means within 1 s of the request.
  if (took >= 1s) wrong += "ended after " + std::to_string(took.count()) + " ms; ";
  if (const std::string said = this->errors(); said != errors)
    wrong += "standard error \"" + said + "\"; ";
  return wrong;
}

}  // namespace zavro::testing

#pragma once
// Running the program in a real window for tests and benchmarks: a private
// Xvfb, child processes, xdotool, and window captures through xwd.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zavro::testing {

using namespace std::chrono_literals;

// Starts a program with exactly this environment; its standard output and
// error go to the given descriptors (-1: /dev/null), and pass_fd, if given,
// becomes its descriptor 3. Every other descriptor is close-on-exec here.
// The pid, or -1.
inline pid_t spawn_program(const std::vector<std::string>& args,
                           const std::vector<std::string>& env, int out_fd = -1, int err_fd = -1,
                           int pass_fd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (err_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The wait status once the child has ended, or nothing when it still runs
// after the timeout.
inline std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(1ms);
  }
}

inline void kill_and_reap(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// Reads a descriptor to its end.
inline std::string read_all(int fd) {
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

// Runs a program to its end: its standard output and wait status.
struct Finished {
  std::string output;
  int status = -1;
};

inline Finished run_program(const std::vector<std::string>& args,
                            const std::vector<std::string>& env) {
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

// A program built beside the running test executable.
inline std::string built_program(const std::string& name) {
  char path[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string dir = n > 0 ? std::string(path, std::size_t(n)) : std::string();
  dir = dir.substr(0, dir.rfind('/') + 1);
  return dir + name;
}

// An X server of our own on a free display, stopped when this goes.
class Xvfb {
 public:
  explicit Xvfb(int width = 1600, int height = 1200) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
      failure_ = "no pipe";
      return;
    }
    pid_ = spawn_program({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                          std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                          "tcp", "-noreset"},
                         {}, -1, -1, pipe_fds[1]);
    close(pipe_fds[1]);
    std::string number;
    pollfd reader{pipe_fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&reader, 1, 15000) > 0) {
      char c;
      if (read(pipe_fds[0], &c, 1) != 1) break;
      number += c;
    }
    close(pipe_fds[0]);
    if (pid_ <= 0 || number.find('\n') == std::string::npos) {
      failure_ = "Xvfb did not start (is the xvfb package installed?)";
      kill_and_reap(pid_);
      pid_ = -1;
      return;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!wait_for_exit(pid_, 5s)) kill_and_reap(pid_);
  }

  bool running() const { return !display_.empty(); }
  // The server's process, for a test that makes it vanish; this still reaps it.
  pid_t pid() const { return pid_; }
  const std::string& failure() const { return failure_; }
  const std::string& display() const { return display_; }
  // The display, and the sanitizers' settings of the tests' own run.
  std::vector<std::string> env() const {
    std::vector<std::string> env{"DISPLAY=" + display_};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
  }

  // xdotool with these arguments: its output.
  std::string xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    return run_program(command, env()).output;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

// A window's client area as 0xRRGGBB pixels, row by row.
struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};

// Captures the window's client area (which must lie on the screen) with xwd.
inline std::optional<Capture> capture_window(const Xvfb& x, const std::string& window) {
  const Finished xwd = run_program({"/usr/bin/xwd", "-silent", "-id", window}, x.env());
  const std::string& d = xwd.output;
  auto card32 = [&](std::size_t field) -> std::uint32_t {
    const auto* p = reinterpret_cast<const unsigned char*>(d.data()) + field * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  };
  if (d.size() < 100) return std::nullopt;
  const std::uint32_t header_size = card32(0), format = card32(2), width = card32(4),
                      height = card32(5), byte_order = card32(7), bits_per_pixel = card32(11),
                      bytes_per_line = card32(12), red_mask = card32(14), green_mask = card32(15),
                      blue_mask = card32(16), colours = card32(19);
  // 24-bit true colour in 32-bit pixels, as Xvfb's screen gives it.
  if (format != 2 || bits_per_pixel != 32 || red_mask != 0xFF0000 || green_mask != 0xFF00 ||
      blue_mask != 0xFF)
    return std::nullopt;
  const std::size_t data = header_size + std::size_t(colours) * 12;
  if (d.size() < data + std::size_t(bytes_per_line) * height) return std::nullopt;
  Capture capture{int(width), int(height), {}};
  capture.rgb.resize(std::size_t(width) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x_ = 0; x_ < width; ++x_) {
      const auto* p = reinterpret_cast<const unsigned char*>(d.data()) + data +
                      std::size_t(y) * bytes_per_line + std::size_t(x_) * 4;
      const std::uint32_t pixel = byte_order == 0
                                      ? std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                                            std::uint32_t(p[1]) << 8 | p[0]
                                      : std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                                            std::uint32_t(p[2]) << 8 | p[3];
      capture.rgb[std::size_t(y) * width + x_] = pixel & 0xFFFFFF;
    }
  }
  return capture;
}

// Geometry of a window as xdotool reports it.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

inline std::optional<Geometry> window_geometry(const Xvfb& x, const std::string& window) {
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
  if (found != 4) return std::nullopt;
  return g;
}

// The id of the first window with exactly this title, once one appears.
inline std::optional<std::string> find_window(const Xvfb& x, const std::string& title,
                                              std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    std::istringstream ids(x.xdotool({"search", "--name", "^" + title + "$"}));
    std::string id;
    if (ids >> id) return id;
    std::this_thread::sleep_for(20ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

}  // namespace zavro::testing

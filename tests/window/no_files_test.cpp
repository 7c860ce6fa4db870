// At run time the program touches no file of its own and no network: under
// strace, every file it opens or tries to open is a shared library or
// something that X or OpenGL read for themselves, and its only sockets are
// connections to the X display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/real_window.h"
#include "window/frame.h"

namespace zavro::testing {
namespace {

// What the program may open, besides shared libraries, with the home directory
// given. Each entry is a prefix of a path.
std::vector<std::string> allowed_prefixes(const std::string& home) {
  return {
      // The dynamic loader's index of libraries.
      "/etc/ld.so.cache",
      // Mesa's driver settings: its defaults, then the system's and the user's.
      "/usr/share/drirc.d",
      "/etc/drirc",
      home + "/.drirc",
      // The CPUs present, which Mesa's software renderer sizes its threads by.
      "/sys/devices/system/cpu/",
      // Xlib's locale database, read when freeglut opens the input method.
      "/usr/share/X11/locale/",
      // The X server's key for this user, when the server asks for one.
      home + "/.Xauthority",
      // A graphics card's devices, where there is one.
      "/dev/dri/",
      // The process's own memory map, which the sanitizers' runtimes read.
      "/proc/self/",
  };
}

// A name ending in ".so" or in ".so" and numbers, like "libGL.so.1.7.0".
bool shared_library(const std::string& path) {
  const auto so = path.rfind(".so");
  if (so == std::string::npos) return false;
  std::string rest = path.substr(so + 3);
  while (!rest.empty()) {
    if (rest[0] != '.' || rest.size() < 2 || !std::isdigit(static_cast<unsigned char>(rest[1])))
      return false;
    std::size_t end = 1;
    while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
    rest = rest.substr(end);
  }
  return true;
}

std::string first_quoted(const std::string& line) {
  const auto open = line.find('"');
  if (open == std::string::npos) return {};
  const auto close = line.find('"', open + 1);
  return close == std::string::npos ? line.substr(open + 1)
                                    : line.substr(open + 1, close - open - 1);
}

// The system call of a line of the strace log, e.g. "openat" from
// "1234  openat(AT_FDCWD, ...": empty for resumptions and exits.
std::string call_name(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
  if (at == 0) return {};
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() &&
         (std::islower(static_cast<unsigned char>(line[at])) ||
          std::isdigit(static_cast<unsigned char>(line[at])) || line[at] == '_'))
    ++at;
  if (at == start || at >= line.size() || line[at] != '(') return {};
  return line.substr(start, at - start);
}

TEST(NoFiles, TheProgramOpensOnlyLibrariesWhatXAndGLNeedAndTheDisplay) {
  // strace must be able to trace here (containers may forbid ptrace).
  const Finished probe = run_program({"/usr/bin/strace", "-o", "/dev/null", "/bin/true"}, {});
  if (!WIFEXITED(probe.status) || WEXITSTATUS(probe.status) != 0)
    GTEST_SKIP() << "strace cannot trace a process here (no strace, or ptrace is not permitted)";
  Xvfb xvfb({.width = 800, .height = 600});
  if (!xvfb.running()) GTEST_SKIP() << "no X server: " << xvfb.failure();

  // A home of its own, which must stay empty: nothing may be written there.
  char home_template[] = "/tmp/zavro-home-XXXXXX";
  ASSERT_NE(mkdtemp(home_template), nullptr);
  const std::string home = home_template;
  const std::string log = home + ".strace";
  WindowProgram program(xvfb);
  ASSERT_EQ(program.start({"/usr/bin/strace", "-f", "-qq", "-o", log, "-e",
                           "trace=open,openat,creat,socket,connect,bind", built_program("zavro")},
                          {"HOME=" + home}),
            "");

  // The title, the set-up with its defaults and the first round's start.
  EXPECT_TRUE(program.wait_for(shows_anything)) << "no title";
  program.press({"x", "Return", "Return", "Return", "Return", "Return", "a"});
  EXPECT_TRUE(program.wait_for([](const Capture& c) {
    return c.height == 480 && c.at(40, 41) == palette_rgb[1];
  })) << "no round";
  program.request_close();
  const auto status = program.wait_for_end(10s);
  ASSERT_TRUE(status) << "still running after the close";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

  // The display's socket, named in the file system or in the abstract space.
  const std::string display_socket = "/tmp/.X11-unix/X" + xvfb.display().substr(1);
  const auto prefixes = allowed_prefixes(home);
  std::ifstream lines(log);
  int calls = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::string name = call_name(line);
    if (name.empty()) continue;
    ++calls;
    if (name == "socket") {
      EXPECT_NE(line.find("(AF_UNIX,"), std::string::npos)
          << "a socket other than a local one: " << line;
    } else if (name == "connect") {
      EXPECT_EQ(first_quoted(line), display_socket) << "a connection not to the display: " << line;
    } else if (name == "bind") {
      ADD_FAILURE() << "a socket bound to an address: " << line;
    } else {
      const std::string path = first_quoted(line);
      bool allowed = shared_library(path);
      for (const auto& prefix : prefixes) allowed = allowed || path.starts_with(prefix);
      EXPECT_TRUE(allowed) << "opened " << path << "\n" << line;
    }
  }
  EXPECT_GT(calls, 0) << "nothing in the log " << log;

  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    written.push_back(entry.path().string());
  EXPECT_EQ(written, std::vector<std::string>{}) << "files written in the home directory";
  if (!HasFailure()) {
    std::filesystem::remove_all(home);
    std::filesystem::remove(log);
  }
}

}  // namespace
}  // namespace zavro::testing

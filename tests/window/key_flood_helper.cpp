// Sends a window one key many times over, as fast as the connection takes
// them: a press and a release each. Prints the milliseconds from the first
// press to the server's receipt of the last release. Usage: key_flood_helper
// <window id> <keysym> <count>. xdotool types a key at a time and is too slow
// on a busy machine for a flood within a second.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: key_flood_helper <window id> <keysym> <count>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "key_flood_helper: cannot open the display\n");
    return 1;
  }
  const KeySym keysym = XStringToKeysym(argv[2]);
  if (keysym == NoSymbol) {
    std::fprintf(stderr, "key_flood_helper: no keysym %s\n", argv[2]);
    return 2;
  }
  XEvent press{};
  press.xkey.type = KeyPress;
  press.xkey.display = display;
  press.xkey.window = std::strtoul(argv[1], nullptr, 0);
  press.xkey.root = DefaultRootWindow(display);
  press.xkey.same_screen = True;
  press.xkey.keycode = XKeysymToKeycode(display, keysym);
  XEvent release = press;
  release.xkey.type = KeyRelease;
  const auto start = std::chrono::steady_clock::now();
  for (long i = std::atol(argv[3]); i > 0; --i) {
    XSendEvent(display, press.xkey.window, True, KeyPressMask, &press);
    XSendEvent(display, release.xkey.window, True, KeyReleaseMask, &release);
  }
  XSync(display, False);
  std::printf(
      "%.1f\n",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  XCloseDisplay(display);
  return 0;
}

// The window's thread reads screen memory while the game's thread writes it
// (CI runs this under ThreadSanitizer too). Once the game has stopped, the
// window's picture must be exactly the final screen, and that screen exactly
// the one the same keys leave on one thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/support/headless.h"
#include "window/frame.h"

namespace zavro::testing {
namespace {

// Title, set-up, the switch to graphics, a round of play, and whatever follows.
void play(ScriptedKeys& keys) {
  keys.type("x").type("Ruvo\r\r\r1\r\r").type("x").idle(4000);
}

TEST(TwoThreads, AfterTheGameStopsTheWindowsPictureIsTheFinalScreen) {
  HeadlessHost h;
  play(h.keys);
  std::atomic<bool> done{false};
  std::thread game([&] {
    h.run();
    done.store(true);
  });

  // The window's side, as the host draws a frame: one picture, taken again and
  // again while the game writes, across the switch of screens.
  IndexPicture picture;
  int pictures = 0;
  for (; !done.load() || pictures < 3; ++pictures) {
    render_indices(h.screen, picture);
    draw_edit_cursor(picture, h.screen.edit_cursor());
  }
  game.join();

  // The next frame after the game's last write.
  render_indices(h.screen, picture);
  const std::vector<std::uint32_t> shown = to_rgb(picture);
  EXPECT_EQ(h.screen.mode(), ScreenMode::graphics) << "the game reached the round";
  const PictureSize size = picture_size(h.screen.mode());
  EXPECT_EQ(picture.size.width, size.width);
  EXPECT_EQ(picture.size.height, size.height);
  const std::vector<std::uint32_t> final_screen = render_frame(h.screen);
  EXPECT_TRUE(shown == final_screen) << "the window's picture differs from the final screen";

  HeadlessHost alone;
  play(alone.keys);
  alone.run();
  EXPECT_TRUE(render_frame(alone.screen) == final_screen)
      << "the game on its own thread left another screen than on one thread";
}

}  // namespace
}  // namespace zavro::testing

// The window's thread reads screen memory while the game's thread writes it
// (CI runs this under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/headless.h"
#include "window/frame.h"

namespace zavro::testing {
namespace {

TEST(TwoThreads, PicturesOfAGameInPlayAreAlwaysWhole) {
  HeadlessHost h;
  // Title, set-up, the switch to graphics, a round of play, and whatever follows.
  h.keys.type("x").type("Ruvo\r\r\r1\r\r").type("x").idle(4000);
  std::atomic<bool> done{false};
  std::thread game([&] {
    h.run();
    done.store(true);
  });

  int pictures = 0;
  IndexPicture picture;
  // The window's side, in a function so that a failed check still joins the game.
  const auto present = [&] {
    for (; !done.load() || pictures < 3; ++pictures) {
      render_indices(h.screen, picture);
      draw_edit_cursor(picture, h.screen.edit_cursor());
      ASSERT_EQ(picture.size.width, 640);
      ASSERT_TRUE(picture.size.height == 400 || picture.size.height == 480);
      ASSERT_EQ(picture.pixels.size(), std::size_t(640 * picture.size.height));
      for (std::uint8_t index : picture.pixels) ASSERT_LT(index, 16);
      const auto rgb = render_frame(h.screen);
      ASSERT_TRUE(rgb.size() == 640u * 400u || rgb.size() == 640u * 480u);
    }
  };
  present();
  game.join();
  EXPECT_EQ(h.screen.mode(), ScreenMode::graphics) << "the game reached the round";
}

}  // namespace
}  // namespace zavro::testing

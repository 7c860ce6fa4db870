// The window's thread and the game's thread share screen memory and the key
// queue. These tests run both sides at once (and under ThreadSanitizer in CI).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/keys.h"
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

  int text_pictures = 0, graphics_pictures = 0;
  IndexPicture picture;
  // The window's side, in a function so that a failed check still joins the game.
  const auto present = [&] {
    while (!done.load() || text_pictures + graphics_pictures < 3) {
      render_indices(h.screen, picture);
      draw_edit_cursor(picture, h.screen.edit_cursor());
      const bool text = picture.size.height == 400;
      (text ? text_pictures : graphics_pictures)++;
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
  EXPECT_GT(text_pictures + graphics_pictures, 0);
}

TEST(TwoThreads, KeysCrossInTypingOrder) {
  KeyQueue queue;
  constexpr int count = 5000;
  std::thread window([&] {
    for (int n = 0; n < count; ++n) {
      const Key key = n % 3 == 0 ? extended_key(static_cast<unsigned char>(59 + n % 10))
                                 : Key(1, static_cast<char>('a' + n % 26));
      while (!queue.push(key)) std::this_thread::yield();  // full: the player waits
    }
  });
  int received = 0;
  while (received < count) {
    const Key key = queue.poll_key();
    if (key.empty()) continue;
    const Key sent = received % 3 == 0
                         ? extended_key(static_cast<unsigned char>(59 + received % 10))
                         : Key(1, static_cast<char>('a' + received % 26));
    ASSERT_EQ(key, sent) << "key " << received;
    ASSERT_LE(queue.waiting(), KeyQueue::capacity);
    ++received;
  }
  window.join();
  EXPECT_EQ(queue.poll_key(), "");
}

}  // namespace
}  // namespace zavro::testing

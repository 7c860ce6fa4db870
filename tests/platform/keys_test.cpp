#include "platform/keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/headless.h"

namespace zavro {
namespace {

TEST(KeyQueue, FifteenKeysWaitInTypingOrderAndTheSixteenthIsLost) {
  KeyQueue queue;
  const std::string typed = "abcdefghijklmno";  // 15 keys
  for (char byte : typed) EXPECT_TRUE(queue.push(Key(1, byte)));
  EXPECT_EQ(queue.waiting(), 15u);
  EXPECT_FALSE(queue.push("p"));
  EXPECT_EQ(queue.waiting(), 15u);

  std::string polled;
  for (Key key = queue.poll_key(); !key.empty(); key = queue.poll_key()) polled += key;
  EXPECT_EQ(polled, typed);
  EXPECT_EQ(queue.waiting(), 0u);

  // Room again once the game has taken a key.
  EXPECT_TRUE(queue.push("q"));
  EXPECT_EQ(queue.poll_key(), "q");
}

TEST(KeyQueue, KeepsExtendedKeysWholeAndRefusesTheEmptyKey) {
  KeyQueue queue;
  EXPECT_FALSE(queue.push(Key{}));
  EXPECT_EQ(queue.waiting(), 0u);
  EXPECT_EQ(queue.poll_key(), Key{});

  EXPECT_TRUE(queue.push(extended_key(72)));
  EXPECT_TRUE(queue.push(Key(1, '\0')));
  EXPECT_TRUE(queue.push("\xF6"));
  EXPECT_EQ(queue.poll_key(), (Key{'\0', '\x48'}));
  EXPECT_EQ(queue.poll_key(), Key(1, '\0'));
  EXPECT_EQ(queue.poll_key(), "\xF6");
  EXPECT_EQ(queue.poll_key(), Key{});
}

// Empty polls do not end the wait; the first key does, extended or typed,
// and the keys behind it stay for the next reader.
TEST(WaitForKey, TakesTheFirstKeyThatComesAndNothingAfterIt) {
  struct Case {
    int empty_polls;
    Key key;
  };
  const Case cases[] = {{0, "a"}, {3, extended_key(72)}, {1, "\x1b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    testing::ScriptedKeys keys;
    keys.idle(c.empty_polls).key(c.key).type("b");
    EXPECT_EQ(wait_for_key(keys), c.key);
    EXPECT_EQ(keys.polls(), std::uint64_t(c.empty_polls) + 1);
    EXPECT_EQ(keys.poll_key(), "b");
  }
}

// The window's thread pushes while the game's thread polls: every key that the
// queue took comes out once, in the order it went in, and a key is lost only
// when 15 were waiting.
TEST(KeyQueue, OnePushingThreadAndOnePollingThreadLoseAndReorderNothing) {
  KeyQueue queue;
  constexpr int key_count = 20000;
  std::vector<Key> taken;
  std::thread window([&] {
    for (int k = 0; k < key_count; ++k) {
      const Key key{static_cast<char>('A' + k % 26), static_cast<char>(k / 26 % 256)};
      while (!queue.push(key)) std::this_thread::yield();
      taken.push_back(key);
    }
  });
  std::vector<Key> polled;
  while (polled.size() < std::size_t(key_count)) {
    EXPECT_LE(queue.waiting(), KeyQueue::capacity);
    Key key = queue.poll_key();
    if (key.empty())
      std::this_thread::yield();
    else
      polled.push_back(std::move(key));
  }
  window.join();
  EXPECT_EQ(polled, taken);
  EXPECT_EQ(queue.poll_key(), Key{});
}

}  // namespace
}  // namespace zavro

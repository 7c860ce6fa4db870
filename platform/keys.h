#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace zavro {

// A key as the game sees it: empty (none), one byte for a typed character, or
// a zero byte followed by a scan code for an extended key.
using Key = std::string;

inline Key extended_key(unsigned char scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}

// Where the game takes its keys from. poll_key never waits.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key poll_key() = 0;
};

// Polls until a key comes and returns it, yielding the thread between empty
// polls but never sleeping: a key is taken as soon as it is there. Keys behind
// it stay waiting.
Key wait_for_key(KeySource& keys);

// The window's key queue: filled by the window's thread, emptied by the game's.
// At most 15 keys wait, in typing order; a key that arrives while 15 wait is lost.
class KeyQueue final : public KeySource {
 public:
  static constexpr std::size_t capacity = 15;
  // False when the key was lost (queue full) or empty.
  bool push(Key key);
  Key poll_key() override;
  std::size_t waiting() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Key> keys_;
};

}  // namespace zavro

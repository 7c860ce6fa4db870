/*
 * Waits on any key source and runs the bounded queue that the window's thread pushes to and the
 * game's thread polls, with each call holding the mutex.
 */
#include "platform/keys.h"

#include <thread>

namespace zavro {

Key wait_for_key(KeySource& keys) {
  for (;;) {
    Key key = keys.poll_key();
    if (!key.empty()) return key;
    std::this_thread::yield();
  }
}

bool KeyQueue::push(Key key) {
  if (key.empty()) return false;
  std::lock_guard lock(mutex_);
  // When full, the newcomer is dropped, never the oldest key.
  if (keys_.size() >= capacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

Key KeyQueue::poll_key() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return {};
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::size_t KeyQueue::waiting() const {
  std::lock_guard lock(mutex_);
  return keys_.size();
}

}  // namespace zavro

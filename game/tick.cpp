#include "game/tick.h"

namespace zavro {

// Not built yet.
void tick_first_half(Game&) {}
void probe_pixel(Game&) {}
void tick_second_half(Game&) {}
bool is_escape(const Key& key) {
  return !key.empty() && key[0] == 27;
}

}  // namespace zavro

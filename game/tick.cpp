#include "game/tick.h"

#include <cmath>

#include "game/calibration.h"
#include "platform/console.h"

namespace zavro {
namespace {

// One turn of player p. Returns with hit at 1 at the first pixel that is not free.
void take_turn(Game& g, int slot) {
  Player& p = g.players[slot];
  g.loser_slot = slot;
  g.loser_name = p.name;
  g.trail_color = p.color;
  g.hit = 0;
  if (p.pace == 2) {
    // A turbo move also tests the pixel it jumps over, so it cannot cross a
    // trail one pixel wide.
    g.probe_x = p.prev_x + p.dir_x / 2;
    g.probe_y = p.prev_y + p.dir_y / 2;
    probe_pixel(g);
    if (g.hit == 1) return;
    p.round_score = p.round_score + 1;
  }
  g.probe_x = p.pos_x;
  g.probe_y = p.pos_y;
  probe_pixel(g);
  if (g.hit == 1) return;
  p.round_score = p.round_score + 1;
}

// The first key equal to round_key acts, in the order turbo, counter-clockwise,
// clockwise of slot 1, then of slots 2, 3 and 4.
void dispatch_key(Game& g) {
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = g.players[slot];
    if (g.round_key == p.key_turbo) {
      p.pace = p.pace == 2 ? 1 : 2;
      return;
    }
    if (g.round_key == p.key_ccw) {
      p.heading = p.heading - 45;
      if (p.heading < 0) p.heading = 315;
      return;
    }
    if (g.round_key == p.key_cw) {
      p.heading = p.heading + 45;
      if (p.heading >= 360) p.heading = 0;
      return;
    }
  }
}

float unit_step(double value) {
  return static_cast<float>(round_half_even(value));
}

}  // namespace

void tick_first_half(Game& g) {
  g.round_key = g.keys.poll_key();
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = g.players[slot];
    p.prev_x = p.pos_x;
    p.prev_y = p.pos_y;
  }
  // Absent slots move too: their heads drift on, never tested or drawn.
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = g.players[slot];
    p.pos_x = p.pos_x + p.dir_x;
    p.pos_y = p.pos_y + p.dir_y;
  }
  take_turn(g, 1);
  if (g.hit == 1) return;
  take_turn(g, 2);
  if (g.hit == 1) return;
  if (g.player_count >= 3) {
    take_turn(g, 3);
    if (g.hit == 1) return;
  }
  if (g.player_count >= 4) take_turn(g, 4);
}

void probe_pixel(Game& g) {
  const float c = read_pixel(g.screen, g.probe_x, g.probe_y);
  if (c == 0) {
    plot_pixel(g.screen, g.probe_x, g.probe_y, g.trail_color);
  } else {
    g.hit = 1;  // drawn, or off the screen
  }
}

void pause(Game& g) {
  const auto passes = static_cast<double>(pause_passes(g.calibration_time));
  double n = 1;
  for (;;) {
    g.i = to_float(n);
    if (n > passes) break;
    n = static_cast<double>(g.i) + 1;  // i is volatile: every pass stores and reloads it
  }
}

void direction_steps(Game& g) {
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = g.players[slot];
    // pi_approx lies a little below pi, so the angles miss the multiples of
    // 45 degrees slightly; no cosine or sine comes near a tie.
    const float a = p.heading + 90;
    const float b = g.pi_approx * a;
    const double c = b / 180;
    p.dir_x = p.pace * unit_step(std::cos(c));
    p.dir_y = p.pace * unit_step(std::sin(c));
  }
}

void tick_second_half(Game& g) {
  pause(g);
  if (g.round_key.empty()) return;
  dispatch_key(g);
  // Esc abandons the game even when it was a player's key and acted above.
  if (is_escape(g.round_key)) return;
  direction_steps(g);
}

bool is_escape(const Key& key) {
  return !key.empty() && key[0] == 27;
}

}  // namespace zavro

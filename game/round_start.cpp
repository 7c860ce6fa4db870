#include "game/round_start.h"

#include "platform/console.h"
#include "platform/keys.h"

namespace zavro {
namespace {

struct StartState {
  float x, y, dir_x, dir_y, heading;
};

// Slot 1 top left moving down, 2 bottom right moving up, 3 top right moving
// left, 4 bottom left moving right; the steps agree with the headings.
constexpr StartState start_states[4] = {
    {40, 40, 0, 1, 0},
    {599, 439, 0, -1, 180},
    {599, 40, -1, 0, 90},
    {40, 439, 1, 0, 270},
};

// The rock count of this round: one step more each round, back to the
// minimum once the count stands above the maximum.
void advance_rock_count(Game& g) {
  if (g.rock_count > g.rocks_max) {
    g.rock_count = g.rocks_min;
  } else {
    g.rock_count = g.rock_count + g.rock_step;
  }
}

void place_rocks(Game& g) {
  Random& random = g.platform.random;
  for (g.rock_index = 1; g.rock_index <= g.rock_count; g.rock_index = g.rock_index + 1) {
    // x takes the first value, y the second; a rock may land anywhere but
    // the top row and the left column.
    g.probe_x = 1 + 638 * random.random_unit();
    g.probe_y = 1 + 478 * random.random_unit();
    plot_pixel(g.screen, g.probe_x, g.probe_y);
  }
}

void set_start_state(Game& g) {
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = g.players[slot];
    const StartState& s = start_states[slot - 1];
    p.start_x = s.x;
    p.start_y = s.y;
    p.dir_x = s.dir_x;
    p.dir_y = s.dir_y;
    p.heading = s.heading;
    p.pace = 1;  // turbo off for everybody
  }
}

// The border covers any rock on the outermost rows and columns.
void draw_border(Game& g) {
  for (g.probe_x = 0; g.probe_x <= 639; g.probe_x = g.probe_x + 1) {
    g.probe_y = 0;
    plot_pixel(g.screen, g.probe_x, g.probe_y);
    g.probe_y = 479;
    plot_pixel(g.screen, g.probe_x, g.probe_y);
  }
  for (g.probe_y = 0; g.probe_y <= 479; g.probe_y = g.probe_y + 1) {
    g.probe_x = 0;
    plot_pixel(g.screen, g.probe_x, g.probe_y);
    g.probe_x = 639;
    plot_pixel(g.screen, g.probe_x, g.probe_y);
  }
}

// Any key starts the round and is dropped, Esc and the players' keys too;
// keys typed after it stay queued for the ticks.
void wait_round_key(Game& g) {
  wait_for_key(g.keys);
}

// The start pixels stay unpainted: the first pixel a head paints is the one
// its first move reaches.
void place_heads(Game& g) {
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = g.players[slot];
    p.pos_x = p.start_x;
    p.pos_y = p.start_y;
  }
}

}  // namespace

void field_setup(Game& g) {
  set_graphics_mode(g.screen);
  set_text_color(g.screen, 15);
  g.pi_approx = 3.1415f;
  g.rock_step = (g.rocks_max - g.rocks_min) / 10;
  g.rock_count = g.rocks_min;
}

void round_start(Game& g) {
  clear_screen(g.screen);
  advance_rock_count(g);
  place_rocks(g);
  set_start_state(g);
  draw_border(g);
  wait_round_key(g);
  place_heads(g);
}

}  // namespace zavro

#pragma once
// The whole state of the game: one set of values for the run, passed by
// reference to every step. Numbers are 32-bit floats except the three 64-bit
// calibration values. At program start every number is 0 and every text empty.
#include <array>
#include <cstdint>
#include <string>

#include "platform/numbers.h"
#include "platform/platform.h"

namespace zavro {

// Values numbered from 1, like the player slots 1 to 4 and the sparks 1 to 30.
template <typename T, int N>
class Numbered {
 public:
  T& operator[](float number) { return values_[index(number)]; }
  const T& operator[](float number) const { return values_[index(number)]; }
  static constexpr int size() { return N; }

 private:
  static int index(float number) {
    const auto n = round_half_even(number);
    if (n < 1 || n > N) invariant_failed("slot or entry number out of range");
    return static_cast<int>(n - 1);
  }
  std::array<T, N> values_{};
};

struct Player {
  std::string name;  // empty for an absent player
  float color = 0;   // palette index of the trail: the slot number
  std::string key_ccw, key_cw, key_turbo;
  float losses = 0, points = 0, round_score = 0;
  float start_x = 0, start_y = 0;
  float pos_x = 0, pos_y = 0;    // the head
  float prev_x = 0, prev_y = 0;  // the head before this tick's move
  float heading = 0;             // degrees, 0 down the screen, growing clockwise
  float pace = 0;                // 1, or 2 in turbo
  float dir_x = 0, dir_y = 0;    // the head's step per tick
};

// Settings of a host, not of play.
struct GameSettings {
  // Work done by each empty pass of the explosion's delay loops, so that an
  // explosion can be watched: about 10 us a pass, some 2 s an explosion, on a
  // current machine. The headless host sets 0.
  std::uint32_t explosion_pass_work = 30000;
};

struct Game {
  explicit Game(Platform& platform, GameSettings settings = {})
      : platform(platform), screen(platform.screen), keys(platform.keys), settings(settings) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;
  Screen& screen;
  KeySource& keys;
  GameSettings settings;

  Numbered<Player, 4> players;

  // Game values: those of the current game.
  float player_count = 0;
  float level = 0;
  float rocks_min = 0, rocks_max = 0;
  float rock_step = 0;
  float rock_count = 0;
  float pi_approx = 0;
  std::string key_setup_answer;

  // Run values: kept for the whole run.
  float record_score = 0;
  std::string record_holder;
  float calibration_time = 0;
  double calibration_start = 0, calibration_end = 0;
  volatile double calibration_counter = 0;
  volatile float calibration_dummy = 0;

  // Round values.
  std::string round_key;
  std::string loser_name;
  int loser_slot = 0;  // the slot whose turn it is; after a crash the slot that crashed
  float trail_color = 0;
  float hit = 0;
  float probe_x = 0, probe_y = 0;
  float round_max = 0;

  // Explosion values.
  float crash_x = 0, crash_y = 0;
  Numbered<float, 30> spark_angle, spark_pace, spark_mark_x, spark_mark_y;
  float spark_index = 0, spark_step = 0;

  // Counters and answers.
  volatile float i = 0;  // the shared loop counter; volatile so the pause keeps every pass
  float rock_index = 0;
  std::string title_key, instructions_key, again_answer;
};

}  // namespace zavro

namespace zavro {

// Gives slots 1 to 4 the colours 1 to 4, once per run before the first game.
void assign_colors(Game& game);

}  // namespace zavro

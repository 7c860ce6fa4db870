// A bot plays a thousand rounds with random keys across games: Esc, new games,
// winners, play again and the end of the program. After every round each
// player's round_score must equal the pixels painted in that player's colour,
// the totals must add up and the round must have ended within a bound of ticks.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "game/course.h"
#include "game/game.h"
#include "tests/support/headless.h"

namespace zavro {
namespace {

// Keys chosen by the step the course is in, from a seeded generator.
class BotKeys final : public KeySource {
 public:
  BotKeys(const Step& step, const Game*& game, std::uint32_t seed)
      : step_(step), game_(game), rng_(seed) {}

  Key poll_key() override {
    switch (step_) {
      case Step::new_game:
      case Step::key_setup:
      case Step::final_results:
        return typed_key();
      case Step::tick_first_half:
        return tick_key();
      case Step::wait_between_rounds:
      case Step::round_start:
        return chance(0.3) ? Key{} : any_key();
      default:
        return chance(0.5) ? Key{} : any_key();
    }
  }

 private:
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Key any_key() {
    if (chance(0.1)) return extended_key(static_cast<unsigned char>(59 + pick(30)));
    return Key(1, static_cast<char>(1 + pick(255)));
  }

  // Answers at the line editor: short lines of likely and unlikely bytes.
  Key typed_key() {
    if (step_ == Step::final_results) {
      if (answer_pos_ == 0) answer_ = chance(0.85) ? "j\r" : "n\r";
    }
    if (step_ == Step::final_results && answer_pos_ < answer_.size())
      return Key(1, answer_[answer_pos_++]);
    answer_pos_ = 0;
    if (chance(0.05)) return Key{};
    if (chance(0.25)) return Key(1, '\r');
    static constexpr std::string_view likely =
        "jJ ab,\"\t\x08"
        "0123455.-e\xF6^";
    if (chance(0.9)) return Key(1, likely[pick(int(likely.size()))]);
    return any_key();
  }

  // In a round: mostly nothing, sometimes a player's key, rarely Esc.
  Key tick_key() {
    answer_pos_ = 0;
    if (chance(0.0003)) return Key(1, '\x1b');
    if (!chance(0.08)) return Key{};
    const Player& player = game_->players[1 + pick(4)];
    const std::array<const std::string*, 3> keys{&player.key_ccw, &player.key_cw,
                                                 &player.key_turbo};
    const std::string& key = *keys[pick(3)];
    return key.empty() ? any_key() : Key(key);
  }

  const Step& step_;
  const Game*& game_;
  std::mt19937 rng_;
  std::string answer_;
  std::size_t answer_pos_ = 0;
};

struct BotRun {
  explicit BotRun(std::uint32_t seed)
      : keys(step, game_view, seed),
        platform{screen, keys, clock, Random{},
                 [](int status) { throw testing::ProgramEnded{status}; }},
        game(platform, GameSettings{.explosion_pass_work = 0}) {
    game_view = &game;
  }
  Step step = Step::calibrate_timing;
  const Game* game_view = nullptr;
  Screen screen;
  BotKeys keys;
  testing::ScriptedClock clock;
  Platform platform;
  Game game;
};

int pixels_of_color(const Screen& screen, int color) {
  int count = 0;
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) count += screen.pixel(x, y) == color;
  return count;
}

TEST(Soak, AThousandRoundsKeepScoresAndPixelsInStep) {
  constexpr int rounds_wanted = 1000;
  // Every tick paints a pixel of a black field or crashes, so no round outlasts the field.
  constexpr long tick_bound = graphics_width * graphics_height;
  int rounds = 0, games_won = 0, programs_ended = 0, games_abandoned = 0;
  std::uint32_t seed = 1;
  while (rounds < rounds_wanted) {
    auto run = std::make_unique<BotRun>(seed++);
    Game& g = run->game;
    long ticks = 0;
    float points_before = 0, losses_before = 0;
    try {
      while (rounds < rounds_wanted) {
        const Step next = run_step(g, run->step);
        if (run->step == Step::tick_first_half) {
          ASSERT_LE(++ticks, tick_bound) << "round " << rounds << " does not end";
        }
        if (run->step == Step::tick_second_half && next == Step::new_game) ++games_abandoned;
        if (next == Step::round_start) ticks = 0;
        if (next == Step::crash_explosion) {
          // The field before the explosion: every painted pixel is still there.
          for (int p = 1; p <= 4; ++p) {
            const int painted = p <= g.player_count ? pixels_of_color(run->screen, p) : 0;
            ASSERT_EQ(g.players[p].round_score, painted) << "slot " << p << ", round " << rounds;
          }
          points_before = losses_before = 0;
          for (int p = 1; p <= 4; ++p) {
            points_before += g.players[p].points;
            losses_before += g.players[p].losses;
          }
        }
        if (run->step == Step::end_of_round) {
          float points_after = 0, losses_after = 0, round_total = 0;
          for (int p = 1; p <= 4; ++p) {
            points_after += g.players[p].points;
            losses_after += g.players[p].losses;
            round_total += g.players[p].round_score;
          }
          ASSERT_EQ(points_after, points_before + round_total - g.round_max);
          ASSERT_EQ(losses_after, losses_before + 1);
          ++rounds;
        }
        if (next == Step::final_results) ++games_won;
        run->step = next;
      }
    } catch (const testing::ProgramEnded& ended) {
      ASSERT_EQ(ended.status, 0);
      ++programs_ended;
    }
  }
  EXPECT_EQ(rounds, rounds_wanted);
  // The bot reaches the game's other ends too, or the soak proves little.
  EXPECT_GT(games_won, 0);
  EXPECT_GT(games_abandoned + programs_ended, 0);
  std::printf("%d rounds: %d games won, %d abandoned, %d program ends\n", rounds, games_won,
              games_abandoned, programs_ended);
}

}  // namespace
}  // namespace zavro

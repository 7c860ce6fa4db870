// A new game: the cleared scores, the player names and the level.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "tests/game/screen_layout.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {
namespace {

const std::string prompt_1 = "Player 1 (links oben): ";
const std::string prompt_2 = "         Player 2 (rechts unten): ";
const std::string prompt_3 = "         Player 3 (rechts oben - optional): ";
const std::string prompt_4 = "         Player 4 (links unten -optional): ";
const std::string level_prompt = " Level / Schwierigkeitsgrad (0-5)";

// One new_game with the typed answers; it must end without waiting for more.
void new_game_typed(HeadlessHost& h, std::string_view typed) {
  h.keys.type(typed);
  ASSERT_TRUE(h.step(Step::new_game));
  ASSERT_TRUE(h.keys.used_up());
}

TEST(NewGame, EnterAtEveryQuestionGivesTwoDefaultPlayersAndNoRocks) {
  HeadlessHost h;
  h.screen.set_text_cell(1, 1, 'X', 0x07);  // must be cleared
  new_game_typed(h, "\r\r\r\r");
  const Game& g = h.game;
  EXPECT_EQ(g.players[1].name, "Ruvo");
  EXPECT_EQ(g.players[2].name, "Jelt");
  EXPECT_EQ(g.players[3].name, "");
  EXPECT_EQ(g.players[4].name, "");
  EXPECT_EQ(g.player_count, 2);
  EXPECT_EQ(g.level, 0);
  EXPECT_EQ(g.rocks_min, 0);
  EXPECT_EQ(g.rocks_max, 0);
  // The default names are stored, not printed.
  expect_screen(h.screen, {{10, 10, prompt_1, 4},
                           {11, 1, prompt_2, 4},
                           {12, 1, prompt_3, 4},
                           {13, 1, level_prompt, 4}});
  EXPECT_EQ(h.screen.cursor_row, 14);
  EXPECT_EQ(h.screen.cursor_column, 1);
}

TEST(NewGame, FourNamesAskTheLevelOnRow14) {
  HeadlessHost h;
  new_game_typed(h, "Ana\rBo\rCem\rDa\r3\r");
  EXPECT_EQ(h.game.player_count, 4);
  EXPECT_EQ(h.game.players[4].name, "Da");
  // Every answer right behind its prompt.
  expect_screen(h.screen, {{10, 10, prompt_1 + "Ana", 4},
                           {11, 1, prompt_2 + "Bo", 4},
                           {12, 1, prompt_3 + "Cem", 4},
                           {13, 1, prompt_4 + "Da", 4},
                           {14, 1, level_prompt + "3", 4}});
}

TEST(NewGame, NamesAndThePlayerCount) {
  struct Case {
    std::string_view typed;  // the name answers
    std::array<std::string, 4> names;
    float player_count;
  };
  const Case cases[] = {
      {"\r\r\r", {"Ruvo", "Jelt", "", ""}, 2},       {"Jelt\r\r\r", {"Jelt", "Jelt", "", ""}, 2},
      {"  \r\r\r", {"  ", "Jelt", "", ""}, 2},       {"A\rB\rC\r\r", {"A", "B", "C", ""}, 3},
      {"\r\rC\rD\r", {"Ruvo", "Jelt", "C", "D"}, 4},
  };
  for (const Case& c : cases) {
    HeadlessHost h;
    new_game_typed(h, std::string(c.typed) + "\r");
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(h.game.players[slot].name, c.names[slot - 1]) << c.typed << ", slot " << slot;
    }
    EXPECT_EQ(h.game.player_count, c.player_count) << c.typed;
  }
}

TEST(NewGame, ALaterGameStartsWithoutScoresAndAsksPlayer4OnlyBesidePlayer3) {
  HeadlessHost h;
  new_game_typed(h, "A\rB\rC\rD\r\r");
  for (int slot = 1; slot <= 4; ++slot) {
    Player& p = h.game.players[slot];
    p.losses = 2;
    p.points = -150;
    p.round_score = 77;
  }
  // Player 3 empty: no question for player 4, whose old name goes.
  new_game_typed(h, "\r\r\r\r");
  EXPECT_EQ(h.game.players[4].name, "");
  EXPECT_EQ(h.game.player_count, 2);
  for (int slot = 1; slot <= 4; ++slot) {
    const Player& p = h.game.players[slot];
    EXPECT_EQ(p.losses, 0) << slot;
    EXPECT_EQ(p.points, 0) << slot;
    EXPECT_EQ(p.round_score, 0) << slot;
  }
  EXPECT_EQ(text_at(h.screen, 13, 1, level_prompt.size()), level_prompt);
}

TEST(NewGame, OnlyTheLevels1To5SetTheRockRange) {
  struct Case {
    std::string_view answer;
    float level;
    bool sets;  // false: the range stays
    float rocks_min, rocks_max;
  };
  const Case cases[] = {
      {"1", 1, true, 10, 20},     {"2", 2, true, 20, 40},  {"3", 3, true, 40, 90},
      {"3.0", 3, true, 40, 90},   {"4", 4, true, 90, 150}, {"5", 5, true, 150, 290},
      {"2.5", 2.5f, false, 0, 0}, {"6", 6, false, 0, 0},   {"-1", -1, false, 0, 0},
      {"0", 0, false, 0, 0},      {"", 0, false, 0, 0},    {"5e-0", 5, true, 150, 290},
  };
  for (const Case& c : cases) {
    // The first game of the run, then one after a game of level 4.
    HeadlessHost first;
    new_game_typed(first, "\r\r\r" + std::string(c.answer) + "\r");
    EXPECT_EQ(first.game.level, c.level) << c.answer;
    EXPECT_EQ(first.game.rocks_min, c.sets ? c.rocks_min : 0) << c.answer;
    EXPECT_EQ(first.game.rocks_max, c.sets ? c.rocks_max : 0) << c.answer;

    HeadlessHost later;
    new_game_typed(later, "\r\r\r4\r");
    new_game_typed(later, "\r\r\r" + std::string(c.answer) + "\r");
    EXPECT_EQ(later.game.rocks_min, c.sets ? c.rocks_min : 90) << c.answer;
    EXPECT_EQ(later.game.rocks_max, c.sets ? c.rocks_max : 150) << c.answer;
  }
}

TEST(NewGame, KeysWaitingAfterTheTitleBeginPlayer1sAnswer) {
  HeadlessHost h;
  // The key that leaves the title, then keys typed before new_game began.
  h.keys.type("xAb\r");
  EXPECT_EQ(h.run(Step::title_screen), HeadlessHost::End::script_used_up);
  EXPECT_EQ(h.game.players[1].name, "Ab");
  EXPECT_EQ(text_at(h.screen, 10, 10, prompt_1.size() + 2), prompt_1 + "Ab");
}

TEST(NewGame, ALaterGameAsksOnTheGraphicsScreensTextGrid) {
  HeadlessHost h;
  set_graphics_mode(h.screen);
  plot_pixel(h.screen, 5, 5, 15);  // the last round's field
  new_game_typed(h, "\r\r\r\r");
  EXPECT_EQ(h.screen.mode(), ScreenMode::graphics);
  EXPECT_EQ(h.screen.pixel(5, 5), 0);
  EXPECT_EQ(text_at(h.screen, 10, 10, prompt_1.size()), prompt_1);
  EXPECT_EQ(text_at(h.screen, 13, 1, level_prompt.size()), level_prompt);
  const CellContent p = read_cell(h.screen, 10, 10);
  EXPECT_EQ(p.byte, 'P');
  EXPECT_EQ(p.foreground, 4);
  EXPECT_EQ(p.background, 0);
}

}  // namespace
}  // namespace zavro::testing

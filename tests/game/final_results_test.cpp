#include "game/final_results.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/course.h"
#include "platform/console.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {
namespace {

// A won game as the winner step leaves it: Ruvo (slot 1) past 3000 and named
// on row 1 in magenta.
void win_game(HeadlessHost& h) {
  set_graphics_mode(h.screen);
  set_text_color(h.screen, 15);
  Game& g = h.game;
  g.player_count = 2;
  g.players[1].name = "Ruvo";
  g.players[1].points = 3100;
  g.players[1].round_score = 300;
  g.players[2].name = "Jelt";
  g.players[2].points = 900;
  g.players[2].losses = 4;
  ASSERT_TRUE(h.step(Step::check_winner));
}

TEST(FinalResults, AsksBelowTheWinnerAndTheYellowTable) {
  HeadlessHost h;
  win_game(h);
  h.keys.type("n\r");

  EXPECT_EQ(run_step(h.game, Step::final_results), Step::closing_screen);

  EXPECT_EQ(text_at(h.screen, 1, 15, 22), "Spieler 1 hat gewonnen");
  EXPECT_EQ(read_cell(h.screen, 1, 15).foreground, 5);
  EXPECT_EQ(text_at(h.screen, 10, 27, 19), "lost  points   last");
  // Ruvo's row: 0 losses, 3100 points, 300 this round.
  EXPECT_EQ(text_at(h.screen, 12, 10, 36),
            "Ruvo: " + std::string(11, ' ') + " 0" + "   " + "   3100" + "   " + " 300");
  EXPECT_EQ(read_cell(h.screen, 10, 27).foreground, 14);  // the header too
  EXPECT_EQ(read_cell(h.screen, 12, 10).foreground, 14);
  EXPECT_EQ(read_cell(h.screen, 14, 28).foreground, 14);
  EXPECT_EQ(row_text(h.screen, 25),
            std::string(9, ' ') + "Do you want to play again (j/n)n" + std::string(39, ' '));
  for (int column : {10, 41}) EXPECT_EQ(read_cell(h.screen, 25, column).foreground, 2);
  EXPECT_EQ(h.screen.cursor_row, 26);
  EXPECT_EQ(h.screen.cursor_column, 1);
}

struct AnswerCase {
  const char* typed;
  const char* answer;
  Step next;
};

TEST(FinalResults, OnlyTheAnswerJStartsANewGame) {
  const AnswerCase cases[] = {
      {"j\r", "j", Step::new_game},         {"\"j\"\r", "j", Step::new_game},
      {",j\r", "j", Step::new_game},  // the comma is refused: one answer only
      {"j,\r", "j", Step::new_game},        {"J\r", "J", Step::closing_screen},
      {"n\r", "n", Step::closing_screen},   {"ja\r", "ja", Step::closing_screen},
      {" j\r", " j", Step::closing_screen}, {"j \r", "j ", Step::closing_screen},
      {"\r", "", Step::closing_screen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessHost h;
    win_game(h);
    h.game.again_answer.assign(1, 'j');  // left from the game before: the question empties it
    h.keys.type(c.typed);

    EXPECT_EQ(run_step(h.game, Step::final_results), c.next);

    EXPECT_EQ(h.game.again_answer, c.answer);
    EXPECT_TRUE(h.keys.used_up());
    EXPECT_EQ(h.screen.mode(), ScreenMode::graphics);
    EXPECT_EQ(text_at(h.screen, 1, 15, 22), "Spieler 1 hat gewonnen");  // nothing cleared
  }
}

TEST(ClosingScreen, ShowsTheClosingRowsThenEndsOnANewKey) {
  HeadlessHost h;
  win_game(h);
  h.keys.type("x").idle().type("y");  // x is waiting when the prompt shows

  EXPECT_EQ(h.run(Step::closing_screen), HeadlessHost::End::program_ended);
  EXPECT_EQ(h.exit_status, 0);
  EXPECT_TRUE(h.keys.used_up());

  struct Row {
    int column, color;
    std::string text;
  };
  const std::map<int, Row> rows = {
      {10, {10, 2, "  We hope you enjoyed the game ......"}},
      {13, {10, 3, "  Our bulletin board: bbs.example.org, port 2323"}},
      {15, {10, 3, "    comment to "}},
      {16, {10, 3, "    www.example.org"}},
      {18, {15, 4, "Thanks to everyone who played and tested"}},
      {19, {15, 4, "Written by the ZAVRO team"}},
      {30, {1, 4, "Press any key to continue"}},
  };
  for (int row = 1; row <= 30; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    std::string expected(80, ' ');
    const auto found = rows.find(row);
    if (found != rows.end()) {
      const Row& r = found->second;
      expected.replace(r.column - 1, r.text.size(), r.text);
      const int first_glyph = r.column + static_cast<int>(r.text.find_first_not_of(' '));
      EXPECT_EQ(read_cell(h.screen, row, first_glyph).foreground, r.color);
      EXPECT_EQ(read_cell(h.screen, row, first_glyph).background, 0);
    }
    EXPECT_EQ(row_text(h.screen, row), expected);
  }
}

TEST(ClosingScreen, AKeyWaitingBeforeThePromptDoesNotEndTheProgram) {
  HeadlessHost h;
  win_game(h);
  h.keys.type("x");

  EXPECT_EQ(h.run(Step::closing_screen), HeadlessHost::End::script_used_up);
  EXPECT_EQ(h.exit_status, -1);
}

}  // namespace
}  // namespace zavro::testing

// The key set-up at the end of a new game.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/game/screen_layout.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro::testing {
namespace {

using SlotKeys = std::array<std::string, 3>;  // counter-clockwise, clockwise, turbo

const std::string set_contols =
    "set contols      (j) - (if you want to use standard, just press enter.)";
const std::string question = "Tasten festlegen (j) - (Falls Standard einfach weiter mit Return";
const SlotKeys absent = {"^", "^", "^"};
const std::array<SlotKeys, 4> default_keys = {{
    {"y", "x", "s"},
    {".", "-", "\xF6"},
    {"1", "2", "5"},
    {"z", "u", "7"},
}};

// One game's set-up: the names and level, then the key answers.
void set_up_game(HeadlessHost& h, std::string_view names_and_level, std::string_view keys) {
  h.keys.type(names_and_level).type(keys);
  ASSERT_TRUE(h.step(Step::new_game));
  ASSERT_TRUE(h.step(Step::key_setup));
  ASSERT_TRUE(h.keys.used_up());
}

SlotKeys keys_of(const HeadlessHost& h, int slot) {
  const Player& p = h.game.players[slot];
  return {p.key_ccw, p.key_cw, p.key_turbo};
}

// The row from column 1, the rest of it blank.
void expect_text(const HeadlessHost& h, int row, const std::string& text) {
  EXPECT_EQ(row_text(h.screen, row), text + std::string(80 - text.size(), ' ')) << "row " << row;
}

TEST(KeySetup, EnterGivesTheDefaultsToThePlayersAndCaretsToAbsentSlots) {
  struct Case {
    std::string_view names;
    std::array<SlotKeys, 4> keys;
  };
  const Case cases[] = {
      {"\r\r\r", {default_keys[0], default_keys[1], absent, absent}},
      {"\r\rC\r\r", {default_keys[0], default_keys[1], default_keys[2], absent}},
      {"\r\rC\rD\r", default_keys},
  };
  for (const Case& c : cases) {
    HeadlessHost h;
    set_up_game(h, std::string(c.names) + "\r", "\r");
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(keys_of(h, slot), c.keys[slot - 1]) << c.names << ", slot " << slot;
    }
  }
}

TEST(KeySetup, AsksOneQuestionBelowTheLevel) {
  HeadlessHost h;
  set_up_game(h, "\r\r\r\r", "\r");
  expect_screen(h.screen, {{10, 10, "Player 1 (links oben): ", 4},
                           {11, 1, "         Player 2 (rechts unten): ", 4},
                           {12, 1, "         Player 3 (rechts oben - optional): ", 4},
                           {13, 1, " Level / Schwierigkeitsgrad (0-5)", 4},
                           {15, 1, set_contols, 4},
                           {16, 1, question + "? ", 4}});
  EXPECT_EQ(h.screen.cursor_row, 17);
  EXPECT_EQ(h.screen.cursor_column, 1);
}

TEST(KeySetup, JLetsEveryPlayerTypeThreeKeys) {
  struct Case {
    std::string_view typed;
    SlotKeys keys;
    std::string_view shown;  // the row's echo from column 29
  };
  const Case cases[] = {
      {"a", {"a", "", ""}, "a"},
      {",,", {"", "", ""}, ",,"},
      {"ab,c,d", {"ab", "c", "d"}, "ab,c,d"},
      {" a,b,c", {" a", "b", "c"}, " a,b,c"},
      {"\",\",b,c", {",", "b", "c"}, "\",\",b,c"},
      {"a,b,c,d", {"a", "b", "cd"}, "a,b,cd"},  // a third comma is refused
  };
  for (const Case& c : cases) {
    HeadlessHost h;
    set_up_game(h, "\r\r\r\r", "j\r" + std::string(c.typed) + "\rk,l,m\r");
    EXPECT_EQ(keys_of(h, 1), c.keys) << c.typed;
    EXPECT_EQ(keys_of(h, 2), (SlotKeys{"k", "l", "m"})) << c.typed;
    EXPECT_EQ(keys_of(h, 3), absent) << c.typed;
    EXPECT_EQ(keys_of(h, 4), absent) << c.typed;
    expect_text(h, 17, "Ruvo links,rechts,speed : ? " + std::string(c.shown));
    expect_text(h, 18, "Jelt links,rechts,speed : ? k,l,m");
  }
}

TEST(KeySetup, JAsksThePlayersTakingPartOnlyEachOnTheirOwnRows) {
  struct Row {
    int row;
    std::string text;  // from column 1, the rest of the row blank
  };
  struct Case {
    const char* scene;
    std::string names_and_level;
    std::string keys;
    std::array<SlotKeys, 4> slot_keys;
    std::vector<Row> rows;  // up to the first row left blank
  };
  // 60 characters: with " links,rechts,speed : " the row would need 82 columns.
  std::string long_name;
  for (int k = 0; k < 6; ++k) long_name += "abcdefghij";
  const Case cases[] = {
      {"three players",
       "Ann\rBen\rCy\r\r\r",
       "j\r1,2,3\r4,5,6\r7,8,9\r",
       {{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, absent}},
       {{18, "Ann links,rechts,speed : ? 1,2,3"},
        {19, "Ben links,rechts,speed : ? 4,5,6"},
        {20, "Cy links,rechts,speed : ? 7,8,9"},
        {21, ""}}},
      // The typed name takes two rows of the names, so the key rows start one lower.
      {"a name too long for the text behind it, which starts a row of its own",
       long_name + "\r\r\r\r",
       "j\r1,2,3\r4,5,6\r",
       {{{"1", "2", "3"}, {"4", "5", "6"}, absent, absent}},
       {{18, long_name},
        {19, " links,rechts,speed : ? 1,2,3"},
        {20, "Jelt links,rechts,speed : ? 4,5,6"},
        {21, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessHost h;
    set_up_game(h, c.names_and_level, c.keys);
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(keys_of(h, slot), c.slot_keys[slot - 1]) << "slot " << slot;
    for (const Row& row : c.rows) expect_text(h, row.row, row.text);
  }
}

TEST(KeySetup, AnyOtherAnswerKeepsTheKeysOfThePlayersTakingPart) {
  for (std::string_view answer : {"J", "n", "ja", " j", "j "}) {
    // The first game of the run: nobody has keys, so nobody steers.
    HeadlessHost first;
    set_up_game(first, "\r\r\r\r", std::string(answer) + "\r");
    EXPECT_EQ(keys_of(first, 1), SlotKeys{}) << answer;
    EXPECT_EQ(keys_of(first, 2), SlotKeys{}) << answer;
    EXPECT_EQ(keys_of(first, 3), absent) << answer;
    EXPECT_EQ(keys_of(first, 4), absent) << answer;

    // A game for three after a game for two with typed keys.
    HeadlessHost later;
    set_up_game(later, "\r\r\r\r", "j\ra,b,c\rd,e,f\r");
    set_up_game(later, "\r\rC\r\r\r", std::string(answer) + "\r");
    EXPECT_EQ(keys_of(later, 1), (SlotKeys{"a", "b", "c"})) << answer;
    EXPECT_EQ(keys_of(later, 2), (SlotKeys{"d", "e", "f"})) << answer;
    EXPECT_EQ(keys_of(later, 3), absent) << answer;
    EXPECT_EQ(keys_of(later, 4), absent) << answer;
  }
}

}  // namespace
}  // namespace zavro::testing

/*
 * Tests end_program. It throws away keys already waiting, prints its prompt on the screen's last
 * row in the current colours, with no new line, and waits for a key pressed after that. It then
 * ends through the platform's exit with status 0, which the headless host reports as a thrown
 * ProgramEnded. If exit returns, the process stops with an internal-error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/platform.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro {
namespace {

using testing::HeadlessHost;
using testing::ProgramEnded;
using testing::ScriptEnded;

// The prompt as expected on the last row, which is blank after it up to column 80.
const std::string prompt = "Press any key to continue";

// Keys typed before the prompt are discarded; the program ends on the first
// key pressed after it, with status 0, the prompt on the screen's last row.
TEST(EndProgram, PromptsOnTheLastRowAndEndsOnlyOnAKeyPressedAfterIt) {
  struct Case {
    bool graphics;
    int last_row;
    int foreground, background;
    Key pressed;
  };
  // The last row is 25 on the text screen and 30 on the graphics screen.
  const Case cases[] = {
      {false, 25, 14, 1, "k"},
      {true, 30, 4, 0, extended_key(72)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_row);
    HeadlessHost h;
    if (c.graphics) set_graphics_mode(h.screen);
    print_text(h.screen, "kept", true);
    set_text_color(h.screen, c.foreground, c.background);
    // The two empty polls separate the keys already waiting from the key pressed after the prompt.
    h.keys.type("ab\r").key(extended_key(80)).idle(2).key(c.pressed);

    try {
      end_program(h.platform);
    } catch (const ProgramEnded& ended) {
      h.exit_status = ended.status;
    }
    EXPECT_EQ(h.exit_status, 0);
    // The pressed key was read as well; no script key is left over.
    EXPECT_TRUE(h.keys.used_up());

    std::string last_row = prompt;
    last_row.resize(text_columns, ' ');
    EXPECT_EQ(testing::row_text(h.screen, c.last_row), last_row);
    for (int column = 1; column <= int(prompt.size()); ++column) {
      const testing::CellContent cell = testing::read_cell(h.screen, c.last_row, column);
      // A blank shows no foreground, so only non-blank columns check it; the background is checked
      // in every column.
      if (prompt[column - 1] != ' ') {
        EXPECT_EQ(cell.foreground, c.foreground) << column;
      }
      EXPECT_EQ(cell.background, c.background) << column;
    }
    // No new line and no scroll.
    EXPECT_EQ(testing::text_at(h.screen, 1, 1, 4), "kept");
    EXPECT_EQ(h.screen.cursor_row, c.last_row);
    // 25 characters printed from column 1 leave the cursor at column 26.
    EXPECT_EQ(h.screen.cursor_column, int(prompt.size()) + 1);
  }
}

// Only keys that were waiting: end_program throws them away and keeps polling until the script
// runs out.
TEST(EndProgram, KeysWaitingBeforeThePromptDoNotEndTheProgram) {
  HeadlessHost h;
  h.keys.type("j\r");
  EXPECT_THROW(end_program(h.platform), ScriptEnded);
}

TEST(EndProgramDeathTest, AnExitThatReturnsIsAnInternalError) {
  HeadlessHost h;
  // An exit that returns instead of ending the program.
  h.platform.exit = [](int) {};
  h.keys.idle().key("k");
  EXPECT_EXIT(end_program(h.platform), ::testing::ExitedWithCode(70), "internal error");
}

}  // namespace
}  // namespace zavro

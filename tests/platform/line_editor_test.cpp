#include "platform/line_editor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/console.h"
#include "tests/support/headless.h"
#include "tests/support/screen_reader.h"

namespace zavro {
namespace {

using testing::row_text;
using testing::ScriptedKeys;
using testing::ScriptEnded;
using testing::text_at;

using Value = std::variant<std::string, float>;

std::string padded(std::string_view text) {
  std::string row(text);
  row.resize(text_columns, ' ');
  return row;
}

// The answers of the kinds asked for ('t' text, 'n' number), each starting out stale.
struct Answers {
  explicit Answers(std::string_view kinds)
      : texts(kinds.size(), "stale"), numbers(kinds.size(), 99) {
    for (std::size_t a = 0; a < kinds.size(); ++a) {
      if (kinds[a] == 'n')
        list.emplace_back(&numbers[a]);
      else
        list.emplace_back(&texts[a]);
    }
  }
  std::vector<Value> values() const {
    std::vector<Value> result;
    for (std::size_t a = 0; a < list.size(); ++a) {
      if (std::holds_alternative<float*>(list[a]))
        result.emplace_back(numbers[a]);
      else
        result.emplace_back(texts[a]);
    }
    return result;
  }
  std::vector<std::string> texts;
  std::vector<float> numbers;
  std::vector<Answer> list;
};

struct Edited {
  std::vector<Value> answers;
  std::string echo;  // row 2, where the line was typed
};

// Types the keys and Enter on row 2 after a plain prompt from column 1.
Edited edit_line(std::string_view kinds, std::string_view typed, std::string_view prompt = "") {
  Screen screen;
  set_text_cursor(screen, 2, 1);
  ScriptedKeys keys;
  keys.type(typed).type("\r");
  Answers answers(kinds);
  read_line(screen, keys, prompt, PromptForm::plain, answers.list);
  EXPECT_TRUE(keys.used_up());
  return {answers.values(), row_text(screen, 2)};
}

struct AnswerCase {
  const char* kinds;
  std::string typed;
  std::string echo;  // the line as accepted
  std::vector<Value> answers;
  std::string prompt = "";  // printed before the line, which starts right behind it
};

TEST(ReadLine, SplitsTheLineIntoAnswersAndRefusesWhatCannotBeRead) {
  const std::string eight_blanks(8, ' ');
  const AnswerCase cases[] = {
      {"ttt", "Ruvo,Jelt,x", "Ruvo,Jelt,x", {"Ruvo", "Jelt", "x"}},
      {"ttt", "y", "y", {"y", "", ""}},
      {"ttt", ",,", ",,", {"", "", ""}},
      {"t", "", "", {""}},
      {"n", "", "", {0.0f}},
      {"tn", "Ann,3.5", "Ann,3.5", {"Ann", 3.5f}},
      {"nt", "1x,y", "1,y", {1.0f, "y"}},
      {"t", " a  b ", " a  b ", {" a  b "}},
      {"t", "\xF6.-", "\xF6.-", {"\xF6.-"}},
      // Quotes: a quoted answer holds commas; after its closing quote only a comma.
      {"tt", "\"x,y\",z", "\"x,y\",z", {"x,y", "z"}},
      {"ttt", "\",\",\",\",b", "\",\",\",\",b", {",", ",", "b"}},
      {"tt", "\"j\"x,y", "\"j\",y", {"j", "y"}},
      {"t", "\"a\"\"b", "\"a\"", {"a"}},
      {"t", "\"\"", "\"\"", {""}},
      {"tt", "\"a,b", "\"a,b", {"a,b", ""}},
      {"t", "a\"b\"c", "a\"b\"c", {"a\"b\"c"}},
      // A comma that would begin one answer more than asked for.
      {"t", "j,a", "ja", {"ja"}},
      {"ttt", "a,b,c,d", "a,b,cd", {"a", "b", "cd"}},
      // Editing keys.
      {"t", "ab\bc", "ac", {"ac"}},
      {"t", "\b\bx", "x", {"x"}},
      {"tt", "a,\bb", "ab", {"ab", ""}},
      {"t", "\t", eight_blanks, {eight_blanks}},
      {"t", "ab\tc", "ab      c", {"ab      c"}},
      {"t", "12345678\t!", "12345678" + eight_blanks + "!", {"12345678" + eight_blanks + "!"}},
      {"n", "1\t2", "12", {12.0f}},
      // Tab stops count from the start of the line, not of the row: player 2's name
      // prompt starts the line at column 35.
      {"t", "\tx", eight_blanks + "x", {eight_blanks + "x"}, "         Player 2 (rechts unten): "},
      // The bell leaves no trace; 10, 11, 12 and 28 to 31 are ignored; Esc is taken.
      {"t", "a\a\ab", "ab", {"ab"}},
      {"t",
       "a\n\v\f\x1c\x1d\x1e\x1f"
       "b",
       "ab",
       {"ab"}},
      {"t", "\x1b", "\x1b", {"\x1b"}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.typed));
    const Edited edited = edit_line(c.kinds, c.typed, c.prompt);
    EXPECT_EQ(edited.answers, c.answers);
    EXPECT_EQ(edited.echo, padded(c.prompt + c.echo));
  }
}

struct NumberCase {
  std::string typed;
  std::string echo;
  float value;
};

TEST(ReadLine, TakesOnlyKeystrokesThatCanStillMakeAFloat) {
  const std::string nines(38, '9');
  const NumberCase cases[] = {
      {"1e5", "1e5", 1e5f},
      {"2D-3", "2D-3", 2e-3f},
      {"-.5", "-.5", -0.5f},
      {"3.", "3.", 3.0f},
      {"1E+2", "1E+2", 100.0f},
      {"2d2", "2d2", 200.0f},
      {"0012", "0012", 12.0f},
      // Lines that could still become a number count by their number part.
      {"-", "-", 0.0f},
      {".", ".", 0.0f},
      {"1e", "1e", 1.0f},
      {"1e-", "1e-", 1.0f},
      // Refused: what no further typing makes a number.
      {"+1", "1", 1.0f},
      {"1e5e", "1e5", 1e5f},
      {"1..2", "1.2", 1.2f},
      {"1-2", "12", 12.0f},
      {"--1", "-1", -1.0f},
      {"e5", "5", 5.0f},
      {".e5", ".5", 0.5f},
      {"-e", "-", 0.0f},
      {"12a", "12", 12.0f},
      {"1 2", "12", 12.0f},
      {"\"3\"", "3", 3.0f},
      {"1,2", "12", 12.0f},
      // Refused: a value beyond the float range.
      {"1e39", "1e3", 1000.0f},
      {"-1e39", "-1e3", -1000.0f},
      {nines + "9", nines, 1e38f},
      {"3.4028235e38", "3.4028235e38", FLT_MAX},
      {"1e38", "1e38", 1e38f},
      // Too small to hold is a zero, not a refusal.
      {"1e-50", "1e-50", 0.0f},
      {"1e-45", "1e-45", 1e-45f},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const Edited edited = edit_line("n", c.typed);
    EXPECT_EQ(edited.answers, std::vector<Value>{c.value});
    EXPECT_EQ(edited.echo, padded(c.echo));
  }
}

TEST(ReadLine, PrintsThePromptInItsFormAndEchoesRightAfterIt) {
  struct Case {
    PromptForm form;
    const char* prompt;
    const char* row;
  };
  const Case cases[] = {
      {PromptForm::plain, "Name", "Nameab"},
      {PromptForm::question, "Name", "Name? ab"},
      {PromptForm::question, "", "? ab"},
      {PromptForm::plain, "", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Screen screen;
    set_text_cursor(screen, 3, 5);
    ScriptedKeys keys;
    keys.type("ab\r");
    std::string answer;
    const Answer answers[] = {&answer};
    read_line(screen, keys, c.prompt, c.form, answers);
    EXPECT_EQ(answer, "ab");
    EXPECT_EQ(row_text(screen, 3), padded(std::string(4, ' ') + c.row));
    EXPECT_EQ(screen.cursor_row, 4);
    EXPECT_EQ(screen.cursor_column, 1);
  }
}

TEST(ReadLine, PromptWrapsAtColumn80WithoutMovingToTheNextRowFirst) {
  Screen screen;
  set_text_cursor(screen, 5, 70);
  ScriptedKeys keys;
  keys.type("x\r");
  std::string answer;
  const Answer answers[] = {&answer};
  read_line(screen, keys, "ABCDEFGHIJKLMNOPQRST", PromptForm::plain, answers);
  EXPECT_EQ(text_at(screen, 5, 70, 11), "ABCDEFGHIJK");
  EXPECT_EQ(text_at(screen, 6, 1, 11), "LMNOPQRSTx ");
  EXPECT_EQ(answer, "x");
}

TEST(ReadLine, EchoesInTheTextColoursInForceOnBothScreens) {
  for (const bool graphics : {false, true}) {
    SCOPED_TRACE(graphics ? "graphics screen" : "text screen");
    Screen screen;
    if (graphics) set_graphics_mode(screen);
    set_text_color(screen, 4, 1);
    set_text_cursor(screen, 3, 1);
    ScriptedKeys keys;
    keys.type("Jo\r");
    std::string answer;
    const Answer answers[] = {&answer};
    read_line(screen, keys, "P:", PromptForm::plain, answers);
    for (int column = 1; column <= 4; ++column) {
      const testing::CellContent cell = testing::read_cell(screen, 3, column);
      EXPECT_EQ(cell.byte, "P:Jo"[column - 1]);
      EXPECT_EQ(cell.foreground, 4);
      EXPECT_EQ(cell.background, 1);
    }
  }
}

// The echo wraps at column 80 and Backspace goes back across the wrap, also
// when the wrap scrolled the print area (and Enter then scrolls it again).
TEST(ReadLine, BackspaceWorksBackAcrossTheWrapAndAnyScrollItCaused) {
  struct Case {
    bool graphics;
    int start_row;
    int first_row;  // where the first row of the echo stands after Enter
  };
  const Case cases[] = {
      {false, 10, 10},
      {false, 24, 22},
      {true, 15, 15},
      {true, 29, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.graphics ? "graphics" : "text") << " row " << c.start_row);
    Screen screen;
    if (c.graphics) set_graphics_mode(screen);
    set_text_cursor(screen, c.start_row, 69);
    ScriptedKeys keys;
    keys.type("abcdefgh\b\b\bXY\r");
    std::string answer;
    const Answer answers[] = {&answer};
    read_line(screen, keys, "Keys: ", PromptForm::plain, answers);
    EXPECT_EQ(answer, "abcdeXY");
    EXPECT_EQ(text_at(screen, c.first_row, 69, 12), "Keys: abcdeX");
    EXPECT_EQ(row_text(screen, c.first_row + 1), padded("Y"));
    EXPECT_EQ(screen.cursor_row, std::min(c.first_row + 2, screen.print_rows()));
    EXPECT_EQ(screen.cursor_column, 1);
  }
}

std::string long_line(std::size_t length) {
  std::string line;
  for (std::size_t i = 0; i < length; ++i) line += char('a' + i % 26);
  return line;
}

TEST(ReadLine, ALongAnswerWrapsScrollsAndErasesWhole) {
  const std::string typed = long_line(2000);  // exactly 25 rows of 80
  {
    Screen screen;
    ScriptedKeys keys;
    keys.type(typed).type("\r");
    std::string answer;
    const Answer answers[] = {&answer};
    read_line(screen, keys, "", PromptForm::plain, answers);
    EXPECT_EQ(answer, typed);
    // 25 rows in a print area of 24, and Enter after a full row: two scrolls.
    for (int row = 1; row <= 23; ++row)
      EXPECT_EQ(row_text(screen, row), typed.substr(std::size_t(row + 1) * 80, 80)) << row;
    EXPECT_EQ(row_text(screen, 24), padded(""));
    EXPECT_EQ(screen.cursor_row, 24);
    EXPECT_EQ(screen.cursor_column, 1);
  }
  {
    // Erased to the start, rows scrolled off included: a clean screen, and
    // typing goes on from the top.
    Screen screen;
    ScriptedKeys keys;
    keys.type(typed).type(std::string(2000, '\b')).type("z");
    std::string answer;
    const Answer answers[] = {&answer};
    EXPECT_THROW(read_line(screen, keys, "", PromptForm::plain, answers), ScriptEnded);
    EXPECT_EQ(row_text(screen, 1), padded("z"));
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(row_text(screen, row), padded("")) << row;
  }
}

// A key source that looks at the editor before every poll.
class WatchedKeys final : public KeySource {
 public:
  WatchedKeys(ScriptedKeys& keys, std::function<void()> watch)
      : keys_(keys), watch_(std::move(watch)) {}
  Key poll_key() override {
    watch_();
    return keys_.poll_key();
  }

 private:
  ScriptedKeys& keys_;
  std::function<void()> watch_;
};

TEST(ReadLine, EmptiesTheAnswersBeforeTheFirstKeystroke) {
  Screen screen;
  ScriptedKeys script;
  script.type("7\r");
  Answers answers("tn");
  std::vector<std::vector<Value>> seen;
  WatchedKeys keys(script, [&] { seen.push_back(answers.values()); });
  read_line(screen, keys, "", PromptForm::plain, answers.list);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (std::vector<Value>{"", 0.0f}));
  EXPECT_EQ(answers.values(), (std::vector<Value>{"7", 0.0f}));
}

TEST(ReadLine, ShowsWhereItIsEditingWhileItWaitsAndNothingOnceDone) {
  struct Case {
    int row;
    int shown_row;     // once the line reaches column 80
    int shown_column;  // column 81: the next row, or column 80 when that new line scrolls
  };
  const Case cases[] = {{7, 8, 1}, {24, 24, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Screen screen;
    set_text_color(screen, 14);
    set_text_cursor(screen, c.row, 71);
    ScriptedKeys script;
    script.idle().type("0123456789").idle().type("\r");
    std::vector<Screen::EditCursor> seen;
    WatchedKeys keys(script, [&] { seen.push_back(screen.edit_cursor()); });
    std::string answer;
    const Answer answers[] = {&answer};
    read_line(screen, keys, "", PromptForm::plain, answers);
    ASSERT_EQ(seen.size(), 13u);
    EXPECT_TRUE(seen[0].active);
    EXPECT_EQ(seen[0].row, c.row);
    EXPECT_EQ(seen[0].column, 71);
    EXPECT_EQ(seen[0].color, 14);
    EXPECT_EQ(seen[5].column, 75);  // after "0123"
    EXPECT_TRUE(seen[11].active);
    EXPECT_EQ(seen[11].row, c.shown_row);
    EXPECT_EQ(seen[11].column, c.shown_column);
    EXPECT_FALSE(screen.edit_cursor().active);
    // A line that ends in column 80 takes one new line only.
    EXPECT_EQ(screen.cursor_row, std::min(c.row + 1, screen.print_rows()));
    EXPECT_EQ(screen.cursor_column, 1);
  }
}

TEST(ReadLine, TakesKeysAlreadyWaitingAndSkipsExtendedKeys) {
  Screen screen;
  KeyQueue queue;
  for (const Key& key : {Key("J"), extended_key(72), Key("e"), extended_key(0x4B), Key("l"),
                         Key("t"), Key("\r"), Key("x")})
    ASSERT_TRUE(queue.push(key));
  std::string answer = "stale";
  const Answer answers[] = {&answer};
  read_line(screen, queue, "", PromptForm::plain, answers);
  EXPECT_EQ(answer, "Jelt");
  EXPECT_EQ(row_text(screen, 1), padded("Jelt"));
  EXPECT_EQ(queue.poll_key(), "x");  // the key after Enter stays for the next reader
}

}  // namespace
}  // namespace zavro

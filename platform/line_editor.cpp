#include "platform/line_editor.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console.h"

namespace zavro {

namespace {

constexpr unsigned char enter = 13;
constexpr unsigned char backspace = 8;
constexpr unsigned char tab = 9;
constexpr unsigned char bell = 7;

bool ignored(unsigned char byte) {
  return byte == 10 || byte == 11 || byte == 12 || (byte >= 28 && byte <= 31);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_exponent_letter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The value of a number answer as typed so far, or nothing when no more typing
// can make it a number or its value lies beyond the float range. A start that
// can still become a number counts by its number part ("1e-" is 1, "-" is 0).
std::optional<float> number_value(std::string_view field) {
  std::size_t pos = 0;
  const bool negative = pos < field.size() && field[pos] == '-';
  if (negative) ++pos;
  std::string_view whole, fraction, exponent;
  bool point = false, exponent_negative = false;

  const std::size_t whole_start = pos;
  while (pos < field.size() && is_digit(field[pos])) ++pos;
  whole = field.substr(whole_start, pos - whole_start);
  if (pos < field.size() && field[pos] == '.') {
    point = true;
    const std::size_t fraction_start = ++pos;
    while (pos < field.size() && is_digit(field[pos])) ++pos;
    fraction = field.substr(fraction_start, pos - fraction_start);
  }
  if (pos < field.size() && is_exponent_letter(field[pos])) {
    if (whole.empty() && fraction.empty()) return std::nullopt;  // ".e" never becomes a number
    ++pos;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) {
      exponent_negative = field[pos] == '-';
      ++pos;
    }
    const std::size_t exponent_start = pos;
    while (pos < field.size() && is_digit(field[pos])) ++pos;
    exponent = field.substr(exponent_start, pos - exponent_start);
  }
  if (pos != field.size()) return std::nullopt;
  if (whole.empty() && fraction.empty()) return 0.0f;

  // Rebuilt in the one spelling the conversion reads: no 'D', no bare point.
  std::string text;
  if (negative) text += '-';
  text += whole.empty() ? std::string_view("0") : whole;
  if (point && !fraction.empty()) (text += '.') += fraction;
  if (!exponent.empty()) ((text += 'e') += exponent_negative ? "-" : "") += exponent;

  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc{} && end == text.data() + text.size()) return value;
  if (error != std::errc::result_out_of_range) return std::nullopt;

  // Out of range either way: too large is refused, too small is a zero. The
  // value is at least 1 exactly when its first non-zero digit stands at a
  // power of ten of at least 0.
  const std::size_t leading = std::min(whole.find_first_not_of('0'), whole.size());
  std::int64_t first_digit_power = 0;
  if (leading < whole.size()) {
    first_digit_power = std::int64_t(whole.size() - leading) - 1;
  } else {
    const std::size_t zeros = std::min(fraction.find_first_not_of('0'), fraction.size());
    if (zeros == fraction.size()) return negative ? -0.0f : 0.0f;
    first_digit_power = -std::int64_t(zeros) - 1;
  }
  constexpr std::int64_t saturated = 1'000'000'000;
  std::int64_t power = 0;
  for (char digit : exponent) power = std::min(saturated, power * 10 + (digit - '0'));
  if (exponent_negative) power = -power;
  if (first_digit_power + power >= 0) return std::nullopt;
  return negative ? -0.0f : 0.0f;
}

using Value = std::variant<std::string, float>;

// Reads the line into one value per answer (answers the line does not reach
// stay empty or 0). False when the line is unreadable for the answers and no
// further typing can mend it.
bool read_answers(std::string_view line, std::span<const Answer> answers,
                  std::vector<Value>& values) {
  values.clear();
  for (const Answer& answer : answers) {
    if (std::holds_alternative<float*>(answer))
      values.emplace_back(0.0f);
    else
      values.emplace_back(std::string());
  }
  if (line.empty()) return true;

  std::size_t pos = 0;
  for (std::size_t index = 0;; ++index) {
    if (index >= answers.size()) return false;  // one answer more than asked for
    const std::size_t comma = line.find(',', pos);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;

    if (std::holds_alternative<float*>(answers[index])) {
      const auto value = number_value(line.substr(pos, end - pos));
      if (!value) return false;
      values[index] = *value;
    } else if (pos < line.size() && line[pos] == '"') {
      // A quoted answer runs to the next double quote, commas and all; one
      // that is still open takes the rest of the line.
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        values[index] = std::string(line.substr(pos + 1));
        return true;
      }
      values[index] = std::string(line.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      if (pos == line.size()) return true;
      if (line[pos] != ',') return false;  // only a comma may follow the closing quote
      ++pos;
      continue;
    } else {
      values[index] = std::string(line.substr(pos, end - pos));
    }
    if (comma == std::string_view::npos) return true;
    pos = comma + 1;
  }
}

class LineEdit {
 public:
  LineEdit(Screen& screen, std::span<const Answer> answers)
      : screen_(screen),
        answers_(answers),
        offset_(std::size_t(screen.cursor_column - 1)),
        rows_{screen.cursor_row} {}

  // Takes the character into the line when the line stays readable.
  bool type(char byte) {
    std::string candidate = line_ + byte;
    if (!read_answers(candidate, answers_, values_)) return false;
    line_ = std::move(candidate);
    // A character after a full row goes to the next one, and from the print
    // area's bottom row that new line scrolls the print area (the last row stays).
    const bool scrolls =
        screen_.cursor_column > text_columns && screen_.cursor_row >= screen_.print_rows();
    put_text(screen_, std::string_view(&line_.back(), 1));
    if (scrolls)
      for (int& row : rows_)
        if (row <= screen_.print_rows()) --row;
    if (echo_row(line_.size() - 1) == rows_.size()) rows_.push_back(screen_.cursor_row);
    return true;
  }

  void erase() {
    if (line_.empty()) return;
    line_.pop_back();
    const std::size_t index = line_.size();
    const std::size_t echo = echo_row(index);
    const int column = int((offset_ + index) % text_columns) + 1;
    // A row scrolled off the top is gone from the screen; the cursor keeps to
    // the top row, on the column where the character stood.
    int& row = rows_[echo];
    row = std::max(row, 1);
    set_text_cursor(screen_, row, column);
    put_text(screen_, " ");
    set_text_cursor(screen_, row, column);
    if (echo > 0 && column == 1) rows_.pop_back();
  }

  void tab() {
    const std::size_t blanks = 8 - line_.size() % 8;
    for (std::size_t b = 0; b < blanks; ++b)
      if (!type(' ')) return;
  }

  // Where the next character will appear, for the window's blinking cursor.
  void show_cursor() const {
    Screen::EditCursor cursor{true, screen_.cursor_row, screen_.cursor_column, screen_.foreground};
    if (cursor.column > text_columns) {
      if (cursor.row < screen_.print_rows()) {
        ++cursor.row;
        cursor.column = 1;
      } else {
        cursor.column = text_columns;  // the next character scrolls first
      }
    }
    screen_.set_edit_cursor(cursor);
  }

  void fill_answers() {
    read_answers(line_, answers_, values_);
    for (std::size_t a = 0; a < answers_.size(); ++a) {
      if (auto* number = std::get_if<float*>(&answers_[a]))
        **number = std::get<float>(values_[a]);
      else
        *std::get<std::string*>(answers_[a]) = std::get<std::string>(values_[a]);
    }
  }

 private:
  // Character i of the line is echoed `offset_ + i` cells after column 1 of
  // the row where editing began (offset 80 when the prompt filled its row).
  std::size_t echo_row(std::size_t index) const { return (offset_ + index) / text_columns; }

  Screen& screen_;
  std::span<const Answer> answers_;
  std::size_t offset_;
  std::vector<int> rows_;  // the screen row of each row of the echo, from the first
  std::string line_;
  std::vector<Value> values_;
};

// The window blinks no cursor once the editor is left, however it is left.
class EditCursorOff {
 public:
  explicit EditCursorOff(Screen& screen) : screen_(screen) {}
  ~EditCursorOff() { screen_.set_edit_cursor({}); }
  EditCursorOff(const EditCursorOff&) = delete;
  EditCursorOff& operator=(const EditCursorOff&) = delete;

 private:
  Screen& screen_;
};

}  // namespace

void read_line(Screen& screen, KeySource& keys, std::string_view prompt, PromptForm form,
               std::span<const Answer> answers) {
  // Emptied first, so that a default can only be given after the call.
  for (const Answer& answer : answers) {
    if (auto* number = std::get_if<float*>(&answer))
      **number = 0.0f;
    else
      std::get<std::string*>(answer)->clear();
  }
  put_text(screen, prompt);
  if (form == PromptForm::question) put_text(screen, "? ");

  EditCursorOff cursor_off(screen);
  LineEdit edit(screen, answers);
  for (;;) {
    edit.show_cursor();
    const Key key = wait_for_key(keys);
    if (key.size() != 1) continue;  // extended keys
    const auto byte = static_cast<unsigned char>(key[0]);
    if (byte == enter) break;
    if (byte == backspace)
      edit.erase();
    else if (byte == tab)
      edit.tab();
    else if (byte != bell && !ignored(byte))  // no sound: the bell leaves no trace
      edit.type(key[0]);
  }
  edit.fill_answers();
  new_line(screen);
}

}  // namespace zavro

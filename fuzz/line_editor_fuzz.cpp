// Any key sequence into the line editor, with any list of answers: no crash,
// the cursor always on the screen, and every answer of the form asked for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/line_editor.h"

namespace {

struct Exhausted {};

// Hands out the fuzzer's bytes as keys; a zero byte starts an extended key.
class FuzzKeys final : public zavro::KeySource {
 public:
  FuzzKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  zavro::Key poll_key() override {
    if (pos_ >= size_) throw Exhausted{};
    const char byte = static_cast<char>(data_[pos_++]);
    if (byte == 0 && pos_ < size_) return zavro::Key{'\0', static_cast<char>(data_[pos_++])};
    if (byte == 1) return {};  // a poll that finds nothing
    return zavro::Key(1, byte);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first bytes choose the screen, the start cursor, the form and the answers.
  // One screen of each kind for the whole run: making a screen costs far more than a line.
  static zavro::Screen text_screen;
  static zavro::Screen graphics_screen;
  static const bool graphics_on = (zavro::set_graphics_mode(graphics_screen), true);
  (void)graphics_on;
  zavro::Screen& screen = (data[0] & 1) ? graphics_screen : text_screen;
  zavro::set_text_color(screen, 7, 0);
  zavro::set_text_cursor(screen, 1 + data[1] % screen.rows(), 1 + data[2] % 81);
  const auto form = (data[0] & 2) ? zavro::PromptForm::question : zavro::PromptForm::plain;
  const int answer_count = 1 + (data[3] & 3);
  std::vector<std::string> texts(4, "stale");
  std::vector<float> numbers(4, 99.0f);
  std::vector<zavro::Answer> answers;
  for (int a = 0; a < answer_count; ++a) {
    if ((data[3] >> (2 + a)) & 1)
      answers.emplace_back(&numbers[a]);
    else
      answers.emplace_back(&texts[a]);
  }
  FuzzKeys keys(data + 4, size - 4);
  bool finished = true;
  try {
    zavro::read_line(screen, keys, "prompt", form, answers);
  } catch (const Exhausted&) {
    finished = false;
  }
  check(screen.cursor_row >= 1 && screen.cursor_row <= screen.rows());
  check(screen.cursor_column >= 1 && screen.cursor_column <= 81);
  if (finished) {
    check(screen.cursor_column == 1);
    for (int a = 0; a < answer_count; ++a)
      if (const auto* number = std::get_if<float*>(&answers[a])) check(std::isfinite(**number));
  }
  return 0;
}

#pragma once
// The headless host: the game on the same platform without a window. A test
// scripts the keys and the clock's readings, runs the course and reads the
// screen's cells and pixels directly. A wait for a key ends deterministically:
// once the key script is used up, the next poll throws ScriptEnded.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "game/course.h"
#include "game/game.h"
#include "platform/platform.h"

namespace zavro::testing {

struct ScriptEnded {};
struct ProgramEnded {
  int status;
};

class ScriptedKeys final : public KeySource {
 public:
  ScriptedKeys& type(std::string_view bytes);  // every byte one key, in order
  ScriptedKeys& key(Key key);                  // one key, e.g. extended_key(72)
  ScriptedKeys& idle(int polls = 1);           // polls that find no key waiting
  Key poll_key() override;                     // throws ScriptEnded once used up
  bool used_up() const { return script_.empty(); }
  std::uint64_t polls() const { return polls_; }

 private:
  std::deque<std::variant<Key, int>> script_;
  std::uint64_t polls_ = 0;
};

// Clock readings in order; the last one repeats once they are used up. By
// default 0 then 80000, a calibration that makes the tick's pause 2 passes.
class ScriptedClock final : public Clock {
 public:
  ScriptedClock() : readings_{0.0, 80000.0} {}
  void set_readings(std::initializer_list<double> readings) { readings_.assign(readings); }
  double clock_seconds() override;

 private:
  std::deque<double> readings_;
  double last_ = 0;
};

class HeadlessHost {
 public:
  HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  enum class End { script_used_up, program_ended };
  // Runs the course from `first` until the key script is used up or the
  // program ends (exit_status then holds its status).
  End run(Step first = Step::calibrate_timing);
  // Runs one step alone; false when the script was used up during it.
  bool step(Step step);

  Screen screen;
  ScriptedKeys keys;
  ScriptedClock clock;
  Platform platform;
  Game game;
  int exit_status = -1;
};

}  // namespace zavro::testing

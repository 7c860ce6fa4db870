/*
 * Feeds the game scripted keys and clock readings, and turns the game's own exit into an
 * exception. ScriptedKeys holds a queue of keys and idle counts that poll_key consumes from the
 * front. HeadlessHost builds the platform from its own screen, keys and clock. run and step catch
 * the two exceptions, so a test can tell an exhausted script from a program that ended.
 */
#include "tests/support/headless.h"

namespace zavro::testing {

ScriptedKeys& ScriptedKeys::type(std::string_view bytes) {
  // Each byte becomes its own queue entry, in the order typed.
  for (char byte : bytes) script_.emplace_back(Key(1, byte));
  return *this;
}

ScriptedKeys& ScriptedKeys::key(Key key) {
  script_.emplace_back(std::move(key));
  return *this;
}

ScriptedKeys& ScriptedKeys::idle(int polls) {
  // Nothing is queued for zero or fewer polls. Every idle entry therefore starts positive, and the
  // countdown in poll_key always reaches 0.
  if (polls > 0) script_.emplace_back(polls);
  return *this;
}

Key ScriptedKeys::poll_key() {
  // Counted before the empty check, so the poll that throws is counted too.
  ++polls_;
  if (script_.empty()) throw ScriptEnded{};
  auto& front = script_.front();
  if (auto* idle_polls = std::get_if<int>(&front)) {
    // An idle entry answers with an empty Key on each poll and leaves the queue on its last one.
    if (--*idle_polls == 0) script_.pop_front();
    return {};
  }
  Key key = std::move(std::get<Key>(front));
  script_.pop_front();
  return key;
}

double ScriptedClock::clock_seconds() {
  if (!readings_.empty()) {
    // Readings are consumed in order; once the queue is empty, last_ keeps returning the final
    // one.
    last_ = readings_.front();
    readings_.pop_front();
  }
  return last_;
}

// screen, keys and clock are declared before platform, so they exist when platform takes them. The
// exit callback throws ProgramEnded, which unwinds to run instead of ending the test process.
HeadlessHost::HeadlessHost()
    : platform{screen, keys, clock, Random{},
               [](int status) -> void { throw ProgramEnded{status}; }},
      game(platform, GameSettings{.explosion_pass_work = 0}) {}

HeadlessHost::End HeadlessHost::run(Step first) {
  try {
    // The course only stops here by one of the two exceptions below.
    run_course(game, first);
  } catch (const ScriptEnded&) {
    return End::script_used_up;
  } catch (const ProgramEnded& ended) {
    exit_status = ended.status;
    return End::program_ended;
  }
}

bool HeadlessHost::step(Step step) {
  try {
    // A ProgramEnded thrown during a single step is not caught here; it passes to the caller.
    run_step(game, step);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

}  // namespace zavro::testing

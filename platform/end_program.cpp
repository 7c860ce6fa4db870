#include "platform/console.h"
#include "platform/keys.h"
#include "platform/numbers.h"
#include "platform/platform.h"

namespace zavro {

void end_program(Platform& platform) {
  Screen& screen = platform.screen;
  // The last row lies outside the print area: the text stays on it, nothing scrolls.
  set_text_cursor(screen, screen.rows(), 1);
  put_text(screen, "Press any key to continue");

  // Only a key pressed after the prompt ends the program.
  while (!platform.keys.poll_key().empty()) {
  }
  wait_for_key(platform.keys);

  platform.exit(0);
  invariant_failed("the program went on after its end");
}

}  // namespace zavro

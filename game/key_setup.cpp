#include "game/key_setup.h"

#include <string>

#include "game/counted_loop.h"
#include "platform/console.h"
#include "platform/line_editor.h"

namespace zavro {
namespace {

struct Keys {
  std::string ccw, cw, turbo;
};

// Player 2's turbo is the o-umlaut as the key queue delivers it.
const Keys default_keys[] = {
    {"y", "x", "s"},
    {".", "-", "\xF6"},
    {"1", "2", "5"},
    {"z", "u", "7"},
};

// Each of the three keys of an absent slot.
const std::string absent_key = "^";

}  // namespace

void key_setup(Game& g) {
  Screen& s = g.screen;
  print_text(s, "", true);
  print_text(s, "set contols      (j) - (if you want to use standard, just press enter.)", true);
  const Answer question[] = {&g.key_setup_answer};
  read_line(s, g.keys, "Tasten festlegen (j) - (Falls Standard einfach weiter mit Return",
            PromptForm::question, question);

  if (g.key_setup_answer == "j") {
    for_slots(g, 1, g.player_count, [&](Player& p) {
      print_text(s, p.name, false);
      print_text(s, " links,rechts,speed : ", false);
      const Answer keys[] = {&p.key_ccw, &p.key_cw, &p.key_turbo};
      read_line(s, g.keys, "", PromptForm::question, keys);
    });
  }
  // Every slot, absent ones too: those get "^" just below.
  if (g.key_setup_answer.empty()) {
    for (int slot = 1; slot <= 4; ++slot) {
      Player& p = g.players[slot];
      p.key_ccw = default_keys[slot - 1].ccw;
      p.key_cw = default_keys[slot - 1].cw;
      p.key_turbo = default_keys[slot - 1].turbo;
    }
  }
  // Any other answer keeps the keys the slots hold; whatever the answer, absent slots get "^".
  for_slots(g, g.player_count + 1, 4, [](Player& p) {
    p.key_turbo = absent_key;
    p.key_ccw = absent_key;
    p.key_cw = absent_key;
  });
}

}  // namespace zavro

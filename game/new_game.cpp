#include "game/new_game.h"

#include <array>
#include <string>
#include <string_view>

#include "game/counted_loop.h"
#include "platform/console.h"
#include "platform/line_editor.h"

namespace zavro {
namespace {

struct LevelRange {
  float level, rocks_min, rocks_max;
};

constexpr std::array<LevelRange, 5> level_table{{
    {1, 10, 20},
    {2, 20, 40},
    {3, 40, 90},
    {4, 90, 150},
    {5, 150, 290},
}};

void ask_name(Game& g, std::string_view prompt, std::string& name) {
  const Answer answers[] = {&name};
  read_line(g.screen, g.keys, prompt, PromptForm::plain, answers);
}

}  // namespace

void new_game(Game& g) {
  Screen& s = g.screen;
  clear_screen(s);
  g.player_count = 0;
  // No game starts with the scores of the one before, won or abandoned.
  for (int slot = 1; slot <= 4; ++slot) g.players[slot].losses = 0;
  for (int slot = 1; slot <= 4; ++slot) g.players[slot].points = 0;
  for (int slot = 1; slot <= 4; ++slot) g.players[slot].round_score = 0;
  set_text_color(s, 4);
  set_text_cursor(s, 10, 10);

  // Defaults are stored after the answer and never printed.
  ask_name(g, "Player 1 (links oben): ", g.players[1].name);
  if (g.players[1].name.empty()) g.players[1].name = "Ruvo";
  ask_name(g, "         Player 2 (rechts unten): ", g.players[2].name);
  if (g.players[2].name.empty()) g.players[2].name = "Jelt";
  ask_name(g, "         Player 3 (rechts oben - optional): ", g.players[3].name);
  // Player 4 only plays beside a player 3, so the players are always slots 1 to player_count.
  if (!g.players[3].name.empty()) {
    ask_name(g, "         Player 4 (links unten -optional): ", g.players[4].name);
  } else {
    g.players[4].name.clear();
  }
  for_slots(g, 1, 4, [&](const Player& p) {
    if (!p.name.empty()) g.player_count = g.player_count + 1;
  });

  const Answer level_answer[] = {&g.level};
  read_line(s, g.keys, " Level / Schwierigkeitsgrad (0-5)", PromptForm::plain, level_answer);
  // Any other level keeps the range of the last game that chose one (0 to 0 at first).
  for (const LevelRange& row : level_table) {
    if (g.level == row.level) {
      g.rocks_min = row.rocks_min;
      g.rocks_max = row.rocks_max;
      break;
    }
  }
}

}  // namespace zavro

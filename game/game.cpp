/*
 * Gives each player slot a fixed trail colour equal to its slot number.
 */
#include "game/game.h"

namespace zavro {

void assign_colors(Game& g) {
  g.players[1].color = 1;
  g.players[2].color = 2;
  g.players[3].color = 3;
  g.players[4].color = 4;
}

}  // namespace zavro

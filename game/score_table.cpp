#include "game/score_table.h"

namespace zavro {

// Not built yet.
void score_table(Game&, TableUse) {}

}  // namespace zavro

// Short range scan and docking.
#include "game.h"

namespace wwl {

void Game::short_range_scan() {}

}  // namespace wwl

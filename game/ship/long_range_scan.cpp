// Long range scan: the codes of the nine quadrants around the ship.
#include "game.h"

namespace wwl {

void Game::long_range_scan() {}

}  // namespace wwl

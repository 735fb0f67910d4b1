// Region names: every quadrant is a region with a star's name and a numeral.
#include "game.h"

namespace wwl {

void Game::quadrant_name() {}

}  // namespace wwl

// The galaxy region map.
#include "game.h"

namespace wwl {

void Game::galaxy_map() {}

}  // namespace wwl

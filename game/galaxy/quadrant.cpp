// Quadrant entry: the announcement and a fresh layout of the quadrant.
#include "game.h"

namespace wwl {

void Game::new_quadrant() {}

}  // namespace wwl

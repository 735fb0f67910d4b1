// Direction and distance: courses and distances to Dogstars, the FelineBase and any point.
#include "game.h"

namespace wwl {

void Game::compute_vector() {}
void Game::sub1() {}
void Game::sub2() {}
void Game::torpedo_data() {}
void Game::nav_data() {}
void Game::dirdist_calc() {}

}  // namespace wwl

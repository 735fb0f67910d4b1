// The instructions.
#include "game.h"

namespace wwl {

void Game::print_inst() {}
void Game::print_nav_inst() {}

}  // namespace wwl

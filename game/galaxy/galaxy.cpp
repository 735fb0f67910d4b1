// Galaxy generation and the mission orders.
#include "game.h"

namespace wwl {

void Game::initialize() {}

}  // namespace wwl

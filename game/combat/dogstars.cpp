// The Dogstars' turn: they jump and fire.
#include "game.h"

namespace wwl {

void Game::Dogstars_move() {}
void Game::Dogstars_shoot() {}
int Game::function_d(int) const
{
    return 1;
}

}  // namespace wwl

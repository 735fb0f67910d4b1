// Shield control: the "she" command.
#include "game.h"

namespace wwl {

void Game::sheild_control() {}

}  // namespace wwl

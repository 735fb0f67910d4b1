// Photon torpedoes: the "tor" command.
#include "game.h"

namespace wwl {

void Game::photon_torpedoes() {}
void Game::torpedo_hit() {}

}  // namespace wwl

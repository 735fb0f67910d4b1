// Phasers: the "pha" command.
#include "game.h"

namespace wwl {

void Game::phaser_control() {}

}  // namespace wwl

// Warp engine control: the "nav" command.
#include "game.h"

namespace wwl {

void Game::course_control() {}

}  // namespace wwl

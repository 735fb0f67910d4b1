// The random warp: the ship thrown on a random course at a random warp.
#include "game.h"

namespace wwl {

void Game::hearding_cats_course_control() {}

}  // namespace wwl

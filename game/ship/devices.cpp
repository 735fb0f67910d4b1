// The ship's eight devices: their names, damage and repair.
#include "game.h"

namespace wwl {

void Game::get_device_name() {}
void Game::repair_damage() {}
void Game::damage_control() {}

}  // namespace wwl

// Move completion: placing the ship, charging energy and time, crossing quadrants.
#include "game.h"

namespace wwl {

void Game::complete_maneuver() {}
void Game::exceed_quadrant_limits() {}
void Game::maneuver_energy() {}

}  // namespace wwl

// Sector map: the text picture of the current quadrant, one three-character cell per sector.
#include "game.h"

namespace wwl {

void Game::insert_in_quadrant() {}
void Game::string_compare() {}
void Game::find_empty_place() {}
void Game::mid_str(std::string&, const std::string&, int, int) {}

}  // namespace wwl

// The library computer: its menu, the galactic record and the status report.
#include "game.h"

namespace wwl {

void Game::library_computer() {}
void Game::galactic_record() {}
void Game::status_report() {}

}  // namespace wwl

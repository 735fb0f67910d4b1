// Tuna rations: an extra ration changes the free energy at random.
#include "game.h"

namespace wwl {

void Game::eat_tuna() {}

}  // namespace wwl

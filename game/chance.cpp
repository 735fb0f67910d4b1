// Random numbers: every chance of the game, drawn from the one generator.
#include <ctime>

#include "game.h"

namespace wwl {

void Game::randomize()
{
    rng.seed(fixed_seed_ ? *fixed_seed_ : static_cast<std::uint32_t>(std::time(nullptr)));
}

int Game::get_rand(int n)
{
    return rng.raw() % n + 1;
}

int Game::function_r()
{
    return get_rand(8);
}

double Game::rnd()
{
    return rng.raw() / 32767.0;
}

}  // namespace wwl

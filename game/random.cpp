// Random numbers and rounding: every chance of the game, drawn from the one generator, and the
// game's only rounding.
#include <cassert>
#include <cstdint>

#include "game.h"

namespace wwl {

void Game::randomize()
{
    rng.seed(seed_);
}

int Game::get_rand(int highest)
{
    assert(highest >= 1);
    return rng.raw() % highest + 1;
}

int Game::function_r()
{
    return get_rand(8);
}

double Game::rnd()
{
    return rng.raw() / 32767.0;
}

// A course or warp factor typed at a prompt may be any real, far beyond the 32-bit range too:
// such a value rounds to the nearer 32-bit limit, and one that is not a number to the upper.
int cint(double x)
{
    double rounded = x + 0.5;
    if (!(rounded < 2147483648.0)) return INT32_MAX;
    if (rounded <= -2147483649.0) return INT32_MIN;
    return static_cast<int>(rounded);
}

}  // namespace wwl

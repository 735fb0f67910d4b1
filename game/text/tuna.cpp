// Tuna rations: an extra ration changes the free energy at random.
#include <cstdint>

#include "game.h"

namespace wwl {

void Game::eat_tuna()
{
    constexpr int half = e0 / 2;  // halved in integers
    int r = rng.raw();
    // Worked in reals: the exact shortcut r / 10 - 1500 would truncate differently.
    int amount = static_cast<int>((r / 30000.0) * e0 - half);
    e = saturate(std::int64_t{e} + amount);

    con.print("\n\nmeayou Meyaou MEYAOU!!!!!!\n\n");
    con.print("Extra Tuna Rations brings out the inner Kitty!!!\n\n");
    if (amount > 0) {
        con.print("Energy Increased by %d!\n\n\n", amount);
    } else {
        con.print("Energy Decreased by %d!  NAP TIME~!!\n\n\n", -amount);
    }
}

}  // namespace wwl

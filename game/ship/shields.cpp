// Shield control: the "she" command.
#include "game.h"

namespace wwl {

// The total energy is summed in 64 bits: tuna rations may carry the free energy far up.
void Game::sheild_control()
{
    if (d[device::sheild_control] < 0) {
        con.print("Sheild Control inoperable\n");
        return;
    }
    long long total = static_cast<long long>(s) + e;
    con.print("Energy available = %lld\n\n", total);
    con.print("Input number of units to shields: ");
    int v = con.integer();
    con.print("\n");
    if (v < 0 || v == s) {
        con.print("<Sheilds Unchanged>\n\n");
        return;
    }
    if (v >= total) {
        con.print("Sheild Control Reports:\n");
        con.print("  'This is not the Kittynation Treasury.'\n");
        con.print("<Sheilds Unchanged>\n\n");
        return;
    }
    e = saturate(total - v);
    s = v;
    con.print("Deflector Control Room report:\n");
    con.print("  'Shields now at %d units per your command.'\n\n", s);
}

}  // namespace wwl

// Long range scan: the codes of the nine quadrants around the ship.
#include "game.h"

namespace wwl {

void Game::long_range_scan()
{
    if (d[device::long_range_sensors] < 0) {
        con.print("Long Range Sensors are inoperable.\n");
        return;
    }
    con.print("Long Range Scan for Quadrant %d, %d\n\n", q1, q2);
    for (int i = q1 - 1; i <= q1 + 1; ++i) {
        con.print("--------------------\n:");
        for (int j = q2 - 1; j <= q2 + 1; ++j) {
            if (i >= 1 && i <= 8 && j >= 1 && j <= 8) {
                z[i][j] = g[i][j];
                con.print(" %3.3d :", z[i][j]);
            } else {
                con.print(" *** :");
            }
        }
        con.print("\n");
    }
    con.print("--------------------\n\n");
}

}  // namespace wwl

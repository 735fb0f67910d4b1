// Short range scan and docking.
#include "game.h"

namespace wwl {

// Later tests override earlier ones, so Dogstars outrank low energy. Shield energy does not count:
// with e0 at 3000, an e of 300 already gives YELLOW.
void Game::set_condition()
{
    sC = "GREEN";
    if (e <= e0 / 10) sC = "YELLOW";
    if (k3 > 0) sC = "*RED*";
}

// Every FelineBase in the sectors around the ship refuels and re-arms it.
void Game::dock()
{
    // Cleared first, so a ship that has left its FelineBase no longer counts as docked.
    d0 = 0;
    // Positions carry fractions: an s1 of 4.7 gives rows 3 to 5, around sector row 4.
    int first_row = static_cast<int>(s1 - 1);
    int last_row = static_cast<int>(s1 + 1);
    int first_column = static_cast<int>(s2 - 1);
    int last_column = static_cast<int>(s2 + 1);
    for (int i = first_row; i <= last_row; ++i) {
        for (int j = first_column; j <= last_column; ++j) {
            if (!in_quadrant(i, j)) continue;
            sA = ">!<";
            z1 = i;
            z2 = j;
            string_compare();
            if (z3 == 1) {
                d0 = 1;
                sC = "DOCKED";
                e = e0;
                p = p0;
                con.print("Shields dropped for docking purposes.\n");
                // Shield energy is given up here, not added to e.
                s = 0;
            }
        }
    }
}

// The map rows, 24 characters each, with the status panel beside them.
void Game::show_quadrant()
{
    // Eight cells of 3 characters make a row, so row 3 starts at offset 48 and %.24s stops at its
    // end.
    const char* map = sQ.c_str();
    con.print("------------------------\n");
    con.print("%.24s    kittydate           %d\n", map, static_cast<int>(t));
    con.print("%.24s    Condition           %s\n", map + 24, sC.c_str());
    con.print("%.24s    Quadrant            %d, %d\n", map + 48, q1, q2);
    con.print("%.24s    Sector              %d, %d\n", map + 72, static_cast<int>(s1),
              static_cast<int>(s2));
    con.print("%.24s    Photon Torpedoes    %d\n", map + 96, p);
    // The sum may pass the 32-bit limit.
    con.print("%.24s    Total Energy        %lld\n", map + 120, static_cast<long long>(s) + e);
    con.print("%.24s    Shields             %d\n", map + 144, s);
    con.print("%.24s    Dogstars Remaining  %d\n", map + 168, k9);
    con.print("------------------------\n\n");
}

void Game::short_range_scan()
{
    // This must precede dock, which may replace the condition with DOCKED. Both precede the sensor
    // test, so a ship with damaged sensors still docks.
    set_condition();
    dock();
    if (d[device::short_range_sensors] < 0) {
        con.print("\n*** Short Range Sensors are out ***\n");
        return;
    }
    show_quadrant();
}

}  // namespace wwl

// Quadrant entry: the announcement and a fresh layout of the quadrant.
#include "game.h"

namespace wwl {

// The first entry of a game that began on a whole kittydate is the start of the mission.
void Game::announce()
{
    quadrant_name();
    if (t == t0) {
        con.print("\nYour mission begins with your starship located\n");
        con.print("in the galactic quadrant %s.\n\n", sG2.c_str());
    } else {
        con.print("Now entering %s quadrant...\n\n", sG2.c_str());
    }
}

void Game::new_quadrant()
{
    z4 = q1;
    z5 = q2;
    k3 = 0;
    b3 = 0;
    s3 = 0;
    g5 = 0;
    d4 = get_rand(100) / 100.0 / 50;
    z[q1][q2] = g[q1][q2];
    announce();

    k3 = g[q1][q2] / 100;
    b3 = g[q1][q2] / 10 % 10;
    s3 = g[q1][q2] % 10;
    if (k3 > 0) {
        con.print("Combat Area  Condition Red\n");
        if (s < 200) con.print("Shields Dangerously Low\n");
    }

    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            k[i][j] = 0;
    }
    sQ.assign(193, ' ');

    put_in_ship_sector("<*>");
    for (int i = 1; i <= k3; ++i) {
        place_at_random("+K+");
        k[i][dogstar::row] = r1;
        k[i][dogstar::column] = r2;
        k[i][dogstar::energy] = 100 + get_rand(200);
    }
    if (b3 > 0) {
        place_at_random(">!<");
        b4 = r1;
        b5 = r2;
    }
    for (int i = 1; i <= s3; ++i)
        place_at_random(" * ");
}

}  // namespace wwl

// Galaxy generation and the mission orders.
#include "game.h"

namespace wwl {

namespace {

// Draws a new galaxy and prints the orders from its totals. Each quadrant is packed into one
// number, which new_quadrant later splits by digits, while k9 and b9 keep the running counts. A
// roll of 81 to 95 gives one Dogstar, 96 to 98 two, 99 or 100 three.
int dogstars_for(int roll)
{
    if (roll > 98) return 3;
    if (roll > 95) return 2;
    if (roll > 80) return 1;
    return 0;
}

}  // namespace

void Game::initialize()
{
    t0 = static_cast<int>(t);
    t9 = 25 + get_rand(10);
    d0 = 0;
    e = e0;
    p = p0;
    s = 0;
    q1 = function_r();
    q2 = function_r();
    s1 = function_r();
    s2 = function_r();
    for (int i = 1; i <= 8; ++i)
        d[i] = 0;
    k9 = 0;
    b9 = 0;

    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j) {
            z[i][j] = 0;
            int dogstars = dogstars_for(get_rand(100));
            k9 += dogstars;
            int bases = get_rand(100) > 96 ? 1 : 0;
            b9 += bases;
            int stars = function_r();
            // Three Dogstars, one base and 5 stars make 315.
            g[i][j] = 100 * dogstars + 10 * bases + stars;
        }
    }

    // 30 Dogstars against 28 days stretch the mission to 31 days.
    if (k9 > t9) t9 = k9 + 1;

    // A galaxy that drew no FelineBase gets one in the ship's first quadrant, and the ship is
    // sent to a quadrant drawn anew.
    if (b9 == 0) {
        // With at most one Dogstar here, 104 becomes 204, then 214 with the base.
        if (g[q1][q2] < 200) {
            g[q1][q2] += 100;
            ++k9;
        }
        g[q1][q2] += 10;
        b9 = 1;
        q1 = function_r();
        q2 = function_r();
    }

    // Taken after the added Dogstar, since won_game rates by the starting count.
    k7 = k9;

    const char* verb = b9 == 1 ? "is" : "are";
    const char* plural = b9 == 1 ? "" : "s";
    con.print("Your orders are as follows:\n\n");
    con.print("   Destroy the %d Dogstar warships which have invaded\n", k9);
    con.print(" the galaxy before they can attack Kittynation Headquarters\n");
    con.print(" on kittydate %d. This gives you %d days. There %s\n", t0 + t9, t9, verb);
    con.print(" %d FelineBase%s in the galaxy for resupplying your ship.\n\n", b9, plural);

    con.print("Hit any key to accept command. ");
    con.key();
}

}  // namespace wwl

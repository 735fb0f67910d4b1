// Move completion: placing the ship, charging energy and time, crossing quadrants.
#include "game.h"

namespace wwl {

// The ship keeps the fractions of its position; only its sector is truncated.
void Game::complete_maneuver()
{
    put_in_ship_sector("<*>");
    maneuver_energy();
    t = w1 < 1 ? t + w1 : t + 1;
    if (t > t0 + t9) end_of_time();
    short_range_scan();
}

// The ship lands where all its steps would have taken it, whatever lies between.
void Game::exceed_quadrant_limits()
{
    x = 8 * q1 + x + n * x1;
    y = 8 * q2 + y + n * x2;
    q1 = static_cast<int>(x / 8);
    q2 = static_cast<int>(y / 8);
    s1 = x - 8 * q1;
    s2 = y - 8 * q2;
    // A position in the last sector of a quadrant has come out at the start of the next one.
    if (static_cast<int>(s1) == 0) {
        --q1;
        s1 += 8;
    }
    if (static_cast<int>(s2) == 0) {
        --q2;
        s2 += 8;
    }
    if (clamp_to_galaxy()) {
        con.print("LT. Zenobel reports:\n");
        con.print("  Message from Tunafleet Command:\n\n");
        con.print("  Permission to attempt crossing of galactic perimeter\n");
        con.print("  is hereby *denied*. Shut down your engines.\n\n");
        con.print("Chief Engineer Brodek reports:\n");
        con.print("  Warp Engines shut down at sector %d, ", static_cast<int>(s1));
        con.print("%d of quadrant %d, %d.\n\n", static_cast<int>(s2), q1, q2);
    }
    maneuver_energy();
    if (t > t0 + t9) end_of_time();
    t = t + 1;
    new_quadrant();
}

// Stops the ship at the edge of the galaxy; each axis is clamped on its own.
bool Game::clamp_to_galaxy()
{
    bool clamped = false;
    if (q1 < 1) {
        q1 = 1;
        s1 = 1;
        clamped = true;
    }
    if (q1 > 8) {
        q1 = 8;
        s1 = 8;
        clamped = true;
    }
    if (q2 < 1) {
        q2 = 1;
        s2 = 1;
        clamped = true;
    }
    if (q2 > 8) {
        q2 = 8;
        s2 = 8;
        clamped = true;
    }
    return clamped;
}

// Every move costs its steps plus 10; the shields make up a shortfall as far as they can,
// and whatever they cannot cover is forgiven.
void Game::maneuver_energy()
{
    std::int64_t left = std::int64_t{e} - n - 10;
    if (left >= 0) {
        e = saturate(left);
        return;
    }
    con.print("Shield Control supplies energy to complete maneuver.\n\n");
    std::int64_t shields = s + left;
    e = 0;
    s = shields <= 0 ? 0 : saturate(shields);
}

}  // namespace wwl

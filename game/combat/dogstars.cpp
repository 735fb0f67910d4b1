// The Dogstars' turn: they jump and fire.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "game.h"

namespace wwl {

// A hit of 20 or more may damage one device; a hit at least as large as the shields left
// certainly does, and costs the device the whole quotient as well. Shields down to 0 have
// destroyed the ship before this, so the quotient has shields to divide by.
void Game::damage_by_hit(long long hit)
{
    assert(s > 0);
    if (hit < 20) return;
    long long quotient = hit / s;
    if (!(rnd() <= 0.6 || quotient >= 1)) return;
    r1 = function_r();
    int device = r1;
    d[device] = (d[device] - static_cast<double>(quotient)) - 0.5 * rnd();
    get_device_name();
    con.print("Damage Control reports\n");
    con.print("   '%s' damaged by hit\n\n", sG2.c_str());
}

void Game::Dogstar_fires(int i)
{
    auto& Dogstar = k[i];
    int quotient = Dogstar[dogstar::energy] / function_d(i);
    auto hit = static_cast<long long>((2 + rnd()) * quotient);
    s = saturate(std::int64_t{s} - hit);
    Dogstar[dogstar::energy] = static_cast<int>(Dogstar[dogstar::energy] / (3 + rnd()));
    con.print("%lld unit hit on Catniprise from sector ", hit);
    con.print("%d, %d\n", Dogstar[dogstar::row], Dogstar[dogstar::column]);
    if (s <= 0) {
        con.print("\n");
        ship_destroyed();
    }
    con.print("    <Shields down to %d units>\n\n", s);
    damage_by_hit(hit);
}

void Game::Dogstars_move()
{
    for (int i = 1; i <= 3; ++i) {
        if (k[i][dogstar::energy] <= 0) continue;
        sA = "   ";
        z1 = k[i][dogstar::row];
        z2 = k[i][dogstar::column];
        insert_in_quadrant();
        find_empty_place();
        k[i][dogstar::row] = z1;
        k[i][dogstar::column] = z2;
        sA = "+K+";
        insert_in_quadrant();
    }
    Dogstars_shoot();
}

void Game::Dogstars_shoot()
{
    if (k3 <= 0) return;
    if (d0 != 0) {
        con.print("FelineBase shields protect the Catniprise\n\n");
        return;
    }
    for (int i = 1; i <= 3; ++i) {
        if (k[i][dogstar::energy] > 0) Dogstar_fires(i);
    }
}

// A Dogstar less than one sector from the ship's real position counts as one sector away. A
// ship whose position carries a fraction lies that near a Dogstar in the next row or column,
// and the Dogstar's fire and the phasers' hit are divided by the distance.
int Game::function_d(int i) const
{
    double row = k[i][dogstar::row] - s1;
    double column = k[i][dogstar::column] - s2;
    int distance = static_cast<int>(std::sqrt(row * row + column * column));
    return std::max(distance, 1);
}

}  // namespace wwl

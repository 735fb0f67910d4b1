// The Dogstars' turn: they jump and fire.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game.h"

namespace wwl {

namespace {

// A hit of 20 or more may damage one device; a hit at least as large as the shields left
// certainly does, and costs the device the whole quotient as well.
void damage_by_hit(Game& game, long long hit)
{
    if (hit < 20) return;
    long long quotient = hit / game.s;
    if (!(game.rnd() <= 0.6 || quotient >= 1)) return;
    game.r1 = game.function_r();
    int device = game.r1;
    game.d[device] = (game.d[device] - static_cast<double>(quotient)) - 0.5 * game.rnd();
    game.get_device_name();
    game.con.print("Damage Control reports\n");
    game.con.print("   '%s' damaged by hit\n\n", game.sG2.c_str());
}

void Dogstar_fires(Game& game, int i)
{
    auto& Dogstar = game.k[i];
    int quotient = Dogstar[3] / game.function_d(i);
    auto hit = static_cast<long long>((2 + game.rnd()) * quotient);
    game.s = saturate(std::int64_t{game.s} - hit);
    Dogstar[3] = static_cast<int>(Dogstar[3] / (3 + game.rnd()));
    game.con.print("%lld unit hit on Catniprise from sector ", hit);
    game.con.print("%d, %d\n", Dogstar[1], Dogstar[2]);
    if (game.s <= 0) {
        game.con.print("\n");
        game.ship_destroyed();
    }
    game.con.print("    <Shields down to %d units>\n\n", game.s);
    damage_by_hit(game, hit);
}

}  // namespace

void Game::Dogstars_move()
{
    for (int i = 1; i <= 3; ++i) {
        if (k[i][3] <= 0) continue;
        sA = "   ";
        z1 = k[i][1];
        z2 = k[i][2];
        insert_in_quadrant();
        find_empty_place();
        k[i][1] = z1;
        k[i][2] = z2;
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
        if (k[i][3] > 0) Dogstar_fires(*this, i);
    }
}

// A Dogstar less than one sector from the ship's real position counts as one sector away.
int Game::function_d(int i) const
{
    double row = k[i][1] - s1;
    double column = k[i][2] - s2;
    int distance = static_cast<int>(std::sqrt(row * row + column * column));
    return std::max(distance, 1);
}

}  // namespace wwl

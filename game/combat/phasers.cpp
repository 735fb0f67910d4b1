// Phasers: the "pha" command.
#include <cstdint>

#include "game.h"

namespace wwl {

void Game::phasers_destroy(int i)
{
    auto& Dogstar = k[i];
    con.print("*** Dogstar Destroyed ***\n\n");
    k3 = k3 - 1;
    k9 = k9 - 1;
    sA = "   ";
    z1 = Dogstar[dogstar::row];
    z2 = Dogstar[dogstar::column];
    insert_in_quadrant();
    Dogstar[dogstar::energy] = 0;
    g[q1][q2] -= 100;
    z[q1][q2] = g[q1][q2];
    if (k9 <= 0) won_game();
}

void Game::phaser_hit(int i, int share)
{
    auto& Dogstar = k[i];
    int quotient = share / function_d(i);
    // Tuna rations may have given the ship energy past the 32-bit range of one hit.
    auto hit = static_cast<long long>((2 + rnd()) * quotient);
    // Less than 15 % of the Dogstar's energy does nothing.
    if (20 * hit < 3 * std::int64_t{Dogstar[dogstar::energy]}) {
        con.print("Sensors show no damage to enemy at ");
        con.print("%d, %d\n\n", Dogstar[dogstar::row], Dogstar[dogstar::column]);
        return;
    }
    Dogstar[dogstar::energy] = saturate(Dogstar[dogstar::energy] - hit);
    con.print("%lld unit hit on Dogstar at sector ", hit);
    con.print("%d, %d\n", Dogstar[dogstar::row], Dogstar[dogstar::column]);
    if (Dogstar[dogstar::energy] > 0) {
        con.print("   (Sensors show %d units remaining.)\n\n", Dogstar[dogstar::energy]);
        return;
    }
    phasers_destroy(i);
}

void Game::phaser_control()
{
    if (d[device::phaser_control] < 0) {
        con.print("Phasers Inoperative\n\n");
        return;
    }
    if (k3 <= 0) {
        con.print("Science Officer Tavessa reports:\n");
        con.print("  'Sensors show no enemy ships in this quadrant'\n\n");
        return;
    }
    if (d[device::library_computer] < 0) con.print("Computer failure hampers accuracy.\n");
    con.print("Phasers locked on target;\n");
    con.print("Energy available = %d units\n\n", e);
    con.print("Number of units to fire: ");
    int units = con.integer();
    con.print("\n");
    if (units <= 0) return;
    std::int64_t energy_left = std::int64_t{e} - units;
    if (energy_left < 0) {
        con.print("Not enough energy available.\n\n");
        return;
    }
    e = saturate(energy_left);
    // A damaged computer spoils the aim: the energy stays paid, but less of it reaches the enemy.
    if (d[device::library_computer] < 0) units = static_cast<int>(units * rnd());
    int share = units / k3;
    for (int i = 1; i <= 3; ++i) {
        if (k[i][dogstar::energy] > 0) phaser_hit(i, share);
    }
    Dogstars_shoot();
}

}  // namespace wwl

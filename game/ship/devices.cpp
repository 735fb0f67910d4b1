// The ship's eight devices: their names, damage and repair.
#include "game.h"

namespace wwl {

namespace {

constexpr const char* device_name[9] = {
    "",
    "Warp Engines",
    "Short Range Sensors",
    "Long Range Sensors",
    "Phaser Control",
    "Photon Tubes",
    "Damage Control",
    "Sheild Control",
    "Library-Computer",
};

}  // namespace

// A tenth of a day for each damaged device, summed one by one, and the quadrant's extra time.
double Game::repair_estimate() const
{
    double estimate = 0.0;
    for (int i = 1; i <= 8; ++i) {
        if (d[i] < 0) estimate += 0.1;
    }
    return estimate + d4;
}

// The technicians at a FelineBase offer to mend everything; the answer is a single key.
void Game::offer_repairs()
{
    double estimate = repair_estimate();
    con.print("\nTechnicians standing by to effect repairs to your");
    con.print("ship;\nEstimated time to repair: %4.2f kittystandarddatetimes.\n", estimate);
    con.print("Will you authorize the repair order (Y/N)? ");
    char answer = con.key();
    if (answer != 'Y' && answer != 'y') return;
    for (int i = 1; i <= 8; ++i) {
        if (d[i] < 0) d[i] = 0;
    }
    t = t + estimate + 0.1;
}

void Game::print_damage_report()
{
    con.print("Device            State of Repair\n");
    for (int i = 1; i <= 8; ++i) {
        r1 = i;
        get_device_name();
        int blanks = 24 - static_cast<int>(sG2.size());
        con.print("%s%*s", sG2.c_str(), blanks, "");
        con.print("%4.2f\n", d[i]);
    }
    con.print("\n");
}

void Game::get_device_name()
{
    if (r1 < 0 || r1 > 8) r1 = 0;
    sG2 = device_name[r1];
}

void Game::repair_damage()
{
    double amount = w1 < 1 ? w1 : w1 / 10;
    for (int i = 1; i <= 8; ++i) {
        if (d[i] >= 0) continue;
        d[i] += amount;
        if (d[i] > -0.1 && d[i] < 0) {
            d[i] = -0.1;  // a device never stays just short of repaired
        } else if (d[i] >= 0) {
            r1 = i;
            get_device_name();
            con.print("Damage Control report:\n");
            con.print("    %s repair completed\n\n", sG2.c_str());
        }
    }
    if (rnd() > 0.2) return;
    r1 = function_r();
    get_device_name();
    if (rnd() < 0.6) {
        d[r1] -= 1 + 5 * rnd();
        con.print("Damage Control report:\n");
        con.print("    %s damaged\n\n", sG2.c_str());
    } else {
        d[r1] += 1 + 3 * rnd();
        con.print("Damage Control report:\n");
        con.print("    %s state of repair improved\n\n", sG2.c_str());
    }
}

void Game::damage_control()
{
    if (d[device::damage_control] < 0) {
        con.print("Damage Control report not available.\n");
        if (d0 == 0) return;
        offer_repairs();
    }
    print_damage_report();
}

}  // namespace wwl

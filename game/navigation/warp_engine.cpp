// Warp engine control: the "nav" command.
#include "game.h"

namespace wwl {

void Game::course_control()
{
    std::optional<double> course = read_course();
    if (!course || !read_warp_factor() || !energy_suffices()) return;
    switch (move_along(*course)) {
        case MoveEnd::left_quadrant:
            exceed_quadrant_limits();
            break;
        case MoveEnd::obstacle:
            con.print("Warp Engines shut down at sector ");
            con.print("%d, %d due to Shiny Object in View Screen.\n\n", z1, z2);
            break;
        case MoveEnd::all_steps:
            break;
    }
    complete_maneuver();
}

std::optional<double> Game::read_course()
{
    double course = ask_course("ship course");
    if (course < 0 || course > 9) {
        con.print("Lt. Mirrel roports:\n");
        con.print("  Incorrect course data, sir!  Meyaou!\n\n");
        return std::nullopt;
    }
    return course;
}

// The limits enforced lie a little above the 0.2 and 8 that the prompt shows.
bool Game::read_warp_factor()
{
    bool engines_damaged = d[device::warp_engines] < 0;
    con.print("Warp Factor (0-%s): ", engines_damaged ? "0.2" : "8");
    w1 = con.real();
    con.print("\n");
    if (engines_damaged && w1 > 0.21) {
        con.print("Warp Engines are shmatas. ");
        con.print("Maximum speed = Warp 0.2.\n\n");
        return false;
    }
    if (w1 <= 0) return false;
    if (w1 > 8.1) {
        con.print("Chief Engineer Brodek reports:\n");
        con.print("  The engines won't take warp %4.1f!\n\n", w1);
        return false;
    }
    n = cint(w1 * 8);
    return true;
}

// Only the steps are weighed against the free energy; the shields cover the rest of the cost.
bool Game::energy_suffices()
{
    if (std::int64_t{e} - n >= 0) return true;
    con.print("Engineering reports:\n");
    con.print("  Insufficient energy available for maneuvering!  ");
    con.print(" We cant go warp %4.1f!  WE NEED MORE TUNA!!!\n\n", w1);
    if (s >= n && d[device::sheild_control] >= 0) {
        con.print("Deflector Control Room Just called:\n");
        con.print("  we can use %d units of energy presently deployed to shields.\n", s);
        con.print("       no.. pressure....\n");
    }
    return false;
}

// The Dogstars jump before the ship moves, so their new sectors are obstacles on its line.
// Only the starting sector is cleared; the steps test the map without changing it.
Game::MoveEnd Game::move_along(double course)
{
    Dogstars_move();
    repair_damage();
    put_in_ship_sector("   ");
    course_vector(course);
    x = s1;
    y = s2;
    for (int i = 1; i <= n; ++i) {
        s1 += x1;
        s2 += x2;
        z1 = static_cast<int>(s1);
        z2 = static_cast<int>(s2);
        if (!in_quadrant(z1, z2)) return MoveEnd::left_quadrant;
        string_compare();
        if (z3 == 0) {
            s1 -= x1;
            s2 -= x2;
            return MoveEnd::obstacle;
        }
    }
    return MoveEnd::all_steps;
}

}  // namespace wwl

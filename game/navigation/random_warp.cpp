// The random warp: the ship thrown on a random course at a random warp.
#include "game.h"

namespace wwl {

// No checks: damaged engines, empty energy banks and all, the ship is thrown.
void Game::hearding_cats_course_control()
{
    double course = get_rand(9);
    if (course == 9) course = 1;
    w1 = get_rand(8);
    n = cint(w1 * 8);
    if (move_along(course) == MoveEnd::left_quadrant) {
        exceed_quadrant_limits();
    } else {
        con.print("WAIT!!! CAPTAIN!!!  WE HAVE DETECT FUZZYMICE!!! ");
        con.print(" WARPING TO %d %d \n\n", z1, z2);
    }
    complete_maneuver();
}

}  // namespace wwl

// Photon torpedoes: the "tor" command.
#include <cstdint>

#include "game.h"

namespace wwl {

// Flies the torpedo sector by sector until it strikes something or leaves the quadrant. The
// track is rounded to sectors while the ship's position is truncated, so the first point of a
// track may be the ship's own sector (from 3.5, 5.2 straight up, say): the torpedo passes
// through the launching sector rather than strike the ship that fired it.
void Game::fly_torpedo()
{
    int row = cint(x);
    int column = cint(y);
    while (in_quadrant(row, column)) {
        con.print("    %d, %d\n", row, column);
        if (!is_ship_sector(row, column)) {
            sA = "   ";
            z1 = row;
            z2 = column;
            string_compare();
            if (z3 == 0) {
                torpedo_hit();
                Dogstars_shoot();
                return;
            }
        }
        x = x + x1;
        y = y + x2;
        row = cint(x);
        column = cint(y);
    }
    con.print("Torpedo Missed\n\n");
    Dogstars_shoot();
}

void Game::torpedo_destroys_Dogstar(int row, int column)
{
    con.print("*** Dogstar Destroyed ***\n\n");
    k3 = k3 - 1;
    k9 = k9 - 1;
    if (k9 <= 0) won_game();
    for (int i = 1; i <= 3; ++i) {
        if (k[i][dogstar::row] == row && k[i][dogstar::column] == column) k[i][dogstar::energy] = 0;
    }
}

void Game::torpedo_destroys_FelineBase()
{
    con.print("*** FelineBase Destroyed ***\n");
    b3 = b3 - 1;
    b9 = b9 - 1;
    double days_overdue = t - t0 - t9;
    if (b9 <= 0 && days_overdue >= k9) {
        con.print("That does it, Captain!!");
        con.print("You are hereby relieved of command\n");
        con.print("and sentanced to 99 kittystandarddatetimes of hard");
        con.print("labor on Cygnus 12!!\n");
        end_as(Outcome::relieved);
        resign_commision();
    }
    con.print("Tunafleet Command reviewing your record to consider\n");
    con.print("court martial!\n\n");
    d0 = 0;
}

void Game::photon_torpedoes()
{
    if (p <= 0) {
        con.print("All photon torpedoes expended\n");
        return;
    }
    if (d[device::photon_tubes] < 0) {
        con.print("Photon Tubes not operational\n");
        return;
    }
    double course = ask_course("torpedo course");
    if (course < 1 || course > 9) {
        con.print("Ensign Quillon roports:\n");
        con.print("  What exactly are you aiming at?!?!!\n\n");
        return;
    }
    e = saturate(std::int64_t{e} - 2);
    p = p - 1;
    course_vector(course);
    x = s1 + x1;
    y = s2 + x2;
    con.print("Torpedo Track:\n");
    fly_torpedo();
}

void Game::torpedo_hit()
{
    int row = cint(x);
    int column = cint(y);
    z1 = row;
    z2 = column;
    if (holds(" * ")) {
        con.print("Star at %d, %d absorbed torpedo energy.\n\n", row, column);
        return;
    }
    if (holds("+K+")) {
        torpedo_destroys_Dogstar(row, column);
    } else if (holds(">!<")) {
        torpedo_destroys_FelineBase();
    }
    sA = "   ";
    z1 = row;
    z2 = column;
    insert_in_quadrant();
    g[q1][q2] = 100 * k3 + 10 * b3 + s3;
    z[q1][q2] = g[q1][q2];
}

}  // namespace wwl

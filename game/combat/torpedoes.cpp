// Photon torpedoes: the "tor" command.
#include <cstdint>

#include "game.h"

namespace wwl {

namespace {

bool inside_quadrant(int row, int column)
{
    return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

bool is_ship_sector(const Game& game, int row, int column)
{
    return row == static_cast<int>(game.s1) && column == static_cast<int>(game.s2);
}

// Flies the torpedo sector by sector until it strikes something or leaves the quadrant; the
// torpedo passes through the launching sector.
void fly_torpedo(Game& game)
{
    int row = cint(game.x);
    int column = cint(game.y);
    while (inside_quadrant(row, column)) {
        game.con.print("    %d, %d\n", row, column);
        if (!is_ship_sector(game, row, column)) {
            game.sA = "   ";
            game.z1 = row;
            game.z2 = column;
            game.string_compare();
            if (game.z3 == 0) {
                game.torpedo_hit();
                game.Dogstars_shoot();
                return;
            }
        }
        game.x = game.x + game.x1;
        game.y = game.y + game.x2;
        row = cint(game.x);
        column = cint(game.y);
    }
    game.con.print("Torpedo Missed\n\n");
    game.Dogstars_shoot();
}

bool holds(Game& game, const char* token)
{
    game.sA = token;
    game.string_compare();
    return game.z3 == 1;
}

void torpedo_destroys_Dogstar(Game& game, int row, int column)
{
    game.con.print("*** Dogstar Destroyed ***\n\n");
    game.k3 = game.k3 - 1;
    game.k9 = game.k9 - 1;
    if (game.k9 <= 0) game.won_game();
    for (int i = 1; i <= 3; ++i) {
        if (game.k[i][1] == row && game.k[i][2] == column) game.k[i][3] = 0;
    }
}

void torpedo_destroys_FelineBase(Game& game)
{
    game.con.print("*** FelineBase Destroyed ***\n");
    game.b3 = game.b3 - 1;
    game.b9 = game.b9 - 1;
    double days_overdue = game.t - game.t0 - game.t9;
    if (game.b9 <= 0 && days_overdue >= game.k9) {
        game.con.print("That does it, Captain!!");
        game.con.print("You are hereby relieved of command\n");
        game.con.print("and sentanced to 99 kittystandarddatetimes of hard");
        game.con.print("labor on Cygnus 12!!\n");
        game.resign_commision();
    }
    game.con.print("Tunafleet Command reviewing your record to consider\n");
    game.con.print("court martial!\n\n");
    game.d0 = 0;
}

}  // namespace

void Game::photon_torpedoes()
{
    if (p <= 0) {
        con.print("All photon torpedoes expended\n");
        return;
    }
    if (d[5] < 0) {
        con.print("Photon Tubes not operational\n");
        return;
    }
    con.print("Course (0-9): ");
    double course = con.real();
    con.print("\n");
    if (course == 9) course = 1;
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
    fly_torpedo(*this);
}

void Game::torpedo_hit()
{
    int row = cint(x);
    int column = cint(y);
    z1 = row;
    z2 = column;
    if (holds(*this, " * ")) {
        con.print("Star at %d, %d absorbed torpedo energy.\n\n", row, column);
        return;
    }
    if (holds(*this, "+K+")) {
        torpedo_destroys_Dogstar(*this, row, column);
    } else if (holds(*this, ">!<")) {
        torpedo_destroys_FelineBase(*this);
    }
    sA = "   ";
    z1 = row;
    z2 = column;
    insert_in_quadrant();
    g[q1][q2] = 100 * k3 + 10 * b3 + s3;
    z[q1][q2] = g[q1][q2];
}

}  // namespace wwl

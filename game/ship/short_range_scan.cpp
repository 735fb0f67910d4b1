// Short range scan and docking.
#include "game.h"

namespace wwl {

namespace {

void set_condition(Game& game)
{
    game.sC = "GREEN";
    if (game.e <= Game::e0 / 10) game.sC = "YELLOW";
    if (game.k3 > 0) game.sC = "*RED*";
}

// Every FelineBase in the sectors around the ship refuels and re-arms it.
void dock(Game& game)
{
    game.d0 = 0;
    int first_row = static_cast<int>(game.s1 - 1);
    int last_row = static_cast<int>(game.s1 + 1);
    int first_column = static_cast<int>(game.s2 - 1);
    int last_column = static_cast<int>(game.s2 + 1);
    for (int i = first_row; i <= last_row; ++i) {
        for (int j = first_column; j <= last_column; ++j) {
            if (i < 1 || i > 8 || j < 1 || j > 8) continue;
            game.sA = ">!<";
            game.z1 = i;
            game.z2 = j;
            game.string_compare();
            if (game.z3 == 1) {
                game.d0 = 1;
                game.sC = "DOCKED";
                game.e = Game::e0;
                game.p = Game::p0;
                game.con.print("Shields dropped for docking purposes.\n");
                game.s = 0;
            }
        }
    }
}

// The map rows with the status panel beside them.
void show_quadrant(Game& game)
{
    auto row = [&game](int r) { return game.sQ.substr(24 * r, 24); };
    Console& con = game.con;
    con.print("------------------------\n");
    con.print("%s    kittydate           %d\n", row(0).c_str(), static_cast<int>(game.t));
    con.print("%s    Condition           %s\n", row(1).c_str(), game.sC.c_str());
    con.print("%s    Quadrant            %d, %d\n", row(2).c_str(), game.q1, game.q2);
    con.print("%s    Sector              %d, %d\n", row(3).c_str(), static_cast<int>(game.s1),
              static_cast<int>(game.s2));
    con.print("%s    Photon Torpedoes    %d\n", row(4).c_str(), game.p);
    // The sum may pass the 32-bit limit.
    con.print("%s    Total Energy        %lld\n", row(5).c_str(),
              static_cast<long long>(game.s) + game.e);
    con.print("%s    Shields             %d\n", row(6).c_str(), game.s);
    con.print("%s    Dogstars Remaining  %d\n", row(7).c_str(), game.k9);
    con.print("------------------------\n\n");
}

}  // namespace

void Game::short_range_scan()
{
    set_condition(*this);
    dock(*this);
    if (d[2] < 0) {
        con.print("\n*** Short Range Sensors are out ***\n");
        return;
    }
    show_quadrant(*this);
}

}  // namespace wwl

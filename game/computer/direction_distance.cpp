// Direction and distance: courses and distances to Dogstars, the FelineBase and any point.
#include <cmath>

#include "game.h"

namespace wwl {

namespace {

// The distance counts a diagonal step like a straight one: the larger difference.
void print_vector(Console& con, double direction, double columns, double rows)
{
    con.print("  DIRECTION = %4.2f\n", direction);
    con.print("  DISTANCE = %4.2f\n\n", columns > rows ? columns : rows);
}

}  // namespace

void Game::compute_vector()
{
    x = x - a;
    a = c1 - w1;
    if (x <= 0 && a > 0) {
        c1 = 3;
        sub2();
    } else if (x <= 0) {
        c1 = 5;
        sub1();
    } else if (a < 0) {
        c1 = 7;
        sub2();
    } else {
        c1 = 1;
        sub1();
    }
}

void Game::sub1()
{
    x = std::fabs(x);
    a = std::fabs(a);
    // From a point to itself there is no direction to give: the calculator shows the base
    // direction rather than divide nothing by nothing.
    double direction = c1;
    if (x < a) {
        direction = c1 + (2 * a - x) / a;
    } else if (x > 0) {
        direction = c1 + a / x;
    }
    print_vector(con, direction, x, a);
}

void Game::sub2()
{
    x = std::fabs(x);
    a = std::fabs(a);
    double direction = a >= x ? c1 + x / a : c1 + (2 * x - a) / x;
    print_vector(con, direction, x, a);
}

void Game::torpedo_data()
{
    if (k3 <= 0) {
        con.print("Science Officer Varrick reports:\n");
        con.print("  'Sensors show no enemy ships in this quadrant.'\n\n");
        return;
    }
    con.print("From Catniprise to Dogstar battlecriuser%s:\n\n", k3 > 1 ? "s" : "");
    for (int i = 1; i <= 3; ++i) {
        if (k[i][dogstar::energy] <= 0) continue;
        w1 = k[i][dogstar::row];
        x = k[i][dogstar::column];
        c1 = s1;
        a = s2;
        compute_vector();
    }
}

void Game::nav_data()
{
    if (b3 <= 0) {
        con.print("Mr. Tavessa reports,\n");
        con.print("  'Sensors show no FelineBases in this quadrant.'\n\n");
        return;
    }
    w1 = b4;
    x = b5;
    c1 = s1;
    a = s2;
    compute_vector();
}

void Game::dirdist_calc()
{
    con.print("Direction/Distance Calculator\n\n");
    con.print("You are at quadrant %d,%d sector %d,%d\n\n", q1, q2, static_cast<int>(s1),
              static_cast<int>(s2));
    con.print("Please enter initial X coordinate: ");
    c1 = con.integer();
    con.print("Please enter initial Y coordinate: ");
    a = con.integer();
    con.print("Please enter final X coordinate: ");
    w1 = con.integer();
    con.print("Please enter final Y coordinate: ");
    x = con.integer();
    compute_vector();
}

}  // namespace wwl

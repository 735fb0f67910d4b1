/*
 * Checks how a move ends: its energy charge, its time, the sector the ship lands in and the
 * crossing into another quadrant. Most tests set the move's values directly and call
 * maneuver_energy, complete_maneuver or exceed_quadrant_limits; the last one goes through
 * course_control and sees crossing and completion together. Random draws must be queued in the
 * order the game takes them, before the call. A game that ends does so by throwing GameOver, and
 * printed hands over the text written since it was last called.
 */
#include <climits>

#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

const std::string shields_supply = "Shield Control supplies energy to complete maneuver.\n\n";

// Takes whole sector numbers, since the report shows no fractions: a ship stopped at 3.5, 1 is
// reported at sector 3, 1.
std::string perimeter_stop(int row, int column, int quadrant_row, int quadrant_column)
{
    return "LT. Zenobel reports:\n"
           "  Message from Tunafleet Command:\n\n"
           "  Permission to attempt crossing of galactic perimeter\n"
           "  is hereby *denied*. Shut down your engines.\n\n"
           "Chief Engineer Brodek reports:\n"
           "  Warp Engines shut down at sector " +
           std::to_string(row) + ", " + std::to_string(column) + " of quadrant " +
           std::to_string(quadrant_row) + ", " + std::to_string(quadrant_column) + ".\n\n";
}

// Every quadrant of the galaxy holds one star and nothing else.
class MoveCompletion : public GameTest {
protected:
    MoveCompletion()
    {
        game.e = 3000;
        game.t = 2300;
        game.t0 = 2300;
        // Together with the start at 2300 this puts the deadline at 2330, which the crossing tests
        // below rely on.
        game.t9 = 30;
        game.k9 = 5;
        // With these sensors damaged, the scan after a completed move is the short text
        // sensors_out, not a whole sector map.
        game.d[device::short_range_sensors] = -10;
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column)
                game.g[row][column] = 1;
    }

    // The draws of entering a quadrant: its repair time, then its star, put in sector 6, 2.
    void script_quadrant_entry() { draws({rand_gives(1), rand_gives(6), rand_gives(2)}); }
};

struct EnergyCase {
    int energy;
    int shields;
    int steps;
    int energy_after;
    int shields_after;
    bool shields_supply;
};

TEST_F(MoveCompletion, ChargesStepsPlusTenAndShieldsCoverTheShortfall)
{
    // A move costs its steps plus 10. With 20 energy, 50 in the shields and 16 steps, the cost of
    // 26 leaves 6 short, so the energy ends at 0 and the shields at 44. Exactly 26 energy is
    // enough and prints nothing. The report appears on any shortfall, even when the shields are
    // empty, and neither store ends below 0. The rows with INT_MIN and INT_MAX hold the same rules
    // at the limits of int.
    const EnergyCase cases[] = {
        {100, 0, 16, 74, 0, false},     {26, 0, 16, 0, 0, false},
        {16, 0, 16, 0, 0, true},        {20, 50, 16, 0, 44, true},
        {20, 3, 16, 0, 0, true},        {0, 0, 0, 0, 0, true},
        {INT_MIN, 100, 65, 0, 0, true}, {0, INT_MAX, 0, 0, INT_MAX - 10, true},
    };
    for (const EnergyCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.energy << " + " << c.shields << " for " << c.steps << " steps");
        game.e = c.energy;
        game.s = c.shields;
        game.n = c.steps;

        game.maneuver_energy();

        EXPECT_EQ(printed(), c.shields_supply ? shields_supply : "");
        EXPECT_EQ(game.e, c.energy_after);
        EXPECT_EQ(game.s, c.shields_after);
    }
}

TEST_F(MoveCompletion, PutsTheShipInItsSectorAndKeepsTheFractions)
{
    game.s1 = 3.7;
    game.s2 = 6.2;
    game.n = 16;
    game.w1 = 2;

    game.complete_maneuver();

    EXPECT_EQ(printed(), sensors_out);
    // The sector is the position cut to whole numbers, not rounded: 3.7, 6.2 is sector 3, 6.
    EXPECT_EQ(cell(3, 6), "<*>");
    EXPECT_EQ(game.s1, 3.7);
    EXPECT_EQ(game.s2, 6.2);
    EXPECT_EQ(game.e, 3000 - 26);
}

TEST_F(MoveCompletion, SlowMovesCostTheirWarpFactorFastOnesOneDay)
{
    // Below warp 1 the factor itself is the time in days; from 1 upward it is one day, however
    // fast the ship goes.
    const double warps[] = {0.05, 0.5, 0.99, 1, 3, 8};
    const double days[] = {0.05, 0.5, 0.99, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(warps[i]);
        // Date and position are set again for each warp factor, since the move before has advanced
        // the date.
        game.t = 2300;
        game.s1 = 4;
        game.s2 = 4;
        game.w1 = warps[i];

        game.complete_maneuver();

        EXPECT_DOUBLE_EQ(game.t, 2300 + days[i]);
    }
}

TEST_F(MoveCompletion, DeadlineItselfStillLeavesTimeForOneMore)
{
    // The deadline is 2300 + 26 = 2326. Half a day from 2325.5 lands on it exactly, with no
    // rounding in binary, and the game goes on; the next 0.1 passes it and ends the game.
    game.t = 2325.5;
    game.t9 = 26;
    game.s1 = 4;
    game.s2 = 4;
    game.w1 = 0.5;

    game.complete_maneuver();
    EXPECT_EQ(game.t, 2326.0);
    EXPECT_EQ(printed(), sensors_out);

    game.w1 = 0.1;
    EXPECT_GAME_OVER(game.complete_maneuver(), false);
    EXPECT_EQ(printed(), kittydate_line(2326) + dogstars_left(5));
}

// A quadrant, or a position and a step within one, row first.
struct Quadrant {
    int row, column;
};
struct Position {
    double row, column;
};

// One move with its expected end. The names the game gives its quadrants show in the report that a
// crossing prints on entry, so they check the new quadrant a second time.
struct Crossing {
    const char* what;
    Quadrant quadrant;
    Position start;
    int steps;
    Position step;
    Quadrant new_quadrant;
    Position end;
    // Empty for a move that stays inside the galaxy, so it can be put before the entry text in
    // each case.
    std::string stop_report = {};  // at the galaxy's edge
    const char* entered;
};

// The ship lands where all of its steps lead; a position in a quadrant's last sector comes
// back from the next quadrant, and the galaxy's edge stops each axis on its own.
TEST_F(MoveCompletion, CrossingLandsAtTheEndOfTheWholeMove)
{
    // The ends follow from 8 * quadrant + sector on each axis. Up one quadrant: 8 * 4 + 2 - 8 = 26
    // = 8 * 3 + 2, so row 2 of quadrant row 3. Into the last row: 8 * 2 + 1.5 - 1 = 16.5 would be
    // sector 0.5 of row 2, which is written as 8.5 of row 1. At the right edge the column is
    // stopped at 8, while the row runs its full 4 sectors to 32, sector 8 of row 3.
    const Crossing crossings[] = {
        {.what = "up one quadrant",
         .quadrant = {4, 4},
         .start = {2, 5},
         .steps = 8,
         .step = {-1, 0},
         .new_quadrant = {3, 4},
         .end = {2, 5},
         .entered = "Procyon IV"},
        {.what = "into the last row",
         .quadrant = {2, 3},
         .start = {1.5, 4},
         .steps = 1,
         .step = {-1, 0},
         .new_quadrant = {1, 3},
         .end = {8.5, 4},
         .entered = "Antares III"},
        {.what = "into the last column",
         .quadrant = {5, 4},
         .start = {3, 1.25},
         .steps = 1,
         .step = {0, -1},
         .new_quadrant = {5, 3},
         .end = {3, 8.25},
         .entered = "Canopus III"},
        {.what = "top edge",
         .quadrant = {1, 3},
         .start = {2, 5},
         .steps = 8,
         .step = {-1, 0},
         .new_quadrant = {1, 3},
         .end = {1, 5},
         .stop_report = perimeter_stop(1, 5, 1, 3),
         .entered = "Antares III"},
        {.what = "bottom edge",
         .quadrant = {8, 2},
         .start = {7, 3},
         .steps = 16,
         .step = {1, 0},
         .new_quadrant = {8, 2},
         .end = {8, 3},
         .stop_report = perimeter_stop(8, 3, 8, 2),
         .entered = "Pollux II"},
        {.what = "left edge",
         .quadrant = {5, 1},
         .start = {3.5, 2},
         .steps = 8,
         .step = {0, -1},
         .new_quadrant = {5, 1},
         .end = {3.5, 1},
         .stop_report = perimeter_stop(3, 1, 5, 1),
         .entered = "Canopus I"},
        {.what = "right edge",
         .quadrant = {3, 8},
         .start = {4, 6},
         .steps = 8,
         .step = {0.5, 1},
         .new_quadrant = {3, 8},
         .end = {8, 8},
         .stop_report = perimeter_stop(8, 8, 3, 8),
         .entered = "Capella IV"},
        {.what = "far corner",
         .quadrant = {8, 8},
         .start = {4, 4},
         .steps = 64,
         .step = {1, 1},
         .new_quadrant = {8, 8},
         .end = {8, 8},
         .stop_report = perimeter_stop(8, 8, 8, 8),
         .entered = "Spica IV"},
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.what);
        game.q1 = c.quadrant.row;
        game.q2 = c.quadrant.column;
        game.x = c.start.row;
        game.y = c.start.column;
        game.n = c.steps;
        game.x1 = c.step.row;
        game.x2 = c.step.column;
        // Each crossing spends energy and a day, so both start afresh for the totals checked
        // below.
        game.e = 3000;
        game.t = 2300;
        // These three draws are taken only when the new quadrant is entered, which also happens
        // after a stop at the edge.
        script_quadrant_entry();

        game.exceed_quadrant_limits();

        EXPECT_EQ(printed(), c.stop_report + "Now entering " + c.entered + " quadrant...\n\n");
        EXPECT_EQ(game.q1, c.new_quadrant.row);
        EXPECT_EQ(game.q2, c.new_quadrant.column);
        EXPECT_DOUBLE_EQ(game.s1, c.end.row);
        EXPECT_DOUBLE_EQ(game.s2, c.end.column);
        EXPECT_EQ(cell(static_cast<int>(c.end.row), static_cast<int>(c.end.column)), "<*>");
        // The charge is for the steps planned, not those flown: the far corner stops after a few
        // sectors but still pays 64 + 10.
        EXPECT_EQ(game.e, 3000 - c.steps - 10);
        EXPECT_EQ(game.t, 2301);
    }
}

// The crossing charges its energy, then tests the deadline before its extra day: a crossing
// past the deadline ends the game before the new quadrant, one on the deadline itself enters it.
TEST_F(MoveCompletion, CrossingTestsTheDeadlineAfterTheChargeAndBeforeTheExtraDay)
{
    const std::string lost_on_time = kittydate_line(2330) + dogstars_left(5);
    const struct {
        const char* what;
        double date;
        int energy;
        bool ends;
        std::string report;
    } cases[] = {
        {"on the deadline", 2330, 3000, false, "Now entering Procyon IV quadrant...\n\n"},
        {"past the deadline", 2330.5, 3000, true, lost_on_time},
        {"past the deadline, short of energy", 2330.5, 5, true, shields_supply + lost_on_time},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.t = c.date;
        game.e = c.energy;
        game.s = 100;
        game.q1 = 4;
        game.q2 = 4;
        game.x = 2;
        game.y = 5;
        game.n = 8;
        game.x1 = -1;
        game.x2 = 0;

        // No draws are queued for a game that ends here, because the new quadrant is never
        // entered.
        if (c.ends) {
            EXPECT_GAME_OVER(game.exceed_quadrant_limits(), false);
        } else {
            script_quadrant_entry();
            try {
                game.exceed_quadrant_limits();
            } catch (const GameOver&) {
                ADD_FAILURE() << "the game ended on the deadline itself";
                // An unexpected end leaves the entry draws unused; they are dropped so that they
                // do not reach the next case.
                random.clear();
            }
            EXPECT_EQ(game.q1, 3);
            EXPECT_EQ(game.t, c.date + 1);
        }
        // With 5 energy the cost of 18 brings the shield report first and the lost game second,
        // which shows that the charge precedes the deadline test.
        EXPECT_EQ(printed(), c.report);
    }
}

// Crossing and completion each charge the move, and each adds its time.
TEST_F(MoveCompletion, MoveOutOfTheQuadrantIsChargedTwice)
{
    game.q1 = 4;
    game.q2 = 4;
    place_ship(2, 5);
    // course_control takes this draw before the ones for the new quadrant, so it must be queued
    // first.
    draws({rnd_gives(1.0)});
    script_quadrant_entry();

    // Course 3 leads straight up, and warp 1 makes 8 steps, one whole quadrant: the ship keeps
    // sector 2, 5 and goes from quadrant row 4 to 3.
    type("3\n1\n");
    game.course_control();

    EXPECT_EQ(printed(),
              "Course (0-9): \nWarp Factor (0-8): \n"
              "Now entering Procyon IV quadrant...\n\n" +
                  sensors_out);
    EXPECT_EQ(game.q1, 3);
    EXPECT_EQ(game.q2, 4);
    EXPECT_EQ(game.s1, 2);
    EXPECT_EQ(game.s2, 5);
    EXPECT_EQ(cell(2, 5), "<*>");
    // Each charge is 8 + 10 = 18, so 2964 remain; the crossing and the completion also add one day
    // each, from 2300 to 2302.
    EXPECT_EQ(game.e, 3000 - 2 * 18);
    EXPECT_EQ(game.t, 2302);
}

}  // namespace
}  // namespace wwl::testing

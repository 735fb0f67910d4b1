/*
 * Drives the warp engines through course_control and checks the ship's path, the energy and time
 * charged, and the messages. A test places the ship in an empty map, scripts the draws, types a
 * course and a warp factor, and compares what was printed and left behind. A warp factor gives
 * eight steps per unit, rounded to the nearest whole number. An order that is carried out takes a
 * repair roll, so its test scripts at least one draw, while the refusals script none.
 */
#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

const std::string prompts = "Course (0-9): \nWarp Factor (0-8): \n";

// The ship alone in sector 4, 3 of quadrant 4, 4, with time and energy to spare.
class WarpEngine : public GameTest {
protected:
    WarpEngine()
    {
        game.e = 3000;
        game.t = 2300;
        game.t0 = 2300;
        game.t9 = 30;
        game.q1 = 4;
        game.q2 = 4;
        // Far below zero, so the sensors stay damaged through the moves and the closing scan is
        // the one line sensors_out.
        game.d[device::short_range_sensors] = -10;
        ship_at(4, 3);
    }

    // The ship alone in a fresh map.
    void ship_at(double row, double column)
    {
        // place_ship writes the new token without erasing the old one, so a second placement on
        // the same map would leave a ship standing in the old sector.
        clear_map();
        place_ship(row, column);
    }

    void nav(const std::string& course, const std::string& warp)
    {
        type(course + "\n" + warp + "\n");
        game.course_control();
    }
};

// The defaults describe a sound ship, so a case names just what differs. Designated initializers
// have to follow the order in which the fields are declared here.
struct Refusal {
    const char* what;
    double warp_engines = 0;
    double shield_control = 0;
    int energy = 3000;
    int shields = 0;
    const char* input;
    std::string expected;
};

// A refused order moves nothing, charges nothing and draws nothing: the Dogstar waiting in
// the quadrant neither jumps nor fires.
TEST_F(WarpEngine, RefusalsLeaveTheGameUntouched)
{
    const std::string mirrel =
        "Course (0-9): \nLt. Mirrel roports:\n  Incorrect course data, sir!  Meyaou!\n\n";
    const std::string damaged_prompts = "Course (0-9): \nWarp Factor (0-0.2): \n";
    const std::string shmatas = "Warp Engines are shmatas. Maximum speed = Warp 0.2.\n\n";
    const std::string no_tuna =
        "Engineering reports:\n  Insufficient energy available for maneuvering!  "
        " We cant go warp  8.0!  WE NEED MORE TUNA!!!\n\n";
    auto advice = [](int shields) {
        return "Deflector Control Room Just called:\n  we can use " + std::to_string(shields) +
               " units of energy presently deployed to shields.\n       no.. pressure....\n";
    };
    // Warp 8 is 64 steps, one more than the 63 units of energy. The advice on shields appears with
    // 64 units there but not with 63, nor when shield control is damaged. Damaged engines refuse
    // 0.22, while a later test has 0.21 accepted.
    const Refusal refusals[] = {
        {.what = "course above 9", .input = "9.01\n", .expected = mirrel},
        {.what = "course below 0", .input = "-1\n", .expected = mirrel},
        {.what = "damaged engines, warp 0.22",
         .warp_engines = -0.5,
         .input = "1\n0.22\n",
         .expected = damaged_prompts + shmatas},
        {.what = "damaged engines, warp 9",
         .warp_engines = -0.5,
         .input = "1\n9\n",
         .expected = damaged_prompts + shmatas},
        {.what = "damaged engines, warp 0",
         .warp_engines = -0.5,
         .input = "1\n0\n",
         .expected = damaged_prompts},
        {.what = "warp 0", .input = "1\n0\n", .expected = prompts},
        {.what = "negative warp", .input = "1\n-2\n", .expected = prompts},
        {.what = "warp not a number", .input = "1\nfast\n", .expected = prompts},
        {.what = "warp 8.11",
         .input = "1\n8.11\n",
         .expected =
             prompts + "Chief Engineer Brodek reports:\n  The engines won't take warp  8.1!\n\n"},
        {.what = "energy short, shields could cover",
         .energy = 63,
         .shields = 100,
         .input = "1\n8\n",
         .expected = prompts + no_tuna + advice(100)},
        {.what = "energy short, shields just enough",
         .energy = 63,
         .shields = 64,
         .input = "1\n8\n",
         .expected = prompts + no_tuna + advice(64)},
        {.what = "energy short, shields too weak",
         .energy = 63,
         .shields = 63,
         .input = "1\n8\n",
         .expected = prompts + no_tuna},
        {.what = "energy short, shield control damaged",
         .shield_control = -1,
         .energy = 63,
         .shields = 100,
         .input = "1\n8\n",
         .expected = prompts + no_tuna},
    };
    add_Dogstar(2, 2, 200);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        game.d[device::warp_engines] = r.warp_engines;
        game.d[device::sheild_control] = r.shield_control;
        game.e = r.energy;
        game.s = r.shields;
        const std::string map = game.sQ;
        const DogstarTable dogstars = game.k;
        const auto devices = game.d;

        // Not typed through nav(), which sends two lines: a refused course ends the order before
        // the warp prompt, and the spare line would go to the next case.
        type(r.input);
        game.course_control();

        EXPECT_EQ(printed(), r.expected);
        EXPECT_EQ(game.e, r.energy);
        EXPECT_EQ(game.s, r.shields);
        EXPECT_EQ(game.s1, 4);
        EXPECT_EQ(game.s2, 3);
        EXPECT_EQ(game.t, 2300);
        EXPECT_EQ(game.sQ, map);
        EXPECT_EQ(game.k, dogstars);
        EXPECT_EQ(game.d, devices);
    }
}

TEST_F(WarpEngine, CoursesNineAndZeroAndAnEmptyLinePointRight)
{
    for (const char* course : {"9", "0", "", "0.5", "1"}) {
        SCOPED_TRACE(course);
        ship_at(4, 3);
        draws({no_repair_event});

        // A quarter of 8 is two steps, from column 3 to 5. Courses below 1 give no slant: 0.5
        // stays in row 4 too.
        nav(course, "0.25");

        EXPECT_EQ(printed(), prompts + sensors_out);
        EXPECT_EQ(game.s1, 4);
        EXPECT_EQ(game.s2, 5);
        EXPECT_EQ(cell(4, 3), "   ");
        EXPECT_EQ(cell(4, 5), "<*>");
    }
}

// Row 8 and column 8 are the quadrant's own: only a step past them leaves it.
TEST_F(WarpEngine, AMoveThatEndsInTheLastRowOrColumnStaysInTheQuadrant)
{
    // 0.5 x 8 = 4 steps take row 4 to 8, and 0.625 x 8 = 5 steps take column 3 to 8. With the
    // fixed 10 units added, the moves cost 14 and 15.
    const struct {
        const char* course;
        const char* warp;
        int steps;
        int row, column;
    } moves[] = {
        {"7", "0.5", 4, 8, 3},
        {"1", "0.625", 5, 4, 8},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(::testing::Message() << "course " << move.course << " warp " << move.warp);
        ship_at(4, 3);
        game.e = 3000;
        draws({no_repair_event});

        nav(move.course, move.warp);

        EXPECT_EQ(printed(), prompts + sensors_out);
        EXPECT_EQ(game.q1, 4);
        EXPECT_EQ(game.q2, 4);
        EXPECT_EQ(game.s1, move.row);
        EXPECT_EQ(game.s2, move.column);
        EXPECT_EQ(cell(move.row, move.column), "<*>");
        EXPECT_EQ(game.e, 3000 - move.steps - 10);
    }
}

TEST_F(WarpEngine, DamagedEnginesStillTakeWarpPointTwoOne)
{
    game.d[device::warp_engines] = -0.5;
    draws({no_repair_event});

    // 0.21 x 8 = 1.68 rounds to two steps, where truncation would give one. Below warp 1 the time
    // taken is the warp factor itself, hence 2300.21.
    nav("1", "0.21");

    EXPECT_EQ(printed(), "Course (0-9): \nWarp Factor (0-0.2): \n" + sensors_out);
    EXPECT_EQ(game.s2, 5);  // two steps
    EXPECT_EQ(game.e, 3000 - 12);
    EXPECT_DOUBLE_EQ(game.t, 2300.21);
}

// The energy test weighs only the steps; the extra 10 of the cost come from the shields.
TEST_F(WarpEngine, EnergyForTheStepsAloneIsEnough)
{
    game.e = 4;
    game.s = 50;
    draws({no_repair_event});

    nav("1", "0.5");

    EXPECT_EQ(printed(),
              prompts + "Shield Control supplies energy to complete maneuver.\n\n" + sensors_out);
    EXPECT_EQ(game.s2, 7);
    // Four steps cost 14, ten more than the energy at hand, so energy stops at 0 and the shields
    // drop from 50 to 40.
    EXPECT_EQ(game.e, 0);
    EXPECT_EQ(game.s, 40);
}

TEST_F(WarpEngine, WarpEightPointOneTakesSixtyFiveSteps)
{
    ship_at(1, 1);
    game.q1 = 1;
    game.q2 = 1;
    game.g[1][8] = 1;
    // A move inside the quadrant needs the repair roll alone; the other three draws are used on
    // entering quadrant 1, 8.
    draws({no_repair_event, rand_gives(1), rand_gives(6), rand_gives(2)});

    nav("1", "8.1");

    EXPECT_EQ(printed(), prompts +
                             "LT. Zenobel reports:\n"
                             "  Message from Tunafleet Command:\n\n"
                             "  Permission to attempt crossing of galactic perimeter\n"
                             "  is hereby *denied*. Shut down your engines.\n\n"
                             "Chief Engineer Brodek reports:\n"
                             "  Warp Engines shut down at sector 1, 8 of quadrant 1, 8.\n\n"
                             "Now entering Sirius IV quadrant...\n\n" +
                             sensors_out);
    // 8.1 x 8 = 64.8 rounds to 65 steps, or 75 units with the extra 10, and this crossing is
    // charged that twice. With 64 steps each charge would be 74.
    EXPECT_EQ(game.e, 3000 - 2 * 75);
}

TEST_F(WarpEngine, ShinyObjectStopsTheShipShortOfIt)
{
    put(4, 5, " * ");
    draws({no_repair_event});

    nav("1", "1");

    EXPECT_EQ(printed(), prompts +
                             "Warp Engines shut down at sector 4, 5 due to Shiny Object in View "
                             "Screen.\n\n" +
                             sensors_out);
    EXPECT_EQ(game.s1, 4);
    EXPECT_EQ(game.s2, 4);
    EXPECT_EQ(cell(4, 3), "   ");
    EXPECT_EQ(cell(4, 4), "<*>");
    EXPECT_EQ(cell(4, 5), " * ");
    // All eight steps are charged, 8 + 10, though the ship made just one, and the time is the full
    // day as well.
    EXPECT_EQ(game.e, 3000 - 18);
    EXPECT_EQ(game.t, 2301);
}

// Rounding the position after a move would put the second step into row 3.
TEST_F(WarpEngine, FractionOfThePositionCarriesToTheNextMove)
{
    ship_at(5, 3);
    draws({no_repair_event, no_repair_event});

    // One step of course 1.5 takes the ship from 5, 3 to 4.5, 4. The token goes to the truncated
    // row 4 while the ship keeps 4.5, so the next step reaches exactly row 4.
    nav("1.5", "0.125");
    EXPECT_EQ(game.s1, 4.5);
    EXPECT_EQ(game.s2, 4);
    EXPECT_EQ(cell(4, 4), "<*>");

    nav("1.5", "0.125");
    EXPECT_EQ(game.s1, 4);
    EXPECT_EQ(game.s2, 5);
    EXPECT_EQ(cell(4, 4), "   ");
    EXPECT_EQ(cell(4, 5), "<*>");
}

TEST_F(WarpEngine, MoveOfNoStepsStillCostsEnergyAndTime)
{
    draws({no_repair_event});

    // 0.05 x 8 = 0.4 rounds to no step, yet this is not refused like warp 0: the turn is used, and
    // the ship's token must still be in the map afterwards.
    nav("1", "0.05");

    EXPECT_EQ(printed(), prompts + sensors_out);
    EXPECT_EQ(cell(4, 3), "<*>");
    EXPECT_EQ(game.e, 3000 - 10);
    EXPECT_DOUBLE_EQ(game.t, 2300.05);
}

// The Dogstar jumps onto the ship's line and fires before the repair roll and the first step.
TEST_F(WarpEngine, DogstarsJumpAndFireBeforeTheShipMoves)
{
    game.s = 1000;
    add_Dogstar(2, 2, 200);
    draws({rand_gives(4), rand_gives(5),  // the jump to 4, 5
           rnd_gives(0), rnd_gives(0),    // hit 2 x 200 / 2, energy 200 / 3
           rnd_gives(0.9),                // no device damaged
           no_repair_event});

    // The hit is reckoned from the ship's old place, 4, 3, at distance 2; from 4, 4 the distance
    // would be 1 and the hit 400 units.
    nav("1", "1");

    EXPECT_EQ(printed(), prompts +
                             "200 unit hit on Catniprise from sector 4, 5\n"
                             "    <Shields down to 800 units>\n\n"
                             "Warp Engines shut down at sector 4, 5 due to Shiny Object in View "
                             "Screen.\n\n" +
                             sensors_out);
    EXPECT_EQ(cell(2, 2), "   ");
    EXPECT_EQ(cell(4, 4), "<*>");
    EXPECT_EQ(cell(4, 5), "+K+");
    // 200 / 3 is cut to 66, not rounded to 67.
    EXPECT_EQ(game.k[1][dogstar::energy], 66);
}

}  // namespace
}  // namespace wwl::testing

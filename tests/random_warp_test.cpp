#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

const std::string fuzzymice =
    "WAIT!!! CAPTAIN!!!  WE HAVE DETECT FUZZYMICE!!!  WARPING TO 4 6 \n\n";

// The ship alone in sector 4, 4 of quadrant 4, 4; every quadrant holds one star.
class RandomWarp : public GameTest {
protected:
    RandomWarp()
    {
        game.e = 3000;
        game.t = 2300;
        game.t0 = 2300;
        game.t9 = 30;
        game.q1 = 4;
        game.q2 = 4;
        game.d[device::short_range_sensors] = -10;
        place_ship(4, 4);
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column)
                game.g[row][column] = 1;
    }

    // The course and warp drawn, the repair roll, then the new quadrant's repair time and
    // its star in sector 6, 2.
    void script_crossing(int course, int warp)
    {
        draws({rand_gives(course), rand_gives(warp), no_repair_event, rand_gives(1), rand_gives(6),
               rand_gives(2)});
    }
};

TEST_F(RandomWarp, CourseDrawOfNineGoesRightLikeCourseOne)
{
    for (int course : {9, 1}) {
        SCOPED_TRACE(course);
        game.q2 = 4;
        game.s2 = 4;
        game.t = 2300;
        game.e = 3000;
        script_crossing(course, 3);

        game.hearding_cats_course_control();

        // 24 steps from column 4 of quadrant 4 reach column 4 of quadrant 7.
        EXPECT_EQ(printed(), "Now entering Betelgeuse III quadrant...\n\n" + sensors_out);
        EXPECT_EQ(game.q1, 4);
        EXPECT_EQ(game.q2, 7);
        EXPECT_EQ(game.s1, 4);
        EXPECT_EQ(game.s2, 4);
        EXPECT_EQ(game.e, 3000 - 2 * 34);
        EXPECT_EQ(game.t, 2302);
    }
}

TEST_F(RandomWarp, DamagedWarpEnginesDoNotHoldTheShipBack)
{
    game.d[device::warp_engines] = -5;
    script_crossing(1, 2);

    game.hearding_cats_course_control();

    EXPECT_EQ(printed(), "Now entering Betelgeuse II quadrant...\n\n" + sensors_out);
    EXPECT_EQ(game.q2, 6);
}

// The sector reported is the star's; the ship stops next to it.
TEST_F(RandomWarp, FuzzymiceStopTheShipAtTheFirstObject)
{
    put(4, 6, " * ");
    draws({rand_gives(1), rand_gives(1), no_repair_event});

    game.hearding_cats_course_control();

    EXPECT_EQ(printed(), fuzzymice + sensors_out);
    EXPECT_EQ(game.s1, 4);
    EXPECT_EQ(game.s2, 5);
    EXPECT_EQ(cell(4, 4), "   ");
    EXPECT_EQ(cell(4, 5), "<*>");
    EXPECT_EQ(game.e, 3000 - 18);
    EXPECT_EQ(game.t, 2301);
}

TEST_F(RandomWarp, ThrowsTheShipEvenWithEmptyEnergyBanks)
{
    game.e = 0;
    game.s = 0;
    put(4, 6, " * ");
    draws({rand_gives(1), rand_gives(8), no_repair_event});

    game.hearding_cats_course_control();

    EXPECT_EQ(printed(),
              fuzzymice + "Shield Control supplies energy to complete maneuver.\n\n" + sensors_out);
    EXPECT_EQ(cell(4, 5), "<*>");
    EXPECT_EQ(game.e, 0);
    EXPECT_EQ(game.s, 0);
}

}  // namespace
}  // namespace wwl::testing

/*
 * Checks the short range scan, which first looks for a FelineBase beside the ship and docks there,
 * then settles the condition and prints the map with the status panel. The fixture gives the ship
 * a known state, and each test changes the part it needs, runs the scan and compares the printed
 * text and the game's members. Docking refills energy and torpedoes and drops the shields, so
 * tests that run several cases set these again.
 */
#include <climits>

#include "test_game.h"

namespace wwl::testing {
namespace {

class ShortRangeScan : public GameTest {
protected:
    ShortRangeScan()
    {
        game.t = 2345.9;
        game.q1 = 3;
        game.q2 = 4;
        game.e = 2000;
        game.s = 500;
        game.p = 7;
        game.k9 = 12;
        // Starts as docked, so that a scan with no base near has to clear it.
        game.d0 = 1;
        place_ship(4.0, 5.0);
    }
    // The panel line of the condition, as the scan prints it.
    static std::string condition_line(const std::string& condition)
    {
        return "    Condition           " + condition + "\n";
    }
};

TEST_F(ShortRangeScan, PrintsTheMapWithTheStatusPanelBesideIt)
{
    put(1, 1, " * ");
    put(8, 8, "+K+");
    put(2, 8, " * ");
    game.k3 = 1;
    game.short_range_scan();

    // The kittydate loses its fraction, and the total is the energy of 2000 and the shields of 500
    // together. The ship's column 5 puts its token after 12 characters. One Dogstar in k3 makes
    // the condition red, while the count of 12 in the panel comes from k9.
    EXPECT_EQ(printed(),
              "------------------------\n"
              " *                          kittydate           2345\n"
              "                      *     Condition           *RED*\n"
              "                            Quadrant            3, 4\n"
              "            <*>             Sector              4, 5\n"
              "                            Photon Torpedoes    7\n"
              "                            Total Energy        2500\n"
              "                            Shields             500\n"
              "                     +K+    Dogstars Remaining  12\n"
              "------------------------\n\n");
    EXPECT_EQ(game.d0, 0);
}

TEST_F(ShortRangeScan, TotalEnergyIsShownInFullPastThe32BitLimit)
{
    // The sum is 2147484647, which an int of 32 bits cannot hold.
    game.e = INT_MAX;
    game.s = 1000;
    game.short_range_scan();

    EXPECT_NE(printed().find("    Total Energy        2147484647\n"), std::string::npos);
}

TEST_F(ShortRangeScan, ConditionFollowsEnergyAndDogstars)
{
    struct Case {
        int energy, dogstars;
        const char* condition;
    };
    // The limit lies between 300 and 301 and applies to energy alone: the shields hold 500 here,
    // yet an energy of 300 is YELLOW. A Dogstar in the quadrant gives *RED* whatever the energy.
    const Case cases[] = {
        {301, 0, "GREEN"}, {300, 0, "YELLOW"}, {-50, 0, "YELLOW"},
        {100, 2, "*RED*"}, {3000, 1, "*RED*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        game.e = c.energy;
        game.k3 = c.dogstars;
        game.short_range_scan();

        EXPECT_EQ(game.sC, c.condition);
        EXPECT_NE(printed().find(condition_line(c.condition)), std::string::npos);
        EXPECT_EQ(game.e, c.energy);
    }
}

TEST_F(ShortRangeScan, DocksBesideAFelineBase)
{
    struct Sector {
        int row, column;
    };
    struct Case {
        struct {
            double row, column;
        } ship;
        Sector base;
        bool docks;
        Sector last_tested;
    };
    // The scan tests the sectors from one below to one above the ship's position, dropping
    // fractions after the step. From 3.5, 6.9 this gives rows 2 to 4 and columns 5 to 7, so a base
    // at 5, 6 or 3, 8 is out of reach; rounding the ship to 4, 7 first would wrongly dock it
    // there. The search goes on after a base is found, so the last sector tested is the last one
    // of the block inside the quadrant: 8, 8 for a ship in that corner.
    const Case cases[] = {
        {.ship = {1.0, 1.0}, .base = {2, 2}, .docks = true, .last_tested = {2, 2}},
        {.ship = {8.0, 8.0}, .base = {7, 7}, .docks = true, .last_tested = {8, 8}},
        {.ship = {1.0, 8.0}, .base = {2, 7}, .docks = true, .last_tested = {2, 8}},
        {.ship = {4.0, 5.0}, .base = {3, 6}, .docks = true, .last_tested = {5, 6}},
        {.ship = {4.0, 5.0}, .base = {5, 4}, .docks = true, .last_tested = {5, 6}},
        {.ship = {4.0, 5.0}, .base = {4, 7}, .docks = false, .last_tested = {5, 6}},
        {.ship = {4.0, 5.0}, .base = {6, 5}, .docks = false, .last_tested = {5, 6}},
        {.ship = {3.5, 6.9}, .base = {2, 5}, .docks = true, .last_tested = {4, 7}},
        {.ship = {3.5, 6.9}, .base = {4, 7}, .docks = true, .last_tested = {4, 7}},
        {.ship = {3.5, 6.9}, .base = {5, 6}, .docks = false, .last_tested = {4, 7}},
        {.ship = {3.5, 6.9}, .base = {3, 8}, .docks = false, .last_tested = {4, 7}},
        {.ship = {8.95, 1.0}, .base = {7, 2}, .docks = true, .last_tested = {8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ship.row) + ", " + std::to_string(c.ship.column) +
                     " beside " + std::to_string(c.base.row) + ", " +
                     std::to_string(c.base.column));
        clear_map();
        place_ship(c.ship.row, c.ship.column);
        put(c.base.row, c.base.column, ">!<");
        game.d0 = 1;
        game.e = 1500;
        game.p = 4;
        game.s = 1200;
        // With Dogstars present the condition would be red, so the docked cases also show that
        // docking comes first.
        game.k3 = 2;
        game.short_range_scan();
        const std::string text = printed();

        EXPECT_EQ(game.z1, c.last_tested.row);
        EXPECT_EQ(game.z2, c.last_tested.column);
        if (c.docks) {
            EXPECT_EQ(game.d0, 1);
            EXPECT_EQ(game.sC, "DOCKED");
            EXPECT_EQ(game.e, 3000);
            EXPECT_EQ(game.p, 10);
            EXPECT_EQ(game.s, 0);
            // The message about the shields comes before the map. Without docking the text begins
            // with the line of dashes.
            EXPECT_TRUE(text.starts_with("Shields dropped for docking purposes.\n---"));
            EXPECT_NE(text.find(condition_line("DOCKED")), std::string::npos);
            EXPECT_NE(text.find("    Total Energy        3000\n"), std::string::npos);
        } else {
            EXPECT_EQ(game.d0, 0);
            EXPECT_EQ(game.sC, "*RED*");
            EXPECT_EQ(game.e, 1500);
            EXPECT_EQ(game.p, 4);
            EXPECT_EQ(game.s, 1200);
            EXPECT_TRUE(text.starts_with("---"));
        }
    }
}

TEST_F(ShortRangeScan, ShowsTheSectorOfAFractionalPosition)
{
    // Takes away the ship that the fixture placed, so that the map holds just one.
    clear_map();
    place_ship(3.5, 6.9);
    game.short_range_scan();

    EXPECT_NE(printed().find("    Sector              3, 6\n"), std::string::npos);
}

TEST_F(ShortRangeScan, DocksEvenWithTheSensorsOut)
{
    // This base touches the ship at 4, 5 diagonally. Docking is settled before the sensors are
    // checked, so their damage keeps back the map and panel but not the refill.
    put(5, 6, ">!<");
    game.d[device::short_range_sensors] = -0.5;
    game.short_range_scan();

    EXPECT_EQ(printed(),
              "Shields dropped for docking purposes.\n"
              "\n*** Short Range Sensors are out ***\n");
    EXPECT_EQ(game.d0, 1);
    EXPECT_EQ(game.e, 3000);
    EXPECT_EQ(game.p, 10);
    EXPECT_EQ(game.s, 0);
}

}  // namespace
}  // namespace wwl::testing

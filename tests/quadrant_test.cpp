/*
 * Checks what entering a quadrant sets up and prints, and how quadrants are named. An entry test
 * sets the ship's place, the date and the quadrant's code in game.g, queues random results with
 * draws() and calls new_quadrant(), which takes them in a fixed order: repair time, Dogstars,
 * FelineBase, stars. The outcome is then read from the sector map sQ, the tables k and z, the
 * counters and printed(). The naming tests skip all this and call quadrant_name() directly, with
 * the row in z4 and the column in z5.
 */
#include "test_game.h"

namespace wwl::testing {
namespace {

// The date equals the starting date, so an entry announces the mission's start unless a test
// changes them. Shields of 0 bring the low shields warning wherever a Dogstar is present.
class QuadrantEntry : public GameTest {
protected:
    QuadrantEntry()
    {
        game.t = 2300;
        game.t0 = 2300;
        game.q1 = 4;
        game.q2 = 4;
        // The fractions are there to be dropped, not rounded: 5.7 and 2.2 must put the ship in
        // sector 5, 2.
        game.s1 = 5.7;
        game.s2 = 2.2;
        game.s = 0;
    }
};

TEST_F(QuadrantEntry, LaysOutTheShipDogstarsFelineBaseAndStars)
{
    // The digits count Dogstars, FelineBases and stars: 215 is 2, 1 and 5.
    game.g[4][4] = 215;
    // Leftovers from an earlier quadrant: the map, the Dogstar table and g5 start with wrong
    // values, so the checks below show which of them an entry overwrites.
    game.sQ.assign(193, '#');
    for (auto& row : game.k)
        row.fill(9);
    game.g5 = 1;
    // A Dogstar takes a row, a column and then its energy, which is 100 plus the draw. When the
    // sector is taken, row and column are both drawn again before the energy is, so a change in
    // the order of draws shifts every later result.
    draws({rand_gives(50),
           // first Dogstar at 1, 1 with 101
           rand_gives(1), rand_gives(1), rand_gives(1),
           // second Dogstar: the ship's sector first, then 8, 8 with 300
           rand_gives(5), rand_gives(2), rand_gives(8), rand_gives(8), rand_gives(200),
           // the FelineBase: the first Dogstar's sector first, then 3, 3
           rand_gives(1), rand_gives(1), rand_gives(3), rand_gives(3),
           // five stars
           rand_gives(2), rand_gives(2), rand_gives(2), rand_gives(3), rand_gives(2), rand_gives(4),
           rand_gives(2), rand_gives(5), rand_gives(2), rand_gives(6)});
    game.new_quadrant();

    std::string map(193, ' ');
    auto at = [&map](int row, int column, const char* token) {
        // Rows are 24 characters and sectors 3, so sector 8, 8 starts at 168 + 21 = 189 and ends
        // at 191. The 193rd character belongs to no sector and stays blank.
        map.replace(static_cast<std::size_t>(24 * (row - 1) + 3 * (column - 1)), 3, token);
    };
    at(5, 2, "<*>");
    at(1, 1, "+K+");
    at(8, 8, "+K+");
    at(3, 3, ">!<");
    for (int column = 2; column <= 6; ++column)
        at(2, column, " * ");
    EXPECT_EQ(game.sQ, map);

    EXPECT_EQ(game.k3, 2);
    EXPECT_EQ(game.b3, 1);
    EXPECT_EQ(game.s3, 5);
    // Row 0 and column 0 keep their 9s because entries are counted from 1. The unused third
    // Dogstar is cleared to zeros.
    const DogstarTable dogstars{{{9, 9, 9, 9}, {9, 1, 1, 101}, {9, 8, 8, 300}, {9, 0, 0, 0}}};
    EXPECT_EQ(game.k, dogstars);
    EXPECT_EQ(game.b4, 3);
    EXPECT_EQ(game.b5, 3);
    // The repair time is the first draw divided by 5000: 50 gives 0.01, and 100 in the next test
    // gives 0.02.
    EXPECT_DOUBLE_EQ(game.d4, 0.01);
    EXPECT_EQ(game.z[4][4], 215);
    EXPECT_EQ(game.z4, 4);
    EXPECT_EQ(game.g5, 0);
    EXPECT_EQ(printed(),
              "\nYour mission begins with your starship located\n"
              "in the galactic quadrant Vega IV.\n\n"
              "Combat Area  Condition Red\n"
              "Shields Dangerously Low\n");
}

TEST_F(QuadrantEntry, AQuadrantOfStarsAloneHasNoWarningAndKeepsTheOldFelineBase)
{
    game.g[4][4] = 8;
    // With no FelineBase in code 8, the position of the last one must survive the entry.
    game.b4 = 7;
    game.b5 = 6;
    draws({rand_gives(100)});
    for (int column = 1; column <= 8; ++column)
        draws({rand_gives(8), rand_gives(column)});
    game.new_quadrant();

    // Offset 168 is the start of row 8, which the eight stars fill.
    EXPECT_EQ(game.sQ.substr(168, 24), " *  *  *  *  *  *  *  * ");
    EXPECT_EQ(game.k3, 0);
    EXPECT_EQ(game.s3, 8);
    EXPECT_EQ(game.k, DogstarTable{});
    EXPECT_EQ(game.b4, 7);
    EXPECT_EQ(game.b5, 6);
    EXPECT_DOUBLE_EQ(game.d4, 0.02);
    EXPECT_EQ(printed(),
              "\nYour mission begins with your starship located\n"
              "in the galactic quadrant Vega IV.\n\n");
}

TEST_F(QuadrantEntry, WarnsOfLowShieldsOnlyBelow200)
{
    struct Case {
        int shields;
        const char* warning;
    };
    // 200 is the first value without the shield warning; the Dogstar alone still brings Condition
    // Red.
    const Case cases[] = {
        {199, "Combat Area  Condition Red\nShields Dangerously Low\n"},
        {200, "Combat Area  Condition Red\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shields);
        game.g[4][4] = 101;
        game.s = c.shields;
        draws({rand_gives(1), rand_gives(1), rand_gives(1), rand_gives(1), rand_gives(1),
               rand_gives(2)});
        game.new_quadrant();

        EXPECT_TRUE(printed().ends_with(std::string("quadrant Vega IV.\n\n") + c.warning));
    }
}

TEST_F(QuadrantEntry, OnlyTheFirstEntryOnAWholeStartingDateBeginsTheMission)
{
    struct Case {
        double t;
        int t0;
        int q1, q2;
        const char* announcement;
    };
    // The date is compared with its fraction: 2347.6 is not the starting date 2347, so the last
    // case is an ordinary entry.
    const Case cases[] = {
        {2300.0, 2300, 1, 1,
         "\nYour mission begins with your starship located\n"
         "in the galactic quadrant Antares I.\n\n"},
        {2301.0, 2300, 4, 4, "Now entering Vega IV quadrant...\n\n"},
        {2347.6, 2347, 7, 7, "Now entering Arcturus III quadrant...\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announcement);
        game.t = c.t;
        game.t0 = c.t0;
        game.q1 = c.q1;
        game.q2 = c.q2;
        game.g[c.q1][c.q2] = 1;
        draws({rand_gives(1), rand_gives(1), rand_gives(1)});
        game.new_quadrant();

        EXPECT_EQ(printed(), c.announcement);
        EXPECT_EQ(game.z[c.q1][c.q2], 1);
    }
}

class RegionNames : public GameTest {};

TEST_F(RegionNames, NameRegionAndNumeral)
{
    struct Case {
        int row, column, alone;
        const char* name;
        int column_after;
    };
    const Case cases[] = {
        {1, 1, 0, "Antares I", 1},       {4, 4, 0, "Vega IV", 4},  {4, 5, 0, "Betelgeuse I", 1},
        {7, 3, 0, "Sagittarius III", 3}, {8, 8, 0, "Spica IV", 4}, {2, 8, 0, "Deneb IV", 4},
        {2, 8, 1, "Deneb", 8},           {3, 1, 1, "Procyon", 1},  {3, 4, 1, "Procyon", 4},
        {0, 3, 0, "Unknown", 3},         {9, 3, 1, "Unknown", 3},  {3, 0, 0, "Unknown", 0},
        {3, 9, 0, "Unknown", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.z4 = c.row;
        game.z5 = c.column;
        game.g5 = c.alone;
        // A name left from before, so that a call which sets nothing fails.
        game.sG2 = "Rigel II";
        game.quadrant_name();

        EXPECT_EQ(game.sG2, c.name);
        EXPECT_EQ(game.z5, c.column_after);
        EXPECT_EQ(game.g5, c.alone);
    }
}

TEST_F(RegionNames, EveryHalfRowIsARegion)
{
    const char* regions[9][2] = {
        {},
        {"Antares", "Sirius"},
        {"Rigel", "Deneb"},
        {"Procyon", "Capella"},
        {"Vega", "Betelgeuse"},
        {"Canopus", "Aldebaran"},
        {"Altair", "Regulus"},
        {"Sagittarius", "Arcturus"},
        {"Pollux", "Spica"},
    };
    game.g5 = 1;
    for (int row = 1; row <= 8; ++row) {
        for (int half = 0; half < 2; ++half) {
            game.z4 = row;
            // Columns 2 and 7 stand for the two halves of a row; the table's empty row 0 lets the
            // row number index it directly.
            game.z5 = half == 0 ? 2 : 7;
            game.quadrant_name();
            EXPECT_EQ(game.sG2, regions[row][half]);
        }
    }
}

}  // namespace
}  // namespace wwl::testing

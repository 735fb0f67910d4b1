/*
 * Runs initialize with scripted random draws and checks the galaxy, the ship's state and the
 * printed orders that come of it. A test edits the table of rolls, queues the answering key with
 * type, turns the table into draws with script and then calls initialize. The edits must come
 * before script, which reads the table at once. Draws queued after script serve the second ship
 * position, which initialize takes only when the rolls gave no FelineBase.
 */
#include "test_game.h"

namespace wwl::testing {
namespace {

// The three rolls that fill one quadrant: Dogstar roll and FelineBase roll of get_rand(100),
// and the number of stars.
struct Rolls {
    // The default of 1 in each roll gives a quadrant without Dogstar or base and with one star,
    // code 1, so a test sets only the quadrants it is about.
    int dogstar = 1;
    int base = 1;
    int stars = 1;
};

class Galaxy : public GameTest {
protected:
    Galaxy() { game.t = 2300; }

    // Scripts the draws of initialize: the days, the start, then every quadrant row by row.
    void script(int days, int q1, int q2, int s1, int s2)
    {
        // The length of the mission is scripted as its excess over 25: 28 days need a draw of 3.
        draws({rand_gives(days - 25), rand_gives(q1), rand_gives(q2), rand_gives(s1),
               rand_gives(s2)});
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1; j <= 8; ++j) {
                const Rolls& r = rolls[i][j];
                draws({rand_gives(r.dogstar), rand_gives(r.base), rand_gives(r.stars)});
            }
        }
    }
    // Gives the next `count` quadrants, row by row from 1, 1, one Dogstar each.
    void one_dogstar_in(int count)
    {
        // q counts from 0 and eight quadrants make a row, so q = 16 is quadrant 3, 1. A roll of 81
        // is the lowest that gives one Dogstar.
        for (int q = 0; q < count; ++q)
            rolls[1 + q / 8][1 + q % 8].dogstar = 81;
    }

    // Nine by nine, so that quadrants can be indexed from 1 to 8; row 0 and column 0 are not
    // scripted.
    std::array<std::array<Rolls, 9>, 9> rolls{};
};

TEST_F(Galaxy, GivesTheShipFullStoresAndItsStart)
{
    type("\n");
    // Leftovers of an earlier game: each value differs from the one expected below, so a reset
    // that is left out shows.
    game.e = 12;
    game.p = 1;
    game.s = 800;
    game.d0 = 1;
    game.d[device::long_range_sensors] = -1.5;
    game.d[device::library_computer] = 2.0;
    game.z[2][2] = 215;
    game.k9 = 5;
    // One base in a far corner keeps initialize from adding one, which would take draws that are
    // not scripted here and move the ship.
    rolls[8][8].base = 97;
    script(28, 3, 6, 7, 2);
    game.initialize();

    EXPECT_EQ(game.t0, 2300);
    EXPECT_EQ(game.t9, 28);
    EXPECT_EQ(game.e, 3000);
    EXPECT_EQ(game.p, 10);
    EXPECT_EQ(game.s, 0);
    EXPECT_EQ(game.d0, 0);
    EXPECT_EQ(game.q1, 3);
    EXPECT_EQ(game.q2, 6);
    EXPECT_EQ(game.s1, 7.0);
    EXPECT_EQ(game.s2, 2.0);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(game.d[i], 0.0) << "device " << i;
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(game.z[i][j], 0) << i << "," << j;
    }
    EXPECT_EQ(game.k9, 0);
    EXPECT_EQ(game.k7, 0);
    EXPECT_EQ(game.b9, 1);
}

TEST_F(Galaxy, RollsDecideWhatEachQuadrantHolds)
{
    type("\n");
    struct Case {
        Rolls rolls;
        int code;
    };
    // The cases sit on both sides of each threshold: 80 gives no Dogstar and 81 one, 95 one and 96
    // two, 98 two and 99 three; 96 gives no base and 97 one. The code is 100 per Dogstar, 10 for a
    // base, plus the stars: {96, 100, 2} gives 200 + 10 + 2 = 212.
    const Case cases[] = {
        {{80, 96, 1}, 1},  {{81, 97, 8}, 118}, {{95, 1, 4}, 104},   {{96, 100, 2}, 212},
        {{98, 1, 3}, 203}, {{99, 1, 5}, 305},  {{100, 97, 7}, 317}, {{1, 1, 6}, 6},
    };
    int column = 1;
    for (const Case& c : cases)
        rolls[5][column++] = c.rolls;
    script(35, 1, 1, 1, 1);
    game.initialize();

    column = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(game.g[5][column], c.code) << "column " << column;
        ++column;
    }
    EXPECT_EQ(game.g[1][1], 1);
    EXPECT_EQ(game.k9, 0 + 1 + 1 + 2 + 2 + 3 + 3 + 0);
    EXPECT_EQ(game.k7, game.k9);
    EXPECT_EQ(game.b9, 3);
    EXPECT_NE(printed().find("There are\n 3 FelineBases in the galaxy"), std::string::npos);
}

TEST_F(Galaxy, OrdersNameTheDogstarsTheDeadlineAndTheFelineBase)
{
    type("\n");
    one_dogstar_in(17);
    rolls[6][2].base = 97;
    script(30, 2, 2, 4, 4);
    game.initialize();

    EXPECT_EQ(printed(),
              "Your orders are as follows:\n\n"
              "   Destroy the 17 Dogstar warships which have invaded\n"
              " the galaxy before they can attack Kittynation Headquarters\n"
              " on kittydate 2330. This gives you 30 days. There is\n"
              " 1 FelineBase in the galaxy for resupplying your ship.\n\n"
              "Hit any key to accept command. ");
}

TEST_F(Galaxy, MoreDogstarsThanDaysStretchTheDeadline)
{
    struct Case {
        int dogstars, days_drawn, days;
    };
    // Only more Dogstars than days change the deadline, to one day more than there are Dogstars:
    // 40 against 30 gives 41, while 30 against 30 stays at 30.
    const Case cases[] = {{40, 30, 41}, {30, 30, 30}, {26, 27, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dogstars);
        rolls = {};
        one_dogstar_in(c.dogstars);
        rolls[8][8].base = 97;
        // The fraction is dropped before the deadline is added: 2347.6 counts as 2347, and 41 days
        // lead to 2388.
        game.t = 2347.6;
        type("\n");
        script(c.days_drawn, 1, 1, 1, 1);
        game.initialize();

        EXPECT_EQ(game.t0, 2347);
        EXPECT_EQ(game.t9, c.days);
        EXPECT_NE(printed().find(" on kittydate " + std::to_string(2347 + c.days) +
                                 ". This gives you " + std::to_string(c.days) + " days."),
                  std::string::npos);
    }
}

TEST_F(Galaxy, WithoutFelineBasesTheShipsFirstQuadrantGetsOne)
{
    struct Case {
        int dogstar_roll, stars;
        int code;      // of the first starting quadrant afterwards
        int dogstars;  // in the galaxy
    };
    // The base adds 10 to the code, and a quadrant with fewer than two Dogstars also gains one:
    // 102 becomes 212, but 205 becomes only 215.
    const Case cases[] = {
        {1, 3, 113, 1},
        {81, 2, 212, 2},
        {96, 5, 215, 2},
        {99, 8, 318, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rolls = {};
        rolls[3][4] = {c.dogstar_roll, 1, c.stars};
        type("\n");
        script(26, 3, 4, 5, 6);
        // The ship's new quadrant, drawn after the base is placed; its sector stays 5, 6 from the
        // first draws.
        draws({rand_gives(7), rand_gives(1)});
        game.initialize();

        EXPECT_EQ(game.g[3][4], c.code);
        EXPECT_EQ(game.k9, c.dogstars);
        EXPECT_EQ(game.k7, c.dogstars);
        EXPECT_EQ(game.b9, 1);
        EXPECT_EQ(game.q1, 7);
        EXPECT_EQ(game.q2, 1);
        EXPECT_EQ(game.s1, 5.0);
        EXPECT_EQ(game.s2, 6.0);
        EXPECT_NE(printed().find("There is\n 1 FelineBase in the galaxy"), std::string::npos);
    }
}

TEST_F(Galaxy, TheAddedDogstarIsNotWeighedAgainstTheDeadline)
{
    type("\n");
    one_dogstar_in(30);
    script(30, 1, 1, 1, 1);
    draws({rand_gives(2), rand_gives(2)});
    game.initialize();

    // Quadrant 1, 1 held 101 and gains a base and a Dogstar. The 31 Dogstars now exceed the 30
    // days, yet the deadline stays.
    EXPECT_EQ(game.g[1][1], 211);
    EXPECT_EQ(game.k9, 31);
    EXPECT_EQ(game.t9, 30);
}

TEST_F(Galaxy, TheKeyThatAcceptsTheOrdersTakesOneCharacterOnly)
{
    rolls[1][1].base = 97;
    type("yes sir\n");
    script(30, 1, 1, 1, 1);
    game.initialize();

    EXPECT_TRUE(printed().ends_with("Hit any key to accept command. "));
    // The rest of the typed line stays in the console for the next read.
    EXPECT_EQ(console.line(), "es sir");
}

}  // namespace
}  // namespace wwl::testing

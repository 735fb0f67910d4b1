/*
 * Fires photon torpedoes from a prepared quadrant and checks the printed track, the state left
 * behind and the Dogstars' reply. A test puts a target's token in the map, types a course through
 * fire() and compares the output with the track, the result and the reply. The loops reuse one
 * game, so a pass restores what an earlier shot changed. While the ship is docked the reply takes
 * no random draws, so those tests script none.
 */
#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

// The ship stands docked at 4, 4 in quadrant 3, 6 (one Dogstar far off at 8, 1, one FelineBase,
// three stars), so the Dogstars' reply shows as the FelineBase's protection.
class Torpedoes : public GameTest {
protected:
    Torpedoes()
    {
        place_ship(4, 4);
        game.e = 1000;
        game.s = 500;
        game.p = 10;
        game.d0 = 1;
        game.q1 = 3;
        game.q2 = 6;
        game.b3 = 1;
        game.s3 = 3;
        game.g[3][6] = 113;
        game.z[3][6] = 113;
        add_Dogstar(8, 1, 2);
        game.k9 = 5;
        game.b9 = 3;
        game.t = 2400;
        game.t0 = 2390;
        game.t9 = 30;
    }

    void fire(const std::string& course)
    {
        type(course + "\n");
        game.photon_torpedoes();
    }

    static constexpr const char* track = "Course (0-9): \nTorpedo Track:\n";
    static constexpr const char* reply = "FelineBase shields protect the Catniprise\n\n";
};

// Courses 0 and 0.5 are refused here, although the warp engines accept both.
TEST_F(Torpedoes, RefusalsSpendNothingAndDrawNoFire)
{
    const std::string complaint =
        "Course (0-9): \nEnsign Quillon roports:\n  What exactly are you aiming at?!?!!\n\n";
    struct Case {
        int torpedoes;
        double tubes;
        const char* course;
        std::string expected;
    } cases[] = {
        {0, 0, "", "All photon torpedoes expended\n"},
        {10, -0.5, "", "Photon Tubes not operational\n"},
        {10, 0, "0", complaint},
        {10, 0, "0.5", complaint},
        {10, 0, "9.01", complaint},
        {10, 0, "-1", complaint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        game.p = c.torpedoes;
        game.d[device::photon_tubes] = c.tubes;
        // An empty course means that nothing is typed: those two cases are refused before the
        // prompt, and a queued line would be left for the next case to read.
        if (c.course[0] != '\0') type(std::string(c.course) + "\n");
        game.photon_torpedoes();
        EXPECT_EQ(printed(), c.expected);
        EXPECT_EQ(game.p, c.torpedoes);
        EXPECT_EQ(game.e, 1000);
    }
}

TEST_F(Torpedoes, AnEmptyTrackMissesAndTheTorpedoIsSpent)
{
    // Course 1.5 moves half a row up and one column right per step, and printed points are rounded
    // with halves up: from 4, 4 the rows 3.5, 3, 2.5, 2 print as 4, 3, 3, 2. The ship's token is
    // placed by truncation instead, so from row 3.5 course 3 first reaches 2.5, printed as 3, the
    // ship's own row.
    struct Case {
        double row, column;
        const char* course;
        int energy;
        const char* points;
    } cases[] = {
        {4, 4, "1.5", 1000, "    4, 5\n    3, 6\n    3, 7\n    2, 8\n"},
        {4, 4, "9", 1000, "    4, 5\n    4, 6\n    4, 7\n    4, 8\n"},
        {4, 4, "8.99", 1, "    4, 5\n    4, 6\n    4, 7\n    4, 8\n"},
        {1, 4, "3", 1000, ""},  // the first point is row 0
        // Launched half a sector below its sector's top edge, the torpedo passes through the
        // ship's own sector.
        {3.5, 5.2, "3", 1000, "    3, 5\n    2, 5\n    1, 5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        clear_map();
        place_ship(c.row, c.column);
        game.e = c.energy;
        game.p = 10;
        fire(c.course);
        EXPECT_EQ(printed(), std::string(track) + c.points + "Torpedo Missed\n\n" + reply);
        EXPECT_EQ(game.p, 9);
        // A shot costs 2 units and is not refused for want of them: the case with 1 unit ends at
        // -1.
        EXPECT_EQ(game.e, c.energy - 2);
        EXPECT_EQ(cell(static_cast<int>(c.row), static_cast<int>(c.column)), "<*>");
        EXPECT_EQ(game.g[3][6], 113);
    }
}

TEST_F(Torpedoes, AStarAbsorbsTheTorpedo)
{
    put(4, 6, " * ");
    fire("1");
    EXPECT_EQ(printed(), std::string(track) +
                             "    4, 5\n    4, 6\n"
                             "Star at 4, 6 absorbed torpedo energy.\n\n" +
                             reply);
    EXPECT_EQ(cell(4, 6), " * ");
    EXPECT_EQ(game.g[3][6], 113);
    EXPECT_EQ(game.p, 9);
}

TEST_F(Torpedoes, OneTorpedoDestroysADogstarWhateverItsEnergy)
{
    for (int energy : {300, 0}) {
        SCOPED_TRACE(energy);
        // Each pass destroys one Dogstar, so the counts and the second row are set again. Row 1
        // remains the far one with energy 2.
        game.k3 = 2;
        game.k9 = 5;
        game.g[3][6] = 213;
        game.k[2] = {0, 4, 6, energy};
        put(4, 6, "+K+");
        fire("1");
        EXPECT_EQ(printed(), std::string(track) + "    4, 5\n    4, 6\n" +
                                 "*** Dogstar Destroyed ***\n\n" + reply);
        EXPECT_EQ(game.k3, 1);
        EXPECT_EQ(game.k9, 4);
        EXPECT_EQ(game.k[2][dogstar::energy], 0);
        EXPECT_EQ(game.k[1][dogstar::energy], 2);
        EXPECT_EQ(cell(4, 6), "   ");
        EXPECT_EQ(game.g[3][6], 113);
        EXPECT_EQ(game.z[3][6], 113);
    }
}

TEST_F(Torpedoes, TheLastDogstarOfTheGalaxyEndsTheGameAtOnce)
{
    game.k9 = 1;
    game.b9 = 0;
    game.t = game.t0;
    game.k[1] = {0, 4, 6, 300};
    put(4, 6, "+K+");
    EXPECT_GAME_OVER(fire("1"), false);
    EXPECT_EQ(printed(), std::string(track) +
                             "    4, 5\n    4, 6\n"
                             "*** Dogstar Destroyed ***\n\n" +
                             victory_text);
    EXPECT_EQ(game.k3, 0);
    EXPECT_EQ(game.k9, 0);
    // GameOver leaves the routine before the quadrant is tidied, so the token and the 113 remain
    // although the counts above are already 0.
    EXPECT_EQ(cell(4, 6), "+K+");
    EXPECT_EQ(game.g[3][6], 113);
}

// Command ends when the last base falls and the days past the deadline have reached the number of
// Dogstars left: 2425 - 2420 is 5, while 2424.9 falls short. With another base standing, even 2500
// brings just the court martial.
TEST_F(Torpedoes, DestroyingAFelineBaseBringsACourtMartialOrTheEndOfCommand)
{
    const std::string struck = std::string(track) + "    4, 5\n*** FelineBase Destroyed ***\n";
    const std::string court_martial =
        "Tunafleet Command reviewing your record to consider\n"
        "court martial!\n\n"
        "0 unit hit on Catniprise from sector 8, 1\n"
        "    <Shields down to 500 units>\n\n";
    const std::string relieved =
        "That does it, Captain!!You are hereby relieved of command\n"
        "and sentanced to 99 kittystandarddatetimes of hardlabor on Cygnus 12!!\n" +
        dogstars_left(5);
    // The deadline is 2420 and 5 Dogstars are left.
    struct Case {
        int bases;
        double date;
        bool relieved;
    } cases[] = {
        {3, 2400, false},    // the base beside which the ship is docked
        {1, 2410, false},    // the last one, before the deadline
        {1, 2424.9, false},  // the last one, not yet 5 days past it
        {2, 2500, false},    // others remain
        {1, 2425, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        game.b3 = 1;
        game.b9 = c.bases;
        game.t = c.date;
        game.d0 = 1;
        game.g[3][6] = 113;
        // Firing cuts this energy to a third, from 2 to 0 in whole numbers, so it is put back for
        // the next pass.
        game.k[1][dogstar::energy] = 2;
        put(4, 5, ">!<");
        if (c.relieved) {
            EXPECT_GAME_OVER(fire("1"), false);
            EXPECT_EQ(printed(), struck + relieved);
            continue;
        }
        // Losing the base undocks the ship, so the Dogstar fires. From 8, 1 to 4, 4 the distance
        // is 5, and 2 x 2 / 5 = 0.8 becomes a hit of 0. The shields stay at 500, and no third draw
        // for device damage is taken.
        draws({rnd_gives(0), rnd_gives(0)});
        fire("1");
        EXPECT_EQ(printed(), struck + court_martial);
        EXPECT_EQ(game.d0, 0);
        EXPECT_EQ(game.b3, 0);
        EXPECT_EQ(game.b9, c.bases - 1);
        EXPECT_EQ(cell(4, 5), "   ");
        EXPECT_EQ(game.g[3][6], 103);
        EXPECT_EQ(game.z[3][6], 103);
        // Checked in each pass, because TearDown looks after the whole loop and a leftover draw
        // would go to the next case.
        EXPECT_EQ(random.left(), 0u);
    }
}

}  // namespace
}  // namespace wwl::testing

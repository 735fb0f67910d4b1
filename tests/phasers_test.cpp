/*
 * Fires the phasers through phaser_control and compares the complete printed text and the changed
 * game fields with expected values. Each test places Dogstars, then queues the typed amount and
 * any random numbers, all before the call that uses them up. The expected hits follow one rule:
 * the amount is divided by the number of Dogstars and by the distance, the fraction is dropped,
 * and the result is multiplied by 2 plus the random number and rounded down. Tests that loop over
 * cases share one fixture object, so they put back what the previous pass changed.
 */
#include <vector>

#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

// The ship stands at 4, 4 with 1000 units, docked, so the Dogstars' reply shows as the
// FelineBase's protection; no FelineBase is left, so an ending asks nothing.
class Phasers : public GameTest {
protected:
    Phasers()
    {
        place_ship(4, 4);
        game.e = 1000;
        game.s = 500;
        game.d0 = 1;
        game.q1 = 3;
        game.q2 = 6;
        // game.q1 and game.q2 are the indices of the entry set here in both game.g and game.z; the
        // tests expect each kill to take 100 from both copies.
        game.g[3][6] = 213;
        game.z[3][6] = 213;
        game.k9 = 5;
        game.b9 = 0;
        game.t = 2400;
        game.t0 = 2400;
    }

    static std::string prompt(int energy)
    {
        return "Phasers locked on target;\nEnergy available = " + std::to_string(energy) +
               " units\n\nNumber of units to fire: \n";
    }

    // Expected after the last hit report whenever a Dogstar is still left; the tests that clear
    // the quadrant leave it out.
    static constexpr const char* reply = "FelineBase shields protect the Catniprise\n\n";
};

TEST_F(Phasers, RefusalsSpendNothingAndDrawNoFire)
{
    const std::string no_enemy =
        "Science Officer Tavessa reports:\n"
        "  'Sensors show no enemy ships in this quadrant'\n\n";
    // The first two cases type nothing because they are refused before the prompt. The second also
    // has a damaged computer yet expects no accuracy warning, so the search for enemies must come
    // before that warning. Zero, negative and non-numeric amounts end silently, and 1001 is one
    // more than the 1000 available.
    struct Case {
        double phaser_state, computer_state;
        bool Dogstar_here;
        const char* amount;
        std::string expected;
    } cases[] = {
        {-1, 0, false, "", "Phasers Inoperative\n\n"},
        {0, -1, false, "", no_enemy},
        {0, 0, true, "0\n", prompt(1000)},
        {0, 0, true, "-5\n", prompt(1000)},
        {0, 0, true, "lots\n", prompt(1000)},
        {0, 0, true, "1001\n", prompt(1000) + "Not enough energy available.\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        game.d[device::phaser_control] = c.phaser_state;
        game.d[device::library_computer] = c.computer_state;
        // Starting again from 0 lets the new Dogstar take row 1 of game.k, which the check below
        // reads.
        game.k3 = 0;
        if (c.Dogstar_here) add_Dogstar(4, 5, 300);
        type(c.amount);
        game.phaser_control();
        EXPECT_EQ(printed(), c.expected);
        EXPECT_EQ(game.e, 1000);
        if (c.Dogstar_here) {
            EXPECT_EQ(game.k[1][dogstar::energy], 300);
        }
    }
}

TEST_F(Phasers, TheAmountIsSplitEvenlyAndHitsShrinkWithDistance)
{
    // Each share is 100 / 3 = 33. The hits are 33 * 2 = 66, then 33 / 2 = 16 and 16 * 3 = 48, then
    // 33 / 3 = 11 and 11 * 2.5 = 27. Keeping the fraction of 16.5 would give 49 for the second.
    // The 27 is exactly 15 percent of 180, so it still counts.
    game.e = 100;
    add_Dogstar(4, 5, 200);  // distance 1
    add_Dogstar(4, 2, 200);  // distance 2
    add_Dogstar(1, 4, 180);  // distance 3
    type("100\n");
    draws({rnd_gives(0), rnd_gives(1), rnd_gives(0.5)});
    game.phaser_control();
    EXPECT_EQ(printed(), prompt(100) +
                             "66 unit hit on Dogstar at sector 4, 5\n"
                             "   (Sensors show 134 units remaining.)\n\n"
                             "48 unit hit on Dogstar at sector 4, 2\n"
                             "   (Sensors show 152 units remaining.)\n\n"
                             "27 unit hit on Dogstar at sector 1, 4\n"
                             "   (Sensors show 153 units remaining.)\n\n" +
                             reply);
    EXPECT_EQ(game.e, 0);
    EXPECT_EQ(game.k[1][dogstar::energy], 134);
    EXPECT_EQ(game.k[2][dogstar::energy], 152);
    EXPECT_EQ(game.k[3][dogstar::energy], 153);
}

TEST_F(Phasers, AHitBelowFifteenPercentDoesNothing)
{
    // The limit itself counts as a hit. Against 100, 7 * 2 = 14 falls short but 5 * 3 = 15 gets
    // through; against 101 the limit is 15.15, so the same 15 does nothing.
    struct Case {
        int energy;
        const char* amount;
        int raw;
        std::string outcome;
        int energy_after;
    } cases[] = {
        {100, "7\n", rnd_gives(0), "Sensors show no damage to enemy at 4, 5\n\n", 100},
        {100, "5\n", rnd_gives(1),
         "15 unit hit on Dogstar at sector 4, 5\n   (Sensors show 85 units remaining.)\n\n", 85},
        {101, "5\n", rnd_gives(1), "Sensors show no damage to enemy at 4, 5\n\n", 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy_after);
        game.e = 1000;
        game.k3 = 0;
        add_Dogstar(4, 5, c.energy);
        type(c.amount);
        draws({c.raw});
        game.phaser_control();
        EXPECT_EQ(printed(), prompt(1000) + c.outcome + reply);
        EXPECT_EQ(game.k[1][dogstar::energy], c.energy_after);
    }
}

TEST_F(Phasers, AKillIsBookedEverywhere)
{
    // Each share is 50 and each hit 100. That brings the first Dogstar to exactly 0, which is a
    // kill, but is below the 150 needed to hurt the second.
    add_Dogstar(4, 5, 100);
    add_Dogstar(3, 4, 1000);
    type("100\n");
    draws({rnd_gives(0), rnd_gives(0)});
    game.phaser_control();
    EXPECT_EQ(printed(), prompt(1000) +
                             "100 unit hit on Dogstar at sector 4, 5\n"
                             "*** Dogstar Destroyed ***\n\n"
                             "Sensors show no damage to enemy at 3, 4\n\n" +
                             reply);
    EXPECT_EQ(game.k3, 1);
    EXPECT_EQ(game.k9, 4);
    EXPECT_EQ(game.k[1][dogstar::energy], 0);
    EXPECT_EQ(cell(4, 5), "   ");
    EXPECT_EQ(cell(3, 4), "+K+");
    EXPECT_EQ(game.g[3][6], 113);
    EXPECT_EQ(game.z[3][6], 113);
    EXPECT_EQ(game.e, 900);
}

TEST_F(Phasers, TheLastDogstarOfTheGalaxyEndsTheGameAtOnce)
{
    // These two values replace those of the fixture so that this Dogstar is the last one. The
    // counts and the map must be updated before the game ends, and victory_text comes where the
    // reply would otherwise stand.
    game.k9 = 1;
    game.g[3][6] = 113;
    add_Dogstar(4, 5, 100);
    type("50\n");
    draws({rnd_gives(0)});
    EXPECT_GAME_OVER(game.phaser_control(), false);
    EXPECT_EQ(printed(), prompt(1000) +
                             "100 unit hit on Dogstar at sector 4, 5\n"
                             "*** Dogstar Destroyed ***\n\n" +
                             victory_text);
    EXPECT_EQ(game.k3, 0);
    EXPECT_EQ(game.k9, 0);
    EXPECT_EQ(cell(4, 5), "   ");
    EXPECT_EQ(game.g[3][6], 13);
    EXPECT_EQ(game.z[3][6], 13);
}

TEST_F(Phasers, ASpentDogstarTakesItsShareUnused)
{
    // The Dogstar with 0 energy still counts in the split, so the other gets 100 units and a hit
    // of 200, not 400. No report and no random number belong to the spent one, so a single draw is
    // queued.
    add_Dogstar(2, 2, 0);
    add_Dogstar(4, 5, 1000);
    type("200\n");
    draws({rnd_gives(0)});
    game.phaser_control();
    EXPECT_EQ(printed(), prompt(1000) +
                             "200 unit hit on Dogstar at sector 4, 5\n"
                             "   (Sensors show 800 units remaining.)\n\n" +
                             reply);
    EXPECT_EQ(game.k[1][dogstar::energy], 0);
    EXPECT_EQ(game.e, 800);
}

// The whole amount is spoiled before it is split: 99 of 100 units leave shares of 33, where a
// spoiled share of 33 would be 32.
TEST_F(Phasers, ADamagedComputerSpoilsTheAimButNotThePayment)
{
    struct Target {
        int row, column, energy;
    };
    // In the first case 300 * 0.25 = 75 units arrive and hit for 150, while the full 300 is still
    // paid. Designated initialisers must keep the order of these members.
    const struct {
        const char* what;
        std::vector<Target> Dogstars;
        const char* amount;
        std::vector<int> raws;  // the aim, then one hit for each Dogstar
        std::string hits;
        int energy_after;
    } cases[] = {
        {.what = "75 of 300 reach one Dogstar",
         .Dogstars = {{4, 5, 1000}},
         .amount = "300\n",
         .raws = {rnd_gives(0.25), rnd_gives(0)},
         .hits = "150 unit hit on Dogstar at sector 4, 5\n"
                 "   (Sensors show 850 units remaining.)\n\n",
         .energy_after = 700},
        {.what = "99 of 100 are split among three",
         .Dogstars = {{4, 5, 200}, {4, 2, 200}, {1, 4, 100}},
         .amount = "100\n",
         .raws = {rnd_gives(0.995), rnd_gives(0), rnd_gives(0), rnd_gives(0)},
         .hits = "66 unit hit on Dogstar at sector 4, 5\n"
                 "   (Sensors show 134 units remaining.)\n\n"
                 "32 unit hit on Dogstar at sector 4, 2\n"
                 "   (Sensors show 168 units remaining.)\n\n"
                 "22 unit hit on Dogstar at sector 1, 4\n"
                 "   (Sensors show 78 units remaining.)\n\n",
         .energy_after = 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.d[device::library_computer] = -1;
        game.e = 1000;
        game.k3 = 0;
        // Clears the rows left by the previous case, which may have held more Dogstars.
        game.k = {};
        for (const Target& Dogstar : c.Dogstars)
            add_Dogstar(Dogstar.row, Dogstar.column, Dogstar.energy);
        type(c.amount);
        for (int raw : c.raws)
            draws({raw});
        game.phaser_control();
        EXPECT_EQ(printed(),
                  "Computer failure hampers accuracy.\n" + prompt(1000) + c.hits + reply);
        EXPECT_EQ(game.e, c.energy_after);
    }
}

TEST_F(Phasers, AComputerThatLosesTheWholeAimDamagesNothing)
{
    game.d[device::library_computer] = -1;
    add_Dogstar(4, 5, 1000);
    add_Dogstar(6, 6, 10);
    type("300\n");
    // An aim of 0 leaves shares of 0, so even the largest random factor, 3, gives no hit on a
    // Dogstar of 10. The 300 units are paid all the same.
    draws({rnd_gives(0), rnd_gives(1), rnd_gives(1)});
    game.phaser_control();
    EXPECT_EQ(printed(), "Computer failure hampers accuracy.\n" + prompt(1000) +
                             "Sensors show no damage to enemy at 4, 5\n\n"
                             "Sensors show no damage to enemy at 6, 6\n\n" +
                             reply);
    EXPECT_EQ(game.e, 700);
    EXPECT_EQ(game.k[2][dogstar::energy], 10);
}

TEST_F(Phasers, ADogstarHalfASectorAwayIsHitAsFromOneSector)
{
    // The distance is 0.5. Dividing 100 by it would double the hit to 400; counting it as 1 gives
    // 100 * 2 = 200.
    game.s1 = 3.5;
    game.s2 = 5.0;
    add_Dogstar(4, 5, 1000);
    type("100\n");
    draws({rnd_gives(0)});
    game.phaser_control();
    EXPECT_EQ(printed(), prompt(1000) +
                             "200 unit hit on Dogstar at sector 4, 5\n"
                             "   (Sensors show 800 units remaining.)\n\n" +
                             reply);
}

TEST_F(Phasers, AHitBeyondTheIntegerRangeIsReportedWhole)
{
    // 2147483647 * 3 = 6442450941, so the hit needs more than 32 bits, while the energy left in
    // the Dogstar must stop at 0.
    game.e = INT32_MAX;
    add_Dogstar(4, 5, 1000);
    type("2147483647\n");
    draws({rnd_gives(1)});
    game.phaser_control();
    // The quadrant is clear, so nothing fires back.
    EXPECT_EQ(printed(), prompt(INT32_MAX) +
                             "6442450941 unit hit on Dogstar at sector 4, 5\n"
                             "*** Dogstar Destroyed ***\n\n");
    EXPECT_EQ(game.e, 0);
    EXPECT_EQ(game.k[1][dogstar::energy], 0);
    EXPECT_EQ(game.k3, 0);
    EXPECT_EQ(game.g[3][6], 113);
}

}  // namespace
}  // namespace wwl::testing

/*
 * Checks how Dogstars jump and fire at the ship: distance, hit size, energy spent, shields lost,
 * device damage and the ship's destruction. Each test places the ship and Dogstars, queues the
 * exact random draws and compares text and state. The draws must be queued in the order the game
 * takes them: row and column for each jump tried, then for each shot the hit, the energy loss and,
 * from a hit of 20 up, the damage chance, followed by device and amount if there is damage.
 */
#include <vector>

#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

// The two numbers must agree with the fixture's constructor: 2400.5 is printed cut to 2400, and 5
// Dogstars are left.
const std::string destruction = destroyed_text + kittydate_line(2400) + dogstars_left(5);

// The ship stands at 4, 4 with shields up; no FelineBase is left, so an ending asks nothing.
class DogstarFire : public GameTest {
protected:
    DogstarFire()
    {
        place_ship(4, 4);
        game.s = 1000;
        game.t = 2400.5;
        game.t0 = 2390;
        game.k9 = 5;
        game.b9 = 0;
    }
};

TEST_F(DogstarFire, DistanceIsMeasuredFromTheRealPositionAndNeverBelowOne)
{
    struct Case {
        double s1, s2;
        int row, column;
        int distance;
    } cases[] = {
        {4, 4, 6, 5, 2},      // 2.24 truncated
        {4, 4, 7, 4, 3},      //
        {4.5, 4, 7, 4, 2},    // 2.5 from the real position; 3 from its sector
        {4, 4, 1, 8, 5},      //
        {3.5, 5.0, 4, 5, 1},  // half a sector away
        {3, 5, 3, 5, 1},      // in the ship's own sector
        {1, 1, 8, 8, 9},      // the far corner, 9.9 truncated
    };
    for (const Case& c : cases) {
        game.s1 = c.s1;
        game.s2 = c.s2;
        // Slot 2 is filled whole, with a 0 in front of row, column and energy. Using a slot other
        // than the first shows that the argument selects it.
        game.k[2] = {0, c.row, c.column, 100};
        EXPECT_EQ(game.function_d(2), c.distance)
            << "ship " << c.s1 << ", " << c.s2 << " Dogstar " << c.row << ", " << c.column;
    }
}

TEST_F(DogstarFire, HitAndEnergyLossFollowTheDraws)
{
    // Energy 200 at distance 3: the quotient is 66.
    struct Case {
        // The hit is the quotient times 2 plus a draw, so 66 gives 132 to 198. The energy is then
        // divided by 3 plus a second draw: 200/3 = 66 or 200/4 = 50. The mixed cases would fail if
        // the two draws were taken in the other order.
        int hit_raw, energy_raw;
        const char* hit_line;
        int shields, energy;
    } cases[] = {
        {0, 0, "132 unit hit on Catniprise from sector 7, 4\n", 868, 66},
        {32767, 32767, "198 unit hit on Catniprise from sector 7, 4\n", 802, 50},
        {0, 32767, "132 unit hit on Catniprise from sector 7, 4\n", 868, 50},  // the hit first
        {32767, 0, "198 unit hit on Catniprise from sector 7, 4\n", 802, 66},
    };
    for (const Case& c : cases) {
        game.s = 1000;
        // Back to 0 so that add_Dogstar fills slot 1 again on each pass.
        game.k3 = 0;
        add_Dogstar(7, 4, 200);
        // The third draw is the damage chance. At 1 it spares the devices here, because the hit is
        // smaller than the shields that remain.
        draws({c.hit_raw, c.energy_raw, rnd_gives(1)});
        game.Dogstars_shoot();
        EXPECT_EQ(printed(), std::string(c.hit_line) + "    <Shields down to " +
                                 std::to_string(c.shields) + " units>\n\n");
        EXPECT_EQ(game.s, c.shields);
        EXPECT_EQ(game.k[1][dogstar::energy], c.energy);
        EXPECT_EQ(game.k[1][dogstar::row], 7);
        EXPECT_EQ(game.k[1][dogstar::column], 4);
    }
}

TEST_F(DogstarFire, AWeakDogstarHitsForNothingAndIsSpent)
{
    add_Dogstar(1, 8, 2);
    // 2/5 is 0 in whole numbers, so even the highest hit draw gives 0, and 2/3 leaves no energy.
    // The Dogstar stays on the grid though it is spent.
    draws({rnd_gives(1), rnd_gives(0)});
    game.Dogstars_shoot();
    EXPECT_EQ(printed(),
              "0 unit hit on Catniprise from sector 1, 8\n"
              "    <Shields down to 1000 units>\n\n");
    EXPECT_EQ(game.s, 1000);
    EXPECT_EQ(game.k[1][dogstar::energy], 0);
    EXPECT_EQ(cell(1, 8), "+K+");
}

TEST_F(DogstarFire, FiresInTableOrderAndSkipsSpentDogstars)
{
    add_Dogstar(4, 5, 30);  // distance 1: a hit of 60
    add_Dogstar(2, 2, 0);
    add_Dogstar(8, 4, 40);  // distance 4: a hit of 20
    // Three draws for each of the two that fire and none for the spent one between them; a draw
    // taken for slot 2 would shift the last three. The energies fall to 30/3 = 10 and 40/3 = 13.
    draws({rnd_gives(0), rnd_gives(0), rnd_gives(1), rnd_gives(0), rnd_gives(0), rnd_gives(1)});
    game.Dogstars_shoot();
    EXPECT_EQ(printed(),
              "60 unit hit on Catniprise from sector 4, 5\n"
              "    <Shields down to 940 units>\n\n"
              "20 unit hit on Catniprise from sector 8, 4\n"
              "    <Shields down to 920 units>\n\n");
    EXPECT_EQ(game.k[1][dogstar::energy], 10);
    EXPECT_EQ(game.k[2][dogstar::energy], 0);
    EXPECT_EQ(game.k[3][dogstar::energy], 13);
}

TEST_F(DogstarFire, AHitThatTakesTheLastShieldsDestroysTheShip)
{
    struct Case {
        int shields;
        int row, column, energy;
        const char* hit_line;
    } cases[] = {
        {0, 1, 8, 2, "0 unit hit on Catniprise from sector 1, 8\n"},       // shields never raised
        {150, 4, 5, 75, "150 unit hit on Catniprise from sector 4, 5\n"},  // exactly used up
    };
    for (const Case& c : cases) {
        game.s = c.shields;
        game.k3 = 0;
        add_Dogstar(c.row, c.column, c.energy);
        add_Dogstar(4, 3, 300);  // never gets to fire
        // Shields at exactly 0 already mean destruction. Only the hit and energy draws are taken:
        // the ending comes before the damage chance, the shields line and the second Dogstar's
        // shot.
        draws({rnd_gives(0), rnd_gives(0)});
        EXPECT_GAME_OVER(game.Dogstars_shoot(), false);
        EXPECT_EQ(printed(), c.hit_line + ("\n" + destruction));
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST_F(DogstarFire, AHitBeyondTheIntegerRangeIsReportedWhole)
{
    add_Dogstar(4, 5, INT32_MAX);
    game.s = INT32_MAX;
    draws({rnd_gives(1), rnd_gives(0)});
    EXPECT_GAME_OVER(game.Dogstars_shoot(), false);
    EXPECT_EQ(printed(), "6442450941 unit hit on Catniprise from sector 4, 5\n\n" + destruction);
    // Three times INT32_MAX is 6442450941, which needs 64 bits. The shields stop at the lowest
    // int; wrapped to 32 bits they would come out as 2 and the ship would survive.
    EXPECT_EQ(game.s, INT32_MIN);
}

TEST_F(DogstarFire, AHeavyHitMayDamageADevice)
{
    // A device is damaged if the chance draw is at most 0.6 or if the hit divided by the remaining
    // shields, in whole numbers, is at least 1. The amount is that quotient plus half a draw: 60
    // on 100 leaves 40, so 60/40 = 1 and the state falls by 1 + 0.5 = 1.5.
    struct Case {
        const char* what;
        int energy;  // at distance 1, so the hit is twice this with the draw 0
        int shields;
        double state_before;
        std::vector<int> damage_raws;  // the damage chance, then the device and the amount
        int shields_after;
        double state_after;
    } cases[] = {
        {.what = "150 on 400, chance 0.6",
         .energy = 75,
         .shields = 400,
         .state_before = 0,
         .damage_raws = {rnd_gives(0.6), rand_gives(4), rnd_gives(1)},
         .shields_after = 250,
         .state_after = -0.5},
        {.what = "150 on 400, chance 0.61",
         .energy = 75,
         .shields = 400,
         .state_before = 0,
         .damage_raws = {rnd_gives(0.61)},
         .shields_after = 250,
         .state_after = 0},
        {.what = "60 on 100: quotient 1",
         .energy = 30,
         .shields = 100,
         .state_before = 0,
         .damage_raws = {rnd_gives(1), rand_gives(4), rnd_gives(1)},
         .shields_after = 40,
         .state_after = -1.5},
        {.what = "150 on 151: quotient 150",
         .energy = 75,
         .shields = 151,
         .state_before = 0,
         .damage_raws = {rnd_gives(1), rand_gives(4), rnd_gives(0)},
         .shields_after = 1,
         .state_after = -150},
        {.what = "a damaged device falls further",
         .energy = 75,
         .shields = 400,
         .state_before = -2,
         .damage_raws = {rnd_gives(0), rand_gives(4), rnd_gives(1)},
         .shields_after = 250,
         .state_after = -2.5},
        {.what = "20 can damage",
         .energy = 10,
         .shields = 21,
         .state_before = 0,
         .damage_raws = {rnd_gives(1), rand_gives(4), rnd_gives(0)},
         .shields_after = 1,
         .state_after = -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.s = c.shields;
        game.d[device::phaser_control] = c.state_before;
        game.k3 = 0;
        add_Dogstar(4, 5, c.energy);
        draws({rnd_gives(0), rnd_gives(0)});
        for (int raw : c.damage_raws)
            draws({raw});
        game.Dogstars_shoot();
        std::string expected = std::to_string(2 * c.energy) +
                               " unit hit on Catniprise from sector 4, 5\n"
                               "    <Shields down to " +
                               std::to_string(c.shields_after) + " units>\n\n";
        // A lone raw is a chance that failed, so no device or amount is drawn and no report is
        // printed.
        if (c.damage_raws.size() > 1) {
            expected += "Damage Control reports\n   'Phaser Control' damaged by hit\n\n";
        }
        EXPECT_EQ(printed(), expected);
        EXPECT_EQ(game.s, c.shields_after);
        EXPECT_NEAR(game.d[device::phaser_control], c.state_after, 1e-4);
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST_F(DogstarFire, AHitOf19NeverDamagesADevice)
{
    add_Dogstar(4, 5, 9);
    game.s = 20;
    // 19.35 is cut to 19, one short of the 20 that opens the damage chance, so no third draw is
    // queued. With 1 shield left, a hit of 20 would be sure to damage.
    draws({rnd_gives(0.15), rnd_gives(0)});  // 2.15 x 9
    game.Dogstars_shoot();
    EXPECT_EQ(printed(),
              "19 unit hit on Catniprise from sector 4, 5\n"
              "    <Shields down to 1 units>\n\n");
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(game.d[i], 0.0);
}

TEST_F(DogstarFire, ADogstarHalfASectorAwayFiresAsFromOneSector)
{
    game.s1 = 3.5;
    game.s2 = 5.0;
    add_Dogstar(4, 5, 100);
    // The distance 0.5 would be cut to 0 and could not divide the energy; the floor of 1 makes the
    // hit 100 x 2 = 200.
    draws({rnd_gives(0), rnd_gives(0), rnd_gives(1)});
    game.Dogstars_shoot();
    EXPECT_EQ(printed(),
              "200 unit hit on Catniprise from sector 4, 5\n"
              "    <Shields down to 800 units>\n\n");
}

TEST_F(DogstarFire, TheFelineBaseShieldsTheDockedShip)
{
    add_Dogstar(4, 5, 300);
    add_Dogstar(2, 2, 200);
    game.d0 = 1;
    // No draws are queued: the protection comes before any shot, and the Dogstars keep their
    // energy.
    game.Dogstars_shoot();
    EXPECT_EQ(printed(), "FelineBase shields protect the Catniprise\n\n");
    EXPECT_EQ(game.s, 1000);
    EXPECT_EQ(game.k[1][dogstar::energy], 300);
    EXPECT_EQ(game.k[2][dogstar::energy], 200);
}

TEST_F(DogstarFire, NoDogstarsNoFire)
{
    // Docked or not, an empty quadrant must stay silent; the base's message may appear only when
    // there is someone to protect from.
    for (int docked : {0, 1}) {
        game.d0 = docked;
        game.Dogstars_shoot();
        game.Dogstars_move();
        EXPECT_EQ(printed(), "");
    }
    EXPECT_EQ(game.s, 1000);
}

TEST_F(DogstarFire, DogstarsJumpOneAfterAnotherIntoEmptySectors)
{
    put(6, 6, " * ");
    add_Dogstar(2, 3, 300);
    add_Dogstar(5, 5, 0);  // spent: stays where it is
    add_Dogstar(7, 1, 200);
    game.d0 = 1;
    // A Dogstar's own sector is emptied before it looks for a new one, so it may land there again.
    // A taken sector costs another pair of draws, and the spent Dogstar draws none. Being docked
    // keeps the shots that follow from needing draws.
    draws({rand_gives(2), rand_gives(3),    // back onto its own, emptied sector
           rand_gives(4), rand_gives(4),    // the ship
           rand_gives(6), rand_gives(6),    // a star
           rand_gives(2), rand_gives(3),    // where the first has just gone
           rand_gives(5), rand_gives(5),    // the spent Dogstar
           rand_gives(8), rand_gives(8)});  // free
    game.Dogstars_move();
    EXPECT_EQ(printed(), "FelineBase shields protect the Catniprise\n\n");
    EXPECT_EQ(game.k[1][dogstar::row], 2);
    EXPECT_EQ(game.k[1][dogstar::column], 3);
    EXPECT_EQ(game.k[3][dogstar::row], 8);
    EXPECT_EQ(game.k[3][dogstar::column], 8);
    EXPECT_EQ(game.k[2][dogstar::row], 5);
    EXPECT_EQ(game.k[2][dogstar::column], 5);
    EXPECT_EQ(cell(2, 3), "+K+");
    EXPECT_EQ(cell(8, 8), "+K+");
    EXPECT_EQ(cell(7, 1), "   ");
    EXPECT_EQ(cell(5, 5), "+K+");
    EXPECT_EQ(cell(6, 6), " * ");
    EXPECT_EQ(cell(4, 4), "<*>");
    EXPECT_EQ(game.s, 1000);
}

TEST_F(DogstarFire, DogstarsFireFromWhereTheyJumped)
{
    add_Dogstar(1, 1, 100);
    // From 4, 5 the distance is 1 and the hit 200; from the old sector 1, 1 it would be 4 and only
    // 50.
    draws({rand_gives(4), rand_gives(5), rnd_gives(0), rnd_gives(0), rnd_gives(1)});
    game.Dogstars_move();
    EXPECT_EQ(printed(),
              "200 unit hit on Catniprise from sector 4, 5\n"
              "    <Shields down to 800 units>\n\n");
    EXPECT_EQ(cell(1, 1), "   ");
    EXPECT_EQ(cell(4, 5), "+K+");
}

}  // namespace
}  // namespace wwl::testing

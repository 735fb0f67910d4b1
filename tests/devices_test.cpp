/*
 * Checks how devices mend, break and are reported, with states held in d[1] to d[8], where a
 * negative value means damaged. A move first mends each damaged device according to the warp
 * factor in w1, then a random draw may damage or improve one device. The damage report lists the
 * states, and at a base with Damage Control damaged it first offers a repair that costs time.
 * Scripted draws make the random part repeatable, so the mending can be tested alone.
 */
#include <iomanip>

#include "test_game.h"

namespace wwl::testing {
namespace {

class RepairDamage : public GameTest {
protected:
    // Scripts the one draw that makes the chance event fail, so that only the mending changes the
    // states.
    void move_at_warp(double warp)
    {
        game.w1 = warp;
        draws({no_repair_event});
        game.repair_damage();
    }
};

using DamageControl = GameTest;
using DeviceNames = GameTest;

// The method takes the number from r1 and leaves the name in sG2. For a number out of range it
// clears both, so the stale name must not survive and r1 becomes 0.
TEST_F(DeviceNames, NamesEveryDeviceAndNothingOutOfRange)
{
    const struct {
        int number;
        const char* name;
        int number_after;
    } cases[] = {
        {1, "Warp Engines", 1},
        {2, "Short Range Sensors", 2},
        {3, "Long Range Sensors", 3},
        {4, "Phaser Control", 4},
        {5, "Photon Tubes", 5},
        {6, "Damage Control", 6},
        {7, "Sheild Control", 7},
        {8, "Library-Computer", 8},
        {0, "", 0},
        {9, "", 0},
        {-1, "", 0},
    };
    for (const auto& c : cases) {
        game.r1 = c.number;
        game.sG2 = "stale";
        game.get_device_name();
        EXPECT_EQ(game.sG2, c.name) << "device " << c.number;
        EXPECT_EQ(game.r1, c.number_after) << "device " << c.number;
    }
}

// The states are compared exactly, as the sums of doubles that the report prints: a tenth of
// the warp factor is the warp divided by 10, which is not always the warp times 0.1.
TEST_F(RepairDamage, MendsByTheWarpFactorOrATenthOfIt)
{
    // Below warp 1 a device gains the warp itself, from warp 1 on a tenth of it: 0.9 mends 0.9,
    // but 1.0 mends only 0.1. The warp 3 row tells division from multiplication: 3 / 10 leaves the
    // state a hair below zero, which is set to -0.1, while 3 * 0.1 would bring it to exactly 0 and
    // report a repair.
    const struct {
        double warp, before, after;
    } cases[] = {
        {0.5, -1.0, -0.5},
        {0.9, -2.0, -1.1},
        {1.0, -1.0, -0.9},
        {8.0, -1.0, -0.19999999999999996},
        {6.0, -1.0, -0.4},
        {7.0, -1.0, -0.30000000000000004},
        {3.0, -0.30000000000000004, -0.1},  // a hair short of repaired: back to -0.1
        {0.9, -1.0, -0.1},                  // likewise
    };
    for (const auto& c : cases) {
        game.d[device::long_range_sensors] = c.before;
        move_at_warp(c.warp);
        EXPECT_EQ(game.d[device::long_range_sensors], c.after)
            << std::setprecision(17) << "warp " << c.warp << " from " << c.before << " gives "
            << game.d[device::long_range_sensors];
    }
    EXPECT_EQ(printed(), "");
}

// Mending applies to negative states only. Without that limit a state of 0 would climb with each
// move.
TEST_F(RepairDamage, LeavesWorkingDevicesAlone)
{
    game.d[device::warp_engines] = 2.3;
    game.d[device::library_computer] = 0;
    move_at_warp(0.5);
    EXPECT_EQ(game.d[device::warp_engines], 2.3);
    EXPECT_EQ(game.d[device::library_computer], 0);
    EXPECT_EQ(printed(), "");
}

// -0.4 plus 0.5 passes zero and stays at 0.1; the surplus is not cut off.
TEST_F(RepairDamage, ReportsACompletedDeviceAndKeepsTheOvershoot)
{
    game.d[device::phaser_control] = -0.4;
    move_at_warp(0.5);
    EXPECT_NEAR(game.d[device::phaser_control], 0.1, 1e-12);
    EXPECT_EQ(printed(), "Damage Control report:\n    Phaser Control repair completed\n\n");
}

// A sum between -0.1 and 0 is put back to -0.1: -0.15 plus 0.1 would be -0.05. The next move then
// adds 0.1 and lands on exactly 0, which counts as repaired.
TEST_F(RepairDamage, NeverLeavesADeviceJustShortOfRepaired)
{
    game.d[device::warp_engines] = -0.15;
    move_at_warp(1);
    EXPECT_EQ(game.d[device::warp_engines], -0.1);
    EXPECT_EQ(printed(), "");
    move_at_warp(1);
    EXPECT_EQ(game.d[device::warp_engines], 0);
    EXPECT_EQ(printed(), "Damage Control report:\n    Warp Engines repair completed\n\n");
}

// A gain of 0.05 takes -0.1 to -0.05, which is set back to -0.1 on every move, so the device makes
// no progress however often the ship moves at this speed.
TEST_F(RepairDamage, TheSlowestWarpNeverFinishesADevice)
{
    game.d[device::short_range_sensors] = -0.1;
    for (int move = 0; move < 10; ++move)
        move_at_warp(0.05);
    EXPECT_EQ(game.d[device::short_range_sensors], -0.1);
    EXPECT_EQ(printed(), "");
}

TEST_F(RepairDamage, HeadsEachCompletionOfTheSameMove)
{
    // Warp 4 mends 0.4, which is enough for the first two devices but takes the third only to
    // about -0.2. Completions are reported in device order, and the unfinished device is not
    // mentioned.
    game.d[device::short_range_sensors] = -0.2;
    game.d[device::photon_tubes] = -0.3;
    game.d[device::sheild_control] = -0.6;
    move_at_warp(4);
    EXPECT_EQ(printed(),
              "Damage Control report:\n    Short Range Sensors repair completed\n\n"
              "Damage Control report:\n    Photon Tubes repair completed\n\n");
    EXPECT_LT(game.d[device::sheild_control], 0);
}

// Four draws are used in turn: whether something happens, which device, damage or improvement, and
// how much. A split below 0.6 is damage of 1 to 6, above it an improvement of 1 to 4, the ends
// being the raw draws 0 and 32767. For device 8 this gives -1.5 + 0.001 - 1 = -2.499.
TEST_F(RepairDamage, ChanceDamagesOrImprovesOneDevice)
{
    const struct {
        int device;
        double before;
        int split, amount;
        double after;
        const char* report;
    } cases[] = {
        {.device = 5,
         .before = 0.0,
         .split = rnd_gives(0.1),
         .amount = 0,
         .after = -1.0,
         .report = "    Photon Tubes damaged\n\n"},
        {.device = 5,
         .before = 0.0,
         .split = rnd_gives(0.59999),
         .amount = 32767,
         .after = -6.0,
         .report = "    Photon Tubes damaged\n\n"},
        {.device = 8,
         .before = -1.5,
         .split = rnd_gives(0.0),
         .amount = 0,
         .after = -2.499,
         .report = "    Library-Computer damaged\n\n"},
        {.device = 3,
         .before = 0.0,
         .split = rnd_gives(0.60002),
         .amount = 0,
         .after = 1.0,
         .report = "    Long Range Sensors state of repair improved\n\n"},
        {.device = 3,
         .before = 0.0,
         .split = 32767,
         .amount = 32767,
         .after = 4.0,
         .report = "    Long Range Sensors state of repair improved\n\n"},
        {.device = 6,
         .before = -2.0,
         .split = 32767,
         .amount = 32767,
         .after = 2.001,
         .report = "    Damage Control state of repair improved\n\n"},
    };
    for (const auto& c : cases) {
        game.d = {};
        game.d[c.device] = c.before;
        game.w1 = 0.001;  // a damaged device mends by 0.001 first
        // 0.19999 lies just under the limit of 0.2 for an event; the next test uses a value just
        // over it.
        draws({rnd_gives(0.19999), rand_gives(c.device), c.split, c.amount});
        game.repair_damage();
        EXPECT_NEAR(game.d[c.device], c.after, 1e-9) << "device " << c.device;
        EXPECT_EQ(printed(), std::string("Damage Control report:\n") + c.report);
    }
}

TEST_F(RepairDamage, DrawsNothingMoreWhenTheChanceFails)
{
    game.w1 = 1;
    draws({rnd_gives(0.20002)});
    game.repair_damage();
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(game.d, (std::array<double, 9>{}));
}

// The final state cannot show the order, since -0.3 + 0.5 - 1 and -0.3 - 1 + 0.5 both give -0.8.
// The reports do: only mending first reaches 0.2 and prints a completion before the damage.
TEST_F(RepairDamage, MendsBeforeTheChanceStrikes)
{
    game.d[device::short_range_sensors] = -0.3;
    game.w1 = 0.5;
    draws({0, rand_gives(2), 0, 0});
    game.repair_damage();
    EXPECT_NEAR(game.d[device::short_range_sensors], -0.8, 1e-12);
    EXPECT_EQ(printed(),
              "Damage Control report:\n    Short Range Sensors repair completed\n\n"
              "Damage Control report:\n    Short Range Sensors damaged\n\n");
}

const char* const report_heading = "Device            State of Repair\n";

// Names are padded to 24 characters and the number follows directly, so a minus sign takes the
// first place of the number and the digits do not line up. The leading 0 in the list is the unused
// element 0.
TEST_F(DamageControl, ReportsEveryStateFromColumnTwentyFive)
{
    game.d = {0, 0, -1.25, 2.5, -0.1, 12.34, 0, 0.1, -5.98};
    game.damage_control();
    EXPECT_EQ(printed(), std::string(report_heading) +
                             "Warp Engines            0.00\n"
                             "Short Range Sensors     -1.25\n"
                             "Long Range Sensors      2.50\n"
                             "Phaser Control          -0.10\n"
                             "Photon Tubes            12.34\n"
                             "Damage Control          0.00\n"
                             "Sheild Control          0.10\n"
                             "Library-Computer        -5.98\n"
                             "\n");
}

TEST_F(DamageControl, DockedWithDamageControlWorkingOffersNothing)
{
    game.d0 = 1;
    game.d[device::warp_engines] = -2;
    game.damage_control();
    std::string report = printed();
    // The repair offer would come ahead of the report, so output that begins with the heading
    // proves none was made, although the Warp Engines are damaged.
    EXPECT_EQ(report.rfind(report_heading, 0), 0u) << report;
    EXPECT_NE(report.find("Warp Engines            -2.00\n"), std::string::npos) << report;
}

// Without a base there is no offer either: the refusal is the whole output, and nothing is read.
TEST_F(DamageControl, AwayFromABaseADamagedControlReportsNothing)
{
    game.d[device::damage_control] = -0.5;
    game.d[device::short_range_sensors] = -1;
    game.damage_control();
    EXPECT_EQ(printed(), "Damage Control report not available.\n");
}

// The estimate fits the values set by the RepairOrder fixture: three damaged devices at 0.1 each
// plus 0.01 in d4. Changing either one changes this text.
const char* const offer =
    "Damage Control report not available.\n"
    "\nTechnicians standing by to effect repairs to yourship;\n"
    "Estimated time to repair: 0.31 kittystandarddatetimes.\n"
    "Will you authorize the repair order (Y/N)? ";

class RepairOrder : public DamageControl {
protected:
    RepairOrder()
    {
        game.d0 = 1;
        game.d4 = 0.01;
        game.t = 2345.5;
        game.d = three_damaged;
    }

    // Warp Engines, Damage Control and the last device, the Library-Computer, are damaged.
    static constexpr std::array<double, 9> three_damaged = {0, -1.5, 0, 0.3, 0, 0, -0.5, 0, -2.25};
};

TEST_F(RepairOrder, AuthorisedRepairsEverythingAndTakesTheTime)
{
    for (const char* answer : {"y\n", "Y\n"}) {
        // The first pass repairs the devices and moves the date, so both are put back for the
        // second answer.
        game.d = three_damaged;
        game.t = 2345.5;
        type(answer);
        game.damage_control();
        EXPECT_EQ(printed(), std::string(offer) + report_heading +
                                 "Warp Engines            0.00\n"
                                 "Short Range Sensors     0.00\n"
                                 "Long Range Sensors      0.30\n"
                                 "Phaser Control          0.00\n"
                                 "Photon Tubes            0.00\n"
                                 "Damage Control          0.00\n"
                                 "Sheild Control          0.00\n"
                                 "Library-Computer        0.00\n"
                                 "\n");
        // The date moves by the estimate of 0.31 and a further 0.1: 2345.5 + 0.41 = 2345.91. The
        // device at 0.3 keeps its state, because a repair resets only negative ones to 0.
        EXPECT_NEAR(game.t, 2345.91, 1e-9);
        EXPECT_EQ(game.con.line(), "") << "the rest of the answer line waits for the next read";
    }
}

// At a base the report follows the offer whatever the answer, even though Damage Control itself is
// still damaged.
TEST_F(RepairOrder, RefusedLeavesStatesAndDateButStillReports)
{
    type("N\n");
    game.damage_control();
    EXPECT_EQ(printed(), std::string(offer) + report_heading +
                             "Warp Engines            -1.50\n"
                             "Short Range Sensors     0.00\n"
                             "Long Range Sensors      0.30\n"
                             "Phaser Control          0.00\n"
                             "Photon Tubes            0.00\n"
                             "Damage Control          -0.50\n"
                             "Sheild Control          0.00\n"
                             "Library-Computer        -2.25\n"
                             "\n");
    EXPECT_EQ(game.t, 2345.5);
}

// The answer is read as a single key, so "es" is still waiting and would be taken as the next
// command line.
TEST_F(RepairOrder, OnlyTheFirstLetterAnswersAndTheRestReachesTheNextRead)
{
    type("yes\nlrs\n");
    game.damage_control();
    printed();
    EXPECT_EQ(game.d[device::damage_control], 0);
    EXPECT_EQ(game.con.line(), "es");
    EXPECT_EQ(game.con.line(), "lrs");
}

// The six-device row shows why the order of adding matters. Adding 0.1 six times gives 0.6, and
// with 0.005 the double lies just under 0.605 and prints as 0.60. Multiplying 6 * 0.1 gives
// slightly more than 0.6 and would print 0.61.
TEST_F(RepairOrder, EstimatesATenthPerDeviceAddedOneByOne)
{
    const struct {
        int damaged;
        double d4;
        const char* estimate;
    } cases[] = {
        {1, 0.0002, "0.10"}, {3, 0.01, "0.31"}, {6, 0.005, "0.60"},
        {7, 0.015, "0.71"},  {8, 0.02, "0.82"},
    };
    // Damage Control comes first, because without damage to it the offer and its estimate do not
    // appear.
    const int damage_order[] = {6, 1, 2, 3, 4, 5, 7, 8};
    for (const auto& c : cases) {
        game.d = {};
        for (int i = 0; i < c.damaged; ++i)
            game.d[damage_order[i]] = -1;
        game.d4 = c.d4;
        type("n\n");
        game.damage_control();
        // Takes the newline that the key read left behind, so that it does not answer the next
        // round's question.
        game.con.line();
        EXPECT_NE(printed().find(std::string("Estimated time to repair: ") + c.estimate +
                                 " kittystandarddatetimes.\n"),
                  std::string::npos)
            << c.damaged << " damaged, extra " << c.d4;
    }
}

}  // namespace
}  // namespace wwl::testing

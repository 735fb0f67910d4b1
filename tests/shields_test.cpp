/*
 * Checks the command that moves energy between the ship, e, and its shields, s, while keeping
 * their sum. Each test sets both, types an answer where one is asked for, runs sheild_control and
 * compares the whole printed text and both amounts. A damaged control ends the command before the
 * prompt.
 */
#include <climits>

#include "test_game.h"

namespace wwl::testing {
namespace {

using ShieldControl = GameTest;

const char* const unchanged = "<Sheilds Unchanged>\n\n";
const char* const refused =
    "Sheild Control Reports:\n"
    "  'This is not the Kittynation Treasury.'\n"
    "<Sheilds Unchanged>\n\n";

std::string prompt(long long available)
{
    return "Energy available = " + std::to_string(available) +
           "\n\nInput number of units to shields: \n";
}

std::string accepted(int level)
{
    return "Deflector Control Room report:\n  'Shields now at " + std::to_string(level) +
           " units per your command.'\n\n";
}

TEST_F(ShieldControl, SetsTheShieldsOrRefusesAndKeepsTheTotal)
{
    const struct {
        int s, e;
        const char* answer;
        int s_after, e_after;
        std::string reply;
    } cases[] = {
        {0, 3000, "3000", 0, 3000, refused},
        {0, 3000, "2999", 2999, 1, accepted(2999)},
        {0, 3000, "1", 1, 2999, accepted(1)},
        {500, 2500, "0", 0, 3000, accepted(0)},
        {500, 2500, "no number", 0, 3000, accepted(0)},
        {0, 3000, "", 0, 3000, unchanged},
        {500, 2500, "-5", 500, 2500, unchanged},
        {0, 10, "-20", 0, 10, unchanged},
        {500, 2500, "500", 500, 2500, unchanged},
        // The unchanged test comes first: neither request draws the Treasury's refusal.
        {2098, 0, "2098", 2098, 0, unchanged},
        {100, -400, "-5", 100, -400, unchanged},
        {500, 2500, "  1200 units", 1200, 1800, accepted(1200)},
    };
    for (const auto& c : cases) {
        game.s = c.s;
        game.e = c.e;
        type(std::string(c.answer) + "\n");
        game.sheild_control();
        // Taken from the case and not from the game, whose amounts the command has changed by now.
        long long total = static_cast<long long>(c.s) + c.e;
        EXPECT_EQ(printed(), prompt(total) + c.reply) << "request \"" << c.answer << "\"";
        EXPECT_EQ(game.s, c.s_after) << "request \"" << c.answer << "\"";
        EXPECT_EQ(game.e, c.e_after) << "request \"" << c.answer << "\"";
    }
}

TEST_F(ShieldControl, RefusesAnyRequestWhenTheTotalIsBelowZero)
{
    game.s = 100;
    game.e = -400;
    // With a total of -300 even a request of 50 is too much.
    type("50\n");
    game.sheild_control();
    EXPECT_EQ(printed(), prompt(-300) + refused);
    EXPECT_EQ(game.s, 100);
    EXPECT_EQ(game.e, -400);
}

TEST_F(ShieldControl, CountsATotalBeyondTheIntegerRange)
{
    game.s = 1000;
    game.e = INT_MAX - 10;
    // The answer is beyond the range of an int and is cut to INT_MAX. That is still below the
    // total of 2147484637, so it is accepted and 990 units remain as energy.
    type("99999999999\n");
    game.sheild_control();
    EXPECT_EQ(printed(), prompt(2147484637LL) + accepted(INT_MAX));
    EXPECT_EQ(game.s, INT_MAX);
    EXPECT_EQ(game.e, 990);
}

TEST_F(ShieldControl, DamagedControlAsksNothing)
{
    game.s = 500;
    game.e = 2500;
    // A value below zero means damage. No answer is typed, since the command must return without
    // reading one.
    game.d[device::sheild_control] = -0.1;
    game.sheild_control();
    EXPECT_EQ(printed(), "Sheild Control inoperable\n");
    EXPECT_EQ(game.s, 500);
    EXPECT_EQ(game.e, 2500);
}

}  // namespace
}  // namespace wwl::testing

/*
 * Checks the meal of tuna rations and the printed instructions against exact text. Each tuna case
 * scripts one raw draw, runs the routine and compares the energy and the report. The instructions
 * tests compare the output with the shared text or a slice of it.
 */
#include <climits>

#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

class Tuna : public GameTest {};

TEST_F(Tuna, ChangesTheFreeEnergyByTheRationsAmount)
{
    struct Case {
        int energy, raw, energy_after;
        const char* report;
    };
    // The draw sets the change: 0 gives -1500 and 32767 gives +1776. A change of 0 is reported as
    // a decrease, as with 14999 and 15000. Energy may go below zero (200 - 1500 = -1300), but the
    // last two cases stop at the limits of int while the report still names the full amount.
    const Case cases[] = {
        {2000, 0, 500, "Energy Decreased by 1500!  NAP TIME~!!\n\n\n"},
        {3000, 32767, 4776, "Energy Increased by 1776!\n\n\n"},
        {2000, 23456, 2845, "Energy Increased by 845!\n\n\n"},
        {2000, 12345, 1735, "Energy Decreased by 265!  NAP TIME~!!\n\n\n"},
        {2000, 15000, 2000, "Energy Decreased by 0!  NAP TIME~!!\n\n\n"},
        {2000, 14999, 2000, "Energy Decreased by 0!  NAP TIME~!!\n\n\n"},
        {2000, 15010, 2001, "Energy Increased by 1!\n\n\n"},
        {2000, 7540, 1255, "Energy Decreased by 745!  NAP TIME~!!\n\n\n"},
        {200, 0, -1300, "Energy Decreased by 1500!  NAP TIME~!!\n\n\n"},
        {INT_MAX - 100, 32767, INT_MAX, "Energy Increased by 1776!\n\n\n"},
        {INT_MIN + 10, 0, INT_MIN, "Energy Decreased by 1500!  NAP TIME~!!\n\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        game.e = c.energy;
        game.s = 450;
        draws({c.raw});
        game.eat_tuna();

        EXPECT_EQ(game.e, c.energy_after);
        EXPECT_EQ(game.s, 450);
        EXPECT_EQ(printed(), std::string("\n\nmeayou Meyaou MEYAOU!!!!!!\n\n") +
                                 "Extra Tuna Rations brings out the inner Kitty!!!\n\n" + c.report);
    }
}

class Instructions : public GameTest {};

TEST_F(Instructions, FullTextRunsFromTheCommandsToTheRegionMap)
{
    game.print_inst();
    EXPECT_EQ(printed(), instructions_text);
}

// The navigation instructions are the full text's part on "nav", from its heading to the next.
TEST_F(Instructions, NavigationPartIsTheCourseDialWithItsExample)
{
    std::size_t begin = instructions_text.find("*nav* Command = Warp Engine Control --\n");
    std::size_t end = instructions_text.find("*srs* Command");
    // Without this stop a missing heading would make substr throw std::out_of_range below.
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    game.print_nav_inst();
    EXPECT_EQ(printed(), instructions_text.substr(begin, end - begin));
}

}  // namespace
}  // namespace wwl::testing

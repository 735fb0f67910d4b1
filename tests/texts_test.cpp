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

TEST_F(Instructions, NavigationPartIsTheCourseDialWithItsExample)
{
    const std::string navigation =
        "*nav* Command = Warp Engine Control --\n"
        "\n"
        "  Course is in a circular numerical vector            4  3  2\n"
        "  arrangement as shown. Integer and real               . . .\n"
        "  values may be used. (Thus course 1.5 is               ...\n"
        "  half-way between 1 and 2.                         5 ---*--- 1\n"
        "                                                        ...\n"
        "  Values may approach 9.0, which itself is             . . .\n"
        "  equivalent to 1.0.                                  6  7  8\n"
        "\n"
        "  One warp factor is the size of one quadrant.        COURSE\n"
        "  Therefore, to get from quadrant 6,5 to 5,5\n"
        "  you would use course 3, warp factor 1.\n"
        "\n";
    game.print_nav_inst();
    EXPECT_EQ(printed(), navigation);

    game.print_inst();
    EXPECT_NE(printed().find("Catniprise:\n\n" + navigation + "*srs* Command"), std::string::npos);
}

}  // namespace
}  // namespace wwl::testing

/*
 * Scripts the game's input and raw random numbers, runs one step such as the intro, a turn, a
 * command or an event roll, and compares the printed text and the game state with what is
 * expected. A turn first checks that the ship can go on, then rolls for a random event, then
 * prompts and runs the command. Tests that loop over cases reuse one game, so each pass sets the
 * state it depends on, and printed() hands over only the text since its last call.
 */
#include <climits>
#include <string>

#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

// A text shorter than the prefix compares unequal, so cut-off output fails the check instead of
// passing.
bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

using Intro = GameTest;

// The start date is 2100 plus 100 times the remainder of the raw draw divided by 20. Raw 19 gives
// 4000, the latest date, 20 wraps round to 2100, and 32767 leaves 7 and gives 2800.
TEST_F(Intro, PrintsBannerQuestionAndShipArtAndDrawsTheFirstKittydate)
{
    struct Case {
        int raw;
        double kittydate;
    };
    const Case cases[] = {{0, 2100}, {2, 2300}, {19, 4000}, {20, 2100}, {32767, 2800}};
    for (const Case& c : cases) {
        type("n\n");
        draws({c.raw});
        game.intro();
        EXPECT_EQ(printed(), banner + instructions_question + ship_art);
        EXPECT_EQ(game.t, c.kittydate) << "raw " << c.raw;
    }
}

// Only the first character counts, in either case. A leading blank therefore means no, and an
// empty line skips the instructions as well.
TEST_F(Intro, ShowsTheInstructionsOnlyForAnAnswerBeginningWithY)
{
    struct Case {
        const char* answer;
        bool shown;
    };
    const Case cases[] = {{"yes", true}, {"Y", true},   {"y", true},     {"n", false},
                          {"", false},   {" y", false}, {"Yikes", true}, {"no thanks", false}};
    for (const Case& c : cases) {
        type(std::string(c.answer) + "\n");
        draws({0});
        game.intro();
        EXPECT_EQ(printed(),
                  banner + instructions_question + (c.shown ? instructions_text : "") + ship_art)
            << '"' << c.answer << '"';
    }
}

using ContinuationTest = GameTest;

// The cases fit this rule: the ship goes on when e + s is above 10, or when e is at least 10 and
// Sheild Control is not negative. So 9 and 1 strand it, while 9 and 2 do not even with the control
// damaged. The INT_MAX and INT_MIN rows need a sum wider than int, since an int sum would
// overflow.
TEST_F(ContinuationTest, StrandsTheShipOnlyWhenEnergyAndShieldControlGiveOut)
{
    struct Case {
        int e, s;
        double shield_control;
        bool goes_on;
    };
    const Case cases[] = {
        {5, 5, 0, false},         {10, 0, 0, true},
        {10, 0, -0.1, false},     {3, 8, 0, true},
        {-200, 500, 0, true},     {9, 1, 0, false},
        {11, 0, -1, true},        {9, 2, -1, true},
        {0, 0, 0, false},         {INT_MAX, INT_MAX, -1, true},
        {INT_MIN, -1, -1, false}, {10, INT_MIN, 0.5, true},
    };
    for (const Case& c : cases) {
        game.e = c.e;
        game.s = c.s;
        game.d[device::sheild_control] = c.shield_control;
        EXPECT_EQ(game.ship_can_go_on(), c.goes_on)
            << "e " << c.e << ", s " << c.s << ", Sheild Control " << c.shield_control;
    }
}

// Energy and shields add up to exactly 10 with e below 10, which strands the ship. Neither a draw
// nor an input line is scripted, and the final report prints the date 2347.6 cut to 2347.
TEST_F(ContinuationTest, AStrandedShipEndsTheGameBeforeTheEventRollAndThePrompt)
{
    game.e = 5;
    game.s = 5;
    game.t = 2347.6;
    game.k9 = 4;
    game.b9 = 0;
    EXPECT_GAME_OVER(game.play_turn(), false);
    EXPECT_EQ(printed(), stranded_text + kittydate_line(2347) + dogstars_left(4));
}

using CommandLoop = GameTest;

TEST_F(CommandLoop, ATurnRollsThenPromptsAndAnUnknownCommandListsTheCommands)
{
    game.e = 3000;
    // A roll of 1 lies outside both event windows, so nothing is printed ahead of the prompt.
    draws({rand_gives(1)});
    type("help\n");
    game.play_turn();
    EXPECT_EQ(printed(), "\n\nCommand? \n" + command_list);
}

TEST_F(CommandLoop, LinesThatMatchNoCommandWordPrintTheList)
{
    // Matching is case-sensitive and starts at the very first character, so a leading blank or tab
    // spoils a command, and a line shorter than three characters matches none.
    for (const char* line : {"NAV", "Nav", " nav", "na", "", "xx", "\tsrs", "tu", "\r", "lr s"}) {
        game.run_command(line);
        EXPECT_EQ(printed(), command_list) << '"' << line << '"';
    }
}

// Every device is damaged and no torpedo is left, so each command answers with its first
// message and nothing else happens.
TEST_F(CommandLoop, TheFirstThreeCharactersRunTheirCommand)
{
    struct Case {
        const char* line;
        const char* input;
        std::string starts;
    };
    const Case cases[] = {
        {"nav", "-1\n",
         "Course (0-9): \nLt. Mirrel roports:\n  Incorrect course data, sir!  Meyaou!\n\n"},
        {"navigate", "9.01\n", "Course (0-9): \nLt. Mirrel roports:\n"},
        {"srs", "", "\n*** Short Range Sensors are out ***\n"},
        {"srsx", "", "\n*** Short Range Sensors are out ***\n"},
        {"lrs", "", "Long Range Sensors are inoperable.\n"},
        {"pha", "", "Phasers Inoperative\n\n"},
        {"tor", "", "All photon torpedoes expended\n"},
        {"she", "", "Sheild Control inoperable\n"},
        {"dam", "", "Damage Control report not available.\n"},
        {"com", "", "Library Computer inoperable\n"},
        {"nvh", "", "*nav* Command = Warp Engine Control --\n"},
        {"ins", "", instructions_text},
        {"install", "", instructions_text},
    };
    // Devices are numbered from 1, and element 0 of the array stands for none of them.
    for (int device = 1; device <= 8; ++device)
        game.d[static_cast<std::size_t>(device)] = -1;
    game.p = 0;
    for (const Case& c : cases) {
        type(c.input);
        game.run_command(c.line);
        std::string out = printed();
        EXPECT_TRUE(starts_with(out, c.starts)) << c.line << " printed:\n" << out;
        // A command that printed its message and then fell through to the list would pass the
        // prefix check, so the list's text is searched for separately.
        EXPECT_EQ(out.find("Enter one of the following"), std::string::npos) << c.line;
    }
}

TEST_F(CommandLoop, TheUnlistedTunCommandRunsTheTunaEvent)
{
    game.e = 1000;
    // This raw draw makes the energy loss come out as 0, so the energy must stay at 1000.
    draws({15000});
    game.run_command("tun");
    EXPECT_EQ(printed(),
              "\n\nmeayou Meyaou MEYAOU!!!!!!\n\n"
              "Extra Tuna Rations brings out the inner Kitty!!!\n\n"
              "Energy Decreased by 0!  NAP TIME~!!\n\n\n");
    EXPECT_EQ(game.e, 1000);
}

using RandomEvent = GameTest;

TEST_F(RandomEvent, RollsOutsideBothWindowsDoNothing)
{
    // The rolls sit directly beside the windows 15 to 20 and 75 to 80, plus the two ends 1 and
    // 100.
    for (int roll : {1, 14, 21, 74, 81, 100}) {
        draws({rand_gives(roll)});
        game.roll_random_event();
        EXPECT_EQ(printed(), "") << "roll " << roll;
    }
}

TEST_F(RandomEvent, RollsFrom75To80BringTheTunaEvent)
{
    for (int roll : {75, 80}) {
        draws({rand_gives(roll), 15000});
        game.roll_random_event();
        EXPECT_TRUE(starts_with(printed(), "\n\nmeayou Meyaou MEYAOU!!!!!!\n\n"))
            << "roll " << roll;
    }
}

// The warp draws course 1 and warp 1, and the star next to the ship stops it at once.
TEST_F(RandomEvent, RollsFrom15To20BringTheRandomWarp)
{
    for (int roll : {15, 20}) {
        // The warp changes the game, so map, position, energy and dates are set again for the
        // second roll.
        clear_map();
        place_ship(4, 4);
        put(4, 5, " * ");
        game.q1 = 4;
        game.q2 = 4;
        game.e = 3000;
        game.t = 2300;
        game.t0 = 2300;
        game.t9 = 30;
        draws({rand_gives(roll), rand_gives(1), rand_gives(1), rnd_gives(1.0)});
        game.roll_random_event();
        EXPECT_TRUE(starts_with(printed(),
                                "WAIT!!! CAPTAIN!!!  WE HAVE DETECT FUZZYMICE!!! "
                                " WARPING TO 4 5 \n\n"))
            << "roll " << roll;
    }
}

using GameRun = GameTest;

// No input is scripted, so the first question already meets the end of the input. That counts as a
// normal end: status 0 and no further text.
TEST_F(GameRun, EndsQuietlyWithStatusZeroWhenTheInputRunsOut)
{
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(printed(), banner + instructions_question);
}

}  // namespace
}  // namespace wwl::testing

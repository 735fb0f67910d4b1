/*
 * Checks the library computer's menu and three of its reports: the galactic record, the status
 * report and the region map. Most tests fill game fields directly, call one method and compare the
 * whole printed text, so spacing and blank lines count too. The record prints the codes held in z,
 * and one test gets them there through a long range scan of g, which ties the two methods
 * together. The menu tests go through typed answers instead and check which report begins.
 */
#include "test_game.h"

namespace wwl::testing {
namespace {

using LibraryComputer = GameTest;
using GalacticRecord = GameTest;
using StatusReport = GameTest;
using GalaxyMap = GameTest;

const char* const prompt = "Computer active and awating command: \n";
const char* const functions =
    "Functions available from Library-Computer:\n\n"
    "   0 = Cumulative Galactic Record\n"
    "   1 = Status Report\n"
    "   2 = Photon Torpedo Data\n"
    "   3 = FelineBase Nav Data\n"
    "   4 = Direction/Distance Calculator\n"
    "   5 = Galaxy 'Region Name' Map\n\n";

bool starts_with(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The option is picked by the first character alone, so "05" runs option 0. Option 4 goes on to
// read four numbers, which is why its answer carries four more lines; without them it would run
// into the end of the input.
TEST_F(LibraryComputer, RunsTheOptionOfTheFirstCharacter)
{
    const struct {
        const char* answer;
        const char* output_starts;
    } cases[] = {
        {"0", "\n     Computer Record of Galaxy for Quadrant "},
        {"05", "\n     Computer Record of Galaxy for Quadrant "},
        {"1", "   Status Report:\n\n"},
        {"2", "Science Officer Varrick reports:\n"},
        {"3", "Mr. Tavessa reports,\n"},
        {"4\n0\n0\n0\n0", "Direction/Distance Calculator\n\n"},
        {"5", "\n                   The Galaxy\n\n"},
    };
    for (const auto& c : cases) {
        type(std::string(c.answer) + "\n");
        game.library_computer();
        std::string output = printed();
        EXPECT_TRUE(starts_with(output, std::string(prompt) + c.output_starts))
            << "answer \"" << c.answer << "\" printed:\n"
            << output;
    }
}

// The answers probe the edges of the range: "/" is the character just before '0', and "6" comes
// just after the last option. A leading blank or minus sign is itself the first character, so " 1"
// does not run option 1.
TEST_F(LibraryComputer, ListsTheFunctionsForAnyOtherAnswer)
{
    for (const char* answer : {" 1", "x", "", "6", "-1", "/"}) {
        type(std::string(answer) + "\n");
        game.library_computer();
        EXPECT_EQ(printed(), std::string(prompt) + functions) << "answer \"" << answer << "\"";
    }
}

TEST_F(LibraryComputer, InoperableComputerAsksNothing)
{
    // A negative state means damaged. No answer is typed, so the refusal has to come before the
    // prompt and before any read.
    game.d[device::library_computer] = -2;
    game.library_computer();
    EXPECT_EQ(printed(), "Library Computer inoperable\n");
}

// A code of 0 in z marks a quadrant not yet learnt and prints as ***. Other codes are padded with
// zeros to three digits, so 5 shows as 005 and 12 as 012. The first index is the row and the
// second the column.
TEST_F(GalacticRecord, ShowsOnlyTheLearntQuadrants)
{
    game.q1 = 3;
    game.q2 = 6;
    game.z[3][6] = 5;
    game.z[1][1] = 318;
    game.z[8][8] = 12;
    game.galactic_record();
    const std::string rule = "   ----- ----- ----- ----- ----- ----- ----- -----\n";
    EXPECT_EQ(printed(),
              "\n     Computer Record of Galaxy for Quadrant 3,6\n\n"
              "     1     2     3     4     5     6     7     8\n" +
                  rule + "1   318   ***   ***   ***   ***   ***   ***   ***\n" + rule +
                  "2   ***   ***   ***   ***   ***   ***   ***   ***\n" + rule +
                  "3   ***   ***   ***   ***   ***   005   ***   ***\n" + rule +
                  "4   ***   ***   ***   ***   ***   ***   ***   ***\n" + rule +
                  "5   ***   ***   ***   ***   ***   ***   ***   ***\n" + rule +
                  "6   ***   ***   ***   ***   ***   ***   ***   ***\n" + rule +
                  "7   ***   ***   ***   ***   ***   ***   ***   ***\n" + rule +
                  "8   ***   ***   ***   ***   ***   ***   ***   012\n" + rule + "\n");
}

TEST_F(GalacticRecord, ShowsTheCodesALongRangeScanLearnt)
{
    game.q1 = 4;
    game.q2 = 4;
    // Fills the nine quadrants around 4,4 with codes that name their own place: row 3 column 3
    // gets 103, and row 5 column 4 gets 124. A swapped index or a shifted scan would therefore
    // show up in the record.
    for (int i = 3; i <= 5; ++i)
        for (int j = 3; j <= 5; ++j)
            game.g[i][j] = 100 + 10 * (i - 3) + j;
    game.long_range_scan();
    // Throws away the scan's own output, so that the searches below see only the record.
    printed();
    game.galactic_record();
    std::string record = printed();
    EXPECT_NE(record.find("3   ***   ***   103   104   105   ***   ***   ***\n"), std::string::npos)
        << record;
    EXPECT_NE(record.find("4   ***   ***   113   114   115   ***   ***   ***\n"), std::string::npos)
        << record;
    EXPECT_NE(record.find("5   ***   ***   123   124   125   ***   ***   ***\n"), std::string::npos)
        << record;
}

// The time left is t0 + t9 - t, cut to tenths and not rounded: 2330 - 2312.25 = 17.75 prints as
// 17.7. With 2312.3 the difference in doubles falls just below 17.7 and prints as 17.6. The number
// is padded to four characters, hence the two blanks before 7.9. "Dogstars" needs more than one,
// so 0 takes the singular, while a base count of 0 gets a message of its own.
TEST_F(StatusReport, CountsAndCutsTheTimeToTenths)
{
    const struct {
        int k9, b9, t0, t9;
        double t;
        std::string text;
    } cases[] = {
        {.k9 = 1,
         .b9 = 1,
         .t0 = 2300,
         .t9 = 30,
         .t = 2312.25,
         .text = "Dogstar Left: 1\n"
                 "Mission must be completed in 17.7 kittystandarddatetimes\n"
                 "The Kittynation is maintaining 1 FelineBase in the galaxy\n"},
        {.k9 = 2,
         .b9 = 3,
         .t0 = 2300,
         .t9 = 30,
         .t = 2312.3,
         .text = "Dogstars Left: 2\n"
                 "Mission must be completed in 17.6 kittystandarddatetimes\n"
                 "The Kittynation is maintaining 3 FelineBases in the galaxy\n"},
        {.k9 = 17,
         .b9 = 2,
         .t0 = 2100,
         .t9 = 26,
         .t = 2118.04,
         .text = "Dogstars Left: 17\n"
                 "Mission must be completed in  7.9 kittystandarddatetimes\n"
                 "The Kittynation is maintaining 2 FelineBases in the galaxy\n"},
        {.k9 = 3,
         .b9 = 0,
         .t0 = 2300,
         .t9 = 30,
         .t = 2329.96,
         .text = "Dogstars Left: 3\n"
                 "Mission must be completed in  0.0 kittystandarddatetimes\n"
                 "Your stupidity has left you on your own in the galaxy\n"
                 " -- you have no FelineBases left!\n"},
        {.k9 = 0,
         .b9 = 1,
         .t0 = 2300,
         .t9 = 30,
         .t = 2330.0,
         .text = "Dogstar Left: 0\n"
                 "Mission must be completed in  0.0 kittystandarddatetimes\n"
                 "The Kittynation is maintaining 1 FelineBase in the galaxy\n"},
        {.k9 = 4,
         .b9 = 1,
         .t0 = 2300,
         .t9 = 30,
         .t = 2300.0,
         .text = "Dogstars Left: 4\n"
                 "Mission must be completed in 30.0 kittystandarddatetimes\n"
                 "The Kittynation is maintaining 1 FelineBase in the galaxy\n"},
    };
    for (const auto& c : cases) {
        game.k9 = c.k9;
        game.b9 = c.b9;
        game.t0 = c.t0;
        game.t9 = c.t9;
        game.t = c.t;
        game.status_report();
        EXPECT_EQ(printed(), "   Status Report:\n\n" + c.text + "\n") << "kittydate " << c.t;
    }
}

TEST_F(GalaxyMap, PrintsTheRegionsOverTheGrid)
{
    game.galaxy_map();
    const std::string rule = "  ----- ----- ----- ----- ----- ----- ----- -----\n";
    EXPECT_EQ(printed(),
              "\n                   The Galaxy\n\n"
              "    1     2     3     4     5     6     7     8\n" +
                  rule + "1         Antares                 Sirius\n" + rule +
                  "2          Rigel                   Deneb\n" + rule +
                  "3         Procyon                 Capella\n" + rule +
                  "4          Vega                 Betelgeuse\n" + rule +
                  "5         Canopus                Aldebaran\n" + rule +
                  "6         Altair                  Regulus\n" + rule +
                  "7       Sagittarius              Arcturus\n" + rule +
                  "8         Pollux                   Spica\n" + rule + "\n");
    // The map works through fields of the game and leaves its last values in them. These checks
    // pin those values, so a change that moved the work into local variables would fail here.
    EXPECT_EQ(game.g5, 1);
    EXPECT_EQ(game.z4, 8);
    EXPECT_EQ(game.z5, 5);
}

}  // namespace
}  // namespace wwl::testing

/*
 * Checks how a game ends and how a volunteer's game follows it. The first tests call the endings
 * directly and compare their whole text, with and without the offer of a new game. The last plays
 * through run() with all input and draws scripted, because only there does the date pass from one
 * game to the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "screens.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

using Endings = GameTest;

// No FelineBase is left, so every chain ends the process right after its last message.
TEST_F(Endings, EachChainPrintsItsPiecesInOrder)
{
    struct Case {
        const char* cause;
        std::function<void(Game&)> end;
        int k7;
        double t;
        std::string expected;
    };
    // The rating is 1000 times the square of 17 per 20 days: 0.85 squared gives 722.50, and 10 in
    // 3.5 days gives 8163.27. With no time passed there would be a division by zero, so the rating
    // line is left out. Dates are cut, 2347.6 to 2347.
    const Case cases[] = {
        {"destroyed", [](Game& g) { g.ship_destroyed(); }, 0, 2347.6,
         destroyed_text + kittydate_line(2347) + dogstars_left(5)},
        {"time", [](Game& g) { g.end_of_time(); }, 0, 2347.6,
         kittydate_line(2347) + dogstars_left(5)},
        {"resign", [](Game& g) { g.resign_commision(); }, 0, 2347.6, dogstars_left(5)},
        {"xxx", [](Game& g) { g.run_command("xxx"); }, 0, 2347.6, dogstars_left(5)},
        {"victory after 20 days", [](Game& g) { g.won_game(); }, 17, 2320,
         victory_text + "Your efficiency rating is 722.50\n"},
        {"victory after 3.5 days", [](Game& g) { g.won_game(); }, 10, 2303.5,
         victory_text + "Your efficiency rating is 8163.27\n"},
        {"victory at once", [](Game& g) { g.won_game(); }, 17, 2300, victory_text},
    };
    for (const Case& c : cases) {
        game.k9 = 5;
        game.k7 = c.k7;
        game.t = c.t;
        game.t0 = 2300;
        game.b9 = 0;
        EXPECT_GAME_OVER(c.end(game), false);
        EXPECT_EQ(printed(), c.expected) << c.cause;
    }
}

TEST_F(Endings, TheOfferStartsANewGameOnlyForAnAnswerBeginningWithMEY)
{
    struct Case {
        const char* answer;
        bool volunteers;
    };
    // Only the first three letters count, and they must be capitals at the very start; a leading
    // space is not skipped.
    const Case cases[] = {
        {"MEYAOU", true}, {"MEYOW", true}, {"MEY", true},      {"meyaou", false},
        {"ME", false},    {"", false},     {" MEYAOU", false}, {"Mey", false},
    };
    for (const Case& c : cases) {
        game.k9 = 2;
        game.b9 = 1;
        type(std::string(c.answer) + "\n");
        EXPECT_GAME_OVER(game.resign_commision(), c.volunteers);
        // The line break after the offer is printed once an answer has been read, whatever it was.
        EXPECT_EQ(printed(), dogstars_left(2) + offer_text + "\n") << '"' << c.answer << '"';
    }
}

TEST_F(Endings, TheOfferFollowsTheVictoryTextDirectlyWhenNoTimeHasPassed)
{
    game.k7 = 4;
    // Equal to the start date, so no rating line comes between the victory text and the offer.
    game.t = 2400;
    game.t0 = 2400;
    game.b9 = 2;
    type("MEYAOU\n");
    EXPECT_GAME_OVER(game.won_game(), true);
    EXPECT_EQ(printed(), victory_text + offer_text + "\n");
}

TEST_F(Endings, EndOfInputAtTheOfferIsNoVolunteer)
{
    game.b9 = 1;
    // The exception passes through instead of counting as a refusal, and the text stops at the
    // offer without a line break.
    EXPECT_THROW(game.end_of_game(), InputExhausted);
    EXPECT_EQ(printed(), offer_text);
}

// The whole run, with every draw scripted: a first game that moves twice and resigns at
// kittydate 2301.6, and a volunteer's game that must count from 2301.
class Restart : public GameTest {
protected:
    // One quadrant given by its three rolls, every other one empty but for a star.
    void galaxy(int dogstar_raw, int base_raw, int star_raw)
    {
        // Quadrant 1,1 is rolled first, with three draws for each of the 64 quadrants; one missing
        // draw would shift everything after it.
        script({dogstar_raw, base_raw, star_raw});
        for (int quadrant = 2; quadrant <= 64; ++quadrant)
            script({rand_gives(1), rand_gives(1), rand_gives(1)});
    }
    void script(const std::vector<int>& raws)
    {
        for (int raw : raws)
            draws({raw});
    }
};

TEST_F(Restart, AVolunteersGameCarriesOnFromTheKittydateWhereTheLastEnded)
{
    // One such draw is taken at every command, even the last, where no input is left.
    const int no_event = rand_gives(1);
    const int no_repair_roll = rnd_gives(1.0);
    script({rand_gives(3)});  // first kittydate 2300
    script({rand_gives(5)});  // 30 days
    script(
        {rand_gives(4), rand_gives(4), rand_gives(4), rand_gives(1)});  // quadrant 4,4 sector 4,1
    galaxy(rand_gives(100), rand_gives(100), rand_gives(1));            // 311 in quadrant 1,1
    script({rand_gives(1), rand_gives(4), rand_gives(8)});  // repair time; a star at 4,8
    script({no_event, no_repair_roll});                     // warp 0.6 right, to 4,6
    // The blocked move still costs its full day: 2300 + 0.6 + 1 = 2301.6.
    script({no_event, no_repair_roll});                     // warp 1 right, stopped by the star
    script({no_event});                                     // xxx
    script({rand_gives(10)});                               // 35 days
    script({rand_gives(4), rand_gives(4), rand_gives(4), rand_gives(4)});
    galaxy(rand_gives(97), rand_gives(100), rand_gives(8));  // 218 in quadrant 1,1
    script({rand_gives(1), rand_gives(1), rand_gives(1)});   // repair time; a star at 1,1
    script({no_event});
    // The empty line after n and the one after MEYAOU each answer a wait for a key before the game
    // begins. The input then runs out at the second game's first command, and run() returns 0.
    type("n\n\nnav\n1\n0.6\nnav\n1\n1\nxxx\nMEYAOU\n\n");

    EXPECT_EQ(game.run(), 0);

    std::string out = printed();
    const std::string in_order[] = {
        " on kittydate 2330. This gives you 30 days. There is\n",
        "\nYour mission begins with your starship located\n",
        "Warp Engines shut down at sector 4, 8 due to Shiny Object in View Screen.\n\n",
        "\n\nCommand? \n" + dogstars_left(3) + offer_text + "\n",
        "   Destroy the 2 Dogstar warships which have invaded\n",
        " on kittydate 2336. This gives you 35 days. There is\n",
        "Now entering ",
        "    kittydate           2301\n",
    };
    std::size_t at = 0;
    for (const std::string& piece : in_order) {
        // Searching from the end of the previous piece proves the order as well as the presence.
        std::size_t found = out.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << piece;
        at = found + piece.size();
    }
    EXPECT_EQ(out.substr(out.size() - 11), "\n\nCommand? ");
    // First and last find agree only if the text does not come twice, so the volunteer's game
    // skips the opening and the question.
    EXPECT_EQ(out.find("Whiskerwanderlux"), out.rfind("Whiskerwanderlux"));
    EXPECT_EQ(out.find("Do you need instructions"), out.rfind("Do you need instructions"));
    // The new game starts from the whole date, while the running date keeps its fraction; 2301 +
    // 35 days gives the 2336 above.
    EXPECT_EQ(game.t0, 2301);
    EXPECT_NEAR(game.t, 2301.6, 1e-9);
}

}  // namespace
}  // namespace wwl::testing

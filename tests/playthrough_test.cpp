// Whole games played through pipes, as a player at the console plays them: the player reads the
// short and long range scans and the computer's torpedo data to steer and to aim, and every game
// is played to its end.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "playthrough.h"
#include "screen_readers.h"

namespace wwl::testing {
namespace {

// Seeds played to the end, each refusing the offer of a new game, and what each shows:
const unsigned seeds[] = {
    1823,  // victory over 12 Dogstars, the last one by phasers, with an efficiency rating
    672,   // the deadline passes after 9 of 21 kills; the ship docks, is protected by the
           // FelineBase and authorises a repair order; a random warp stopped by an object
    2095,  // Dogstar fire destroys the ship after 14 of 19 kills; damaged warp engines and short
           // range sensors; phasers that leave Dogstars damaged or unharmed
    116,   // a tuna ration strands the ship after 9 of 15 kills
};

// Not in the Windows build: the games are played through pipes to a forked program.
#ifndef _WIN32
const std::vector<Played>& seeded_games()
{
    static const std::vector<Played> played = [] {
        std::vector<Played> runs;
        for (unsigned seed : seeds)
            runs.push_back(play(seed));
        return runs;
    }();
    return played;
}
#endif

// Not in the Windows build: it plays whole games through pipes to a forked program.
#ifndef _WIN32
TEST(Playthrough, EveryGameEndsWithTheClosingReportOfItsEnding)
{
    for (const Played& run : seeded_games()) {
        EXPECT_EQ(listed(run.faults), "") << "seed " << run.seed;
        ASSERT_EQ(run.games.size(), 1u) << "seed " << run.seed;
        const GameRecord& game = run.games[0];
        EXPECT_EQ(listed(game.faults), "") << "seed " << run.seed;
        EXPECT_TRUE(game.ending) << "seed " << run.seed << " ends with\n"
                                 << tail_of(run.transcript);
    }
}
#endif

// Not in the Windows build: it plays whole games through pipes to a forked program.
#ifndef _WIN32
TEST(Playthrough, TheSeedsReachVictoryDestructionStrandingAndTheDeadline)
{
    std::set<Ending> reached;
    for (const Played& run : seeded_games()) {
        for (const GameRecord& game : run.games) {
            if (game.ending) reached.insert(*game.ending);
        }
    }
    for (Ending ending : {Ending::victory, Ending::destroyed, Ending::stranded, Ending::deadline})
        EXPECT_TRUE(reached.count(ending))
            << "the game no longer ends any seed's game in " << name_of(ending)
            << "; only if that follows from a change made on purpose, pick seeds that do";
    EXPECT_FALSE(reached.count(Ending::resigned));
}
#endif

// Not in the Windows build: it plays whole games through pipes to a forked program.
#ifndef _WIN32
// Stars in the line of fire and the rounding of the track spoil some shots, but most of the
// torpedoes fired along the computer's directions destroy a Dogstar.
TEST(Playthrough, TorpedoesAimedByTheComputerDestroyDogstars)
{
    int aimed = 0, destroyed = 0;
    for (const Played& run : seeded_games()) {
        aimed += run.aimed_torpedoes;
        destroyed += run.aimed_kills;
    }
    EXPECT_GT(destroyed, 0);
    EXPECT_GT(2 * destroyed, aimed) << destroyed << " of " << aimed;
}
#endif

// Not in the Windows build: it plays whole games through pipes to a forked program.
#ifndef _WIN32
// Between them the seeds meet what a player meets on the way, and play through it to the end.
TEST(Playthrough, TheSeedsMeetRandomEventsObstaclesDamageAndFelineBases)
{
    const char* const met[] = {
        "Extra Tuna Rations brings out the inner Kitty!!!",
        "WAIT!!! CAPTAIN!!!  WE HAVE DETECT FUZZYMICE!!! ",
        " due to Shiny Object in View Screen.",
        "Permission to attempt crossing of galactic perimeter",
        "' damaged by hit",
        "\n*** Short Range Sensors are out ***\n",
        "Warp Factor (0-0.2): ",
        "Shields dropped for docking purposes.",
        "FelineBase shields protect the Catniprise",
        "Will you authorize the repair order (Y/N)? ",
        "Star at ",
        "Direction/Distance Calculator",
        "   (Sensors show ",
        "Sensors show no damage to enemy at ",
    };
    for (const char* text : met) {
        bool seen = false;
        for (const Played& run : seeded_games())
            seen = seen || contains(run.transcript, text);
        EXPECT_TRUE(seen) << "the game no longer prints \"" << text
                          << "\" in any seed's game; only if that follows from a change made on "
                             "purpose, pick seeds that do";
    }
}
#endif

// Not in the Windows build: it plays whole games through pipes to a forked program.
#ifndef _WIN32
// Seed 17: the first game ends with the ship destroyed; the second starts at the kittydate of
// that loss with a fresh galaxy, a fresh ship and new orders, and is played to its deadline.
TEST(Playthrough, AVolunteerPlaysASecondGameFromTheKittydateTheFirstEnded)
{
    Played run = play(17, {"MEYAOU", "no"});
    EXPECT_EQ(listed(run.faults), "");
    ASSERT_EQ(run.games.size(), 2u);
    for (const GameRecord& game : run.games) {
        EXPECT_EQ(listed(game.faults), "");
        EXPECT_TRUE(game.ending);
    }
    ASSERT_TRUE(run.games[0].closing_date);
    EXPECT_EQ(run.games[1].start, *run.games[0].closing_date);

    std::string second = games_of(run.transcript)[1];
    std::size_t first_scan_end = second.find(scan_rule + "\n");
    ASSERT_NE(first_scan_end, std::string::npos);
    std::optional<Scan> first_scan = last_scan(second.substr(0, first_scan_end + 1));
    ASSERT_TRUE(first_scan);
    EXPECT_EQ(first_scan->torpedoes, 10);
    EXPECT_EQ(first_scan->total_energy, 3000);
    EXPECT_EQ(first_scan->shields, 0);
}
#endif

}  // namespace
}  // namespace wwl::testing

// How each game ends, as the end of a run names it: recorded sessions played again in the
// game itself, with the backend told of the first game's result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "game.h"
#include "result.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

namespace fs = std::filesystem;

std::string text_of(const GameResult& result)
{
    return describe(result);
}

// A player's script that keeps the results it is told of.
class ResultBackend : public ScriptBackend {
public:
    ResultBackend(std::string script, std::vector<GameResult>& told)
        : ScriptBackend(std::move(script)), told_(told)
    {
    }
    void first_game_ended(const GameResult& result) override { told_.push_back(result); }

private:
    std::vector<GameResult>& told_;
};

std::string contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The session's run played again under its seed, with its input cut to `input_bytes` when
// given: the results the backend was told of, and the run's last game's.
struct Session {
    std::vector<GameResult> told;
    GameResult last;
};

Session play_session(const char* name, std::optional<std::size_t> input_bytes = std::nullopt)
{
    fs::path session = fs::path(WHISKERWANDERLUX_GOLDEN_DIR) / name;
    std::string input = contents(session / "input");
    if (input_bytes) input.resize(*input_bytes);
    std::vector<GameResult> told;
    Console console(std::make_unique<ResultBackend>(input, told));
    MersenneRandom random;
    Game game(console, random, static_cast<std::uint32_t>(std::stoul(contents(session / "seed"))));
    game.run();
    return {told, game.result};
}

// The counts are those of each session's orders and closing report.
TEST(GameResults, EachRecordedEndingIsNamedWithItsKillsAndDays)
{
    struct Case {
        const char* session;
        const char* result;
        const char* last;
    };
    const Case cases[] = {
        {"victory", "victory, rating 183.67 (12 of 12 Dogstars, 28 days)", nullptr},
        {"destroyed", "ship destroyed (14 of 19 Dogstars, 27 days)", nullptr},
        {"deadline-docking-repair", "out of time (9 of 21 Dogstars, 33 days)", nullptr},
        {"stranded", "stranded (9 of 15 Dogstars, 27 days)", nullptr},
        {"felinebase-destroyed", "resigned (0 of 21 Dogstars, 2 days)", nullptr},
        // Only the first game of the run is told; the state knows how the second ended.
        {"second-game", "ship destroyed (6 of 23 Dogstars, 13 days)",
         "out of time (12 of 15 Dogstars, 33 days)"},
    };
    for (const Case& c : cases) {
        Session played = play_session(c.session);
        ASSERT_EQ(played.told.size(), 1u) << c.session;
        EXPECT_EQ(text_of(played.told[0]), c.result) << c.session;
        EXPECT_EQ(text_of(played.last), c.last != nullptr ? c.last : c.result) << c.session;
    }
}

// The input ends before the last shot: the unfinished game has no result. Ending at the offer
// of a new game, the game has ended and has its result.
TEST(GameResults, ARunCutShortBeforeTheEndHasNone)
{
    std::string input = contents(fs::path(WHISKERWANDERLUX_GOLDEN_DIR) / "victory" / "input");
    std::size_t last_shot = input.rfind("pha\n");
    EXPECT_TRUE(play_session("victory", last_shot).told.empty());
    std::size_t offer_answer = input.rfind("no\n");
    EXPECT_EQ(play_session("victory", offer_answer).told.size(), 1u);
}

using Endings = GameTest;

// The endings that no recorded session reaches, and the first link of each chain naming it.
TEST_F(Endings, TheResultNamesTheFirstLinkOfTheChain)
{
    struct Case {
        const char* cause;
        std::function<void(Game&)> end;
        double t;
        const char* result;
    };
    const Case cases[] = {
        {"victory at once", [](Game& g) { g.won_game(); }, 2300,
         "victory (15 of 17 Dogstars, 0 days)"},
        {"victory in half a day", [](Game& g) { g.won_game(); }, 2300.5,
         "victory, rating 1156000.00 (15 of 17 Dogstars, 0 days)"},
        {"relieved", [](Game& g) { g.torpedo_destroys_FelineBase(); }, 2340,
         "relieved of command (15 of 17 Dogstars, 40 days)"},
        {"xxx", [](Game& g) { g.run_command("xxx"); }, 2301.9,
         "resigned (15 of 17 Dogstars, 1 day)"},
        {"stranded", [](Game& g) { g.stranded(); }, 2310, "stranded (15 of 17 Dogstars, 10 days)"},
    };
    for (const Case& c : cases) {
        game.result = GameResult{};
        game.games_ended = 0;
        game.k9 = 2;
        game.k7 = 17;
        game.t = c.t;
        game.t0 = 2300;
        game.t9 = 30;
        game.b9 = 1;
        type("no\n");
        EXPECT_GAME_OVER(c.end(game), false);
        printed();
        EXPECT_EQ(text_of(game.result), c.result) << c.cause;
    }
}

TEST(GameResults, TheTextAgreesInNumberAndKeepsAnyRatingShort)
{
    struct Case {
        GameResult result;
        const char* text;
    };
    const double huge = 1e300;
    const Case cases[] = {
        {{Outcome::resigned, false, 0, 0, 1, 1}, "resigned (0 of 1 Dogstar, 1 day)"},
        {{Outcome::victory, true, 99999999.99, 1, 1, 0},
         "victory, rating 99999999.99 (1 of 1 Dogstar, 0 days)"},
        {{Outcome::victory, true, 100000000, 1, 1, 0},
         "victory, rating above 99999999.99 (1 of 1 Dogstar, 0 days)"},
        {{Outcome::victory, true, huge * huge, 3, 3, 0},
         "victory, rating above 99999999.99 (3 of 3 Dogstars, 0 days)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_of(c.result), c.text);
}

}  // namespace
}  // namespace wwl::testing

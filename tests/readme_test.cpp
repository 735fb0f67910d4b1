// The README's first turn, played through the built program with the README's seed and the
// README's commands: the scans it shows and the figures it quotes are what the game prints.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "documents.h"
#include "program.h"

namespace {

using wwl::testing::section;

std::string readme()
{
    return wwl::testing::file_contents(WHISKERWANDERLUX_README);
}

// The fenced blocks of a text, each without its fences and without the indentation of its
// opening fence.
std::vector<std::string> blocks(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line, block, indent;
    bool inside = false;
    while (std::getline(lines, line)) {
        std::size_t fence = line.find("```");
        if (fence != std::string::npos && line.find_first_not_of(' ') == fence) {
            if (inside) found.push_back(block);
            inside = !inside;
            indent = line.substr(0, fence);
            block.clear();
        } else if (inside) {
            block += (line.rfind(indent, 0) == 0 ? line.substr(indent.size()) : line) + "\n";
        }
    }
    return found;
}

// Runs of blanks and newlines become one blank, so that a sentence may wrap anywhere.
std::string one_line(const std::string& text)
{
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The groups of the first match of a pattern that the README must hold, [0] the whole match;
// none when nothing matches.
std::vector<std::string> claim(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    std::regex_search(text, match, std::regex(pattern));
    return {match.begin(), match.end()};
}

// What the player types, step by step: the words quoted before the colon that opens each
// numbered step ("1. `she`, then `500`: ...").
std::string typed(const std::string& text)
{
    std::string input;
    std::istringstream lines(text);
    std::string line;
    const std::regex step("^[0-9]+\\. ([^:]*):");
    const std::regex word("`([^`]*)`");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, step)) continue;
        std::string words = match[1];
        for (std::sregex_iterator it(words.begin(), words.end(), word), end; it != end; ++it)
            input += (*it)[1].str() + "\n";
    }
    return input;
}

// The 3 characters of a sector of a scan, trimmed.
std::string cell(const std::string& scan, int row, int column)
{
    std::istringstream lines(scan);
    std::string line;
    for (int r = 0; r <= row; ++r)
        std::getline(lines, line);
    std::string token = line.substr(3 * static_cast<std::size_t>(column - 1), 3);
    std::size_t first = token.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return token.substr(first, token.find_last_not_of(' ') - first + 1);
}

// The code in the middle column of a row of a long range scan, counted from 1 at the top.
std::string middle_code(const std::string& scan, int row)
{
    std::istringstream lines(scan);
    std::string line;
    for (int r = 1; r <= 2 * row; ++r)
        std::getline(lines, line);
    return line.substr(8, 3);
}

class ReadmeFirstTurn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(text.empty()) << "no README at " WHISKERWANDERLUX_README;
        ASSERT_FALSE(screen.empty() || turn.empty()) << "no \"The screen\" or \"A first turn\"";
        ASSERT_EQ(blocks(screen).size(), 1u) << "\"The screen\" shows one scan";
        ASSERT_EQ(blocks(turn).size(), 1u) << "\"A first turn\" shows one long range scan";
        scan = blocks(screen)[0];
        long_range = blocks(turn)[0];
        std::vector<std::string> seed = claim(turn, "`--seed ([0-9]+)`");
        std::vector<std::string> opening = claim(screen, "`--seed ([0-9]+)`");
        ASSERT_FALSE(seed.empty() || opening.empty()) << "the turn or the screen names no seed";
        ASSERT_EQ(opening[1], seed[1]) << "the screen and the first turn name other seeds";
        std::vector<std::string> answer = claim(one_line(turn), "answer `(.)` to the instructions");
        ASSERT_FALSE(answer.empty()) << "the turn names no answer to the instructions";
        wwl::testing::ProgramRun run =
            wwl::testing::run_program("--seed " + seed[1], answer[1] + "\n\n" + typed(turn));
        ASSERT_EQ(run.status, 0);
        played = run.out;
    }

    // The part of what the game printed from the first `from` on, up to the next prompt.
    std::string answer_to(const std::string& from) const
    {
        std::size_t start = played.find(from);
        if (start == std::string::npos) return "";
        std::size_t end = played.find("Command? ", start);
        return played.substr(start, end - start);
    }

    std::string text = readme();
    std::string screen = section(text, "The screen");
    std::string turn = section(text, "A first turn");
    std::string scan, long_range, played;
};

TEST_F(ReadmeFirstTurn, OpensWithTheScanTheReadmeShows)
{
    std::size_t at = played.find(scan);
    ASSERT_NE(at, std::string::npos) << "the README's scan:\n" << scan << "\nthe game:\n" << played;
    EXPECT_LT(at, played.find("Command? ")) << "the README's scan is not the opening one";
}

// "the Catniprise (`<*>`) is in sector 3, 3 ..., two stars (`*`) in sectors 1, 5 and 6, 2".
TEST_F(ReadmeFirstTurn, TheTokensStandInTheSectorsTheReadmeNames)
{
    std::string prose = one_line(screen);
    const std::regex named("\\(`([^`]+)`\\) (?:is )?in sectors? ((?:[1-8], [1-8](?: and )?)+)");
    const std::regex sector("([1-8]), ([1-8])");
    int count = 0;
    for (std::sregex_iterator it(prose.begin(), prose.end(), named), end; it != end; ++it) {
        std::string token = (*it)[1], sectors = (*it)[2];
        for (std::sregex_iterator s(sectors.begin(), sectors.end(), sector); s != end; ++s) {
            int row = std::stoi((*s)[1]), column = std::stoi((*s)[2]);
            EXPECT_EQ(cell(scan, row, column), token) << "sector " << row << ", " << column;
            ++count;
        }
    }
    EXPECT_EQ(count, 5) << "the ship, a Dogstar, a FelineBase and two stars";
}

TEST_F(ReadmeFirstTurn, TheTorpedoDataAreTheComputersFigures)
{
    std::string prose = one_line(turn);
    std::vector<std::string> direction = claim(prose, "`(DIRECTION = [0-9.]+)`");
    std::vector<std::string> distance = claim(prose, "`(DISTANCE = [0-9.]+)`");
    ASSERT_FALSE(direction.empty() || distance.empty());
    EXPECT_NE(played.find("  " + direction[1] + "\n  " + distance[1] + "\n"), std::string::npos)
        << answer_to("Computer active");
}

TEST_F(ReadmeFirstTurn, TheTorpedoFliesWhereTheReadmeSays)
{
    std::vector<std::string> track =
        claim(one_line(turn),
              "through sectors ([1-8], [1-8]) and ([1-8], [1-8]) and destroys the "
              "Dogstar in sector ([1-8], [1-8]) \\(`([^`]+)`\\)");
    ASSERT_FALSE(track.empty());
    EXPECT_NE(played.find("Torpedo Track:\n    " + track[1] + "\n    " + track[2] + "\n    " +
                          track[3] + "\n" + track[4] + "\n"),
              std::string::npos)
        << answer_to("Torpedo Track:");
}

TEST_F(ReadmeFirstTurn, TheLongRangeScanAndItsCodesAreTheGames)
{
    EXPECT_NE(played.find("\n\n" + long_range), std::string::npos)
        << "the README's long range scan:\n"
        << long_range << "\nthe game's:\n"
        << answer_to("Long Range Scan");
    std::vector<std::string> own = claim(one_line(turn), "in the middle, is now `([0-9]{3})`");
    std::vector<std::string> above = claim(one_line(turn), "the one above it, `([0-9]{3})`");
    ASSERT_FALSE(own.empty() || above.empty());
    EXPECT_EQ(middle_code(long_range, 2), own[1]);
    EXPECT_EQ(middle_code(long_range, 1), above[1]);
}

TEST_F(ReadmeFirstTurn, TheMoveDocksInTheQuadrantTheReadmeNames)
{
    std::vector<std::string> move =
        claim(one_line(turn), "takes you into quadrant ([1-8], [1-8])\\. .*?\\(`([^`]+)`\\)");
    ASSERT_FALSE(move.empty());
    std::string arrival = answer_to("Now entering");
    EXPECT_NE(arrival.find(move[2] + "\n"), std::string::npos) << arrival;
    EXPECT_NE(arrival.find("Condition           DOCKED\n"), std::string::npos) << arrival;
    EXPECT_NE(arrival.find("Quadrant            " + move[1] + "\n"), std::string::npos) << arrival;
}

}  // namespace

// Recorded sessions replayed through the built program: every byte it prints must be the byte
// that was recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program.h"

namespace {

namespace fs = std::filesystem;
using wwl::testing::ProgramRun;
using wwl::testing::run_program;

// Binary mode keeps every byte, since text mode on Windows would turn CRLF into a line feed and
// hide a difference. A file that cannot be opened gives an empty text, not an error.
std::string contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<fs::path> sessions()
{
    // A directory_iterator gives its entries in no set order, so the paths are sorted to replay
    // the sessions in the same order on every run.
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(WHISKERWANDERLUX_GOLDEN_DIR))
        if (entry.is_directory()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The first line on which the two texts differ, numbered from 1, with both versions of it.
std::string first_difference(const std::string& expected, const std::string& actual)
{
    std::istringstream want(expected), got(actual);
    std::string wanted, printed;
    for (int number = 1;; ++number) {
        // Both texts are read on every turn, so that the shorter one shows as "(the end)". The two
        // must differ: std::getline drops the newline, so "a" and "a\n" give equal lines and end
        // together, which leaves the last newline as the difference.
        bool more_wanted = static_cast<bool>(std::getline(want, wanted));
        bool more_printed = static_cast<bool>(std::getline(got, printed));
        if (!more_wanted && !more_printed) return "the texts differ only in their last newline";
        if (!more_wanted || !more_printed || wanted != printed)
            return "line " + std::to_string(number) +
                   "\n  expected: " + (more_wanted ? wanted : "(the end)") +
                   "\n  printed:  " + (more_printed ? printed : "(the end)");
    }
}

ProgramRun replay(const fs::path& session, const std::string& input, bool through_pipe = false)
{
    // std::stoul stops at the first character after the digits, so a line end in the seed file
    // stays off the command line; an empty text makes it throw.
    return run_program("--seed " + std::to_string(std::stoul(contents(session / "seed"))), input,
                       through_pipe);
}

// Expects bare line feeds: "a\n" becomes "a\r\n", but a line that already ends in CRLF would get a
// second carriage return.
std::string with_crlf(const std::string& text)
{
    std::string crlf;
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    return crlf;
}

TEST(GoldenSessions, ReplayPrintsExactlyWhatWasRecorded)
{
    std::vector<fs::path> found = sessions();
    // With no sessions found, the loop below would replay nothing and the test would pass.
    ASSERT_GE(found.size(), 7u) << "the golden sessions are missing from "
                                << WHISKERWANDERLUX_GOLDEN_DIR;
    for (const fs::path& session : found) {
        SCOPED_TRACE(session.filename().string());
        ProgramRun replayed = replay(session, contents(session / "input"));
        EXPECT_EQ(replayed.status, 0);
        EXPECT_EQ(replayed.err, "");
        std::string expected = contents(session / "expected");
        // Compared with a plain if, so that a failure shows the first differing line and not two
        // whole sessions.
        if (replayed.out != expected)
            ADD_FAILURE() << "the game's output differs from the recorded session at "
                          << first_difference(expected, replayed.out)
                          << "\n(only a change that alters the output on purpose is recorded "
                             "again, with make golden)";
    }
}

// A file saved with CRLF line ends, as a Windows editor saves it, plays the same game.
TEST(GoldenSessions, InputWithCrlfLineEndsPlaysAsWithLineFeeds)
{
    for (const fs::path& session : sessions()) {
        for (bool through_pipe : {false, true}) {
            SCOPED_TRACE(session.filename().string() + (through_pipe ? ", piped" : ", a file"));
            ProgramRun replayed =
                replay(session, with_crlf(contents(session / "input")), through_pipe);
            EXPECT_EQ(replayed.status, 0);
            // Only the input was given carriage returns, so one echoed into the output counts as a
            // difference.
            std::string expected = contents(session / "expected");
            if (replayed.out != expected)
                ADD_FAILURE() << "CRLF line ends play otherwise, at "
                              << first_difference(expected, replayed.out);
        }
    }
}

}  // namespace

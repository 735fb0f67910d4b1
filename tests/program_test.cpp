// The built program, run as a player runs it: arguments, input from a file or a pipe, and
// what comes out on stdout and stderr with the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screens.h"

namespace {

using namespace wwl::testing;

bool ends_with(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "whiskerwanderlux-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A program that never stops reading is cut off after a while and shows as status 124.
    Outcome run(const std::string& args, const std::string& input, bool through_pipe = false)
    {
        std::ofstream(path("in"), std::ios::binary) << input;
        std::string program = "timeout 60 '" WHISKERWANDERLUX_PROGRAM "' " + args;
        std::string command = through_pipe ? "cat '" + path("in") + "' | " + program
                                           : program + " < '" + path("in") + "'";
        command += " > '" + path("out") + "' 2> '" + path("err") + "'";
        int status = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = contents("out");
        outcome.err = contents("err");
        return outcome;
    }

private:
    std::string path(const char* name) const { return dir_ + "/" + name; }
    std::string contents(const char* name) const
    {
        std::ifstream file(path(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string dir_;
};

TEST_F(Program, HelpPrintsTheUsageAndExits)
{
    Outcome outcome = run("--help", "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind("Usage: whiskerwanderlux [--seed N] [--help] [--version]\n", 0),
              0u);
    EXPECT_EQ(outcome.out.find("Whiskerwanderlux * *"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
}

TEST_F(Program, VersionPrintsNameVersionAndLicence)
{
    Outcome outcome = run("--version", "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "whiskerwanderlux " WHISKERWANDERLUX_VERSION
                           "\n"
                           "Copyright (c) 2026 The Whiskerwanderlux authors\n"
                           "License MIT\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(Program, ABadSeedIsReportedOnOneLineWithStatusTwo)
{
    for (const char* args : {"--seed", "--seed=", "--seed=abc", "--seed 4294967296", "--seed -3"}) {
        Outcome outcome = run(args, "n\n");
        EXPECT_EQ(outcome.status, 2) << args;
        EXPECT_EQ(outcome.out, "") << args;
        EXPECT_TRUE(ends_with(outcome.err, "\n")) << args;
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << args << ": " << outcome.err;
    }
}

// The key typed at the orders leaves an empty line behind, which is the first command.
TEST_F(Program, ASeededSessionPlaysCommandsAndResigns)
{
    Outcome outcome = run("--seed 20240601", "n\nx\nsrs\nxxx\nno\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const std::string& out = outcome.out;
    ASSERT_EQ(
        out.rfind(banner + instructions_question + ship_art + "Your orders are as follows:\n\n", 0),
        0u);

    int dogstars = -1, deadline = 0, days = 0;
    std::size_t orders = out.find("   Destroy the ");
    ASSERT_NE(orders, std::string::npos);
    ASSERT_EQ(std::sscanf(out.c_str() + orders, "   Destroy the %d", &dogstars), 1);
    std::size_t date = out.find(" on kittydate ", orders);
    ASSERT_NE(date, std::string::npos);
    ASSERT_EQ(
        std::sscanf(out.c_str() + date, " on kittydate %d. This gives you %d", &deadline, &days),
        2);
    int start = deadline - days;
    EXPECT_EQ(start % 100, 0) << start;
    EXPECT_GE(start, 2100);
    EXPECT_LE(start, 4000);
    EXPECT_GE(days, 26);

    const std::string in_order[] = {
        "Hit any key to accept command. ",
        "\nYour mission begins with your starship located\n",
        "------------------------\n",
        "\n\nCommand? \n" + command_list,
        "\n\nCommand? \n",
        "------------------------\n",
        "\n\nCommand? \nThere were " + std::to_string(dogstars) +
            " Dogstar Battlecruisers left at the end of your mission.\n\n" + offer_text + "\n",
    };
    std::size_t at = date;
    for (const std::string& piece : in_order) {
        std::size_t found = out.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << piece;
        at = found + piece.size();
    }
    EXPECT_EQ(at, out.size()) << "printed after the refusal: " << out.substr(at);
}

TEST_F(Program, ASeedReplaysTheSameGameFromAFileOrAPipe)
{
    const std::string input = "n\n\nsrs\nlrs\ntun\ndam\nxxx\nno\n";
    Outcome first = run("--seed=7", input);
    Outcome again = run("--seed 7", input);
    Outcome piped = run("--seed 7", input, true);
    Outcome other = run("--seed 8", input);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(piped.out, first.out);
    EXPECT_NE(other.out, first.out);
}

TEST_F(Program, EndOfInputEndsTheRunQuietlyWithStatusZero)
{
    struct Case {
        const char* input;
        std::string last_output;
    };
    const Case cases[] = {
        {"", instructions_question},      {"n\n", "Hit any key to accept command. "},
        {"n\n\n", "\n\nCommand? "},       {"n\n\nsrs", "\n\nCommand? "},
        {"n\n\nnav\n", "Course (0-9): "}, {"n\n\nxxx\n", offer_text},
    };
    for (const Case& c : cases) {
        Outcome outcome = run("--seed 99", c.input, true);
        EXPECT_EQ(outcome.status, 0) << '"' << c.input << '"';
        EXPECT_TRUE(ends_with(outcome.out, c.last_output))
            << '"' << c.input << "\" printed last:\n"
            << outcome.out.substr(outcome.out.size() > 200 ? outcome.out.size() - 200 : 0);
        EXPECT_EQ(outcome.err, "");
    }
}

}  // namespace

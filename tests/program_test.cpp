// The built program, run as a player runs it: arguments, input from a file or a pipe, and
// what comes out on stdout and stderr with the exit status.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "program.h"
#include "screens.h"

namespace {

using namespace wwl::testing;

bool ends_with(const std::string& text, const std::string& suffix)
{
    // The size check comes first because the subtraction is unsigned and would wrap when the
    // suffix is longer than the text.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(Program, HelpPrintsTheUsageAndExits)
{
    ProgramRun outcome = run_program("--help", "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(
        outcome.out.rfind(
            "Usage: whiskerwanderlux [--seed N|--daily] [--color=WHEN] [--help] [--version]\n", 0),
        0u);
    EXPECT_EQ(outcome.out.find("Whiskerwanderlux * *"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
}

TEST(Program, VersionPrintsNameVersionAndLicence)
{
    ProgramRun outcome = run_program("--version", "");
    EXPECT_EQ(outcome.status, 0);
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time. The whole output is compared, so an extra line would fail the test.
    EXPECT_EQ(outcome.out, "whiskerwanderlux " WHISKERWANDERLUX_VERSION
                           "\n"
                           "Copyright (c) 2026 The Whiskerwanderlux authors\n"
                           "License MIT\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(Program, ABadSeedIsReportedOnOneLineWithStatusTwo)
{
    for (const char* args : {"--seed", "--seed=", "--seed=abc", "--seed 4294967296", "--seed -3"}) {
        // The input offers an answer to the first question, yet stdout must stay empty, which
        // shows that the seed is refused before the game prints anything.
        ProgramRun outcome = run_program(args, "n\n");
        EXPECT_EQ(outcome.status, 2) << args;
        EXPECT_EQ(outcome.out, "") << args;
        EXPECT_TRUE(ends_with(outcome.err, "\n")) << args;
        // The first line break must also be the last character, which means exactly one line. For
        // empty text both sides would be npos, so it is the ends_with check above that demands a
        // message.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << args << ": " << outcome.err;
    }
}

// The key typed at the orders leaves an empty line behind, which is the first command.
TEST(Program, ASeededSessionPlaysCommandsAndResigns)
{
    // The answers are n to the instructions, x as the key, then the empty command, srs for a scan,
    // xxx to resign and no to the offer of another game.
    ProgramRun outcome = run_program("--seed 20240601", "n\nx\nsrs\nxxx\nno\n");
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
    // The orders print only the deadline and the days allowed, so the start is worked out from
    // them: a deadline of 2430 with 30 days would give 2400, a multiple of 100 as required.
    int start = deadline - days;
    EXPECT_EQ(start % 100, 0) << start;
    EXPECT_GE(start, 2100);
    EXPECT_LE(start, 4000);
    EXPECT_GE(days, 26);

    // The empty command is answered with the command list, srs with a scan, and xxx with the
    // number of Dogstars from the orders, since none was destroyed.
    const std::string in_order[] = {
        "Hit any key to accept command. ",
        "\nYour mission begins with your starship located\n",
        "------------------------\n",
        "\n\nCommand? \n" + command_list,
        "\n\nCommand? \n",
        "------------------------\n",
        "\n\nCommand? \n" + dogstars_left(dogstars) + offer_text + "\n",
    };
    // The search resumes behind each piece found, so a text listed twice, such as the command
    // prompt, has to occur twice and in this order.
    std::size_t at = date;
    for (const std::string& piece : in_order) {
        std::size_t found = out.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << piece;
        at = found + piece.size();
    }
    EXPECT_EQ(at, out.size()) << "printed after the refusal: " << out.substr(at);
}

TEST(Program, ABadColorIsReportedOnOneLineWithStatusTwo)
{
    for (const char* args : {"--color=", "--color=sometimes", "--color=ALWAYS", "--color=no"}) {
        ProgramRun outcome = run_program(args, "n\n");
        EXPECT_EQ(outcome.status, 2) << args;
        EXPECT_EQ(outcome.out, "") << args;
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << args << ": " << outcome.err;
        // Besides naming the option, this fails on an empty message, which the line break check
        // alone would let pass.
        EXPECT_NE(outcome.err.find("--color"), std::string::npos) << args << ": " << outcome.err;
    }
}

// Through pipes and files the output is the same bytes unless colour is asked for; then the
// scans' tokens and conditions are coloured, and taking the colours out gives the same bytes.
TEST(Program, ColoursThroughPipesAndFilesOnlyWhenAskedTo)
{
    const std::string input = "n\n\nsrs\nlrs\ndam\nnav\n1\n1\nxxx\nno\n";
    ProgramRun plain = run_program("--seed 1473", input);
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(plain.out.find('\033'), std::string::npos);
    // Neither a file nor a pipe is a terminal, so auto behaves like never here. In the last case
    // the later --color=never overrides always.
    for (const char* args : {"--seed 1473 --color=never", "--seed 1473 --color=auto",
                             "--color=always --seed 1473 --color=never"}) {
        EXPECT_EQ(run_program(args, input).out, plain.out) << args;
        EXPECT_EQ(run_program(args, input, true).out, plain.out) << args;
    }
    // The bare --color must not swallow the --seed behind it; otherwise another game would be
    // played and the comparison with plain would fail.
    for (const char* args : {"--seed 1473 --color=always", "--color --seed 1473"}) {
        for (bool piped : {false, true}) {
            ProgramRun coloured = run_program(args, input, piped);
            EXPECT_EQ(coloured.status, 0);
            // The ship's token in bold green proves that colours were really written; without this
            // check, uncoloured output would also match after stripping.
            EXPECT_NE(coloured.out.find("\033[1;32m<*>\033[0m"), std::string::npos) << args;
            std::string stripped;
            for (std::size_t i = 0; i < coloured.out.size(); ++i) {
                if (coloured.out[i] == '\033') {
                    // Jumps to the 'm' that closes the colour sequence, and the loop's ++i then
                    // steps past it, so that no part of the sequence reaches stripped.
                    i = coloured.out.find('m', i);
                    continue;
                }
                stripped += coloured.out[i];
            }
            EXPECT_EQ(stripped, plain.out) << args;
        }
    }
}

TEST(Program, ASeedReplaysTheSameGameFromAFileOrAPipe)
{
    const std::string input = "n\n\nsrs\nlrs\ntun\ndam\nxxx\nno\n";
    // The two spellings of the option and both kinds of input must give identical bytes. Seed 8
    // then shows that the output really depends on the seed.
    ProgramRun first = run_program("--seed=7", input);
    ProgramRun again = run_program("--seed 7", input);
    ProgramRun piped = run_program("--seed 7", input, true);
    ProgramRun other = run_program("--seed 8", input);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(piped.out, first.out);
    EXPECT_NE(other.out, first.out);
}

TEST(Program, EndOfInputEndsTheRunQuietlyWithStatusZero)
{
    struct Case {
        const char* input;
        std::string last_output;
    };
    // Each input stops at a different question, and that question must be the last thing printed.
    // When an answer is read, a line break follows the prompt, as in the session test; at the end
    // of input none does.
    const Case cases[] = {
        {"", instructions_question},      {"n\n", "Hit any key to accept command. "},
        {"n\n\n", "\n\nCommand? "},       {"n\n\nsrs", "\n\nCommand? "},
        {"n\n\nnav\n", "Course (0-9): "}, {"n\n\nxxx\n", offer_text},
    };
    for (const Case& c : cases) {
        ProgramRun outcome = run_program("--seed 99", c.input, true);
        EXPECT_EQ(outcome.status, 0) << '"' << c.input << '"';
        // A failure shows just the last 200 characters, with the length tested first so that short
        // output does not make the unsigned subtraction wrap.
        EXPECT_TRUE(ends_with(outcome.out, c.last_output))
            << '"' << c.input << "\" printed last:\n"
            << outcome.out.substr(outcome.out.size() > 200 ? outcome.out.size() - 200 : 0);
        EXPECT_EQ(outcome.err, "");
    }
}

// The input is bytes, every one of them: a Ctrl-Z byte (0x1a), which ends the input of a
// Windows program that reads its input as text, is a key like any other.
TEST(Program, ACtrlZByteInTheInputIsReadAsAByte)
{
    for (bool through_pipe : {false, true}) {
        ProgramRun with_byte = run_program("--seed 1", "n\n\x1a\nsrs\nxxx\n", through_pipe);
        ProgramRun with_key = run_program("--seed 1", "n\nx\nsrs\nxxx\n", through_pipe);
        EXPECT_EQ(with_byte.status, 0);
        EXPECT_EQ(with_byte.out, with_key.out) << (through_pipe ? "piped" : "a file");
    }
}

// Not in the Windows build: it runs the program from /bin/sh, into /dev/full or a closed
// descriptor; AFailedWriteIsReportedTheWindowsWay checks the same there.
#ifndef _WIN32
// Whatever fails to take the output, the run ends at once with one line on standard error and
// status 1: with the input from a file (the output written at the end) or a pipe (written
// before every read), and for --help and --version.
TEST(Program, AFailedWriteIsReportedOnOneLineWithStatusOne)
{
    struct Case {
        const char* args;
        const char* command;
        const char* reason;
    };
    const Case cases[] = {
        {"--seed 1", "$PROGRAM < $IN > /dev/full", "No space left on device"},
        {"--seed 1", "cat $IN | $PROGRAM > /dev/full", "No space left on device"},
        {"--help", "$PROGRAM > /dev/full", "No space left on device"},
        {"--version", "$PROGRAM > /dev/full", "No space left on device"},
        {"--seed 1", "$PROGRAM < $IN >&-", "Bad file descriptor"},
        {"--seed 1", "cat $IN | $PROGRAM >&-", "Bad file descriptor"},
        {"--help", "$PROGRAM >&-", "Bad file descriptor"},
        {"--version", "$PROGRAM >&-", "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        ProgramRun outcome = run_in_shell(c.command, c.args, "n\n\nsrs\nxxx\nno\n");
        EXPECT_EQ(outcome.status, 1) << c.args << ": " << c.command;
        EXPECT_EQ(outcome.err, std::string("whiskerwanderlux: write error: ") + c.reason + "\n")
            << c.args << ": " << c.command;
    }
}
#endif

// Not in the Windows build: it runs the program from /bin/sh, reading a directory or a closed
// descriptor; AFailedReadIsReportedTheWindowsWay checks the same there.
#ifndef _WIN32
// A read that fails is reported the same way; the end of input keeps status 0.
TEST(Program, AFailedReadIsReportedOnOneLineWithStatusOne)
{
    struct Case {
        const char* command;
        const char* reason;
    };
    const Case cases[] = {
        {"$PROGRAM < $DIR > /dev/null", "Is a directory"},
        {"$PROGRAM <&- > /dev/null", "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        ProgramRun outcome = run_in_shell(c.command, "--seed 1", "");
        EXPECT_EQ(outcome.status, 1) << c.command;
        EXPECT_EQ(outcome.err, std::string("whiskerwanderlux: read error: ") + c.reason + "\n")
            << c.command;
    }
}
#endif

// Not in the Windows build: Windows has no SIGPIPE; AFailedWriteIsReportedTheWindowsWay writes
// into a closed pipe there.
#ifndef _WIN32
// With SIGPIPE ignored a pipe that nobody reads is a write error; at its default the signal
// ends the program silently.
TEST(Program, APipeThatNobodyReadsIsAWriteErrorOnlyWhileSIGPIPEIsIgnored)
{
    ProgramRun ignored = run_into_closed_pipe("--seed 1", "n\n\nxxx\nno\n", true);
    EXPECT_EQ(ignored.status, 1);
    EXPECT_EQ(ignored.err, "whiskerwanderlux: write error: Broken pipe\n");
    ProgramRun killed = run_into_closed_pipe("--seed 1", "n\n\nxxx\nno\n", false);
    EXPECT_EQ(killed.signal, SIGPIPE);
    EXPECT_EQ(killed.err, "");
}
#endif

#ifdef _WIN32
// A write that fails, into a pipe that nobody reads or without a standard output, is reported
// with the prefix of every system and status 1; the system's wording follows it.
TEST(Program, AFailedWriteIsReportedTheWindowsWay)
{
    const std::string prefix = "whiskerwanderlux: write error: ";
    for (const char* args : {"--seed 1", "--help", "--version"}) {
        const std::string input = "n\n\nsrs\nxxx\nno\n";
        for (const ProgramRun& outcome : {run_into_closed_pipe(args, input, false),
                                          run_without(Missing::output, args, input)}) {
            EXPECT_EQ(outcome.status, 1) << args;
            EXPECT_EQ(outcome.err.rfind(prefix, 0), 0u) << args << ": " << outcome.err;
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1)
                << args << ": " << outcome.err;
        }
    }
}

// NUL is a character device, as a console is, but no console: it plays as an empty file.
TEST(Program, TheNulDeviceIsAnEmptyInput)
{
    ProgramRun from_nul = run_from_null_device("--seed 1");
    ProgramRun empty = run_program("--seed 1", "");
    EXPECT_EQ(from_nul.status, 0);
    EXPECT_EQ(from_nul.err, "");
    EXPECT_EQ(from_nul.out, empty.out);
}

TEST(Program, AFailedReadIsReportedTheWindowsWay)
{
    ProgramRun outcome = run_without(Missing::input, "--seed 1", "");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind("whiskerwanderlux: read error: ", 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
}
#endif

// The options act in the order given: the first of --help, --version and a bad --seed.
TEST(Program, TakesTheOptionsLeftToRight)
{
    const std::string usage_start =
        "Usage: whiskerwanderlux [--seed N|--daily] [--color=WHEN] [--help] [--version]\n";
    const std::string version = "whiskerwanderlux " WHISKERWANDERLUX_VERSION "\n";
    struct Case {
        const char* args;
        int status;
        bool usage;  // the usage, or else the version, or with status 2 nothing
    };
    const Case cases[] = {
        {"--help --version", 0, true},         {"--version --help", 0, false},
        {"--help --seed x", 0, true},          {"--version --seed=", 0, false},
        {"--seed x --help", 2, false},         {"--seed= --version", 2, false},
        {"--seed --help --version", 2, false}, {"--color=x --help", 2, false},
        {"--help --color=x", 0, true},
    };
    for (const Case& c : cases) {
        ProgramRun outcome = run_program(c.args, "");
        EXPECT_EQ(outcome.status, c.status) << c.args;
        if (c.status == 2) {
            EXPECT_EQ(outcome.out, "") << c.args;
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1)
                << c.args << ": " << outcome.err;
        } else {
            EXPECT_EQ(c.usage ? outcome.out.rfind(usage_start, 0) : outcome.out.rfind(version, 0),
                      0u)
                << c.args << ": " << outcome.out;
            EXPECT_EQ(outcome.err, "") << c.args;
        }
    }
    const std::string input = "n\n\nsrs\nxxx\nno\n";
    ProgramRun later = run_program("--seed 5 --seed 6", input);
    EXPECT_EQ(later.out, run_program("--seed 6", input).out);
    EXPECT_NE(later.out, run_program("--seed 5", input).out);
}

}  // namespace

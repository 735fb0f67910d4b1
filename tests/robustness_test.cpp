// Whatever a player or a program types, the game ends in order: input that stops anywhere,
// hostile lines at every prompt, and endless restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game.h"
#include "program.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    int status = -1;
    std::string output;
};

Played play(std::uint32_t seed, const std::string& input)
{
    wwl::Console console(input);
    wwl::MersenneRandom random;
    wwl::Game game(console, random, seed);
    Played played;
    played.status = game.run();
    played.output = console.output();
    return played;
}

std::size_t count(const std::string& text, const std::string& piece)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++found;
    return found;
}

std::string lines(const std::vector<std::string>& each)
{
    std::string joined;
    for (const std::string& line : each)
        joined += line + "\n";
    return joined;
}

// A recorded session: four bytes of seed, little-endian, then what the player typed.
struct Session {
    std::string name;
    std::uint32_t seed = 0;
    std::string input;
};

std::vector<Session> recorded_sessions()
{
    std::vector<Session> sessions;
    for (const fs::directory_entry& entry : fs::directory_iterator(WHISKERWANDERLUX_CORPUS_DIR)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(file), {}};
        if (bytes.size() < 4) continue;
        Session session{entry.path().filename().string(), 0, bytes.substr(4)};
        for (int i = 0; i < 4; ++i)
            session.seed |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        sessions.push_back(session);
    }
    std::sort(sessions.begin(), sessions.end(),
              [](const Session& a, const Session& b) { return a.name < b.name; });
    return sessions;
}

// The prompt of every kind of read the game makes.
const char* const every_prompt[] = {
    "Do you need instructions (y/n): ",
    "Hit any key to accept command. ",
    "Command? ",
    "Course (0-9): ",
    "Warp Factor (0-",
    "Input number of units to shields: ",
    "Number of units to fire: ",
    "Computer active and awating command: ",
    "Please enter final Y coordinate: ",
    "Will you authorize the repair order (Y/N)? ",
    "enter 'MEYAOU': ",
};

TEST(EveryEndOfInput, TheRecordedSessionsReachEveryKindOfRead)
{
    std::vector<Session> sessions = recorded_sessions();
    ASSERT_FALSE(sessions.empty());
    std::string everything;
    for (const Session& session : sessions)
        everything += play(session.seed, session.input).output;
    for (const char* prompt : every_prompt)
        EXPECT_NE(everything.find(prompt), std::string::npos)
            << "the game no longer asks \"" << prompt
            << "\" in any session of fuzz/corpus; only if that follows from a change made on "
               "purpose, record one that does with bench/play-session";
}

// Cut after a newline, a run prints exactly what the whole session printed up to the read that
// finds nothing; cut inside a line, it reads the part as the whole line and still ends in order.
TEST(EveryEndOfInput, EveryCutOfARecordedSessionEndsTheRunWithStatusZero)
{
    for (const Session& session : recorded_sessions()) {
        std::string whole = play(session.seed, session.input).output;
        for (std::size_t cut = 0; cut <= session.input.size(); ++cut) {
            Played played = play(session.seed, session.input.substr(0, cut));
            ASSERT_EQ(played.status, 0) << session.name << " cut at byte " << cut;
            if (cut == 0 || session.input[cut - 1] == '\n') {
                ASSERT_EQ(whole.compare(0, played.output.size(), played.output), 0)
                    << session.name << " cut at byte " << cut;
            }
        }
    }
}

// The seed starts the ship among Dogstars, so the phasers ask for their energy.
constexpr std::uint32_t seed_among_Dogstars = 5;

// The built program, its input from a file or through a pipe.
wwl::testing::ProgramRun run(std::uint32_t seed, const std::string& input,
                             bool through_pipe = false)
{
    return wwl::testing::run_program("--seed " + std::to_string(seed), input, through_pipe);
}

TEST(BuiltProgram, EndsWithStatusZeroWhereverItsInputStops)
{
    for (const Session& session : recorded_sessions()) {
        const std::string& input = session.input;
        for (std::size_t cut : {std::size_t{0}, input.size() / 3, input.size() / 2, input.size()}) {
            wwl::testing::ProgramRun ran = run(session.seed, input.substr(0, cut));
            EXPECT_EQ(ran.status, 0) << session.name << " cut at byte " << cut;
            EXPECT_EQ(ran.out, play(session.seed, input.substr(0, cut)).output)
                << session.name << " cut at byte " << cut;
        }
    }
}

// A short session that reads every kind of answer: a line, a single key ("x" at the orders),
// commands, the shields' and the phasers' energy, a computer option, a torpedo's course, a
// course and a warp factor, and the call for a volunteer. Cut inside any of its lines, the last
// line lacks its newline, and the program reads it as the game does in-process, from a file
// and through a pipe alike.
TEST(BuiltProgram, InputCutInsideALinePrintsWhatTheGamePrintsInProcess)
{
    const std::string session =
        lines({"no", "x", "she", "1000", "srs", "pha", "200", "com", "2", "tor", "5.33", "nav",
               "3.5", "0.25", "lrs", "dam", "xxx", "no"});
    for (std::size_t cut = 1; cut < session.size(); ++cut) {
        if (session[cut - 1] == '\n') continue;
        const std::string input = session.substr(0, cut);
        Played expected = play(seed_among_Dogstars, input);
        for (bool through_pipe : {false, true}) {
            wwl::testing::ProgramRun ran = run(seed_among_Dogstars, input, through_pipe);
            EXPECT_EQ(ran.status, expected.status)
                << "cut at byte " << cut << (through_pipe ? ", through a pipe" : ", from a file");
            EXPECT_EQ(ran.out, expected.output)
                << "cut at byte " << cut << (through_pipe ? ", through a pipe" : ", from a file");
        }
    }
}

// Each hostile line is typed at each prompt in turn, with the seed that starts the ship among
// Dogstars.
const char* const hostile = "<hostile>";

struct Prompt {
    const char* asks;                // the prompt that reads the hostile line
    std::vector<std::string> lines;  // the session, with the hostile line in place of `hostile`
};

const std::vector<Prompt>& every_reading_prompt()
{
    static const std::vector<Prompt> prompts = {
        {"instructions (y/n): ", {hostile, "", "srs", "xxx"}},
        {"Hit any key to accept command. ", {"n", hostile, "srs", "xxx"}},
        {"Command? ", {"n", "", hostile, "srs", "xxx"}},
        {"Course (0-9): ", {"n", "", "nav", hostile, "srs", "xxx"}},
        {"Warp Factor (0-8): ", {"n", "", "nav", "1", hostile, "srs", "xxx"}},
        {"units to shields: ", {"n", "", "she", hostile, "srs", "xxx"}},
        {"Number of units to fire: ", {"n", "", "pha", hostile, "srs", "xxx"}},
        {"Course (0-9): ", {"n", "", "tor", hostile, "srs", "xxx"}},
        {"awating command: ", {"n", "", "com", hostile, "srs", "xxx"}},
        {"final Y coordinate: ",
         {"n", "", "com", "4", hostile, hostile, hostile, hostile, "srs", "xxx"}},
        {"enter 'MEYAOU': ", {"n", "", "xxx", hostile, "", "srs", "xxx"}},
    };
    return prompts;
}

std::string with_hostile_line(const std::vector<std::string>& session, const std::string& line)
{
    std::vector<std::string> each = session;
    std::replace(each.begin(), each.end(), std::string(hostile), line);
    return lines(each);
}

struct Hostile {
    const char* name;
    std::string line;
};

const std::vector<Hostile>& hostile_lines()
{
    static const std::vector<Hostile> all = {
        {"10 MB line", std::string(10 << 20, '7')},
        {"NUL bytes", std::string(5000, '\0')},
        {"bytes above 127", "\xff\xfe\x80\xc3\xa9 9\xe2\x82\xac"},
        {"carriage return", "3\r"},
        {"5000 digits", std::string(5000, '9')},
        {"5000 digits below zero", std::string(5000, '9').insert(0, 1, '-')},
        {"huge exponent", "1e999"},
        {"huge exponent below zero", "-1e999"},
        {"nan", "nan"},
        {"inf", "inf"},
        {"hexadecimal float", "0x1p3"},
        {"tiny exponent", "1e-999"},
    };
    return all;
}

TEST(HostileLines, EveryPromptTakesThemWithoutHarmAndNoNanIsPrinted)
{
    for (const Prompt& prompt : every_reading_prompt()) {
        for (const Hostile& line : hostile_lines()) {
            Played played = play(seed_among_Dogstars, with_hostile_line(prompt.lines, line.line));
            std::string where = line.name;
            where.append(" at ").append(prompt.asks);
            EXPECT_EQ(played.status, 0) << where;
            EXPECT_NE(played.output.find(prompt.asks), std::string::npos) << where << ": not asked";
            EXPECT_EQ(played.output.find("nan"), std::string::npos) << where;
            EXPECT_NE(played.output.find("Dogstar Battlecruisers left at the"), std::string::npos)
                << where << ": the game did not come to its end";
        }
    }
}

TEST(HostileLines, LinesEndingInCarriageReturnsPlayAsUsual)
{
    struct Case {
        const char* crlf;
        const char* lf;
    };
    const Case cases[] = {
        {"n\r\n\nsrs\r\nlrs\r\nshe\r\n100\r\ncom\r\n1\r\nxxx\r\n",
         "n\n\nsrs\nlrs\nshe\n100\ncom\n1\nxxx\n"},
        // The key that accepts the orders takes an empty line's CRLF whole.
        {"n\r\n\r\nxxx\r\nno\r\n", "n\n\nxxx\nno\n"},
    };
    for (const Case& each : cases) {
        Played crlf = play(seed_among_Dogstars, each.crlf);
        Played lf = play(seed_among_Dogstars, each.lf);
        EXPECT_EQ(crlf.status, 0) << each.lf;
        EXPECT_EQ(crlf.output, lf.output) << each.lf;
    }
}

// Not in the Windows build: the peak memory is measured by /usr/bin/time, and Wine tells
// none for a Windows process that has ended.
#ifndef _WIN32
// Lines of any length are read in bounded memory: a 10 MB line at every prompt costs the
// program no more than a megabyte over the same session with short lines.
TEST(BuiltProgram, HugeLinesAtEveryPromptKeepMemoryBounded)
{
    const std::vector<std::string> session = {
        hostile, hostile, hostile, "nav",   hostile, "nav",   "1",   hostile,
        "she",   hostile, "pha",   hostile, "tor",   hostile, "com", hostile,
        "com",   "4",     hostile, hostile, hostile, hostile, "xxx", hostile,
    };
    wwl::testing::ProgramRun huge =
        run(seed_among_Dogstars, with_hostile_line(session, std::string(10 << 20, '7')));
    wwl::testing::ProgramRun short_lines =
        run(seed_among_Dogstars, with_hostile_line(session, "7"));
    EXPECT_EQ(huge.status, 0);
    EXPECT_EQ(short_lines.status, 0);
    EXPECT_GT(short_lines.peak_kib, 0) << "the peak memory was not measured";
    EXPECT_LE(huge.peak_kib, short_lines.peak_kib + 1024)
        << "short lines: " << short_lines.peak_kib << " KiB";
}
#endif

// Skips the draws that would roll a random event before a prompt, so that no game ends before
// its captain resigns.
class NoEventRandom final : public wwl::Random {
    static bool rolls_an_event(int roll)
    {
        return (roll >= 15 && roll <= 20) || (roll >= 75 && roll <= 80);
    }

public:
    void seed(std::uint32_t value) override { random_.seed(value); }
    int raw() override
    {
        int value = random_.raw();
        while (rolls_an_event(value % 100 + 1))
            value = random_.raw();
        return value;
    }

private:
    wwl::MersenneRandom random_;
};

TEST(EndlessRestarts, TwoThousandVolunteersEachGetANewGame)
{
    std::string input = "n\n\n";
    for (int i = 0; i < 2000; ++i)
        input += "xxx\nMEYAOU\n\n";
    wwl::Console console(input + "xxx\nno\n");
    NoEventRandom random;
    wwl::Game game(console, random, 1);
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(count(console.output(), "Your orders are as follows:"), 2001u);
    EXPECT_EQ(count(console.output(), "enter 'MEYAOU': "), 2001u);
}

}  // namespace

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "test_game.h"

namespace wwl {
namespace {

TEST(LineInput, DropsTheNewlineAndEndsOnlyAtIt)
{
    Console console("nav\n\nsrs\r\n\r\n\tlrs \nlast");
    EXPECT_EQ(console.line(), "nav");
    EXPECT_EQ(console.line(), "");
    EXPECT_EQ(console.line(), "srs\r");
    EXPECT_EQ(console.line(), "\r");
    EXPECT_EQ(console.line(), "\tlrs ");
    EXPECT_EQ(console.line(), "last");
    EXPECT_THROW(console.line(), InputExhausted);
}

TEST(LineInput, KeepsTheFirst4096CharactersAndDropsTheRestOfTheLine)
{
    std::string head(Console::max_line, 'a');
    Console console(head + "bcd\n" + head + "\nxxx\n");
    EXPECT_EQ(console.line(), head);
    EXPECT_EQ(console.line(), head);
    EXPECT_EQ(console.line(), "xxx");
}

TEST(LineInput, ReadsAMegabyteLineFromAStream)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    std::string huge(1 << 20, 'q');
    std::fputs((huge + "\nsrs\n").c_str(), in);
    std::rewind(in);
    {
        Console console(fileno(in), fileno(out));
        EXPECT_EQ(console.line(), std::string(Console::max_line, 'q'));
        EXPECT_EQ(console.line(), "srs");
        EXPECT_THROW(console.line(), InputExhausted);
    }
    std::fclose(in);
    std::fclose(out);
}

TEST(KeyInput, TakesOneCharacterAndLeavesTheRestOfTheLine)
{
    Console console("x\n\nyes\n");
    EXPECT_EQ(console.key(), 'x');
    EXPECT_EQ(console.line(), "");
    EXPECT_EQ(console.key(), '\n');
    EXPECT_EQ(console.key(), 'y');
    EXPECT_EQ(console.line(), "es");
    EXPECT_THROW(console.key(), InputExhausted);
}

TEST(EndOfInput, EveryKindOfReadReportsIt)
{
    Console console("");
    EXPECT_THROW(console.line(), InputExhausted);
    EXPECT_THROW(console.integer(), InputExhausted);
    EXPECT_THROW(console.real(), InputExhausted);
    EXPECT_THROW(console.key(), InputExhausted);
}

TEST(EndOfInput, ALastLineWithoutNewlineIsStillRead)
{
    Console console("12");
    EXPECT_EQ(console.integer(), 12);
    EXPECT_THROW(console.integer(), InputExhausted);
    Console again("0.5");
    EXPECT_EQ(again.real(), 0.5);
    EXPECT_THROW(again.real(), InputExhausted);
}

TEST(IntegerInput, TakesLeadingBlanksASignAndTheDigits)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -17", -17},
        {"+8", 8},
        {" \t\v\f\r9", 9},
        {"300 units", 300},
        {"3.9", 3},
        {"12\r", 12},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"0x10", 0},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_integer(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RealInput, FollowsTheDecimalGrammarExactly)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1.5", 1.5},  {".5", 0.5},    {"-.25", -0.25},  {"5.", 5.0},     {"  \t8.1", 8.1},
        {"+2", 2.0},   {"1e2", 100.0}, {"2.5E-1", 0.25}, {"1e+1", 10.0},  {"1e", 1.0},
        {"1e+", 1.0},  {"3e-x", 3.0},  {"0.6\r", 0.6},   {"7 warp", 7.0}, {"inf", 0.0},
        {"nan", 0.0},  {"0x10", 0.0},  {"+", 0.0},       {".", 0.0},      {"e5", 0.0},
        {"-.e1", 0.0}, {"", 0.0},      {"- 1", 0.0},     {"1e-999", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_real(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RealInput, AnOverflowingExponentGivesAnInfinityNeverANan)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(parse_real("1e999"), inf);
    EXPECT_EQ(parse_real("-1e999"), -inf);
    EXPECT_EQ(parse_real(std::string(400, '9')), inf);
    for (const char* text : {"nan", "-nan", "NAN(1)", "infinity", "-inf"})
        EXPECT_FALSE(std::isnan(parse_real(text))) << text;
}

// A player at a prompt must see it before the game waits for the answer.
TEST(ConsoleOutput, IsFlushedBeforeAReadFromAPipe)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "nav\n", 4), 4);
    close(fds[1]);
    std::FILE* in = fdopen(fds[0], "r");
    std::FILE* out = std::tmpfile();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    {
        Console console(fileno(in), fileno(out));
        console.print("Course (0-%d): ", 9);
        EXPECT_EQ(console.line(), "nav");
        char seen[32] = {};
        ASSERT_EQ(pread(fileno(out), seen, sizeof seen - 1, 0), 14);
        EXPECT_STREQ(seen, "Course (0-9): ");
    }
    std::fclose(in);
    std::fclose(out);
}

TEST(ConsoleOutput, ScriptedConsoleKeepsLongPrintsWhole)
{
    Console console("");
    std::string long_text(1000, 'k');
    console.print("<%s>%d", long_text.c_str(), 7);
    console.print("%4.2f", 722.5);
    EXPECT_EQ(console.take_output(), "<" + long_text + ">7722.50");
    EXPECT_EQ(console.output(), "");
}

}  // namespace
}  // namespace wwl

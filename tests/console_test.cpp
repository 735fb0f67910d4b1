/*
 * Checks how a Console cuts its input into lines, keys and numbers, and when it passes its output
 * on. Input comes from a string in memory, from a temporary file or pipe through its descriptor,
 * or from a recording backend that keeps the writes and prompts for comparison. One table of
 * carriage return cases is replayed over both the string and the file, so the two must agree. Each
 * read takes up where the previous one stopped, so the order of the calls is part of what is
 * tested.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "test_game.h"

namespace wwl {
namespace {

// Blanks and tabs belong to the line and are kept; only the line end is dropped. "last" has no
// line feed and is still a line, so exhaustion is reported one read later.
TEST(LineInput, DropsTheLineEndAndEndsOnlyAtIt)
{
    Console console("nav\n\nsrs\r\n\r\n\tlrs \nlast");
    EXPECT_EQ(console.line(), "nav");
    EXPECT_EQ(console.line(), "");
    EXPECT_EQ(console.line(), "srs");
    EXPECT_EQ(console.line(), "");
    EXPECT_EQ(console.line(), "\tlrs ");
    EXPECT_EQ(console.line(), "last");
    EXPECT_THROW(console.line(), InputExhausted);
}

// A carriage return just before a line feed is part of the line end, and only there; a key
// read takes such a line end whole, as it takes a line feed alone.
struct CarriageReturnCase {
    const char* name;
    std::string input;
    std::vector<std::string> reads;  // "key" reads one key, "line" one line
    // What each read gave, in the same order; "end" stands for a read that threw InputExhausted.
    std::vector<std::string> expected;
};

const std::vector<CarriageReturnCase>& carriage_return_cases()
{
    // In the last case the key takes "y" and the line "es" with its CRLF. The second key then
    // finds "\r\n" and returns a single '\n' for both bytes.
    static const std::vector<CarriageReturnCase> cases = {
        {"an empty line", "\r\nx", {"line", "line"}, {"", "x"}},
        {"inside a line", "a\rb\r\n", {"line", "line"}, {"a\rb", "end"}},
        {"two before the line feed", "a\r\r\n", {"line"}, {"a\r"}},
        {"at the end of the input", "a\r", {"line", "line"}, {"a\r", "end"}},
        {"a line of its own before the end", "\r", {"line"}, {"\r"}},
        {"a key at an empty CRLF line", "\r\nsrs\r\n", {"key", "line"}, {"\n", "srs"}},
        {"a key before another byte", "\rx\n", {"key", "line"}, {"\r", "x"}},
        {"a key at the end of the input", "\r", {"key", "key"}, {"\r", "end"}},
        {"a key then the rest of a CRLF line",
         "yes\r\n\r\n",
         {"key", "line", "key"},
         {"y", "es", "\n"}},
    };
    return cases;
}

// Turns a run of reads into strings that can be compared in one go. A read at the end of input is
// recorded as "end" and the loop goes on, so a case can also check what follows.
std::vector<std::string> read_all(Console& console, const std::vector<std::string>& reads)
{
    std::vector<std::string> got;
    for (const std::string& read : reads) {
        try {
            got.push_back(read == "key" ? std::string(1, console.key()) : console.line());
        } catch (const InputExhausted&) {
            got.push_back("end");
        }
    }
    return got;
}

TEST(LineEnds, ACarriageReturnBelongsToTheLineEndOnlyJustBeforeALineFeed)
{
    for (const CarriageReturnCase& each : carriage_return_cases()) {
        Console console(each.input);
        EXPECT_EQ(read_all(console, each.reads), each.expected) << each.name;
    }
}

// The same cases read from a file, each also with its carriage return as the last byte of one
// read of the stream and its line feed the first of the next.
TEST(LineEnds, AStreamSplitsLinesAsAScriptDoes)
{
    for (const CarriageReturnCase& each : carriage_return_cases()) {
        // The padding is 4094 letters and a line feed, 4095 bytes in all. A case that begins with
        // a carriage return then has it as byte 4096 of the file and its line feed as byte 4097.
        for (std::size_t padding : {std::size_t{0}, std::size_t{4095}}) {
            std::FILE* in = std::tmpfile();
            std::FILE* out = std::tmpfile();
            ASSERT_NE(in, nullptr);
            ASSERT_NE(out, nullptr);
            std::string lead(padding, 'p');
            // The size is tested before the cut because substr(1) of an empty string throws
            // std::out_of_range.
            std::fputs((padding > 0 ? lead.substr(1) + "\n" : "").c_str(), in);
            std::fwrite(each.input.data(), 1, each.input.size(), in);
            // The console reads through the descriptor, so the bytes buffered in the stream must
            // reach the file and the offset must go back to the start first.
            std::rewind(in);
            {
                // The inner block destroys the console before fclose closes the descriptors it was
                // given.
                Console console(fileno(in), fileno(out));
                if (padding > 0) {
                    EXPECT_EQ(console.line(), lead.substr(1));
                }
                EXPECT_EQ(read_all(console, each.reads), each.expected)
                    << each.name << ", after " << padding << " bytes";
            }
            std::fclose(in);
            std::fclose(out);
        }
    }
}

// The first line is three characters too long and loses "bcd". The second is exactly at the limit:
// it must come back whole and leave no empty line behind before "xxx".
TEST(LineInput, KeepsTheFirst4096CharactersAndDropsTheRestOfTheLine)
{
    std::string head(Console::max_line, 'a');
    Console console(head + "bcd\n" + head + "\nxxx\n");
    EXPECT_EQ(console.line(), head);
    EXPECT_EQ(console.line(), head);
    EXPECT_EQ(console.line(), "xxx");
}

// Of 1,048,576 characters the first 4096 are kept. The others must still be consumed up to the
// line feed, or the next read would return more of them instead of "srs".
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

// After 'x' the line feed is still unread, so line() returns an empty string. The next key then
// takes the second line feed as a character of its own.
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

// Reading stops at the first character that can't continue the number, so "3.9" gives 3 and "0x10"
// gives 0. The sign must touch the digits, no digits at all give 0, and values out of range stop
// at the nearest 32-bit limit.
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

// An exponent without digits is ignored, so "1e+" is 1, while a mantissa without digits makes the
// whole text 0. The words "inf" and "nan" are not numbers here. The comparison is exact, but it
// does not tell -0.0 from 0.0.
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

// The 400 nines overflow without any exponent, as a double ends near 1.8e308. The words are
// checked with isnan because a NaN compares unequal even to itself.
TEST(RealInput, AnOverflowingExponentGivesAnInfinityNeverANan)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(parse_real("1e999"), inf);
    EXPECT_EQ(parse_real("-1e999"), -inf);
    EXPECT_EQ(parse_real(std::string(400, '9')), inf);
    for (const char* text : {"nan", "-nan", "NAN(1)", "infinity", "-inf"})
        EXPECT_FALSE(std::isnan(parse_real(text))) << text;
}

// Not in the Windows build: it needs POSIX pipe and pread.
#ifndef _WIN32
// A player at a prompt must see it before the game waits for the answer.
TEST(ConsoleOutput, IsFlushedBeforeAReadFromAPipe)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "nav\n", 4), 4);
    // With the write end closed, the pipe holds one line and then the end of input, so no read can
    // block.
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
        // The file is examined while the console is still alive, so the 14 bytes can't come from
        // its destruction. pread leaves the file offset alone, and the zeroed array, read one byte
        // short, keeps its terminator.
        ASSERT_EQ(pread(fileno(out), seen, sizeof seen - 1, 0), 14);
        EXPECT_STREQ(seen, "Course (0-9): ");
    }
    std::fclose(in);
    std::fclose(out);
}
#endif

// The number 722.5 needs six characters and outgrows its width of 4, so it follows the 7 directly
// as "7722.50". Taking the output also empties it.
TEST(ConsoleOutput, ScriptedConsoleKeepsLongPrintsWhole)
{
    Console console("");
    std::string long_text(1000, 'k');
    console.print("<%s>%d", long_text.c_str(), 7);
    console.print("%4.2f", 722.5);
    EXPECT_EQ(console.take_output(), "<" + long_text + ">7722.50");
    EXPECT_EQ(console.output(), "");
}

// A backend that keeps every write apart and every prompt it was handed, and reads lines from
// a script.
class RecordingBackend : public Backend {
public:
    RecordingBackend(bool interactive, std::string script)
        : interactive_(interactive), script_(std::move(script))
    {
    }

    void write(std::string_view bytes) override { writes.emplace_back(bytes); }
    bool interactive() const override { return interactive_; }
    bool read_line(std::string& text, std::string_view prompt) override
    {
        // Recorded before the script is checked, so a read that finds no input left still counts
        // as a prompt.
        prompts.emplace_back(prompt);
        if (script_.empty()) return false;
        std::size_t end = script_.find('\n');
        text = script_.substr(0, end);
        // Without a line feed, end is npos: substr took everything and this erases everything.
        // Otherwise one more character goes, so that the line feed does not start the next line.
        script_.erase(0, end == std::string::npos ? end : end + 1);
        return true;
    }
    int read_key(std::string_view prompt) override
    {
        prompts.emplace_back(prompt);
        if (script_.empty()) return EOF;
        char key = script_[0];
        script_.erase(0, 1);
        // Without the cast, a byte of 0xFF could become -1 where char is signed and be taken for
        // EOF.
        return static_cast<unsigned char>(key);
    }

    std::string written() const
    {
        std::string all;
        for (const std::string& bytes : writes)
            all += bytes;
        return all;
    }

    std::vector<std::string> writes;
    std::vector<std::string> prompts;

private:
    bool interactive_;
    std::string script_;
};

struct RecordedConsole {
    // The members are initialised in the order they are declared, so backend must stay above
    // console, whose initialiser takes over the pointer.
    explicit RecordedConsole(bool interactive, std::string script = "")
        : backend(new RecordingBackend(interactive, std::move(script))),
          console(std::unique_ptr<Backend>(backend))
    {
    }
    RecordingBackend* backend;  // owned by the console
    Console console;
};

std::vector<std::size_t> sizes_of(const std::vector<std::string>& writes)
{
    std::vector<std::size_t> sizes;
    for (const std::string& bytes : writes)
        sizes.push_back(bytes.size());
    return sizes;
}

// Input from a file: nobody waits at the prompts, and what is printed is written only in whole
// 64 KiB pieces until the last flush, reads or no reads.
TEST(ConsoleOutput, WithoutAPlayerIsWrittenInPiecesOf64KiB)
{
    // One empty line for each of the 3000 reads, so none of them runs out of input.
    RecordedConsole recorded(false, std::string(3000, '\n'));
    std::string expected;
    const char* map = "   +K+                      *            <*>          ";
    for (int i = 0; i < 3000; ++i) {
        recorded.console.print("%.24s    Total Energy        %lld\n", map, 2999LL + i);
        expected +=
            std::string(map, 24) + "    Total Energy        " + std::to_string(2999 + i) + "\n";
        recorded.console.line();
    }
    // Each printed line has 24 + 24 + 4 + 1 = 53 bytes, 159,000 in all. That fills two pieces of
    // 65,536 bytes and leaves 27,928 for the flush, which makes the third write.
    ASSERT_GT(expected.size(), 2u << 16);
    EXPECT_EQ(sizes_of(recorded.backend->writes), (std::vector<std::size_t>{1 << 16, 1 << 16}));
    recorded.console.flush();
    EXPECT_EQ(recorded.backend->writes.size(), 3u);
    EXPECT_EQ(recorded.backend->written(), expected);
    EXPECT_EQ(recorded.backend->prompts, std::vector<std::string>(3000, ""));
}

// The text is 2 + 1 + 200,000 + 1 + 2 = 200,006 bytes. Three full pieces take 196,608 of them, and
// the last 3,398 wait for the flush.
TEST(ConsoleOutput, APrintLargerThanTheBufferIsWrittenWhole)
{
    RecordedConsole recorded(false);
    std::string huge(200'000, 'q');
    recorded.console.print("ab");
    recorded.console.print("<%s>%d", huge.c_str(), 12);
    recorded.console.flush();
    EXPECT_EQ(sizes_of(recorded.backend->writes),
              (std::vector<std::size_t>{1 << 16, 1 << 16, 1 << 16, 200'006 - 3 * (1 << 16)}));
    EXPECT_EQ(recorded.backend->written(), "ab<" + huge + ">12");
}

// A player waits at each read: everything printed before it is written, but the end of the
// last line, which the backend gets as the prompt and which is then not written again.
TEST(ConsoleOutput, BeforeAPlayersReadAllButThePromptIsWritten)
{
    // integer() uses up "300" with its line feed, so the key read that follows finds 'Y'.
    RecordedConsole recorded(true, "300\nY");
    Console& con = recorded.console;
    con.print("Energy available = %lld\n\n", 3000LL);
    con.print("Input number of units to shields: ");
    EXPECT_EQ(con.integer(), 300);
    con.print("\n");
    con.print("Will you authorize the repair order (Y/N)? ");
    EXPECT_EQ(con.key(), 'Y');
    con.print("last words");
    con.flush();
    // The split falls after the last line feed printed: "\n" is written alone and the question
    // after it becomes the prompt. No read follows "last words", so only the flush writes them.
    EXPECT_EQ(recorded.backend->writes,
              (std::vector<std::string>{"Energy available = 3000\n\n", "\n", "last words"}));
    EXPECT_EQ(recorded.backend->prompts,
              (std::vector<std::string>{"Input number of units to shields: ",
                                        "Will you authorize the repair order (Y/N)? "}));
}

// A write that fails ends the run with the error: at the flush, or at the print that fills the
// buffer.
TEST(ConsoleOutput, AFailedWriteIsReportedWithItsError)
{
    // On Linux each write to this device fails with ENOSPC, as if the disk were full.
    int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    {
        Console console(STDIN_FILENO, full);
        // Nine bytes don't fill the buffer, so the error has to come from the flush and not from
        // this print.
        console.print("Command? ");
        try {
            console.flush();
            ADD_FAILURE() << "the failed write went unnoticed";
        } catch (const IoError& failure) {
            EXPECT_STREQ(failure.what, "write error");
            EXPECT_EQ(failure.error, ENOSPC);
        }
        // 65,536 characters are a full piece by themselves, so the print has to write and meets
        // the error without a flush.
        std::string screens(1 << 16, '-');
        EXPECT_THROW(console.print("%s", screens.c_str()), IoError);
    }
    close(full);
}

}  // namespace
}  // namespace wwl

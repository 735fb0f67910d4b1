#include "screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace wwl {
namespace {

// A short range scan laid out as the game prints it: the map's eight rows of eight cells, each
// row followed by its line of the status panel, between two lines of 24 dashes.
std::string scan(const std::vector<std::string>& map, const std::string& condition)
{
    // Each label is padded to 20 characters, so the values start at column 48, counting from 0: 24
    // of map, 4 of gap and 20 of label.
    const char* labels[] = {"kittydate           2300", "Condition           ",
                            "Quadrant            4, 4", "Sector              3, 5",
                            "Photon Torpedoes    10",   "Total Energy        3000",
                            "Shields             0",    "Dogstars Remaining  17"};
    std::string text = "------------------------\n";
    for (std::size_t row = 0; row < 8; ++row) {
        // Rows the caller leaves out are blank and short ones are filled up, so a map of an empty
        // string and one row sets just the second row.
        std::string cells = row < map.size() ? map[row] : "";
        cells.resize(24, ' ');
        text += cells + "    " + labels[row] + (row == 1 ? condition : "") + "\n";
    }
    return text + "------------------------\n\n";
}

std::string painted(std::string_view colour, std::string_view text)
{
    return std::string(colour) + std::string(text) + std::string(colours::reset);
}

std::string coloured(const std::vector<std::string_view>& pieces)
{
    // One Colourer takes all the pieces, so a token or a line of dashes split between two of them
    // is still seen whole. Without the release at the end, bytes it was holding would be missing
    // from the result.
    Colourer colourer;
    std::string out;
    for (std::string_view piece : pieces)
        colourer.colour(piece, out);
    colourer.release(out);
    return out;
}

const std::vector<std::string> busy_map = {
    "   +K+                  ", "                   *    ",
    "            <*>         ", "",
    "                      * ", ">!<                     ",
    "          *             ", "                +K+     ",
};

TEST(Colourer, PaintsEachTokenOfTheMapAndEachCondition)
{
    struct Case {
        std::string cell;
        std::string painted_cell;
    };
    // The other tokens are painted whole, but in a star's cell the two spaces stay outside the
    // colour.
    const Case tokens[] = {
        {"<*>", painted(colours::ship, "<*>")},
        {"+K+", painted(colours::dogstar, "+K+")},
        {">!<", painted(colours::felinebase, ">!<")},
        {" * ", " " + painted(colours::star, "*") + " "},
    };
    for (const Case& token : tokens) {
        for (int column = 0; column < 8; ++column) {
            std::string row(24, ' ');
            // Column 7 puts the token at 21 to 23, right against the gap before the panel. The row
            // is the scan's second, so the token shares its line with the condition and both must
            // be painted.
            row.replace(static_cast<std::size_t>(3 * column), 3, token.cell);
            std::string expected = scan({"", row}, "GREEN");
            expected.replace(expected.find(token.cell, 25), 3, token.painted_cell);
            expected.replace(expected.find("GREEN"), 5, painted(colours::green, "GREEN"));
            EXPECT_EQ(coloured({scan({"", row}, "GREEN")}), expected) << token.cell << column;
        }
    }
    const Case conditions[] = {
        {"GREEN", painted(colours::green, "GREEN")},
        {"YELLOW", painted(colours::yellow, "YELLOW")},
        {"*RED*", painted(colours::red, "*RED*")},
        {"DOCKED", painted(colours::docked, "DOCKED")},
    };
    for (const Case& condition : conditions) {
        std::string expected = scan({}, condition.painted_cell);
        EXPECT_EQ(coloured({scan({}, condition.cell)}), expected) << condition.cell;
    }
}

TEST(Colourer, EveryConditionAndTokenHasAColourOfItsOwn)
{
    const std::string_view all[] = {colours::ship, colours::dogstar, colours::felinebase,
                                    colours::star, colours::green,   colours::yellow,
                                    colours::red,  colours::docked};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        for (std::size_t j = i + 1; j < std::size(all); ++j)
            EXPECT_NE(all[i], all[j]) << i << " " << j;
    }
}

TEST(Colourer, GivesTheSameBytesWhereverTheWritesSplitThem)
{
    std::string text = "Command? \n" + scan(busy_map, "*RED*") + "\nCommand? ";
    std::string whole = coloured({text});
    // Without this a Colourer that paints nothing would pass, since split and unsplit text would
    // both come out plain.
    ASSERT_NE(whole, text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::string_view all(text);
        EXPECT_EQ(coloured({all.substr(0, cut), all.substr(cut)}), whole) << cut;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes.push_back(std::string_view(text).substr(i, 1));
    EXPECT_EQ(coloured(bytes), whole);
}

TEST(Colourer, LeavesEverythingOutsideTheScanAsItIs)
{
    // A line of exactly 24 dashes opens a scan. The near misses have a dash too few or too many, a
    // space before or after, or another character inside. Each text gets a new Colourer, so no
    // scan left open by one can affect the next.
    const std::string texts[] = {
        // The instructions name the tokens and the conditions.
        "    <*> = Your starship's position\n    +K+ = Dogstar battlecruiser\n"
        "    >!< = Kittynation FelineBase (Refuel/Repair/Re-Arm here)\n     *  = Star\n",
        "*RED*\nGREEN\nDOCKED\nYELLOW\n",
        // Lines of dashes that are not the scan's.
        "-----------------------\n   +K+      <*>\n    Condition           *RED*\n",
        "-------------------------\n   +K+      <*>\n    Condition           *RED*\n",
        " ------------------------\n   +K+      <*>\n",
        "-----------x------------\n   +K+      <*>\n",
        "------------------------ \n   +K+      <*>\n",
        // The long range scan.
        "--------------------\n: 000 : 103 : 000 :\n--------------------\n",
        "\xc3\xa9<*>\t+K+\n",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(coloured({text}), text);
    // After the scan's closing line.
    std::string after = scan({}, "GREEN") + "   +K+   \n    Condition           GREEN\n";
    std::string colour_of_scan = coloured({scan({}, "GREEN")});
    EXPECT_EQ(coloured({after}), colour_of_scan + after.substr(scan({}, "GREEN").size()));
}

// The scan again, later in the same output, and straight after the first one's closing line:
// each is coloured as it would be alone.
TEST(Colourer, ColoursEveryScanOfOneStream)
{
    const std::vector<std::string> other_map = {"", "      <*>   +K+         "};
    const std::string first = scan(busy_map, "*RED*");
    const std::string second = scan(other_map, "YELLOW");
    const std::string between = "Command? srs\n";
    EXPECT_EQ(coloured({first + between + second}),
              coloured({first}) + between + coloured({second}));
    std::string adjoining = first.substr(0, first.size() - 1) + second;
    EXPECT_EQ(coloured({adjoining}),
              coloured({first}).substr(0, coloured({first}).size() - 1) + coloured({second}));
}

TEST(Colourer, LeavesAnUnknownConditionAndAPartOfATokenAsTheyAre)
{
    // Both tokens lack their third character, and RED lacks the asterisks of the condition that is
    // painted, so the whole scan comes out unchanged.
    std::string row = "+K  <*                  ";
    EXPECT_EQ(coloured({scan({row}, "RED")}), scan({row}, "RED"));
}

TEST(Colourer, ReleasesWhatItHoldsWhenAReadBegins)
{
    Colourer colourer;
    std::string out;
    colourer.colour("--", out);
    EXPECT_EQ(out, "");
    colourer.release(out);
    EXPECT_EQ(out, "--");
    // With the 2 dashes already released these 22 make a full line on the screen, but it does not
    // open a scan: the release broke the line up, and the token below it stays plain.
    colourer.colour("----------------------\n   +K+\n", out);
    EXPECT_EQ(out, "------------------------\n   +K+\n");
}

// Through a stream the colourer's output goes on as it is; what it holds goes before a read's
// prompt.
TEST(ColouredBackend, ColoursWhatIsWrittenAndReleasesWhatItHoldsBeforeARead)
{
    auto script = std::make_unique<ScriptBackend>("srs\n");
    ScriptBackend& inner = *script;
    ColouredBackend backend(std::move(script));
    std::string text = scan(busy_map, "DOCKED");
    // Byte 100 falls inside the map: the line of dashes takes 25 and the first row 53, which
    // leaves 22 characters of the second row.
    backend.write(text.substr(0, 100));
    backend.write(text.substr(100));
    // Three dashes may begin another scan, so they are held until the read releases them ahead of
    // its prompt.
    backend.write("---");
    std::string line;
    ASSERT_TRUE(backend.read_line(line, "Command? "));
    EXPECT_EQ(line, "srs");
    EXPECT_EQ(inner.captured(), coloured({text}) + "---Command? ");
    EXPECT_EQ(backend.read_key("Hit any key "), EOF);
}

// A screen of any size, keys scripted, and what it shows kept: every wait for a key shows as
// "[wait]" in the transcript. The keys are taken one at each wait (Space when none is left);
// an empty key is the end of input.
class FakeScreen : public ScreenDevice {
public:
    FakeScreen(int rows, int columns) : size_{rows, columns} {}

    void show(std::string_view bytes) override { shown += bytes; }
    bool input_waiting() override { return waiting; }
    std::string wait_key(std::string_view prompt) override
    {
        EXPECT_TRUE(shown.ends_with(prompt));
        shown += "[wait]";
        ++waits;
        if (!resizes.empty()) {
            size_ = resizes.front();
            resizes.pop_front();
        }
        if (keys.empty()) return " ";
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }
    Size size() override { return size_; }

    std::string shown;
    bool waiting = false;
    int waits = 0;
    std::deque<std::string> keys;
    std::deque<Size> resizes;  // taken one at each wait

private:
    Size size_;
};

// The more-prompt, the wait for its key and its erasure, on a screen of that width: the prompt
// is cut to leave the last column free.
std::string more_at(int columns)
{
    std::string prompt =
        std::string("-- more: Space next page, q the rest --").substr(0, columns - 1);
    return "\033[7m" + prompt + "\033[0m[wait]\r\033[K";
}
const std::string more = more_at(10);

std::string lines(int count, const std::string& line = "line")
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += line + std::to_string(i) + "\n";
    return text;
}

// Where the pages of the text, written at once, end: the shown text with "|" at each pause.
std::string pages(int rows, int columns, const std::string& text, const std::string& prompt)
{
    FakeScreen device(rows, columns);
    Screen screen(device, false, true);
    screen.write(text);
    screen.before_read(prompt, Screen::Read::line);
    std::string_view rest = device.shown;
    std::string marked;
    std::string pause = more_at(columns);
    for (std::size_t at = rest.find(pause); at != std::string::npos; at = rest.find(pause)) {
        marked.append(rest.substr(0, at)).append("|");
        rest.remove_prefix(at + pause.size());
    }
    return marked.append(rest);
}

TEST(Pager, CountsTheRowsThatTheScreenFills)
{
    struct Case {
        const char* name;
        int rows, columns;
        std::string text;
        std::string expected;  // "|" where it pauses
    };
    const std::string ten(10, 'x');
    const Case cases[] = {
        {"a screenful exactly full", 5, 10, "a\nb\nc\nd\n", "a\nb\nc\nd\n"},
        {"one row more", 5, 10, "a\nb\nc\nd\ne\n", "a\nb\nc\nd\n|e\n"},
        {"blank rows go off the top without a pause", 5, 10, "\n\n\n\n\n\n\n", "\n\n\n\n\n\n\n"},
        {"a blank row before the text goes off unseen", 5, 10, "\na\nb\nc\nd\n", "\na\nb\nc\nd\n"},
        {"blank rows between texts count", 5, 10, "a\n\n\n\ne\n", "a\n\n\n\n|e\n"},
        {"blank rows after the text push it off", 5, 10, "a\n\n\n\n\n", "a\n\n\n\n|\n"},
        {"two pages and more", 3, 10, "a\nb\nc\nd\ne\n", "a\nb\n|c\nd\n|e\n"},
        {"a line one wider than the screen takes two rows", 5, 10, ten + "y\nb\nc\nd\n",
         ten + "y\nb\nc\n|d\n"},
        {"wrapped at the last row", 5, 10, "a\nb\nc\n" + ten + "y\n", "a\nb\nc\n" + ten + "|y\n"},
        {"a line exactly as wide as the screen takes one row", 5, 10,
         ten + "\n" + ten + "\n" + ten + "\n" + ten + "\n",
         ten + "\n" + ten + "\n" + ten + "\n" + ten + "\n"},
        {"a tab moves to the next multiple of 8", 5, 16, "abc\tdefghijk\nb\nc\nd\n",
         "abc\tdefghijk\nb\nc\nd\n"},
        {"a tab and one more cell wrap", 5, 16, "abc\tdefghijkl\nb\nc\nd\n",
         "abc\tdefghijkl\nb\nc\n|d\n"},
        {"tabs stop at the last column", 5, 10, "\t\t\tx\nb\nc\nd\n", "\t\t\tx\nb\nc\nd\n"},
        {"escape sequences take no cell", 5, 10,
         "\033[1;31m" + ten + "\033[0m\n\033]0;title\007b\nc\nd\n",
         "\033[1;31m" + ten + "\033[0m\n\033]0;title\007b\nc\nd\n"},
        {"a UTF-8 character takes one cell", 5, 5,
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\nb\nc\nd\n",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\nb\nc\nd\n"},
        {"a carriage return goes back to the first column", 5, 10, ten + "\r" + ten + "\nb\nc\nd\n",
         ten + "\r" + ten + "\nb\nc\nd\n"},
        {"a size unknown never pauses", 0, 0, lines(100), lines(100)},
        {"a tab alone counts as text", 5, 10, "\t\nb\nc\nd\ne\n", "\t\nb\nc\nd\n|e\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pages(c.rows, c.columns, c.text, ""), c.expected) << c.name;
}

TEST(Pager, PausesBeforeAPromptThatWouldPushUnseenTextOff)
{
    EXPECT_EQ(pages(5, 10, lines(4, "l"), "Command? "), lines(4, "l"));
    EXPECT_EQ(pages(5, 10, lines(4, "l"), "Course (0-9): "), lines(4, "l") + "|");
    EXPECT_EQ(pages(5, 20, lines(4, "l"), "Course (0-9): "), lines(4, "l"));
    // A blank first row goes off the top: the prompt fits below the four rows of text.
    EXPECT_EQ(pages(5, 10, "\n" + lines(4, "l"), "Command? "), "\n" + lines(4, "l"));
    EXPECT_EQ(pages(5, 10, lines(5, "l"), "Command? "), lines(4, "l") + "|l5\n");
}

// The galactic record as the computer prints it, at 80 x 24: a blank row, the heading, a blank
// row, the column numbers and 17 rows of the table, three blank rows, and the command prompt.
TEST(Pager, ShowsTheRecordAndThePromptOnOneScreen)
{
    std::string record =
        "\n     Computer Record of Galaxy for Quadrant 3,4\n\n     1     2     3\n";
    for (int row = 0; row < 17; ++row)
        record += "   ----- ----- -----\n";
    record += "\n\n\n";
    EXPECT_EQ(pages(24, 80, record, "Command? "), record);
}

TEST(Pager, ShowsTheMorePromptOnTheLastRowInReverseVideoAndErasesIt)
{
    FakeScreen device(24, 80);
    Screen screen(device, false, true);
    screen.write(lines(30));
    EXPECT_EQ(device.shown,
              lines(23) + more_at(80) + "line24\nline25\nline26\nline27\nline28\nline29\nline30\n");
    EXPECT_EQ(device.waits, 1);
}

TEST(Pager, GivesTheWholeScreenAgainAfterEveryRead)
{
    FakeScreen device(5, 10);
    Screen screen(device, false, true);
    for (int read = 0; read < 3; ++read) {
        screen.write(lines(4));
        screen.before_read("Command? ", Screen::Read::line);
    }
    EXPECT_EQ(device.waits, 0);
    screen.write(lines(5));
    EXPECT_EQ(device.waits, 1);
}

TEST(Pager, CountsTheRowsOfWritesThatSplitLinesAndCharacters)
{
    FakeScreen device(5, 4);
    Screen screen(device, false, true);
    const std::string text =
        "\xc3\xa9"
        "abc\033[1m\n\xc3\xa9"
        "bcd\nc\n\033[0md\ne\n";
    for (char byte : text)
        screen.write(std::string(1, byte));
    EXPECT_EQ(device.shown,
              "\xc3\xa9"
              "abc\033[1m\n\xc3\xa9"
              "bcd\nc\n\033[0md\n" +
                  more_at(4) + "e\n");
}

TEST(Pager, SkipsThePauseWhileInputWaits)
{
    FakeScreen device(5, 10);
    Screen screen(device, false, true);
    device.waiting = true;
    screen.write(lines(20));
    EXPECT_EQ(device.shown, lines(20));
    // Once the keys typed ahead are taken, a screenful from where the last pause was skipped.
    screen.before_read("Command? ", Screen::Read::line);
    device.waiting = false;
    screen.write(lines(5));
    EXPECT_EQ(device.waits, 1);
}

TEST(Pager, TakesTheSizeAfreshAfterAResize)
{
    FakeScreen device(5, 10);
    device.resizes = {{8, 10}, {3, 10}};
    Screen screen(device, false, true);
    screen.write(lines(4 + 7 + 2 + 1));
    EXPECT_EQ(device.shown, lines(4) + more +
                                "line5\nline6\nline7\nline8\nline9\nline10\nline11\n" + more +
                                "line12\nline13\n" + more + "line14\n");
}

TEST(Pager, EndsTheRunWhenTheInputEndsAtTheMorePrompt)
{
    FakeScreen device(5, 10);
    device.keys = {""};
    Screen screen(device, false, true);
    EXPECT_THROW(screen.write(lines(6)), InputExhausted);
    EXPECT_EQ(device.shown, lines(4) + more);
    screen.write(lines(2));
    screen.before_read("Command? ", Screen::Read::line);
    EXPECT_EQ(device.shown, lines(4) + more);
}

TEST(Pager, KeepsTheColoursOfTheScanAcrossAPause)
{
    FakeScreen device(6, 80);
    Screen screen(device, true, true);
    screen.write(scan(busy_map, "*RED*"));
    screen.before_read("Command? ", Screen::Read::line);
    std::string shown = device.shown;
    ASSERT_EQ(device.waits, 2);
    const std::string pause = more_at(80);
    for (std::size_t at = shown.find(pause); at != std::string::npos; at = shown.find(pause))
        shown.erase(at, pause.size());
    EXPECT_EQ(shown, coloured({scan(busy_map, "*RED*")}));
}

// The text of twelve rows written at once at 5 x 10, and then the prompt of a read of that kind,
// with `key` at the first more-prompt (Space at any later one): what is shown, "|" at each
// pause, and what the read is given.
struct Paged {
    std::string shown;
    std::string given;
};
Paged paged_with(const std::string& key, Screen::Read read, const std::string& prompt)
{
    FakeScreen device(5, 10);
    device.keys = {key};
    Screen screen(device, false, true);
    screen.write(lines(12, "l"));
    Paged result;
    result.given = screen.before_read(prompt, read);
    std::string pause = more_at(10);
    std::string_view rest = device.shown;
    for (std::size_t at = rest.find(pause); at != std::string::npos; at = rest.find(pause)) {
        result.shown.append(rest.substr(0, at)).append("|");
        rest.remove_prefix(at + pause.size());
    }
    result.shown.append(rest);
    return result;
}

TEST(Pager, TheKeyAtAMorePromptShowsTheNextPageOrTheRestAndIsKeptForALine)
{
    const std::string all = lines(12, "l");
    const std::string page_by_page = lines(4, "l") + "|l5\nl6\nl7\nl8\n|l9\nl10\nl11\nl12\n";
    const std::string at_once = lines(4, "l") + "|" + all.substr(lines(4, "l").size());
    struct Case {
        const char* name;
        std::string key;
        std::string shown;
        std::string kept;  // what a line read is given
    };
    const Case cases[] = {
        {"Space", " ", page_by_page, ""},
        {"Enter as a carriage return", "\r", page_by_page, ""},
        {"Enter as a line feed", "\n", page_by_page, ""},
        {"q", "q", at_once, ""},
        {"a letter", "l", at_once, "l"},
        {"Q is not q", "Q", at_once, "Q"},
        {"a digit", "7", at_once, "7"},
        {"an arrow", "\033[A", at_once, "\033[A"},
        {"Alt-x", "\033x", at_once, "\033x"},
        {"a paste's beginning", "\033[200~", at_once, "\033[200~"},
        {"a character of two bytes", "\xc3\xa9", at_once, "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        Paged line = paged_with(c.key, Screen::Read::line, "Command? ");
        EXPECT_EQ(line.shown, c.shown) << c.name;
        EXPECT_EQ(line.given, c.kept) << c.name;
        // A question of one key waits for a key of its own.
        Paged key = paged_with(c.key, Screen::Read::key, "Any key? ");
        EXPECT_EQ(key.shown, c.shown) << c.name;
        EXPECT_EQ(key.given, "") << c.name;
    }
}

// After q or a kept key nothing stops until the read, not even for its prompt; the read
// takes the key once, and the next output is paged again.
TEST(Pager, TheRestRunsUpToTheNextReadOnly)
{
    for (const std::string key : {"q", "x"}) {
        FakeScreen device(5, 10);
        device.keys = {key};
        Screen screen(device, false, true);
        screen.write(lines(8));
        EXPECT_EQ(screen.before_read("Course (0-9): ", Screen::Read::line), key == "x" ? "x" : "");
        EXPECT_EQ(device.waits, 1) << key;
        EXPECT_EQ(screen.before_read("Command? ", Screen::Read::line), "") << key;
        screen.write(lines(6));
        EXPECT_EQ(device.waits, 2) << key;
    }
    FakeScreen device(5, 10);
    Screen screen(device, false, true);
    screen.write(lines(8));
    screen.before_read("Course (0-9): ", Screen::Read::line);
    EXPECT_EQ(device.waits, 2);
}

TEST(Pager, ShowsEverythingAsItComesWithoutPaging)
{
    FakeScreen device(5, 10);
    Screen screen(device, true, false);
    screen.write(lines(30) + scan(busy_map, "GREEN"));
    EXPECT_EQ(screen.before_read("Command? ", Screen::Read::line), "");
    EXPECT_EQ(device.waits, 0);
    EXPECT_EQ(device.shown, lines(30) + coloured({scan(busy_map, "GREEN")}));
}

// The command names the program as the shell would take it back: as it was started, or in
// single quotes when the shell would take a character of it for something else.
TEST(SeedLine, NamesTheProgramAsAShellTakesIt)
{
    struct Case {
        std::string program;
        std::string command;
    };
    const Case cases[] = {
        {"whiskerwanderlux", "whiskerwanderlux"},
        {"build/whiskerwanderlux", "build/whiskerwanderlux"},
        {"/usr/games/whiskerwanderlux", "/usr/games/whiskerwanderlux"},
        {"../my-build_2.0/whiskerwanderlux", "../my-build_2.0/whiskerwanderlux"},
        {"", "whiskerwanderlux"},
        {"/opt/space games/whiskerwanderlux", "'/opt/space games/whiskerwanderlux'"},
        {"/home/kit/cat's/whiskerwanderlux", "'/home/kit/cat'\\''s/whiskerwanderlux'"},
        {"''", "''\\'''\\'''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(posix_command(c.program), c.command) << c.program;
    for (char special : std::string("$`\"\\*?[]~=%&;<>|(){}#! \t\n^")) {
        std::string program = std::string("a") + special + "b";
        EXPECT_EQ(posix_command(program), "'" + program + "'") << program;
    }
}

// The largest seed's line still fits on a row of 80 columns; a path as long as a path can be
// is named whole.
TEST(SeedLine, NamesTheSeedAndTheCommandThatPlaysItAgain)
{
    EXPECT_EQ(seed_line(4294967295U, "whiskerwanderlux"),
              "Galaxy seed 4294967295; play it again with: whiskerwanderlux --seed 4294967295\n");
    EXPECT_LT(seed_line(4294967295U, "whiskerwanderlux").size() - 1, 80U);
    std::string folder = "/tmp/a folder";
    while (folder.size() < 4096 - 20)
        folder += "/deeper";
    std::string program = folder + "/whiskerwanderlux";
    EXPECT_EQ(seed_line(0, posix_command(program)),
              "Galaxy seed 0; play it again with: '" + program + "' --seed 0\n");
}

}  // namespace
}  // namespace wwl

/*
 * Checks the helpers behind line editing: which commands complete a typed beginning, which prompts
 * keep a history and under what name, and which key sequences a line accepts. The helpers are
 * called directly with tables of cases. A last test plays a short scripted game and records the
 * prompts it really asks, so that the history and completion rules are tied to the game's own
 * texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "editing.h"
#include "random.h"
#include "screens.h"

namespace wwl::testing {
namespace {

using Words = std::vector<std::string_view>;

// The words of the printed command list, in its order.
Words listed_words()
{
    // Static because the returned words are views into this string and must outlive the call.
    static const std::string list = command_list;
    Words words;
    // The first word follows the first double space; later ones must follow a line break and two
    // spaces, so double spaces inside a description are not taken for commands.
    for (std::size_t at = list.find("  "); at != std::string::npos; at = list.find("\n  ", at)) {
        at = list.find_first_not_of(" \n", at);
        words.push_back(std::string_view(list).substr(at, 3));
    }
    return words;
}

TEST(CommandCompletion, OffersEveryListedCommandAndNothingElse)
{
    EXPECT_EQ(commands_beginning(""), listed_words());
}

TEST(CommandCompletion, OffersTheCommandsThatBeginWithWhatIsTyped)
{
    struct Case {
        const char* typed;
        Words offered;
    };
    // Matching is by exact prefix: capitals and a leading space find nothing, and a complete word
    // still offers itself.
    const Case cases[] = {
        {"n", {"nav", "nvh"}}, {"na", {"nav"}}, {"nav", {"nav"}}, {"s", {"srs", "she"}},
        {"t", {"tor"}},        {"tu", {}},      {"tun", {}},      {"x", {"xxx"}},
        {"navx", {}},          {"N", {}},       {" n", {}},       {"q", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commands_beginning(c.typed), c.offered) << '"' << c.typed << '"';
}

TEST(CommandCompletion, AddsTheBeginningThatTheOfferedWordsShare)
{
    struct Case {
        const char* typed;
        Words words;
        const char* added;
    };
    // What is added is the common beginning of all the words, less what is typed: nav and nvh
    // share n, so typing n adds nothing while an empty line gains n.
    const Case cases[] = {
        {"na", {"nav"}, "v"},
        {"", {"nav"}, "nav"},
        {"nav", {"nav"}, ""},
        {"n", {"nav", "nvh"}, ""},
        {"", {"nav", "nvh"}, "n"},
        {"", {"srs", "she"}, "s"},
        {"", {"nav", "srs", "lrs"}, ""},
        {"x", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completion_of(c.typed, c.words), c.added) << '"' << c.typed << '"';
}

TEST(PromptHistory, APromptIsNamedByItsTextWithoutItsNumbers)
{
    // The point in 0.2 must go along with the digits, or the two ranges would leave different
    // names and split one history.
    EXPECT_EQ(history_name("Warp Factor (0-8): "), history_name("Warp Factor (0-0.2): "));
    EXPECT_EQ(history_name("Command? "), "Command? ");
    EXPECT_EQ(history_name("Course (0-9): "), "Course (-): ");
    const char* distinct[] = {"Command? ", "Course (0-9): ", "Warp Factor (0-8): ",
                              "Number of units to fire: ", "Input number of units to shields: "};
    for (const char* one : distinct) {
        for (const char* other : distinct) {
            if (one != other) {
                EXPECT_NE(history_name(one), history_name(other)) << one << other;
            }
        }
    }
}

TEST(LineKeys, KeysWithoutAMeaningAtALineAreNotPassedOn)
{
    // F1, F5, F12, PageUp, PageDown, Insert, Shift-Tab, Alt-Up and the markers of a paste.
    for (const char* sequence : {"\033OP", "\033[15~", "\033[24~", "\033[5~", "\033[6~", "\033[2~",
                                 "\033[Z", "\033[1;3A", "\033[200~", "\033[201~"})
        EXPECT_FALSE(is_line_key(sequence)) << sequence + 1;
    // The arrows count in both forms a terminal may send, with [ or with O. The failure text skips
    // the escape character so that it does not act on the terminal.
    for (const char* sequence : {"\033[A", "\033OB", "\033[C", "\033OD", "\033[H", "\033[4~"})
        EXPECT_TRUE(is_line_key(sequence)) << sequence + 1;
}

// A player's reads, as a script gives them, with the prompt of every line read kept.
class PromptsKept final : public ScriptBackend {
public:
    using ScriptBackend::ScriptBackend;

    bool read_line(std::string& text, std::string_view prompt) override
    {
        // Recorded before the read, so a prompt is kept even if no input is left; stored as a
        // string because the view may not outlive the call.
        prompts.emplace_back(prompt);
        return ScriptBackend::read_line(text, prompt);
    }

    std::vector<std::string> prompts;
};

// The game's own prompts, as a line read receives them: the two questions are the only ones
// not kept, and the command prompt is the one that completes.
TEST(PromptHistory, TheGamesQuestionsAreNotKeptAndItsCommandPromptCompletes)
{
    // The x before she answers a wait for a single key, which is no line read and so adds no
    // prompt to the list.
    auto backend = std::make_unique<PromptsKept>("n\nxshe\n300\nnav\n1\n0.1\nxxx\nno\n");
    // Taken before the move; the object stays valid as long as the console that owns it.
    PromptsKept& reads = *backend;
    Console console(std::move(backend));
    MersenneRandom random;
    Game game(console, random, 1);
    game.run();

    const std::vector<std::string> expected = {
        "Do you need instructions (y/n): ",
        "Command? ",
        "Input number of units to shields: ",
        "Command? ",
        "Course (0-9): ",
        "Warp Factor (0-8): ",
        "Command? ",
        "If there is a volunteer, let him step forward and   enter 'MEYAOU': ",
    };
    ASSERT_EQ(reads.prompts, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        bool question = i == 0 || i + 1 == expected.size();
        EXPECT_EQ(keeps_history(expected[i]), !question) << expected[i];
    }
    EXPECT_EQ(expected[1], command_prompt);
}

}  // namespace
}  // namespace wwl::testing

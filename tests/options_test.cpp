/*
 * Checks how a command line becomes an Options value, and how the colour choice in it is weighed
 * against the terminal and the environment. Most tests run a table of argument lists through one
 * helper, which calls parse_options, and then look at the fields of the result. A refused argument
 * shows up as a text in the error field, and an empty error means the line was accepted. The order
 * of the arguments matters throughout: later settings replace earlier ones, while help, version or
 * an error settles the outcome at once.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "options.h"

namespace wwl {
namespace {

Options parse(std::initializer_list<const char*> args)
{
    // The program's name fills argv[0], so the arguments under test start at index 1 and count
    // towards argc from there. No null pointer ends the array, so argc alone bounds it.
    std::vector<const char*> argv{"whiskerwanderlux"};
    argv.insert(argv.end(), args);
    return parse_options(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, NoArgumentsLeaveTheClockToSeedTheGame)
{
    Options options = parse({});
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
    EXPECT_EQ(options.error, "");
}

TEST(Options, AcceptsADecimalSeedInEitherForm)
{
    // The cases may hold initializer_lists because Case is an aggregate, which keeps the lists'
    // arrays alive as long as the table. Giving Case a constructor could leave them dangling.
    struct Case {
        std::initializer_list<const char*> args;
        std::uint32_t seed;
    };
    // 4294967295 is the largest value 32 bits hold. Leading zeros are accepted, and arguments that
    // are no option, such as "somefile" and "-x", are passed over on either side of the seed.
    const Case cases[] = {
        {{"--seed", "42"}, 42}, {{"--seed=42"}, 42},
        {{"--seed", "0"}, 0},   {{"--seed=4294967295"}, 4294967295u},
        {{"--seed", "007"}, 7}, {{"somefile", "--seed", "9", "-x"}, 9},
    };
    for (const Case& c : cases) {
        Options options = parse(c.args);
        EXPECT_EQ(options.error, "") << *c.args.begin();
        // An assertion that ends the test, because reading an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(options.seed.has_value()) << *c.args.begin();
        EXPECT_EQ(*options.seed, c.seed);
    }
}

TEST(Options, RefusesASeedThatIsNotADecimalInRange)
{
    // 4294967296 is one more than 32 bits hold, and the row of nines overflows 64 bits as well.
    // The standard strtoul would take "-1", "+5", " 12" and the start of "12x", so a parser built
    // on it needs checks of its own.
    const std::initializer_list<const char*> cases[] = {
        {"--seed"},        {"--seed="},      {"--seed", "4294967296"},
        {"--seed", "-1"},  {"--seed", "+5"}, {"--seed", "12x"},
        {"--seed", " 12"}, {"--seed=abc"},   {"--seed", "99999999999999999999999"},
    };
    for (const auto& args : cases) {
        Options options = parse(args);
        EXPECT_NE(options.error, "")
            << *args.begin() << " " << (args.size() > 1 ? args.begin()[1] : "");
        // The message must be a single line without its own newline, and must name the option at
        // fault.
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
        EXPECT_NE(options.error.find("--seed"), std::string::npos);
    }
}

TEST(Options, RecognisesHelpAndVersionAndIgnoresEverythingElse)
{
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    // "--seedling" begins like "--seed" but is another word: matching by prefix alone would
    // misread it. "-h" is no short form of --help.
    Options other = parse({"-h", "--verbose", "help", "--seedling"});
    EXPECT_FALSE(other.help);
    EXPECT_FALSE(other.version);
    EXPECT_FALSE(other.seed.has_value());
    EXPECT_EQ(other.error, "");
}

// As getopt takes them: left to right, the first of --help, --version and a bad --seed acting
// alone, and the argument of --seed whatever it looks like.
TEST(Options, AreTakenLeftToRight)
{
    struct Case {
        std::initializer_list<const char*> args;
        bool help;
        bool version;
        bool error;
    };
    // In "--seed --help" the second word is taken as the seed, fails as a number and gives an
    // error, so help stays false. In "--seed 1 --help --seed x" help comes first, and the bad seed
    // after it is never reported. A bad --color value ends the parse just as a bad seed does.
    const Case cases[] = {
        {{"--help", "--version"}, true, false, false},
        {{"--version", "--help"}, false, true, false},
        {{"--help", "--seed", "x"}, true, false, false},
        {{"--version", "--seed=x"}, false, true, false},
        {{"--seed", "x", "--help"}, false, false, true},
        {{"--seed=", "--version"}, false, false, true},
        {{"--seed", "--help"}, false, false, true},
        {{"--seed", "1", "--seed", "x", "--help"}, false, false, true},
        {{"--seed", "1", "--help", "--seed", "x"}, true, false, false},
        {{"--color=x", "--help"}, false, false, true},
        {{"--version", "--color=x"}, false, true, false},
        {{"--color=never", "--seed", "x", "--color=y"}, false, false, true},
    };
    for (const Case& c : cases) {
        Options options = parse(c.args);
        std::string args;
        for (const char* arg : c.args)
            args += std::string(" ") + arg;
        EXPECT_EQ(options.help, c.help) << args;
        EXPECT_EQ(options.version, c.version) << args;
        EXPECT_EQ(!options.error.empty(), c.error) << args << ": " << options.error;
    }
}

TEST(Options, ALaterSeedOrDailyOverridesAnEarlierOne)
{
    struct Case {
        std::initializer_list<const char*> args;
        std::optional<std::uint32_t> seed;
        bool daily;
    };
    // Each of the two options clears the other: "--seed 5 --daily" leaves no seed, and "--daily
    // --seed 5" leaves seed 5 with daily false. "--daily=1" is not the option, since it takes no
    // value.
    const Case cases[] = {
        {{"--daily"}, std::nullopt, true},
        {{"--seed", "5", "--daily"}, std::nullopt, true},
        {{"--daily", "--seed", "5"}, 5, false},
        {{"--daily", "--seed=20261231", "--daily"}, std::nullopt, true},
        {{"--daily=1", "-daily", "daily"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Options options = parse(c.args);
        EXPECT_EQ(options.error, "") << *c.args.begin();
        EXPECT_EQ(options.seed, c.seed) << c.args.size() << " from " << *c.args.begin();
        EXPECT_EQ(options.daily, c.daily) << c.args.size() << " from " << *c.args.begin();
    }

    EXPECT_EQ(parse({"--seed", "1", "--seed=2"}).seed, std::optional<std::uint32_t>(2));
    EXPECT_EQ(parse({"--seed=7", "x", "--seed", "0"}).seed, std::optional<std::uint32_t>(0));
    // A good seed further on does not repair a bad one: the error still quotes 'abc'.
    Options bad_first = parse({"--seed=abc", "--seed", "5"});
    EXPECT_NE(bad_first.error.find("'abc'"), std::string::npos) << bad_first.error;
}

TEST(Options, ColourIsAutomaticUnlessAskedOtherwiseTheLastAskingCounting)
{
    struct Case {
        std::initializer_list<const char*> args;
        ColourWhen when;
    };
    // A bare "--color" means always and does not take the next argument as its value, so in
    // "--color never" the second word is ignored and the result is always.
    const Case cases[] = {
        {{}, ColourWhen::automatic},
        {{"--color=auto"}, ColourWhen::automatic},
        {{"--color=always"}, ColourWhen::always},
        {{"--color=never"}, ColourWhen::never},
        {{"--color"}, ColourWhen::always},
        {{"--color=never", "--seed", "3", "--color"}, ColourWhen::always},
        {{"--color=always", "--color=auto"}, ColourWhen::automatic},
        {{"--colour=never", "-color=never", "--color", "never"}, ColourWhen::always},
    };
    for (const Case& c : cases) {
        Options options = parse(c.args);
        EXPECT_EQ(options.error, "");
        // The first case has no arguments, so the message gives the size of the list; its first
        // element does not exist.
        EXPECT_EQ(options.colour, c.when) << c.args.size();
    }
    EXPECT_EQ(parse({"--color=never", "--seed", "3"}).seed, std::optional<std::uint32_t>(3));
}

TEST(Options, RefusesAColourWhenThatIsNotAutoAlwaysOrNever)
{
    struct Case {
        const char* arg;
        const char* error;
    };
    // The words are matched exactly, so a capital letter or a trailing blank is refused. An empty
    // value has a message of its own.
    const Case cases[] = {
        {"--color=", "--color needs auto, always or never"},
        {"--color=sometimes", "--color: 'sometimes' is not auto, always or never"},
        {"--color=Always", "--color: 'Always' is not auto, always or never"},
        {"--color=never ", "--color: 'never ' is not auto, always or never"},
        {"--color=yes", "--color: 'yes' is not auto, always or never"},
    };
    // The valid --color=always that follows must not replace the error from the first argument.
    for (const Case& c : cases)
        EXPECT_EQ(parse({c.arg, "--color=always"}).error, c.error) << c.arg;
}

TEST(Options, ColourIsWantedAtATerminalThatShowsItUnlessRefused)
{
    struct Case {
        ColourWhen when;
        bool at_terminal;
        const char* term;
        const char* no_colour;
        bool wanted;
    };
    // Only the automatic choice looks at the surroundings: it needs a terminal and a term that is
    // set, not empty and not "dumb". An empty no_colour counts as unset, while any other text
    // refuses colour, even "0". The choices always and never override all of this.
    const Case cases[] = {
        {ColourWhen::automatic, true, "xterm-256color", nullptr, true},
        {ColourWhen::automatic, true, "xterm", "", true},
        {ColourWhen::automatic, false, "xterm", nullptr, false},
        {ColourWhen::automatic, true, nullptr, nullptr, false},
        {ColourWhen::automatic, true, "", nullptr, false},
        {ColourWhen::automatic, true, "dumb", nullptr, false},
        {ColourWhen::automatic, true, "xterm", "1", false},
        {ColourWhen::automatic, true, "xterm", "0", false},
        {ColourWhen::always, false, nullptr, "1", true},
        {ColourWhen::always, true, "dumb", nullptr, true},
        {ColourWhen::never, true, "xterm", nullptr, false},
    };
    for (const Case& c : cases) {
        // A null pointer stands for an unset variable and must not be streamed as text, hence the
        // "(unset)" in the message.
        EXPECT_EQ(wants_colour(c.when, c.at_terminal, c.term, c.no_colour), c.wanted)
            << static_cast<int>(c.when) << c.at_terminal << (c.term ? c.term : "(unset)")
            << (c.no_colour ? c.no_colour : "(unset)");
    }
}

TEST(Options, TheUsageNamesEveryOptionInLinesOfFewerThan80Columns)
{
    std::string usage = usage_text;
    for (const char* option : {"--seed", "--daily", "--color=WHEN", "--help", "--version", "auto",
                               "always", "never", "NO_COLOR"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The newline is not counted in a line's length, so 79 characters pass and 80 fail.
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
         start = end + 1)
        EXPECT_LT(end - start, 80u) << usage.substr(start, end - start);
}

}  // namespace
}  // namespace wwl

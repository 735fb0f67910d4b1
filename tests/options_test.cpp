#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "options.h"

namespace wwl {
namespace {

Options parse(std::initializer_list<const char*> args)
{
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
    struct Case {
        std::initializer_list<const char*> args;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {{"--seed", "42"}, 42}, {{"--seed=42"}, 42},
        {{"--seed", "0"}, 0},   {{"--seed=4294967295"}, 4294967295u},
        {{"--seed", "007"}, 7}, {{"somefile", "--seed", "9", "-x"}, 9},
    };
    for (const Case& c : cases) {
        Options options = parse(c.args);
        EXPECT_EQ(options.error, "") << *c.args.begin();
        ASSERT_TRUE(options.seed.has_value()) << *c.args.begin();
        EXPECT_EQ(*options.seed, c.seed);
    }
}

TEST(Options, RefusesASeedThatIsNotADecimalInRange)
{
    const std::initializer_list<const char*> cases[] = {
        {"--seed"},        {"--seed="},      {"--seed", "4294967296"},
        {"--seed", "-1"},  {"--seed", "+5"}, {"--seed", "12x"},
        {"--seed", " 12"}, {"--seed=abc"},   {"--seed", "99999999999999999999999"},
    };
    for (const auto& args : cases) {
        Options options = parse(args);
        EXPECT_NE(options.error, "")
            << *args.begin() << " " << (args.size() > 1 ? args.begin()[1] : "");
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
        EXPECT_NE(options.error.find("--seed"), std::string::npos);
    }
}

TEST(Options, RecognisesHelpAndVersionAndIgnoresEverythingElse)
{
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    Options other = parse({"-h", "--verbose", "help", "--seedling"});
    EXPECT_FALSE(other.help);
    EXPECT_FALSE(other.version);
    EXPECT_FALSE(other.seed.has_value());
    EXPECT_EQ(other.error, "");
}

}  // namespace
}  // namespace wwl

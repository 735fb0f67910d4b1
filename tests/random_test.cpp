/*
 * Pins down the game's random helpers, its rounding and its seeding. The helper tests queue raw
 * values from 0 to 32767 with draws() and check what get_rand(), function_r() and rnd() make of
 * them. The generator tests use a real MersenneRandom and compare it with a known output or with
 * its own replay. The seed tests follow a fixed seed through Game and run_seed().
 */
#include <array>
#include <ctime>
#include <limits>

#include "options.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

using RandomHelpers = GameTest;

TEST_F(RandomHelpers, GetRandTakesTheRemainderOfOneRawDrawPlusOne)
{
    struct Case {
        int raw, n, expected;
    };
    const Case cases[] = {
        {0, 1, 1},        {32767, 1, 1}, {0, 100, 1}, {99, 100, 100}, {100, 100, 1},
        {32767, 100, 68}, {19, 20, 20},  {20, 20, 1}, {8, 9, 9},      {9, 9, 1},
    };
    for (const Case& c : cases) {
        draws({c.raw});
        EXPECT_EQ(game.get_rand(c.n), c.expected) << "raw " << c.raw << ", n " << c.n;
    }
}

TEST_F(RandomHelpers, GetRandOfAHundredFavoursTheLowResultsByTheRemainderRule)
{
    // Each raw value is queued once, so the counts are exact and not a matter of chance. 32768 is
    // 327 * 100 + 68, which gives the results 1 to 68 one extra hit each.
    for (int raw = 0; raw <= 32767; ++raw)
        draws({raw});
    std::array<int, 101> count{};
    for (int i = 0; i <= 32767; ++i)
        ++count[static_cast<std::size_t>(game.get_rand(100))];
    EXPECT_EQ(count[0], 0);
    for (int result = 1; result <= 100; ++result)
        EXPECT_EQ(count[static_cast<std::size_t>(result)], result <= 68 ? 328 : 327)
            << "result " << result;
}

TEST_F(RandomHelpers, FunctionRGivesEverySectorEquallyOftenAndNothingOutside)
{
    for (int raw = 0; raw <= 32767; ++raw)
        draws({raw});
    std::array<int, 10> count{};
    for (int i = 0; i <= 32767; ++i) {
        int sector = game.function_r();
        // The range is asserted before the value is used as an index. 32768 / 8 leaves no
        // remainder, hence exactly 4096 for each sector.
        ASSERT_GE(sector, 1);
        ASSERT_LE(sector, 8);
        ++count[static_cast<std::size_t>(sector)];
    }
    for (int sector = 1; sector <= 8; ++sector)
        EXPECT_EQ(count[static_cast<std::size_t>(sector)], 4096) << "sector " << sector;
}

TEST_F(RandomHelpers, RndReachesBothEndsExactly)
{
    // The divisor is 32767, so 1.0 itself can come out, and a caller that scales the result must
    // allow for its upper end.
    draws({0, 32767, 16383});
    EXPECT_EQ(game.rnd(), 0.0);
    EXPECT_EQ(game.rnd(), 1.0);
    EXPECT_EQ(game.rnd(), 16383 / 32767.0);
}

TEST(Cint, AddsOneHalfAndTruncatesTowardZero)
{
    struct Case {
        double x;
        int expected;
    };
    // Negative values do not round to the nearest: -1.49 + 0.5 is -0.99, which truncates to 0, and
    // -2.6 + 0.5 is -2.1, which gives -2.
    const Case cases[] = {
        {3.5, 4},   {2.5, 3},   {2.49, 2},  {0.49, 0},  {-0.5, 0},  {-0.51, 0},
        {-1.49, 0}, {-1.5, -1}, {-1.6, -1}, {-2.6, -2}, {64.8, 65}, {7.999, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cint(c.x), c.expected) << "cint(" << c.x << ")";
}

TEST(Cint, SaturatesBeyondTheIntegerRange)
{
    // Converting a double outside the range of int is undefined in C++, so the limits must apply
    // before the cast. The half is added first: 2147483647.4 still fits, while 2147483647.5
    // reaches 2147483648 and saturates.
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(cint(2147483646.4), 2147483646);
    EXPECT_EQ(cint(2147483647.4), 2147483647);
    EXPECT_EQ(cint(2147483647.5), INT32_MAX);
    EXPECT_EQ(cint(1e300), INT32_MAX);
    EXPECT_EQ(cint(inf), INT32_MAX);
    EXPECT_EQ(cint(-2147483648.4), -2147483647);
    EXPECT_EQ(cint(-2147483649.0), INT32_MIN);
    EXPECT_EQ(cint(-2147483650.0), INT32_MIN);
    EXPECT_EQ(cint(-1e300), INT32_MIN);
    EXPECT_EQ(cint(-inf), INT32_MIN);
}

// The twister's 10000th output from its default seed 5489 is 4123659995, whose top 15 bits
// are 31461.
TEST(MersenneRandom, GivesTheTopFifteenBitsOfTheTwister)
{
    MersenneRandom random;
    random.seed(5489);
    int raw = 0;
    for (int i = 0; i < 10000; ++i) {
        raw = random.raw();
        ASSERT_GE(raw, 0);
        ASSERT_LE(raw, 32767);
    }
    EXPECT_EQ(raw, 31461);
}

TEST(MersenneRandom, ReseedingReplaysTheSequence)
{
    MersenneRandom random;
    random.seed(7);
    // A braced list is evaluated from left to right, so the array holds the draws in order.
    int first[3] = {random.raw(), random.raw(), random.raw()};
    random.seed(7);
    for (int expected : first)
        EXPECT_EQ(random.raw(), expected);
}

TEST(Randomize, SeedsWithTheFixedSeedWhenOneIsGiven)
{
    Console console("");
    MersenneRandom random;
    Game game(console, random, 5489);
    // Moves the generator off the expected sequence after the game is built, so only randomize()
    // can bring it back to seed 5489.
    random.seed(1);
    game.randomize();
    for (int i = 1; i < 10000; ++i)
        random.raw();
    EXPECT_EQ(random.raw(), 31461);
}

TEST(RunSeed, IsTheSeedGivenOrElseTheCalendarTimeInWholeSeconds)
{
    Options fixed;
    fixed.seed = 1473;
    EXPECT_EQ(run_seed(fixed), 1473u);
    // The clock may tick during the call, so the seed may match the time on either side of it.
    auto before = static_cast<std::uint32_t>(std::time(nullptr));
    std::uint32_t seed = run_seed(Options{});
    auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_TRUE(seed == before || seed == after) << seed;
}

}  // namespace
}  // namespace wwl::testing

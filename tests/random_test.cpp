/*
 * Checks the arithmetic that turns raw 15-bit draws (0 to 32767) into game numbers, the rounding
 * beside it, and the choice of the seed that starts the sequence. The helper tests queue raw
 * values with draws() and then call the game, so each expected result follows from a known draw.
 * The generator tests use the real twister against a published output. The seed tests pass in a
 * fixed time and, where the local date matters, a temporary time zone, so the machine's clock and
 * zone do not affect them.
 */
#include <array>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "options.h"
#include "test_game.h"

namespace wwl::testing {
namespace {

using RandomHelpers = GameTest;

// Sets the local time zone, by TZ, for as long as it lives; the zone found comes back after.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        const char* found = std::getenv("TZ");
        // Keeps a copy, since the pointer from getenv may not survive the change to TZ that
        // follows. An empty optional records that TZ was unset, which differs from set but empty.
        if (found != nullptr) found_ = found;
        set(zone);
    }
    ~LocalZone() { set(found_ ? found_->c_str() : nullptr); }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    static void set(const char* zone)
    {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so null and "" both unset it here.
        _putenv_s("TZ", zone != nullptr ? zone : "");
        _tzset();
#else
        if (zone != nullptr) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take up the new TZ, as not every local time conversion rereads it.
        tzset();
#endif
    }

    std::optional<std::string> found_;
};

TEST_F(RandomHelpers, GetRandTakesTheRemainderOfOneRawDrawPlusOne)
{
    struct Case {
        int raw, n, expected;
    };
    // For example, raw 32767 with n 100 leaves 67, plus one is 68; raw 100 wraps round to 1.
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
    for (int raw = 0; raw <= 32767; ++raw)
        draws({raw});
    std::array<int, 101> count{};
    for (int i = 0; i <= 32767; ++i)
        ++count[static_cast<std::size_t>(game.get_rand(100))];
    EXPECT_EQ(count[0], 0);
    // The 32768 raw values make 327 full hundreds and 68 left over, so results 1 to 68 come up
    // once more than the rest.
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
        // Asserted before the value is used as an index, so a bad sector stops the test instead of
        // writing outside the array.
        ASSERT_GE(sector, 1);
        ASSERT_LE(sector, 8);
        ++count[static_cast<std::size_t>(sector)];
    }
    // 32768 raw values divide evenly among 8 sectors, 4096 each, so there is no bias here.
    for (int sector = 1; sector <= 8; ++sector)
        EXPECT_EQ(count[static_cast<std::size_t>(sector)], 4096) << "sector " << sector;
}

TEST_F(RandomHelpers, RndReachesBothEndsExactly)
{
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
    // Negative halves go toward zero: -1.5 becomes -1.0 and gives -1, while -1.49 becomes -0.99
    // and gives 0.
    const Case cases[] = {
        {3.5, 4},   {2.5, 3},   {2.49, 2},  {0.49, 0},  {-0.5, 0},  {-0.51, 0},
        {-1.49, 0}, {-1.5, -1}, {-1.6, -1}, {-2.6, -2}, {64.8, 65}, {7.999, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cint(c.x), c.expected) << "cint(" << c.x << ")";
}

TEST(Cint, SaturatesBeyondTheIntegerRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(cint(2147483646.4), 2147483646);
    EXPECT_EQ(cint(2147483647.4), 2147483647);
    // The half is added before the limit applies: 2147483647.9 still truncates to the maximum,
    // while 2147483647.5 reaches 2147483648 and saturates.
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
    // Puts the generator in another state, so the test passes only if randomize() itself seeds it
    // with 5489.
    random.seed(1);
    game.randomize();
    for (int i = 1; i < 10000; ++i)
        random.raw();
    EXPECT_EQ(random.raw(), 31461);
}

TEST(RunSeed, IsTheSeedGivenOrTheDaysOrElseTheCalendarTimeInWholeSeconds)
{
    const std::time_t now = 1798761600;  // 2027-01-01 00:00:00 UTC
    Options fixed;
    fixed.seed = 1473;
    EXPECT_EQ(run_seed(fixed, now), 1473u);
    EXPECT_EQ(run_seed(Options{}, now), 1798761600u);
    LocalZone zone("UTC0");
    Options daily;
    daily.daily = true;
    EXPECT_EQ(run_seed(daily, now), 20270101u);
}

// Whose date counts: the player's own zone, east or west of Greenwich, changing at local
// midnight; leap days are days.
TEST(DailySeed, IsTheLocalDateWrittenAsANumber)
{
    struct Case {
        const char* zone;
        std::time_t now;
        std::uint32_t seed;
    };
    const std::time_t new_year = 1798761600;  // 2027-01-01 00:00:00 UTC
    // In TZ strings the sign is reversed: WWL-2 is two hours ahead of UTC, so its midnight comes
    // 7200 seconds before the UTC one, and WWL+5 has it 18000 seconds after.
    const Case cases[] = {
        {"UTC0", new_year - 1, 20261231},      {"UTC0", new_year, 20270101},
        {"WWL-2", new_year - 7201, 20261231},  {"WWL-2", new_year - 7200, 20270101},
        {"WWL+5", new_year + 17999, 20261231}, {"WWL+5", new_year + 18000, 20270101},
        {"UTC0", 1835438400, 20280229},        {"UTC0", 951868800 - 1, 20000229},
    };
    for (const Case& c : cases) {
        LocalZone zone(c.zone);
        EXPECT_EQ(daily_seed(c.now), c.seed) << c.zone << " " << c.now;
    }
}

}  // namespace
}  // namespace wwl::testing

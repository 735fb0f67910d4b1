// The formatter beside snprintf: given the same format text and the same arguments, both write
// the same bytes, for every value of the families below.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "console.h"
#include "format.h"

// The sanitizer build, many times slower, checks every WHISKERWANDERLUX_FORMAT_SAMPLE-th value
// of each family and as many fewer random values; the release build checks them all.
#ifndef WHISKERWANDERLUX_FORMAT_SAMPLE
#define WHISKERWANDERLUX_FORMAT_SAMPLE 1
#endif

namespace wwl {
namespace {

constexpr int sample = WHISKERWANDERLUX_FORMAT_SAMPLE;

// Windows's C runtime writes a NaN without its sign: there the texts of NaNs are stated.
#ifdef _WIN32
constexpr bool printf_signs_nan = false;
#else
constexpr bool printf_signs_nan = true;
#endif

// What the formatter writes, kept.
struct Text {
    std::string bytes;
    void append(const char* text, std::size_t length) { bytes.append(text, length); }
};

template <typename... Args>
std::string formatted(Format<std::type_identity_t<Args>...> format, Args... args)
{
    Text text;
    format.write(text, args...);
    return text.bytes;
}

// The formatter and snprintf write the same for the same format text and arguments.
#define EXPECT_AS_PRINTF(...)                                                            \
    do {                                                                                 \
        std::vector<char> expected(1 + std::snprintf(nullptr, 0, __VA_ARGS__));          \
        std::snprintf(expected.data(), expected.size(), __VA_ARGS__);                    \
        EXPECT_EQ(formatted(__VA_ARGS__), std::string(expected.data())) << #__VA_ARGS__; \
    } while (false)

double from_bits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string bits_of(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// The two real conversions of the game, %4.1f and %4.2f, checked value by value against
// snprintf; the first few values that differ are reported with both texts.
class RealConversions : public ::testing::Test {
protected:
    void TearDown() override
    {
        RecordProperty("values", std::to_string(checked_));
        EXPECT_EQ(differing_, 0) << differing_ << " of " << checked_ << " values differ:\n"
                                 << first_differences_;
    }

    void check(double value)
    {
        if (std::isnan(value) && !printf_signs_nan) {
            check_nan(value);
            return;
        }
        char expected[512];
        int length = std::snprintf(expected, sizeof expected, "%4.1f", value);
        compare(one_decimal, "%4.1f", value, expected, length);
        length = std::snprintf(expected, sizeof expected, "%4.2f", value);
        compare(two_decimals, "%4.2f", value, expected, length);
        ++checked_;
    }

    void check_nan(double value)
    {
        const char* stated = std::signbit(value) ? "-nan" : " nan";
        compare(one_decimal, "%4.1f", value, stated, 4);
        compare(two_decimals, "%4.2f", value, stated, 4);
        ++checked_;
    }

    // The value and its neighbours up to `ulps` representable doubles away on each side.
    void check_around(double value, int ulps)
    {
        check(value);
        double below = value, above = value;
        for (int i = 0; i < ulps; ++i) {
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
            check(below);
            check(above);
        }
    }

    std::mt19937_64 random{20240613};

private:
    struct Line {
        char text[512];
        std::size_t length = 0;
        void append(const char* bytes, std::size_t count)
        {
            std::memcpy(text + length, bytes, count);
            length += count;
        }
    };

    void compare(const Format<double>& format, const char* name, double value, const char* expected,
                 int length)
    {
        Line line;
        format.write(line, value);
        if (line.length == static_cast<std::size_t>(length) &&
            std::memcmp(line.text, expected, line.length) == 0)
            return;
        if (++differing_ <= 10)
            first_differences_ += std::string(name) + " of " + bits_of(value) + ": printf \"" +
                                  expected + "\", formatter \"" +
                                  std::string(line.text, line.length) + "\"\n";
    }

    static constexpr Format<double> one_decimal{"%4.1f"};
    static constexpr Format<double> two_decimals{"%4.2f"};

    long long checked_ = 0;
    long long differing_ = 0;
    std::string first_differences_;
};

// Facts of printf's %f that the game's screens show.
TEST(RealConversion, RoundsAnExactHalfToEvenAndKeepsTheSignOfZero)
{
    struct Case {
        double value;
        const char* one_decimal;
        const char* two_decimals;
    };
    const Case cases[] = {
        {0.125, " 0.1", "0.12"},    {0.375, " 0.4", "0.38"},
        {0.25, " 0.2", "0.25"},     {0.75, " 0.8", "0.75"},
        {2.5, " 2.5", "2.50"},      {-0.0, "-0.0", "-0.00"},
        {-0.001, "-0.0", "-0.00"},  {-1e-300, "-0.0", "-0.00"},
        {-0.05, "-0.1", "-0.05"},   {722.5, "722.5", "722.50"},
        {INFINITY, " inf", " inf"}, {-INFINITY, "-inf", "-inf"},
        {NAN, " nan", " nan"},      {1e20, "100000000000000000000.0", "100000000000000000000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatted("%4.1f", c.value), c.one_decimal) << bits_of(c.value);
        EXPECT_EQ(formatted("%4.2f", c.value), c.two_decimals) << bits_of(c.value);
    }
}

// Doubles of every exponent, infinities and NaNs with payloads among them.
TEST_F(RealConversions, RandomBitPatterns)
{
    for (int i = 0; i < 1'000'000 / sample; ++i)
        check(from_bits(random()));
}

// Both signs, magnitudes from a millionth to a thousand billion, and every mantissa.
TEST_F(RealConversions, RandomValuesOfTheGamesMagnitudes)
{
    std::uniform_int_distribution<int> exponent(-20, 40);
    for (int i = 0; i < 4'000'000 / sample; ++i) {
        std::uint64_t bits = random();
        std::uint64_t biased = static_cast<std::uint64_t>(1023 + exponent(random));
        check(from_bits((bits & 0x800F'FFFF'FFFF'FFFFull) | biased << 52));
    }
}

// Warp factors as typed: every decimal with three places up to 1000 and with four places up to
// 100, read as the console reads them, and the doubles on either side of each.
TEST_F(RealConversions, TypedDecimalsAndTheirNeighbours)
{
    char typed[32];
    for (int thousandths = 0; thousandths <= 1'000'000; thousandths += sample) {
        std::snprintf(typed, sizeof typed, "%d.%03d", thousandths / 1000, thousandths % 1000);
        check_around(parse_real(typed), 1);
    }
    for (int ten_thousandths = 0; ten_thousandths <= 1'000'000; ten_thousandths += sample) {
        std::snprintf(typed, sizeof typed, "-%d.%04d", ten_thousandths / 10000,
                      ten_thousandths % 10000);
        check_around(parse_real(typed), 1);
    }
}

// Every time left that the status report can show, in tenths of a day cut toward zero, and the
// repair estimates: a tenth for each damaged device, added one by one, and the quadrant's extra
// time, a random hundredth divided by 50.
TEST_F(RealConversions, TimesLeftAndRepairEstimates)
{
    for (int tenths = -1'000'000; tenths <= 1'000'000; tenths += sample)
        check(tenths * 0.1);
    for (int tenths : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX})
        check(tenths * 0.1);
    for (int damaged = 0; damaged <= 8; ++damaged) {
        double estimate = 0.0;
        for (int i = 0; i < damaged; ++i)
            estimate += 0.1;
        for (int roll = 1; roll <= 100; ++roll)
            check(estimate + roll / 100.0 / 50);
    }
}

// Directions and distances between integer sectors: a base course plus a quotient of small
// integers.
TEST_F(RealConversions, CoursesOfTheCalculator)
{
    for (double course : {1.0, 3.0, 5.0, 7.0})
        for (int numerator = -400; numerator <= 400; ++numerator)
            for (int denominator = 1; denominator <= 400; denominator += sample)
                check(course + static_cast<double>(numerator) / denominator);
}

// Exact halves of the last decimal shown (eighths and quarters), both signs, from 0 to 2^16
// and at random up to 2^49, and the doubles up to two steps on either side of each.
TEST_F(RealConversions, ExactHalvesAndTheDoublesBesideThem)
{
    for (int whole = 0; whole < (1 << 16); whole += sample)
        for (int eighths = 0; eighths < 8; ++eighths) {
            check_around(whole + eighths / 8.0, 2);
            check_around(-(whole + eighths / 8.0), 2);
        }
    for (int bits = 17; bits <= 49; ++bits)
        for (int i = 0; i < 2000 / sample; ++i) {
            double whole = static_cast<double>(random() >> (64 - bits));
            for (int eighths = 1; eighths < 8; eighths += 2)
                check_around(whole + eighths / 8.0, 2);
        }
}

// Zeros, the smallest and largest doubles, tiny negatives, powers of two and ten with their
// neighbours, infinities and NaNs.
TEST_F(RealConversions, ExtremesAndSpecialValues)
{
    for (double value :
         {0.0,      -0.0,        DBL_MIN,  -DBL_MIN,   DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MAX,
          -DBL_MAX, -1e-300,     -0.004,   -0.0049999, -0.005,       -0.0050001,    -0.04999,
          -0.05,    -0.05000001, -0.09999, 9.995,      99.995,       999.95})
        check_around(value, 3);
    for (int exponent = -1074; exponent <= 1023; ++exponent)
        check_around(std::ldexp(1.0, exponent), 2);
    char text[32];
    for (int exponent = -324; exponent <= 308; ++exponent) {
        std::snprintf(text, sizeof text, "1e%d", exponent);
        check_around(std::strtod(text, nullptr), 2);
        std::snprintf(text, sizeof text, "5e%d", exponent);
        check_around(std::strtod(text, nullptr), 2);
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    for (double value : {inf, -inf, nan, -nan, from_bits(0x7FF0'0000'0000'0001ull),
                         from_bits(0xFFF8'0000'0000'1234ull)})
        check(value);
}

// The integers: every value from -100,000 to 100,000, the limits and the powers of ten beside
// them, and random values of every size.
std::vector<long long> integers(long long low, long long high, int random_count)
{
    std::vector<long long> values;
    for (long long v = -100'000; v <= 100'000; ++v)
        values.push_back(v);
    for (long long power = 10; power <= high / 10; power *= 10)
        for (long long v : {power - 1, power, power + 1})
            values.insert(values.end(), {v, -v});
    values.insert(values.end(), {low, low + 1, high - 1, high});
    std::mt19937_64 random(7);
    for (int i = 0; i < random_count; ++i) {
        std::uint64_t magnitude = random() >> (random() % 64);
        for (auto value :
             {static_cast<long long>(magnitude), static_cast<long long>(0 - magnitude)})
            if (value >= low && value <= high) values.push_back(value);
    }
    return values;
}

TEST(IntegerConversion, IntsAsDecimalsAndAsThreeDigitsAtLeast)
{
    long long checked = 0;
    char expected[64];
    for (long long wide : integers(INT_MIN, INT_MAX, 1'000'000 / sample)) {
        auto value = static_cast<int>(wide);
        std::snprintf(expected, sizeof expected, "%d", value);
        ASSERT_EQ(formatted("%d", value), expected);
        std::snprintf(expected, sizeof expected, "%3.3d", value);
        ASSERT_EQ(formatted("%3.3d", value), expected);
        ++checked;
    }
    RecordProperty("values", std::to_string(checked));
}

TEST(IntegerConversion, LongLongsAsDecimals)
{
    long long checked = 0;
    char expected[64];
    for (long long value : integers(LLONG_MIN, LLONG_MAX, 1'000'000 / sample)) {
        std::snprintf(expected, sizeof expected, "%lld", value);
        ASSERT_EQ(formatted("%lld", value), expected);
        ++checked;
    }
    RecordProperty("values", std::to_string(checked));
}

TEST(IntegerConversion, WidthsAndLeastDigitsTogether)
{
    for (int value : {0, 7, -7, 42, -42, 999, -999, 1000, -1000, INT_MIN, INT_MAX}) {
        EXPECT_AS_PRINTF("%.0d", value);
        EXPECT_AS_PRINTF("%5d|%5.3d|%2.4d|%.1d", value, value, value, value);
        EXPECT_AS_PRINTF("%*d|%*.3d", 6, value, -6, value);
        EXPECT_AS_PRINTF("%12lld|%.20lld", static_cast<long long>(value) * 1000003,
                         static_cast<long long>(value));
    }
}

// Texts: whole, cut to 24 characters, and in fields of a width taken from an argument, which
// puts the blanks after the text when it is negative.
TEST(TextConversion, WholeCutAndInFields)
{
    std::string long_text(100'000, 'k');
    for (std::size_t length : {0, 1, 23, 24, 25, 31, 32, 33, 100}) {
        std::string text(length, 'x');
        EXPECT_AS_PRINTF("%s", text.c_str());
        EXPECT_AS_PRINTF("%.24s", text.c_str());
        for (int width = -70; width <= 70; ++width)
            EXPECT_AS_PRINTF("%*s", width, text.c_str());
    }
    EXPECT_AS_PRINTF("%s", long_text.c_str());
    EXPECT_AS_PRINTF("%*s|%*s", 100'000, "", -65'537, "abc");
}

// A row of the sector map is 24 characters with no end of its own: the cut reads no further.
TEST(TextConversion, ACutTextIsReadNoFurtherThanItsPrecision)
{
    std::vector<char> row(24, '+');  // without a terminating zero; a sanitizer sees an overread
    EXPECT_EQ(formatted("%.24s|", row.data()), std::string(24, '+') + "|");
    std::string shorter = "  <*>";
    EXPECT_EQ(formatted("%.24s|", shorter.c_str()), "  <*>|");
}

// The plain pieces between, before and after the conversions, in the shapes the game's format
// texts take.
TEST(FormatText, PlainPiecesAroundTheConversionsAreWrittenAsTheyStand)
{
    const char* map = "   +K+                      *            <*>          ";
    EXPECT_AS_PRINTF("Input number of units to shields: ");
    EXPECT_AS_PRINTF("%d", 5);
    EXPECT_AS_PRINTF("%d%d", 1, 23);
    EXPECT_AS_PRINTF("%d, %d\n\n", 4, 7);
    EXPECT_AS_PRINTF("<%s>%d", "long", 7);
    EXPECT_AS_PRINTF("%*s%s%*s", 5, "", "Antares", 6, "");
    EXPECT_AS_PRINTF("%s%*s", "Warp Engines", 12, "");
    EXPECT_AS_PRINTF("%.24s    Total Energy        %lld\n", map, 3'000'000'000LL);
    EXPECT_AS_PRINTF("%.24s    Sector              %d, %d\n", map + 24, 3, 5);
    EXPECT_AS_PRINTF(" %3.3d :", 7);
    EXPECT_AS_PRINTF("Warp Factor (0-%s): ", "0.2");
    EXPECT_AS_PRINTF("  DIRECTION = %4.2f\n", 4.333333);
    EXPECT_AS_PRINTF("Mission must be completed in %4.1f kittystandarddatetimes\n", 2.5);
    EXPECT_AS_PRINTF("From Catniprise to Dogstar battlecriuser%s:\n\n", "s");
}

}  // namespace
}  // namespace wwl

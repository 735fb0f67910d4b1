#include "format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace wwl::format {

namespace {

// A double is m * 2^e with a whole m below 2^53. Printed with p decimals it is the whole number
// m * 2^e * 10^p, rounded to the nearest and an exact half to even, with the point put in. The
// sums are done on whole numbers, so every digit is exact, as printf's are. A small number of
// few decimals, as the game prints, fits in 64 bits; any other takes a long number.

// A whole number of up to 1408 bits, the lowest 32 first: room for the largest double times
// 10^99.
class Whole {
public:
    explicit Whole(std::uint64_t value)
    {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        used_ = 2;
        trim();
    }

    void times(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used_; ++i) {
            std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[used_++] = static_cast<std::uint32_t>(carry);
    }

    void shift_up(int bits)
    {
        std::size_t limbs = static_cast<std::size_t>(bits / 32);
        int rest = bits % 32;
        for (std::size_t i = used_ + limbs + 1; i-- > 0;) {
            std::uint64_t high = i >= limbs && i - limbs < used_ ? limbs_[i - limbs] : 0;
            std::uint64_t low = i >= limbs + 1 && i - limbs - 1 < used_ ? limbs_[i - limbs - 1] : 0;
            limbs_[i] = static_cast<std::uint32_t>(((high << 32 | low) << rest) >> 32);
        }
        used_ += limbs + 1;
        trim();
    }

    // Divides by 2^bits, rounding to the nearest and an exact half to even.
    void shift_down_rounded(int bits)
    {
        bool half = bit(bits - 1);
        bool below_half = false;
        for (int i = 0; i < bits - 1 && !below_half; ++i)
            below_half = bit(i);
        shift_down(bits);
        if (half && (below_half || (used_ > 0 && (limbs_[0] & 1) != 0))) add_one();
    }

    // Writes the decimal digits, at least one, and gives their count.
    std::size_t digits(char* text)
    {
        char reversed[440];
        std::size_t count = 0;
        do {
            std::uint32_t chunk = divide(1000000000);
            for (int i = 0; i < 9; ++i, chunk /= 10)
                reversed[count++] = static_cast<char>('0' + chunk % 10);
        } while (used_ > 0);
        while (count > 1 && reversed[count - 1] == '0')
            --count;
        for (std::size_t i = 0; i < count; ++i)
            text[i] = reversed[count - 1 - i];
        return count;
    }

private:
    bool bit(int index) const
    {
        std::size_t limb = static_cast<std::size_t>(index / 32);
        return index >= 0 && limb < used_ && ((limbs_[limb] >> (index % 32)) & 1) != 0;
    }

    void shift_down(int bits)
    {
        std::size_t limbs = static_cast<std::size_t>(bits / 32);
        int rest = bits % 32;
        for (std::size_t i = 0; i < used_; ++i) {
            std::uint64_t low = i + limbs < used_ ? limbs_[i + limbs] : 0;
            std::uint64_t high = i + limbs + 1 < used_ ? limbs_[i + limbs + 1] : 0;
            limbs_[i] = static_cast<std::uint32_t>((high << 32 | low) >> rest);
        }
        trim();
    }

    void add_one()
    {
        std::size_t i = 0;
        while (i < used_ && ++limbs_[i] == 0)
            ++i;
        if (i == used_) limbs_[used_++] = 1;
    }

    // Divides by the divisor and gives the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = used_; i-- > 0;) {
            std::uint64_t part = remainder << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void trim()
    {
        while (used_ > 0 && limbs_[used_ - 1] == 0)
            --used_;
    }

    std::array<std::uint32_t, 45> limbs_{};
    std::size_t used_ = 0;
};

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000};

// The digits of m * 2^e * 10^p rounded to a whole number, or none when it may need more than
// 64 bits. m * 10^p is below 2^67; shifted down by 4 bits or more, it fits.
std::size_t small_digits(char* text, std::uint64_t m, int e, int precision)
{
    if (precision >= static_cast<int>(std::size(powers_of_ten)) || e > -4) return 0;
    if (e < -120) {  // far below a half of the last decimal
        text[0] = '0';
        return 1;
    }
    unsigned __int128 scaled = static_cast<unsigned __int128>(m) * powers_of_ten[precision];
    int bits = -e;
    auto whole = static_cast<std::uint64_t>(scaled >> bits);
    bool half = ((scaled >> (bits - 1)) & 1) != 0;
    bool below_half = (scaled & ((static_cast<unsigned __int128>(1) << (bits - 1)) - 1)) != 0;
    if (half && (below_half || (whole & 1) != 0)) ++whole;
    return static_cast<std::size_t>(std::to_chars(text, text + 20, whole).ptr - text);
}

std::size_t long_digits(char* text, std::uint64_t m, int e, int precision)
{
    Whole number(m);
    for (int i = 0; i < precision; ++i)
        number.times(10);
    if (e >= 0) {
        number.shift_up(e);
    } else {
        number.shift_down_rounded(-e);
    }
    return number.digits(text);
}

std::size_t put_word(char* text, bool negative, const char* word)
{
    std::size_t length = 0;
    if (negative) text[length++] = '-';
    std::memcpy(text + length, word, 3);
    return length + 3;
}

}  // namespace

std::size_t real_text(char* text, double value, int precision)
{
    bool negative = std::signbit(value);
    if (std::isinf(value)) return put_word(text, negative, "inf");
    if (std::isnan(value)) return put_word(text, negative, "nan");

    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0) {
        exponent = 1;  // a subnormal: no hidden bit
    } else {
        m |= std::uint64_t{1} << 52;
    }
    int e = exponent - 1075;

    char digits[longest_real];
    std::size_t count = small_digits(digits, m, e, precision);
    if (count == 0) count = long_digits(digits, m, e, precision);

    std::size_t length = 0;
    if (negative) text[length++] = '-';
    auto decimals = static_cast<std::size_t>(precision);
    if (count <= decimals) {  // a number below 1: the zeros before its digits
        std::size_t zeros = decimals + 1 - count;
        std::memmove(digits + zeros, digits, count);
        std::memset(digits, '0', zeros);
        count += zeros;
    }
    std::size_t whole_digits = count - decimals;
    std::memcpy(text + length, digits, whole_digits);
    length += whole_digits;
    if (decimals > 0) {
        text[length++] = '.';
        std::memcpy(text + length, digits + whole_digits, decimals);
        length += decimals;
    }
    return length;
}

}  // namespace wwl::format

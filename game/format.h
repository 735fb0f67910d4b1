// The formatter: printf-style format texts, split into their plain pieces and their conversions
// when the program is compiled and checked there against the arguments given with them.
//
// A format text is written exactly as printf would write it, for the directives the game uses:
// `%d` and `%lld` (with a width and a least count of digits, as in `%3.3d`), `%s` (with a width,
// a width taken from an int argument before the text, `%*s`, and a most count of characters, as
// in `%.24s`) and `%f` (with a width and a count of decimals, as in `%4.2f`). Anything else in a
// format text, a missing or extra argument, or an argument of another type is an error at
// compile time.
//
// The conversions are inlined where the game prints: there the widths and precisions of the
// format text are constants, and the code for the ones it does not give falls away. The page's
// build calls them instead, so that its download stays small.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#ifdef __EMSCRIPTEN__
#define WWL_INLINE_CONVERSION
#else
#define WWL_INLINE_CONVERSION [[gnu::always_inline]]
#endif

namespace wwl {

namespace format {

constexpr int most_digits = 99;  // the largest width or precision a format text may give
constexpr int none = -1;         // no precision given; as a width, the width of the argument before

// The longest real: a sign, the 309 digits of the largest double, the point and the decimals.
constexpr std::size_t longest_real = 1 + 309 + 1 + most_digits;

// What a conversion takes from its argument.
enum class Kind : std::uint8_t { integer, long_integer, text, real, width, unprintable };

template <typename T>
consteval Kind kind_of()
{
    if constexpr (std::is_same_v<T, int>) return Kind::integer;
    if constexpr (std::is_same_v<T, long long>) return Kind::long_integer;
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) return Kind::text;
    if constexpr (std::is_same_v<T, double>) return Kind::real;
    return Kind::unprintable;
}

// The faults of a format text. They are not constexpr, so that a format text calling one fails
// to compile, and the compiler's message names the fault.
void error_a_directive_the_formatter_does_not_know();
void error_a_width_or_precision_above_99();
void error_more_conversions_than_arguments();
void error_more_arguments_than_conversions();
void error_an_argument_of_another_type_than_its_conversion();
void error_a_format_text_over_65535_characters();

struct Piece {
    std::uint16_t begin, length;  // a plain piece of the format text, by position
};

struct Conversion {
    Kind kind;
    std::int8_t width;      // the least characters written, blanks before; or none
    std::int8_t precision;  // digits of an integer at least, characters of a text at most,
                            // decimals of a real; or none
};

// Writes `count` blanks.
template <typename Sink>
void put_blanks(Sink& sink, std::size_t count)
{
    static constexpr char blanks[] = "                                ";
    for (; count > sizeof blanks - 1; count -= sizeof blanks - 1)
        sink.append(blanks, sizeof blanks - 1);
    if (count > 0) sink.append(blanks, count);
}

// Writes a converted value in a field of `width` characters: blanks before it, or after it when
// the width (taken from an argument) is negative.
template <typename Sink>
WWL_INLINE_CONVERSION inline void put_field(Sink& sink, const char* text, std::size_t length,
                                            int width)
{
    std::size_t field =
        width < 0 ? 0 - static_cast<std::size_t>(width) : static_cast<std::size_t>(width);
    std::size_t blanks = field > length ? field - length : 0;
    if (width >= 0) put_blanks(sink, blanks);
    sink.append(text, length);
    if (width < 0) put_blanks(sink, blanks);
}

template <typename Sink>
WWL_INLINE_CONVERSION inline void put_integer(Sink& sink, long long value, int width, int precision)
{
    char text[1 + most_digits + 20];  // a sign, leading zeros and the digits
    // The digits are written after room for the zeros and the sign, which then go before them.
    char* digits = text + 1 + (precision > 0 ? precision : 0);
    unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char* end = precision == 0 && value == 0
                    ? digits
                    : std::to_chars(digits, text + sizeof text, magnitude).ptr;
    char* start = digits;
    while (end - start < precision)
        *--start = '0';
    if (value < 0) *--start = '-';
    put_field(sink, start, static_cast<std::size_t>(end - start), width);
}

template <typename Sink>
WWL_INLINE_CONVERSION inline void put_text(Sink& sink, const char* text, int width, int precision)
{
    std::size_t length = 0;
    if (precision == none) {
        length = std::strlen(text);
    } else {  // the text may end there without a terminating zero
        const void* end = std::memchr(text, '\0', static_cast<std::size_t>(precision));
        length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                                : static_cast<std::size_t>(precision);
    }
    put_field(sink, text, length, width);
}

// Writes `value` with `precision` decimals as printf's %f does (an exact half rounded to even)
// into `text`, which has room for longest_real characters, and gives the count written.
std::size_t real_text(char* text, double value, int precision);

template <typename Sink>
WWL_INLINE_CONVERSION inline void put_real(Sink& sink, double value, int width, int precision)
{
    char text[longest_real];
    put_field(sink, text, real_text(text, value, precision == none ? 6 : precision), width);
}

// The conversions, by the type of their argument; `width` carries the width that a '*' took
// from its argument to the conversion after it.
template <typename Sink>
WWL_INLINE_CONVERSION inline void convert(Sink& sink, Conversion conversion, int value, int& width)
{
    if (conversion.kind == Kind::width) {
        width = value;
        return;
    }
    put_integer(sink, value, conversion.width == none ? width : conversion.width,
                conversion.precision);
}

template <typename Sink>
WWL_INLINE_CONVERSION inline void convert(Sink& sink, Conversion conversion, long long value,
                                          int& width)
{
    put_integer(sink, value, conversion.width == none ? width : conversion.width,
                conversion.precision);
}

template <typename Sink>
WWL_INLINE_CONVERSION inline void convert(Sink& sink, Conversion conversion, const char* value,
                                          int& width)
{
    put_text(sink, value, conversion.width == none ? width : conversion.width,
             conversion.precision);
}

template <typename Sink>
WWL_INLINE_CONVERSION inline void convert(Sink& sink, Conversion conversion, double value,
                                          int& width)
{
    put_real(sink, value, conversion.width == none ? width : conversion.width,
             conversion.precision);
}

// Reads the digits of a width or precision at `i`, leaving `i` after them.
constexpr int number(const char* text, std::size_t& i)
{
    int value = 0;
    for (; text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > most_digits) error_a_width_or_precision_above_99();
    }
    return value;
}

}  // namespace format

// A format text for arguments of the types Args: its plain pieces and, between them, one
// conversion for each argument. It is built from a string literal when the program is compiled.
template <typename... Args>
class Format {
public:
    static constexpr std::size_t count = sizeof...(Args);

    // Not explicit: a string literal given for a Format is split where it is written.
    consteval Format(const char* text) : text_(text)
    {
        using format::Kind;
        const Kind given[] = {format::kind_of<Args>()..., Kind::unprintable};
        std::size_t argument = 0, begin = 0, i = 0;
        // Records the plain piece [begin, end) and the conversion of the next argument after it.
        auto take = [&](Kind kind, int width, int precision, std::size_t end) {
            if (argument == count) format::error_more_conversions_than_arguments();
            if (given[argument] != (kind == Kind::width ? Kind::integer : kind))
                format::error_an_argument_of_another_type_than_its_conversion();
            pieces_[argument] = piece(begin, end);
            conversions_[argument] = {kind, static_cast<std::int8_t>(width),
                                      static_cast<std::int8_t>(precision)};
            ++argument;
        };
        while (text[i] != '\0') {
            if (text[i] != '%') {
                ++i;
                continue;
            }
            std::size_t directive = i++;
            int width = 0;
            if (text[i] == '*') {
                take(Kind::width, 0, format::none, directive);
                begin = directive;  // nothing plain between the width and its conversion
                width = format::none;
                ++i;
            } else if (text[i] != '0') {  // a leading 0 would be a flag
                width = format::number(text, i);
            }
            int precision = format::none;
            if (text[i] == '.') precision = format::number(text, ++i);
            bool long_long = text[i] == 'l' && text[i + 1] == 'l';
            if (long_long) i += 2;
            take(conversion_kind(text[i], long_long), width, precision, directive);
            begin = ++i;
        }
        if (argument != count) format::error_more_arguments_than_conversions();
        pieces_[count] = piece(begin, i);
    }

    // Writes the format text with its arguments converted to `sink`, which takes bytes with
    // append(const char*, std::size_t).
    template <typename Sink>
    WWL_INLINE_CONVERSION void write(Sink& sink, Args... args) const
    {
        [[maybe_unused]] int width = 0;  // without arguments neither is used
        [[maybe_unused]] std::size_t i = 0;
        ((put_piece(sink, i), format::convert(sink, conversions_[i], args, width), ++i), ...);
        put_piece(sink, count);
    }

private:
    static constexpr format::Kind conversion_kind(char letter, bool long_long)
    {
        if (letter == 'd') return long_long ? format::Kind::long_integer : format::Kind::integer;
        if (letter == 's' && !long_long) return format::Kind::text;
        if (letter == 'f' && !long_long) return format::Kind::real;
        format::error_a_directive_the_formatter_does_not_know();
        return format::Kind::unprintable;
    }

    static constexpr format::Piece piece(std::size_t begin, std::size_t end)
    {
        if (end > 65535) format::error_a_format_text_over_65535_characters();
        return {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end - begin)};
    }

    template <typename Sink>
    void put_piece(Sink& sink, std::size_t i) const
    {
        if (pieces_[i].length > 0) sink.append(text_ + pieces_[i].begin, pieces_[i].length);
    }

    const char* text_;
    format::Piece pieces_[count + 1]{};
    format::Conversion conversions_[count + 1]{};  // one more, so that no array is empty
};

}  // namespace wwl

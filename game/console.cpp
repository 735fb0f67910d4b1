#include "console.h"

#include <sys/stat.h>

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace wwl {

Console::Console(std::FILE* in, std::FILE* out) : in_(in), out_(out)
{
    struct stat info {};
    if (fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode)) flush_on_read_ = false;
}

Console::Console(std::string script) : flush_on_read_(false), script_(std::move(script)) {}

int Console::next_char()
{
    if (in_ != nullptr) return getc_unlocked(in_);
    if (script_pos_ == script_.size()) return EOF;
    return static_cast<unsigned char>(script_[script_pos_++]);
}

void Console::flush_before_read()
{
    if (out_ != nullptr && flush_on_read_) std::fflush(out_);
}

std::string Console::line()
{
    flush_before_read();
    std::string text;
    int ch = next_char();
    if (ch == EOF) throw InputExhausted{};
    while (ch != EOF && ch != '\n') {
        if (text.size() < max_line) text.push_back(static_cast<char>(ch));
        ch = next_char();
    }
    return text;
}

char Console::key()
{
    flush_before_read();
    int ch = next_char();
    if (ch == EOF) throw InputExhausted{};
    return static_cast<char>(ch);
}

int Console::integer()
{
    return parse_integer(line());
}

double Console::real()
{
    return parse_real(line());
}

void Console::print(const char* format, ...)
{
    // Most pieces are plain text: they need no formatting.
    if (std::strchr(format, '%') == nullptr) {
        if (out_ != nullptr) {
            fputs_unlocked(format, out_);
        } else {
            captured_ += format;
        }
        return;
    }
    va_list args;
    va_start(args, format);
    if (out_ != nullptr) {
        std::vfprintf(out_, format, args);
    } else {
        va_list again;
        va_copy(again, args);
        char small[256];
        int length = std::vsnprintf(small, sizeof small, format, args);
        if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
            captured_.append(small, static_cast<std::size_t>(length));
        } else if (length >= 0) {
            std::size_t old = captured_.size();
            captured_.resize(old + static_cast<std::size_t>(length) + 1);
            std::vsnprintf(captured_.data() + old, static_cast<std::size_t>(length) + 1, format,
                           again);
            captured_.resize(old + static_cast<std::size_t>(length));
        }
        va_end(again);
    }
    va_end(args);
}

namespace {

bool is_blank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r';
}
bool is_digit(char ch)
{
    return ch >= '0' && ch <= '9';
}

std::size_t skip_blanks(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    return i;
}

std::size_t skip_digits(const std::string& text, std::size_t i)
{
    while (i < text.size() && is_digit(text[i]))
        ++i;
    return i;
}

}  // namespace

int parse_integer(const std::string& text)
{
    std::size_t i = skip_blanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{INT_MAX} + 1)
            value = std::int64_t{INT_MAX} + 1;  // saturated already
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// An optional sign, digits with an optional point and fraction (at least one digit in all),
// and an exponent only when it has digits; anything else reads as 0.
double parse_real(const std::string& text)
{
    std::size_t start = skip_blanks(text);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t integer_end = skip_digits(text, i);
    bool has_digits = integer_end > i;
    i = integer_end;
    if (i < text.size() && text[i] == '.') {
        std::size_t fraction_end = skip_digits(text, i + 1);
        has_digits = has_digits || fraction_end > i + 1;
        i = fraction_end;
    }
    if (!has_digits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t exponent_end = skip_digits(text, j);
        if (exponent_end > j) i = exponent_end;
    }
    // The number is now plain decimal, which strtod converts exactly (an overflow to infinity).
    std::string number = text.substr(start, i - start);
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace wwl

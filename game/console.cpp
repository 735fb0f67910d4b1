#include "console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform.h"

namespace wwl {

void write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw IoError{"write error", errno};
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

StreamBackend::StreamBackend(int in, int out) : in_(in), out_(out)
{
    struct stat info {};
    if (fstat(in, &info) == 0 && S_ISREG(info.st_mode)) interactive_ = false;
}

void StreamBackend::write(std::string_view bytes)
{
    write_all(out_, bytes);
}

// False at the end of the input.
bool StreamBackend::fill()
{
    while (start_ == end_) {
        ssize_t got = ::read(in_, buffer_, sizeof buffer_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError{"read error", errno};
        if (got == 0) return false;
        start_ = 0;
        end_ = static_cast<std::size_t>(got);
    }
    return true;
}

int StreamBackend::next()
{
    return fill() ? static_cast<unsigned char>(buffer_[start_++]) : EOF;
}

int StreamBackend::peek()
{
    return fill() ? static_cast<unsigned char>(buffer_[start_]) : EOF;
}

// Input that ends at a terminal leaves the cursor after the prompt: one newline puts the
// shell's prompt on a line of its own.
void StreamBackend::end_line_at_terminal()
{
    if (interactive_ && is_terminal(in_) && is_terminal(out_)) write("\n");
}

bool StreamBackend::read_line(std::string& text, std::string_view prompt)
{
    write(prompt);
    if (take_line(*this, text)) return true;
    end_line_at_terminal();
    return false;
}

int StreamBackend::read_key(std::string_view prompt)
{
    write(prompt);
    int ch = take_key(*this);
    if (ch == EOF) end_line_at_terminal();
    return ch;
}

bool ScriptBackend::read_line(std::string& text, std::string_view prompt)
{
    write(prompt);
    return take_line(*this, text);
}

int ScriptBackend::read_key(std::string_view prompt)
{
    write(prompt);
    return take_key(*this);
}

Console::Console(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Console::Console(int in, int out) : Console(std::make_unique<StreamBackend>(in, out)) {}

Console::Console(std::string script)
{
    auto backend = std::make_unique<ScriptBackend>(std::move(script));
    script_ = backend.get();
    backend_ = std::move(backend);
}

// Before a player's read, everything printed is written but the end of the last line, which
// the backend shows as the read's prompt; it stays in the buffer during the read only. Without
// a player waiting the output stays gathered.
std::string_view Console::hand_over_prompt()
{
    if (!backend_->interactive()) return {};
    std::string_view printed(buffer_, used_);
    std::size_t last_newline = printed.rfind('\n');
    std::size_t prompt_start = last_newline == std::string_view::npos ? 0 : last_newline + 1;
    used_ = 0;
    backend_->write(printed.substr(0, prompt_start));
    return printed.substr(prompt_start);
}

std::string Console::line()
{
    std::string text;
    if (!backend_->read_line(text, hand_over_prompt())) throw InputExhausted{};
    return text;
}

char Console::key()
{
    int ch = backend_->read_key(hand_over_prompt());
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

double Console::real(std::string_view question)
{
    backend_->name_question(question);
    return real();
}

void Console::flush()
{
    backend_->write(std::string_view(buffer_, std::exchange(used_, 0)));
}

const std::string& Console::output()
{
    flush();
    return script_->captured();
}

std::string Console::take_output()
{
    flush();
    return std::exchange(script_->captured(), {});
}

// The bytes that fill the buffer are written with it, and the rest gathered again.
void Console::append_filling(const char* text, std::size_t length)
{
    while (length > 0) {
        std::size_t taken = std::min(length, sizeof buffer_ - used_);
        std::memcpy(buffer_ + used_, text, taken);
        used_ += taken;
        text += taken;
        length -= taken;
        if (used_ == sizeof buffer_) flush();
    }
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

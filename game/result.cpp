#include "result.h"

#include <algorithm>

#include "format.h"

namespace wwl {

namespace {

const char* outcome_name(Outcome outcome)
{
    switch (outcome) {
        case Outcome::victory:
            return "victory";
        case Outcome::destroyed:
            return "ship destroyed";
        case Outcome::out_of_time:
            return "out of time";
        case Outcome::stranded:
            return "stranded";
        case Outcome::resigned:
            return "resigned";
        case Outcome::relieved:
            return "relieved of command";
        case Outcome::none:
            break;
    }
    return "unfinished";
}

// The largest rating written in full: a victory after very little time divides by very little.
constexpr double largest_rating = 99999999.99;

// As "%4.2f" writes a rating, which is never negative: two decimals fill the least width.
void append_rating(std::string& text, double rating)
{
    char digits[format::longest_real];
    text.append(digits, format::real_text(digits, rating, 2));
}

// A count, never negative, digit by digit: small in the page's build, where the game's other
// numbers are its formatter's.
void append_count(std::string& text, int count)
{
    auto left = static_cast<unsigned>(count);
    char digits[10];
    std::size_t length = 0;
    do {
        digits[length++] = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left != 0);
    while (length > 0)
        text += digits[--length];
}

}  // namespace

std::string describe_outcome(const GameResult& result)
{
    std::string text = outcome_name(result.outcome);
    if (result.rated) {
        text += result.rating <= largest_rating ? ", rating " : ", rating above ";
        append_rating(text, std::min(result.rating, largest_rating));
    }
    return text;
}

std::string describe(const GameResult& result)
{
    std::string text = describe_outcome(result);
    text += " (";
    append_count(text, result.destroyed);
    text += " of ";
    append_count(text, result.dogstars);
    text += result.dogstars == 1 ? " Dogstar, " : " Dogstars, ";
    append_count(text, result.days);
    text += result.days == 1 ? " day)" : " days)";
    return text;
}

}  // namespace wwl

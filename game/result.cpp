#include "result.h"

#include <cstdio>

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

}  // namespace

std::size_t describe(const GameResult& result, std::span<char> text)
{
    // The rating as the game prints it; one too wide for a line (a victory after a very short
    // time divides by very little) in powers of ten.
    char rating[32] = "";
    if (result.rated && result.rating < 1e7) {
        std::snprintf(rating, sizeof rating, ", rating %4.2f", result.rating);
    } else if (result.rated) {
        std::snprintf(rating, sizeof rating, ", rating %.2e", result.rating);
    }
    int length =
        std::snprintf(text.data(), text.size(), "%s%s (%d of %d Dogstar%s, %d day%s)",
                      outcome_name(result.outcome), rating, result.destroyed, result.dogstars,
                      result.dogstars == 1 ? "" : "s", result.days, result.days == 1 ? "" : "s");
    return length > 0 && static_cast<std::size_t>(length) < text.size()
               ? static_cast<std::size_t>(length)
               : 0;
}

}  // namespace wwl

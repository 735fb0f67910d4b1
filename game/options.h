// The command line: whiskerwanderlux [--seed N|--daily] [--color=WHEN] [--help] [--version].
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace wwl {

// When the short range scan is shown in colour.
enum class ColourWhen { automatic, always, never };

// At most one of help, version and error is set: the first of them on the command line.
struct Options {
    std::optional<std::uint32_t> seed;  // a fixed seed; otherwise the clock seeds the game
    bool daily = false;                 // the galaxy of the day: the local date seeds the game
    ColourWhen colour = ColourWhen::automatic;
    bool help = false;
    bool version = false;
    std::string error;  // what was wrong with the command line, if anything
};

Options parse_options(int argc, const char* const* argv);

// The run's seed at the calendar time `now`: the one given; the day's, for --daily; or else
// `now` in whole seconds.
std::uint32_t run_seed(const Options& options, std::time_t now);

// The seed of the galaxy of the day that holds `now` in the local time zone: its date written
// as a number, 20261231 for 31 December 2026.
std::uint32_t daily_seed(std::time_t now);

// Whether to colour, as `when` says: automatically at a terminal (standard input and output
// one terminal) whose TERM is set and not "dumb", unless NO_COLOR is set and not empty. The
// two texts are the environment's, null when unset.
bool wants_colour(ColourWhen when, bool at_terminal, const char* term, const char* no_colour);

// Whether a terminal of that TERM (null when unset) shows nothing of escape sequences but
// garbage: TERM unset, empty or "dumb".
bool dumb_terminal(const char* term);

extern const char* const usage_text;

}  // namespace wwl

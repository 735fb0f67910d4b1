/*
 * Turns the command line into an Options value, then settles from it, the clock and the
 * environment which seed a run gets and whether its scan is coloured. parse_options hands each
 * value to parse_seed or parse_colour, and an empty optional from either becomes the error text.
 * run_seed and wants_colour take the time and the terminal's facts as arguments. Nothing here
 * prints or exits, so the caller has to act on help, version and error itself.
 */
#include "options.h"

#include <cstring>
#include <ctime>

#include "platform.h"

namespace wwl {

const char* const usage_text =
    "Usage: whiskerwanderlux [--seed N|--daily] [--color=WHEN] [--help] [--version]\n"
    "Command the starship Catniprise against the Dogstar battlecruisers.\n"
    "\n"
    "  --seed N        play the game that seed N gives (0..4294967295); by default\n"
    "                  the clock seeds the game. When a run at a terminal ends, its\n"
    "                  seed and the command that plays it again are shown\n"
    "  --daily         play the galaxy of the day: the seed is today's date in the\n"
    "                  local time zone, 20261231 on 31 December 2026, the same for\n"
    "                  everyone on that date; --seed 20261231 plays it again\n"
    "  --color=WHEN    show the short range scan in colour: auto (the default) at a\n"
    "                  terminal unless NO_COLOR is set or TERM is dumb, always (also\n"
    "                  through pipes and into files; --color alone), or never\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "At a terminal the output stops a screenful at a time at a more-prompt: Space or\n"
    "Enter shows the next screen, q the rest, and any other key shows the rest and\n"
    "begins the next answer.\n";

namespace {

// Takes decimal digits alone: a sign, a blank or "0x" gives nullopt, while leading zeros pass, so
// "007" is 7.
std::optional<std::uint32_t> parse_seed(const char* text)
{
    if (*text == '\0') return std::nullopt;
    std::uint64_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        // Testing after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot wrap however long the text is. 4294967296 fails at its last digit,
        // as 429496729 * 10 + 6.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

struct ColourName {
    const char* name;
    ColourWhen when;
};
// Names match exactly, case included, so "Always" is refused. A name added here must also go into
// usage_text and colour_error.
constexpr ColourName colour_names[] = {
    {"auto", ColourWhen::automatic},
    {"always", ColourWhen::always},
    {"never", ColourWhen::never},
};

std::optional<ColourWhen> parse_colour(const char* text)
{
    for (const ColourName& known : colour_names) {
        if (std::strcmp(text, known.name) == 0) return known.when;
    }
    return std::nullopt;
}

// A bad --color is reported as a bad --seed is.
std::string colour_error(const char* text)
{
    if (*text == '\0') return "--color needs auto, always or never";
    return "--color: '" + std::string(text) + "' is not auto, always or never";
}

}  // namespace

// Taken left to right: the first --help or --version acts, and a bad --seed or --color before
// it is the error; a later --seed, --daily or --color overrides an earlier one. --color alone is
// --color=always. Other arguments are ignored.
Options parse_options(int argc, const char* const* argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            options.help = true;
            return options;
        }
        if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
            return options;
        }
        if (std::strcmp(arg, "--daily") == 0) {
            // run_seed looks at the seed first, so after "--seed 5 --daily" a seed left in place
            // would win over the date.
            options.seed.reset();
            options.daily = true;
            continue;
        }
        if (std::strcmp(arg, "--color") == 0) {
            options.colour = ColourWhen::always;
            continue;
        }
        // The prefix is 8 characters long, so arg + 8 is the value, empty for a bare "--color=".
        if (std::strncmp(arg, "--color=", 8) == 0) {
            std::optional<ColourWhen> when = parse_colour(arg + 8);
            if (!when) {
                options.error = colour_error(arg + 8);
                return options;
            }
            options.colour = *when;
            continue;
        }
        const char* seed_text = nullptr;
        if (std::strcmp(arg, "--seed") == 0) {
            // The next argument is taken whatever it looks like: "--seed --daily" fails on
            // "--daily" as a number. With none left, the empty text stands in and argv is not read
            // past argc.
            seed_text = i + 1 < argc ? argv[++i] : "";
        } else if (std::strncmp(arg, "--seed=", 7) == 0) {
            seed_text = arg + 7;
        } else {
            continue;
        }
        options.seed = parse_seed(seed_text);
        options.daily = false;
        if (!options.seed) {
            options.error = *seed_text == '\0'
                                ? std::string("--seed needs a number from 0 to 4294967295")
                                : "--seed: '" + std::string(seed_text) +
                                      "' is not a number from 0 to 4294967295";
            return options;
        }
    }
    return options;
}

std::uint32_t run_seed(const Options& options, std::time_t now)
{
    if (options.seed) return *options.seed;
    if (options.daily) return daily_seed(now);
    // Two runs started within the same second get the same seed.
    return static_cast<std::uint32_t>(now);
}

// A time without a date seeds the game as the clock does.
std::uint32_t daily_seed(std::time_t now)
{
    std::uint32_t date = local_date(now);
    return date != 0 ? date : static_cast<std::uint32_t>(now);
}

bool wants_colour(ColourWhen when, bool at_terminal, const char* term, const char* no_colour)
{
    switch (when) {
        case ColourWhen::always:
            return true;
        case ColourWhen::never:
            return false;
        case ColourWhen::automatic:
            break;
    }
    // Only emptiness counts, not the value: NO_COLOR=0 refuses colour too.
    bool refused = no_colour != nullptr && *no_colour != '\0';
    return at_terminal && !dumb_terminal(term) && !refused;
}

bool dumb_terminal(const char* term)
{
    // The null test has to come first, since the other two read through the pointer.
    return term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0;
}

}  // namespace wwl

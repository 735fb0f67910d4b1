#include "options.h"

#include <cstring>

namespace wwl {

const char* const usage_text =
    "Usage: whiskerwanderlux [--seed N] [--help] [--version]\n"
    "Command the starship Catniprise against the Dogstar battlecruisers.\n"
    "\n"
    "  --seed N    play the game that seed N gives (0..4294967295); by default\n"
    "              the clock seeds the game\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n";

namespace {

std::optional<std::uint32_t> parse_seed(const char* text)
{
    if (*text == '\0') return std::nullopt;
    std::uint64_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// Taken left to right: the first --help or --version acts, and a bad --seed before it is the
// error; a later --seed overrides an earlier one. Other arguments are ignored.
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
        const char* seed_text = nullptr;
        if (std::strcmp(arg, "--seed") == 0) {
            seed_text = i + 1 < argc ? argv[++i] : "";
        } else if (std::strncmp(arg, "--seed=", 7) == 0) {
            seed_text = arg + 7;
        } else {
            continue;
        }
        options.seed = parse_seed(seed_text);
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

}  // namespace wwl

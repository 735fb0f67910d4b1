// The command line: whiskerwanderlux [--seed N] [--help] [--version].
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wwl {

// At most one of help, version and error is set: the first of them on the command line.
struct Options {
    std::optional<std::uint32_t> seed;  // a fixed seed; otherwise the clock seeds the game
    bool help = false;
    bool version = false;
    std::string error;  // what was wrong with the command line, if anything
};

Options parse_options(int argc, const char* const* argv);

extern const char* const usage_text;

}  // namespace wwl

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game.h"
#include "options.h"

#ifndef WHISKERWANDERLUX_VERSION
#define WHISKERWANDERLUX_VERSION "0"
#endif

namespace {

const char* const version_text = "whiskerwanderlux " WHISKERWANDERLUX_VERSION
                                 "\n"
                                 "Copyright (c) 2026 The Whiskerwanderlux authors\n"
                                 "License MIT\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n";

int play(const wwl::Options& options)
{
    if (options.help) {
        wwl::write_all(STDOUT_FILENO, wwl::usage_text);
        return 0;
    }
    if (options.version) {
        wwl::write_all(STDOUT_FILENO, version_text);
        return 0;
    }
    wwl::Console console(STDIN_FILENO, STDOUT_FILENO);
    wwl::MersenneRandom random;
    wwl::Game game(console, random, options.seed);
    int status = game.run();
    console.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    wwl::Options options = wwl::parse_options(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "whiskerwanderlux: %s\n", options.error.c_str());
        return 2;
    }
    // A failed read or write ends the run at once: what the player would see is lost.
    try {
        return play(options);
    } catch (const wwl::IoError& failure) {
        std::fprintf(stderr, "whiskerwanderlux: %s: %s\n", failure.what,
                     std::strerror(failure.error));
        return 1;
    }
}

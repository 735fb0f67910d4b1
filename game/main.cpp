#include <stdio_ext.h>

#include <cstdio>

#include "game.h"
#include "options.h"

#ifndef WHISKERWANDERLUX_VERSION
#define WHISKERWANDERLUX_VERSION "0"
#endif

int main(int argc, char** argv)
{
    wwl::Options options = wwl::parse_options(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "whiskerwanderlux: %s\n", options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(wwl::usage_text, stdout);
        return 0;
    }
    if (options.version) {
        std::printf(
            "whiskerwanderlux %s\n"
            "Copyright (c) 2026 The Whiskerwanderlux authors\n"
            "License MIT\n"
            "There is NO WARRANTY, to the extent permitted by law.\n",
            WHISKERWANDERLUX_VERSION);
        return 0;
    }
    // The game writes many small pieces: a large buffer, written without locking (the game has
    // one thread), keeps it as quick as the text it prints. The console flushes it before
    // every read from a terminal or a pipe, so prompts still show at once.
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    __fsetlocking(stdout, FSETLOCKING_BYCALLER);
    wwl::Console console(stdin, stdout);
    wwl::MersenneRandom random;
    wwl::Game game(console, random, options.seed);
    return game.run();
}

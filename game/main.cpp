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
        std::printf("whiskerwanderlux %s\n", WHISKERWANDERLUX_VERSION);
        return 0;
    }
    wwl::Console console(stdin, stdout);
    wwl::MersenneRandom random;
    wwl::Game game(console, random, options.seed);
    return game.run();
}

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game.h"
#include "options.h"
#ifdef __EMSCRIPTEN__
#include "page.h"
#endif

#ifndef WHISKERWANDERLUX_VERSION
#define WHISKERWANDERLUX_VERSION "0"
#endif

namespace {

int play(const wwl::Options& options)
{
    if (options.help) {
        wwl::write_all(STDOUT_FILENO, wwl::usage_text);
        return 0;
    }
    if (options.version) {
        wwl::write_all(STDOUT_FILENO, "whiskerwanderlux " WHISKERWANDERLUX_VERSION "\n");
        return 0;
    }
#ifdef __EMSCRIPTEN__
    wwl::Console console(std::make_unique<wwl::PageBackend>());
#else
    wwl::Console console(STDIN_FILENO, STDOUT_FILENO);
#endif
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

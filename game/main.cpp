#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "game.h"
#include "options.h"
#include "platform.h"
#include "screen.h"
#ifdef __EMSCRIPTEN__
#include "page.h"
#endif
#ifdef WHISKERWANDERLUX_TERMINAL
#include "terminal.h"
#endif
#ifdef WHISKERWANDERLUX_WINDOWS_CONSOLE
#include "windows_console.h"
#endif

#ifndef WHISKERWANDERLUX_VERSION
#define WHISKERWANDERLUX_VERSION "0"
#endif

namespace {

const char* const version_text = "whiskerwanderlux " WHISKERWANDERLUX_VERSION
                                 "\n"
                                 "Copyright (c) 2026 The Whiskerwanderlux authors\n"
                                 "License MIT\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n";

// The streams' backend, coloured only when asked to.
std::unique_ptr<wwl::Backend> coloured_on_request(const wwl::Options& options,
                                                  std::unique_ptr<wwl::Backend> streams)
{
    if (!wwl::wants_colour(options.colour, false, nullptr, nullptr)) return streams;
    return std::make_unique<wwl::ColouredBackend>(std::move(streams));
}

// What the player uses: the page, in a browser; their terminal or their Windows console, when
// standard input and output are one; the keyboard of a Windows console with the output
// redirected; or else streams through pipes and files.
std::unique_ptr<wwl::Backend> player_backend(const wwl::Options& options,
                                             [[maybe_unused]] std::uint32_t seed,
                                             [[maybe_unused]] const char* program)
{
#ifdef __EMSCRIPTEN__
    return std::make_unique<wwl::PageBackend>();
#endif
#ifdef WHISKERWANDERLUX_TERMINAL
    if (wwl::same_terminal(STDIN_FILENO, STDOUT_FILENO)) {
        const char* term = std::getenv("TERM");
        bool colour = wwl::wants_colour(options.colour, true, term, std::getenv("NO_COLOR"));
        return std::make_unique<wwl::TerminalBackend>(seed, colour, !wwl::dumb_terminal(term),
                                                      program != nullptr ? program : "");
    }
#endif
#ifdef WHISKERWANDERLUX_WINDOWS_CONSOLE
    if (wwl::on_console()) {
        // A console's kind is known without TERM, which Windows does not set.
        const char* term = std::getenv("TERM");
        bool colour = wwl::wants_colour(options.colour, true, term != nullptr ? term : "console",
                                        std::getenv("NO_COLOR"));
        return std::make_unique<wwl::WindowsConsoleBackend>(seed, colour);
    }
    if (wwl::input_is_console())
        return coloured_on_request(options,
                                   std::make_unique<wwl::WindowsConsoleBackend>(seed, false));
#endif
    return coloured_on_request(options,
                               std::make_unique<wwl::StreamBackend>(STDIN_FILENO, STDOUT_FILENO));
}

// One line on standard error. Nothing is left to do if even that fails.
void complain(const std::string& what)
{
    std::string line = "whiskerwanderlux: " + what + "\n";
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

int play(const wwl::Options& options, const char* program)
{
    if (options.help) {
        wwl::write_all(STDOUT_FILENO, wwl::usage_text);
        return 0;
    }
    if (options.version) {
        wwl::write_all(STDOUT_FILENO, version_text);
        return 0;
    }
    std::uint32_t seed = wwl::run_seed(options, std::time(nullptr));
    wwl::Console console(player_backend(options, seed, program));
    wwl::MersenneRandom random;
    wwl::Game game(console, random, seed);
    int status = game.run();
    console.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    wwl::use_binary_streams();
    wwl::Options options = wwl::parse_options(argc, argv);
    if (!options.error.empty()) {
        complain(options.error);
        return 2;
    }
    // A failed read or write ends the run at once: what the player would see is lost.
    try {
        return play(options, argv[0]);
    } catch (const wwl::InputExhausted&) {
        // The input ended at a more-prompt, after the run's last read.
        return 0;
    } catch (const wwl::IoError& failure) {
        complain(std::string(failure.what) + ": " + std::strerror(failure.error));
        return 1;
    }
}

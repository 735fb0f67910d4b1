// The terminal's modes and the signals around them, for the terminal's backend: the settings
// as the game found them, given back after every read, at every exit and on the signals that
// end or stop the game, and what the handlers of those signals know.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <string_view>

struct editline;

namespace wwl {

// What the signal handlers know of the terminal; a handler reaches only what is global.
struct TerminalState {
    termios player{};   // the settings as the game found them, given back after every read
    termios reading{};  // the settings of the read that waits
    volatile std::sig_atomic_t waiting = 0;    // a read waits with the terminal in `reading`
    volatile std::sig_atomic_t continued = 0;  // the game was stopped and continued meanwhile
    volatile std::sig_atomic_t resized = 0;    // the terminal changed its size meanwhile
    volatile std::sig_atomic_t new_size = 0;   // the same, for the screen's page size
    volatile std::sig_atomic_t pausing = 0;    // a more-prompt waits for its key
    volatile std::sig_atomic_t pasting = 0;    // the terminal marks pastes, as the game asked
    // The line that names the run's seed, made when the run begins, so that a handler only
    // writes it; empty when standard error is not the game's terminal.
    const char* seed_line = nullptr;
    std::size_t seed_line_length = 0;
};
extern TerminalState terminal;

// Writes from a handler too: what fails is left undone.
void put(int fd, std::string_view text);

// The game sets the terminal unless it is the game's controlling terminal and a shell has taken
// it back meanwhile: the shell's settings are the shell's, and from the background the change
// would stop the game.
bool terminal_is_ours();

// Pastes arrive between markers while the game runs, so that keys typed ahead are told from
// keys typed at a more-prompt; the terminal is given back without.
void mark_pastes();
void unmark_pastes();

void show_seed_line();

// The handlers of the signals that would leave the terminal in a read's mode: those that end
// the game, the stop from the keyboard, and the two after which a waiting read shows itself
// again. A signal ignored by whoever started the game stays ignored.
void install_handlers();
void remove_handlers();

// The signals are held back while the handlers' view of the terminal changes.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();

    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A read that waits: the terminal is in the read's mode until it ends, then the player's
// settings come back.
class Waiting {
public:
    explicit Waiting(const termios& mode);
    // libedit's own mode, set now rather than inside el_gets, so that the handlers know it.
    explicit Waiting(struct editline* editor);
    ~Waiting();

    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    static void begin();
};

// Non-canonical for one key, which the game echoes itself; the keys that signal still signal.
termios key_mode();

bool is_end_of_file_key(int byte);

}  // namespace wwl

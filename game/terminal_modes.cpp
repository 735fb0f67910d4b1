#include "terminal_modes.h"

#include <histedit.h>
#include <unistd.h>

#include <cerrno>

#include "screen.h"

namespace wwl {

TerminalState terminal;

namespace {

constexpr std::string_view marked_pastes_on = "\033[?2004h";
constexpr std::string_view marked_pastes_off = "\033[?2004l";

struct Handled {
    int number;
    struct sigaction previous;  // the signal's usual course, taken again after ours
    bool installed;
};
Handled handled[] = {
    {SIGINT, {}, false},  {SIGTERM, {}, false}, {SIGHUP, {}, false},   {SIGQUIT, {}, false},
    {SIGABRT, {}, false}, {SIGALRM, {}, false}, {SIGUSR1, {}, false},  {SIGUSR2, {}, false},
    {SIGTSTP, {}, false}, {SIGCONT, {}, false}, {SIGWINCH, {}, false},
};

void give_back_terminal()
{
    if (terminal.waiting != 0 && terminal_is_ours())
        tcsetattr(STDIN_FILENO, TCSANOW, &terminal.player);
    unmark_pastes();
}

// The run ends in the middle of a read: the cursor stands after its prompt, or on a
// more-prompt, which goes.
void end_run_at_signal()
{
    if (terminal.pausing != 0) {
        put(STDOUT_FILENO, erase_row);
    } else if (terminal.waiting != 0 && terminal.seed_line_length != 0) {
        put(STDERR_FILENO, "\n");
    }
    show_seed_line();
}

void on_ending_signal(int number)
{
    int saved_errno = errno;
    give_back_terminal();
    end_run_at_signal();
    for (const Handled& signal : handled) {
        if (signal.number == number) sigaction(number, &signal.previous, nullptr);
    }
    // Held back until this handler returns, when the signal takes its usual course.
    raise(number);
    errno = saved_errno;
}

// A more-prompt goes while the game is stopped; the shell's lines take its row, and the prompt
// shows again when the game continues.
void on_stop_signal(int number)
{
    int saved_errno = errno;
    give_back_terminal();
    if (terminal.pausing != 0) put(STDOUT_FILENO, erase_row);
    struct sigaction stop {};
    struct sigaction ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(number, &stop, &ours);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, number);
    raise(number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);  // the game stops here until continued
    sigprocmask(SIG_BLOCK, &just_this, nullptr);
    sigaction(number, &ours, nullptr);
    errno = saved_errno;
}

// Continued in the foreground, a waiting read takes its mode back; in the background its read
// stops the game again until it is brought to the foreground.
void on_continue_signal(int)
{
    int saved_errno = errno;
    if (terminal.waiting != 0 && terminal_is_ours())
        tcsetattr(STDIN_FILENO, TCSANOW, &terminal.reading);
    mark_pastes();
    terminal.continued = 1;
    errno = saved_errno;
}

void on_resize_signal(int)
{
    terminal.resized = 1;
    terminal.new_size = 1;
}

void install_handler(Handled& signal)
{
    sigaction(signal.number, nullptr, &signal.previous);
    bool ignored =
        (signal.previous.sa_flags & SA_SIGINFO) == 0 && signal.previous.sa_handler == SIG_IGN;
    if (ignored) return;
    struct sigaction ours {};
    sigemptyset(&ours.sa_mask);
    for (const Handled& other : handled)
        sigaddset(&ours.sa_mask, other.number);
    switch (signal.number) {
        case SIGTSTP:
            ours.sa_handler = on_stop_signal;
            break;
        case SIGCONT:
            ours.sa_handler = on_continue_signal;
            break;
        case SIGWINCH:
            ours.sa_handler = on_resize_signal;
            break;
        default:
            ours.sa_handler = on_ending_signal;
            ours.sa_flags = SA_RESTART;
    }
    // Without SA_RESTART a stop, a continue or a new size interrupts the read that waits, which
    // then shows itself again.
    signal.installed = sigaction(signal.number, &ours, nullptr) == 0;
}

}  // namespace

void put(int fd, std::string_view text)
{
    if (::write(fd, text.data(), text.size()) < 0) return;
}

bool terminal_is_ours()
{
    pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == getpgrp();
}

void mark_pastes()
{
    if (terminal.pasting == 0 && terminal_is_ours()) {
        put(STDOUT_FILENO, marked_pastes_on);
        terminal.pasting = 1;
    }
}

void unmark_pastes()
{
    if (terminal.pasting != 0 && terminal_is_ours()) put(STDOUT_FILENO, marked_pastes_off);
    terminal.pasting = 0;
}

void show_seed_line()
{
    if (terminal.seed_line_length != 0)
        put(STDERR_FILENO, std::string_view(terminal.seed_line, terminal.seed_line_length));
}

void install_handlers()
{
    for (Handled& signal : handled)
        install_handler(signal);
}

void remove_handlers()
{
    for (Handled& signal : handled) {
        if (signal.installed) sigaction(signal.number, &signal.previous, nullptr);
        signal.installed = false;
    }
}

SignalsHeld::SignalsHeld()
{
    sigset_t all;
    sigemptyset(&all);
    for (const Handled& signal : handled)
        sigaddset(&all, signal.number);
    sigprocmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld()
{
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

Waiting::Waiting(const termios& mode)
{
    SignalsHeld held;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    begin();
}

Waiting::Waiting(EditLine* editor)
{
    SignalsHeld held;
    el_set(editor, EL_PREP_TERM, 1);
    begin();
}

Waiting::~Waiting()
{
    SignalsHeld held;
    terminal.waiting = 0;
    if (terminal_is_ours()) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.player);
}

void Waiting::begin()
{
    tcgetattr(STDIN_FILENO, &terminal.reading);
    terminal.continued = 0;
    terminal.resized = 0;
    terminal.waiting = 1;
}

termios key_mode()
{
    termios mode = terminal.player;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

bool is_end_of_file_key(int byte)
{
    cc_t key = terminal.player.c_cc[VEOF];
    return key != _POSIX_VDISABLE && byte == key;
}

}  // namespace wwl

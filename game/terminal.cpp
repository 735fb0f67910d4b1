#include "terminal.h"

#include <histedit.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <new>
#include <utility>

#include "commands.h"
#include "editing.h"

namespace wwl {

namespace {

constexpr int end_of_input_byte = -1;
constexpr int no_byte = -2;            // nothing arrived in time
constexpr int sequence_wait_ms = 100;  // the longest pause between the bytes of one key
constexpr int history_size = 500;      // lines that Up and Down recall at each prompt
constexpr int escape = 0x1b;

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
    char seed_line[128] = {};
    std::size_t seed_line_length = 0;
};
TerminalState terminal;

constexpr std::string_view marked_pastes_on = "\033[?2004h";
constexpr std::string_view marked_pastes_off = "\033[?2004l";

// Writes from a handler too: what fails is left undone.
void put(int fd, std::string_view text)
{
    if (::write(fd, text.data(), text.size()) < 0) return;
}

// The signals that would leave the terminal in a read's mode: those that end the game, the
// stop from the keyboard, and the two after which a waiting read shows itself again.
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

// The game sets the terminal unless it is the game's controlling terminal and a shell has taken
// it back meanwhile: the shell's settings are the shell's, and from the background the change
// would stop the game.
bool terminal_is_ours()
{
    pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == getpgrp();
}

// Pastes arrive between markers while the game runs, so that keys typed ahead are told from
// keys typed at a more-prompt; the terminal is given back without.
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

void give_back_terminal()
{
    if (terminal.waiting != 0 && terminal_is_ours())
        tcsetattr(STDIN_FILENO, TCSANOW, &terminal.player);
    unmark_pastes();
}

void show_seed_line()
{
    put(STDERR_FILENO, std::string_view(terminal.seed_line, terminal.seed_line_length));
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
    if (ignored) return;  // a signal ignored by whoever started the game stays ignored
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

// The signals are held back while the handlers' view of the terminal changes.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t all;
        sigemptyset(&all);
        for (const Handled& signal : handled)
            sigaddset(&all, signal.number);
        sigprocmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A read that waits: the terminal is in the read's mode until it ends, then the player's
// settings come back.
class Waiting {
public:
    explicit Waiting(const termios& mode)
    {
        SignalsHeld held;
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        begin();
    }
    // libedit's own mode, set now rather than inside el_gets, so that the handlers know it.
    explicit Waiting(EditLine* editor)
    {
        SignalsHeld held;
        el_set(editor, EL_PREP_TERM, 1);
        begin();
    }
    ~Waiting()
    {
        SignalsHeld held;
        terminal.waiting = 0;
        if (terminal_is_ours()) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.player);
    }

    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    static void begin()
    {
        tcgetattr(STDIN_FILENO, &terminal.reading);
        terminal.continued = 0;
        terminal.resized = 0;
        terminal.waiting = 1;
    }
};

// Non-canonical for one key, which the game echoes itself; the keys that signal still signal.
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

// The bytes that follow a UTF-8 lead byte.
int continuation_bytes(int lead)
{
    if (lead >= 0xc2 && lead <= 0xdf) return 1;
    if (lead >= 0xe0 && lead <= 0xef) return 2;
    if (lead >= 0xf0 && lead <= 0xf4) return 3;
    return 0;
}

// What the player sees of a key: a character as typed; an arrow, Escape or a control key
// leaves nothing on the screen.
bool shows(const std::string& key)
{
    auto first = static_cast<unsigned char>(key[0]);
    if (first >= 0x20 && first < 0x7f) return true;
    return continuation_bytes(first) > 0 &&
           key.size() == static_cast<std::size_t>(continuation_bytes(first)) + 1;
}

// The end-of-file key ends the input on an empty line, as at a line-buffered terminal, without
// the "^D" that libedit would leave on the screen; elsewhere it deletes the character under
// the cursor.
unsigned char delete_or_end(EditLine* editor, int)
{
    const LineInfoW* line = el_wline(editor);
    if (line->buffer == line->lastchar) return CC_EOF;
    if (line->cursor < line->lastchar) {
        el_cursor(editor, 1);
        el_deletestr(editor, 1);
    }
    return CC_REFRESH;
}

}  // namespace

bool same_terminal(int in, int out)
{
    struct stat in_info {};
    struct stat out_info {};
    return isatty(in) != 0 && isatty(out) != 0 && fstat(in, &in_info) == 0 &&
           fstat(out, &out_info) == 0 && in_info.st_rdev == out_info.st_rdev;
}

TerminalBackend::TerminalBackend(std::uint32_t seed, bool colour) : screen_(*this, colour)
{
    // The characters that the player types, as their terminal encodes them.
    std::setlocale(LC_CTYPE, "");
    tcgetattr(STDIN_FILENO, &terminal.player);
    editor_ = el_init("whiskerwanderlux", stdin, stdout, stderr);
    if (editor_ == nullptr) throw std::bad_alloc();
    forgotten_ = new_history();
    if (terminal_is_ours()) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.player);

    el_set(editor_, EL_CLIENTDATA, this);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_SIGNAL, 0);
    el_set(editor_, EL_PROMPT, prompt_of);
    el_set(editor_, EL_GETCFN, read_character);
    bind_keys();

    terminal.seed_line_length =
        same_terminal(STDIN_FILENO, STDERR_FILENO) ? seed_line(seed, terminal.seed_line) : 0;
    for (Handled& signal : handled)
        install_handler(signal);
    SignalsHeld held;
    mark_pastes();
}

TerminalBackend::~TerminalBackend()
{
    el_end(editor_);
    {
        SignalsHeld held;
        if (terminal_is_ours()) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.player);
        unmark_pastes();
        show_seed_line();
        terminal.seed_line_length = 0;
    }
    for (Handled& signal : handled) {
        if (signal.installed) sigaction(signal.number, &signal.previous, nullptr);
        signal.installed = false;
    }
}

void TerminalBackend::bind_keys()
{
    for (const LineKey& key : line_keys)
        el_set(editor_, EL_BIND, key.sequence, key.function, nullptr);
    // Wide names: libedit keeps them, and would not free copies of narrow ones.
    el_wset(editor_, EL_ADDFN, L"complete-command", L"complete a command", complete_command);
    el_set(editor_, EL_BIND, "^I", "complete-command", nullptr);
    cc_t end_key = terminal.player.c_cc[VEOF];
    if (end_key != _POSIX_VDISABLE) {
        const char key[] = {static_cast<char>(end_key), '\0'};
        el_wset(editor_, EL_ADDFN, L"delete-or-end", L"delete a character, or end the input",
                delete_or_end);
        el_set(editor_, EL_BIND, key, "delete-or-end", nullptr);
    }
}

void TerminalBackend::HistoryEnd::operator()(::History* lines) const
{
    history_end(lines);
}

TerminalBackend::OwnedHistory TerminalBackend::new_history()
{
    OwnedHistory lines(history_init());
    if (lines == nullptr) throw std::bad_alloc();
    HistEvent event;
    history(lines.get(), &event, H_SETSIZE, history_size);
    history(lines.get(), &event, H_SETUNIQUE, 1);
    return lines;
}

::History* TerminalBackend::history_of(std::string_view prompt)
{
    if (!keeps_history(prompt)) return forgotten_.get();
    std::string name = history_name(prompt);
    auto found = histories_.find(name);
    if (found == histories_.end()) found = histories_.emplace(name, new_history()).first;
    return found->second.get();
}

void TerminalBackend::write(std::string_view bytes)
{
    screen_.write(bytes);
}

// What reads show, and the more-prompt, go to the screen as they are.
void TerminalBackend::show(std::string_view bytes)
{
    write_all(STDOUT_FILENO, bytes);
}

bool TerminalBackend::input_waiting()
{
    if (pushed_back_ >= 0 || !for_line_.empty() || pasting_) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

// One key dismisses the more-prompt; the first marker of a paste does too, and the paste goes
// on to the reads.
bool TerminalBackend::wait_key(std::string_view prompt)
{
    prompt_.assign(prompt);
    editing_ = false;
    read_error_ = 0;
    std::string key;
    {
        Waiting waiting(key_mode());
        terminal.pausing = 1;
        int first = next_byte(-1);
        if (first >= 0 && !is_end_of_file_key(first)) read_rest_of_key(first, key);
        terminal.pausing = 0;
    }
    if (read_error_ != 0) throw IoError{"read error", read_error_};
    took_paste_marker(key);
    return !key.empty();
}

ScreenDevice::Size TerminalBackend::size()
{
    if (terminal.new_size != 0 || size_.rows == 0) {
        terminal.new_size = 0;
        winsize window{};
        size_ = ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 ? Size{window.ws_row, window.ws_col}
                                                               : Size{0, 0};
    }
    return size_;
}

char* TerminalBackend::prompt_of(EditLine* editor)
{
    TerminalBackend* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return self->prompt_.data();
}

// libedit's characters come from the same bytes as the single keys, decoded as the player's
// locale says; an invalid byte is dropped, as libedit's own reader drops it.
int TerminalBackend::read_character(EditLine* editor, wchar_t* character)
{
    TerminalBackend* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    std::mbstate_t state{};
    bool partial = false;
    for (;;) {
        int byte = self->next_line_byte();
        if (byte == end_of_input_byte) return self->read_error_ != 0 ? -1 : 0;
        char piece = static_cast<char>(byte);
        std::size_t used = std::mbrtowc(character, &piece, 1, &state);
        if (used == static_cast<std::size_t>(-2)) {
            partial = true;
        } else if (used == static_cast<std::size_t>(-1)) {
            state = {};
            if (partial) self->for_line_.insert(0, 1, piece);  // it may begin the next character
            partial = false;
        } else {
            return 1;
        }
    }
}

// The next byte for libedit: an escape sequence reaches it whole when it is one of the line's
// keys, and not at all when it means nothing at a line read, nor do the markers of a paste.
// Escape alone, or followed by a key (Alt held down), passes as it came.
int TerminalBackend::next_line_byte()
{
    for (;;) {
        if (!for_line_.empty()) {
            auto byte = static_cast<unsigned char>(for_line_.front());
            for_line_.erase(0, 1);
            return byte;
        }
        int byte = next_byte(-1);
        if (byte != escape) return byte;
        std::string key(1, static_cast<char>(escape));
        read_rest_of_sequence(key);
        bool sequence = key.size() > 1 && (key[1] == '[' || key[1] == 'O' || key[1] == escape);
        if (took_paste_marker(key) || (sequence && !is_line_key(key))) continue;
        for_line_ = key.substr(1);
        return escape;
    }
}

// The markers around a paste are no keys: they only tell that a paste is being read.
bool TerminalBackend::took_paste_marker(const std::string& key)
{
    if (key == paste_begins) {
        pasting_ = true;
    } else if (key == paste_ends) {
        pasting_ = false;
    } else {
        return false;
    }
    return true;
}

// Tab at the command prompt: the command that the beginning before the cursor names is
// completed; when several begin so, they are shown below the line, which is then drawn again.
unsigned char TerminalBackend::complete_command(EditLine* editor, int)
{
    TerminalBackend* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    if (self->prompt_ != command_prompt) return CC_NORM;
    const LineInfo* line = el_line(editor);
    std::string_view beginning(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    std::vector<std::string_view> words = commands_beginning(beginning);
    if (words.empty()) return CC_ERROR;
    std::string more = completion_of(beginning, words);
    if (!more.empty() && el_insertstr(editor, more.c_str()) != 0) return CC_ERROR;
    if (words.size() == 1) return CC_REFRESH;
    self->show_choices(words);
    return CC_REDISPLAY;
}

// Written to the terminal as libedit writes the line: no output of the game, which write() carries.
void TerminalBackend::show_choices(const std::vector<std::string_view>& words)
{
    std::string choices = "\n";
    for (std::string_view word : words) {
        choices += word;
        choices += word == words.back() ? "\n" : "  ";
    }
    write_all(STDOUT_FILENO, choices);
}

// One byte of input, waiting at most wait_ms (for ever when negative): no_byte when none came
// in time, end_of_input_byte at the end of input or after a failed read (its errno kept).
int TerminalBackend::next_byte(int wait_ms)
{
    if (pushed_back_ >= 0) return std::exchange(pushed_back_, -1);
    for (;;) {
        if (wait_ms >= 0) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            int ready = poll(&input, 1, wait_ms);
            if (ready == 0) return no_byte;
            if (ready < 0 && errno != EINTR) {
                read_error_ = errno;
                return end_of_input_byte;
            }
        }
        unsigned char byte = 0;
        ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got == 0) return end_of_input_byte;
        if (errno != EINTR) {
            read_error_ = errno;
            return end_of_input_byte;
        }
        redraw_after_continue();
    }
}

// After a stop the shell has written its own lines: the read shows its prompt, and the line
// being edited, again. A new size is told to libedit.
void TerminalBackend::redraw_after_continue()
{
    if (editing_ && terminal.resized != 0) {
        terminal.resized = 0;
        el_resize(editor_);
    }
    if (terminal.continued == 0) return;
    terminal.continued = 0;
    if (editing_) {
        el_set(editor_, EL_REFRESH);
    } else {
        show("\r");
        show(prompt_);
    }
}

// An escape sequence (an arrow, Home, a function key), a character of several bytes, or a key
// with Alt held down arrive as several bytes: they are one key.
void TerminalBackend::read_rest_of_key(int first, std::string& key)
{
    key.push_back(static_cast<char>(first));
    if (first == escape) {
        read_rest_of_sequence(key);
        return;
    }
    for (int left = continuation_bytes(first); left > 0; --left) {
        int next = next_byte(sequence_wait_ms);
        if (next < 0) return;
        if ((next & 0xc0) != 0x80) {
            pushed_back_ = next;  // not part of this character: the next key's
            return;
        }
        key.push_back(static_cast<char>(next));
    }
}

// After Escape: "[" or "O" begins a sequence that ends at its final byte; any other byte is a
// key typed with Alt held down; nothing in time is Escape alone.
void TerminalBackend::read_rest_of_sequence(std::string& key)
{
    int next = next_byte(sequence_wait_ms);
    if (next < 0) return;
    key.push_back(static_cast<char>(next));
    if (next == escape) {
        read_rest_of_sequence(key);
        return;
    }
    if (next != '[' && next != 'O') return;
    bool final_only = next == 'O';
    for (bool first = true;; first = false) {
        next = next_byte(sequence_wait_ms);
        if (next < 0) return;
        if (next < 0x20 || next > 0x7e) {
            pushed_back_ = next;
            return;
        }
        key.push_back(static_cast<char>(next));
        // The Linux console's F1 to F5: a second "[" and a letter.
        if (first && next == '[') {
            final_only = true;
            continue;
        }
        if (final_only || next >= 0x40) return;
    }
}

// The cursor still stands after the prompt: one newline puts the shell's prompt on a line of
// its own.
int TerminalBackend::end_of_input()
{
    if (read_error_ != 0) throw IoError{"read error", read_error_};
    show("\n");
    return EOF;
}

int TerminalBackend::read_key(std::string_view prompt)
{
    screen_.before_read(prompt);
    prompt_.assign(prompt);
    editing_ = false;
    read_error_ = 0;
    std::string key;
    int first = end_of_input_byte;
    {
        // The key's mode comes first: the terminal echoes nothing typed after the prompt.
        Waiting waiting(key_mode());
        show(prompt);
        do {
            key.clear();
            first = next_byte(-1);
            if (first >= 0 && !is_end_of_file_key(first)) read_rest_of_key(first, key);
        } while (took_paste_marker(key));
    }
    if (key.empty()) return end_of_input();
    // The screen looks as it did after the key and Enter at a line-buffered terminal.
    if (shows(key)) show(key);
    show("\n");
    return first;
}

bool TerminalBackend::read_line(std::string& text, std::string_view prompt)
{
    screen_.before_read(prompt);
    prompt_.assign(prompt);
    editing_ = true;
    read_error_ = 0;
    el_resize(editor_);
    ::History* lines = history_of(prompt);
    el_set(editor_, EL_HIST, history, lines);
    const char* line = nullptr;
    int count = 0;
    {
        Waiting waiting(editor_);
        line = el_gets(editor_, &count);
    }
    if (line == nullptr) {
        end_of_input();
        return false;
    }
    std::string_view typed(line);
    if (!typed.empty() && typed.back() == '\n') typed.remove_suffix(1);
    text.assign(typed.substr(0, max_line));
    if (!text.empty() && lines != forgotten_.get()) {
        HistEvent event;
        history(lines, &event, H_ENTER, text.c_str());
    }
    return true;
}

}  // namespace wwl

#include "terminal.h"

#include <histedit.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <new>

#include "terminal_modes.h"

namespace wwl {

bool same_terminal(int in, int out)
{
    struct stat in_info {};
    struct stat out_info {};
    return isatty(in) != 0 && isatty(out) != 0 && fstat(in, &in_info) == 0 &&
           fstat(out, &out_info) == 0 && in_info.st_rdev == out_info.st_rdev;
}

TerminalBackend::TerminalBackend(std::uint32_t seed, bool colour, std::string_view program)
    : screen_(*this, colour, true)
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

    if (same_terminal(STDIN_FILENO, STDERR_FILENO)) {
        seed_line_ = seed_line(seed, posix_command(program));
        terminal.seed_line = seed_line_.data();
        terminal.seed_line_length = seed_line_.size();
    }
    install_handlers();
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
        terminal.seed_line = nullptr;
    }
    remove_handlers();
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
    if (pushed_back_ >= 0 || !kept_.empty() || !for_line_.empty() || pasting_) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

// The first marker of a paste is a key too: the screen keeps it for the line that follows, or
// the paste goes on to the single key's read.
std::string TerminalBackend::wait_key(std::string_view prompt)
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
    return key;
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
    screen_.before_read(prompt, Screen::Read::key);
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
    echo_key(key);
    return first;
}

bool TerminalBackend::read_line(std::string& text, std::string_view prompt)
{
    kept_ = screen_.before_read(prompt, Screen::Read::line);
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
    remember(lines, text);
    return true;
}

}  // namespace wwl

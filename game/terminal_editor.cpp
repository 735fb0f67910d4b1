// The line editor at the terminal: libedit's keys bound, its characters read from the same
// bytes as the single keys, Tab's completion of a command, and a history for each prompt.
#include <histedit.h>
#include <unistd.h>

#include <cstdio>
#include <cwchar>
#include <new>

#include "commands.h"
#include "editing.h"
#include "terminal.h"
#include "terminal_modes.h"

namespace wwl {

namespace {

constexpr int history_size = 500;  // lines that Up and Down recall at each prompt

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

// A line typed and kept at its prompt's history.
void TerminalBackend::remember(::History* lines, const std::string& text)
{
    if (text.empty() || lines == forgotten_.get()) return;
    HistEvent event;
    history(lines, &event, H_ENTER, text.c_str());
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

}  // namespace wwl

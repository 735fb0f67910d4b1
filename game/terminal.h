// The player's terminal: single keys answered without Enter, lines edited and recalled with
// libedit, and the terminal's settings given back after every read, at every exit and on the
// signals that end or stop the game.
#pragma once

#include <string>
#include <string_view>

#include "console.h"

struct editline;
struct history;

namespace wwl {

// Whether the two file descriptors are one and the same terminal.
bool same_terminal(int in, int out);

// Standard input and output, when they are one terminal. Only one exists at a time: it owns
// the terminal and the handlers of the signals that would leave it in a read's mode.
class TerminalBackend : public Backend {
public:
    TerminalBackend();
    ~TerminalBackend() override;

    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void write(std::string_view bytes) override;
    bool interactive() const override { return true; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;

private:
    static char* prompt_of(struct editline* editor);
    static int read_character(struct editline* editor, wchar_t* character);

    int next_byte(int wait_ms);
    void read_rest_of_key(int first, std::string& key);
    void read_rest_of_sequence(std::string& key);
    void redraw_after_continue();
    int end_of_input();

    struct editline* editor_ = nullptr;
    struct history* history_ = nullptr;
    std::string prompt_;    // the prompt of the read that waits
    bool editing_ = false;  // the read that waits is libedit's
    int pushed_back_ = -1;  // a byte read ahead that belongs to the next read
    int read_error_ = 0;    // errno of a failed read
};

}  // namespace wwl

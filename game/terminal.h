// The player's terminal: single keys answered without Enter, lines edited and recalled with
// libedit, the output a screenful at a time and the scan in colour, and the terminal's settings
// given back after every read, at every exit and on the signals that end or stop the game,
// each ending followed by the run's seed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "screen.h"

struct editline;
struct history;

namespace wwl {

// Whether the two file descriptors are one and the same terminal.
bool same_terminal(int in, int out);

// Standard input and output, when they are one terminal. Only one exists at a time: it owns
// the terminal and the handlers of the signals that would leave it in a read's mode. When the
// run ends, by any way out, a line on standard error names its seed, if standard error is the
// same terminal.
class TerminalBackend : public Backend, private ScreenDevice {
public:
    // Colours the short range scan when `colour` is set. `program` is the program as it was
    // started, which the seed line names.
    TerminalBackend(std::uint32_t seed, bool colour, std::string_view program);
    ~TerminalBackend() override;

    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void write(std::string_view bytes) override;
    bool interactive() const override { return true; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;

private:
    void show(std::string_view bytes) override;
    bool input_waiting() override;
    std::string wait_key(std::string_view prompt) override;
    Size size() override;

    struct HistoryEnd {
        void operator()(struct history* lines) const;
    };
    using OwnedHistory = std::unique_ptr<struct history, HistoryEnd>;

    static char* prompt_of(struct editline* editor);
    static int read_character(struct editline* editor, wchar_t* character);
    static unsigned char complete_command(struct editline* editor, int key);

    static constexpr int end_of_input_byte = -1;
    static constexpr int no_byte = -2;  // nothing arrived in time
    static constexpr int escape = 0x1b;

    void bind_keys();
    static OwnedHistory new_history();
    struct history* history_of(std::string_view prompt);
    void remember(struct history* lines, const std::string& text);
    void echo_key(const std::string& key);
    int next_byte(int wait_ms);
    int next_line_byte();
    bool took_paste_marker(const std::string& key);
    void read_rest_of_key(int first, std::string& key);
    void read_rest_of_sequence(std::string& key);
    void show_choices(const std::vector<std::string_view>& words);
    void redraw_after_continue();
    int end_of_input();

    struct editline* editor_ = nullptr;
    // Up and Down recall the lines typed at the same prompt, by its history_name.
    std::map<std::string, OwnedHistory> histories_;
    OwnedHistory forgotten_;  // stays empty: the prompts whose answers are not kept
    std::string prompt_;      // the prompt of the read that waits
    bool editing_ = false;    // the read that waits is libedit's
    int pushed_back_ = -1;    // a byte read ahead that belongs to the next read
    std::string kept_;        // a key kept from a more-prompt, read before the terminal's bytes
    std::string for_line_;    // bytes taken from the input that libedit has still to read
    int read_error_ = 0;      // errno of a failed read
    // Between the markers of a bracketed paste: the keys that arrive were typed ahead, and
    // nothing written meanwhile needs to wait for the player.
    bool pasting_ = false;
    Size size_{0, 0};        // the terminal's size, as it was when last asked
    std::string seed_line_;  // what the signal handlers write at the end of the run
    Screen screen_;
};

}  // namespace wwl

// The player's Windows console: single keys read as the console's key events, lines edited and
// recalled by the console itself, the output a screenful at a time and the scan in colour where
// the console interprets virtual terminal sequences, and the console's modes given back after
// every read, at every exit and when Ctrl-C, Ctrl-Break or the closing of the window ends the
// game, each ending followed by the run's seed. With the output redirected, the keyboard is
// still read as a console: a line at a time, as the console edits it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"
#include "screen.h"

namespace wwl {

// Whether standard input is a console, and whether standard output is one too.
bool input_is_console();
bool on_console();

// Standard input, when it is a console, and standard output, a console or redirected. Only one
// exists at a time: it owns the console's modes and the handler of the events that end the
// game. At a console, when the run ends, by any way out, a line on standard error names its
// seed, and the result of its first game once that has ended, if standard error is the console
// too; and a console window of the game's own, which
// closes with the game, waits for Enter first.
class WindowsConsoleBackend : public Backend, private ScreenDevice {
public:
    // Colours the short range scan when `colour` is set and the console can show it.
    WindowsConsoleBackend(std::uint32_t seed, bool colour);
    ~WindowsConsoleBackend() override;

    WindowsConsoleBackend(const WindowsConsoleBackend&) = delete;
    WindowsConsoleBackend& operator=(const WindowsConsoleBackend&) = delete;

    void write(std::string_view bytes) override;
    bool interactive() const override { return true; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;
    void first_game_ended(const GameResult& result) override;

    // The lines typed, as bytes, for take_line and take_key: each read waits for a whole line.
    int next();
    int peek();

private:
    void show(std::string_view bytes) override;
    bool input_waiting() override;
    std::string wait_key(std::string_view prompt) override;
    Size size() override;

    void type_first(std::string_view key);
    void fill();
    bool at_end_of_input();
    std::string typed_key();
    int read_key_of_line(std::string_view prompt);
    void wait_to_close();

    std::uint32_t seed_;
    std::wstring typed_;     // what the console gave, up to the end of a line not yet typed
    std::string pending_;    // whole lines typed, in UTF-8, not yet taken
    bool screen_output_;     // standard output is the console too
    bool own_window_;        // the console is the game's alone, and goes with it
    bool virtual_terminal_;  // the console interprets the sequences of a terminal: the screen's
    Screen screen_;
};

}  // namespace wwl

// The player's Windows console: single keys read as the console's key events, lines edited and
// recalled by the console itself, the output a screenful at a time and the scan in colour where
// the console handles virtual terminal sequences, and the console's modes given back after
// every read, at every exit and when Ctrl-C, Ctrl-Break or the closing of the window ends the
// game, each ending followed by the run's seed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"
#include "screen.h"

namespace wwl {

// Whether standard input and output are both a console.
bool on_console();

// Standard input and output, when they are a console. Only one exists at a time: it owns the
// console's modes and the handler of the events that end the game. When the run ends, by any
// way out, a line on standard error names its seed, and the result of its first game once that
// has ended, if standard error is the console too.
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

private:
    void show(std::string_view bytes) override;
    bool input_waiting() override;
    std::string wait_key(std::string_view prompt) override;
    Size size() override;

    std::wstring typed_line();
    std::wstring typed_key();

    std::wstring pending_;   // lines typed ahead, read with an earlier line, not yet taken
    bool virtual_terminal_;  // the console handles the sequences of a terminal: the screen's
    std::uint32_t seed_;
    Screen screen_;
};

}  // namespace wwl

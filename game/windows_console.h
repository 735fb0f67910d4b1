// The player's Windows console: single keys read as the console's key events, lines edited and
// recalled by the console itself, and the console's modes given back after every read, at
// every exit and when Ctrl-C, Ctrl-Break or the closing of the window ends the game.
#pragma once

#include <string>
#include <string_view>

#include "console.h"

namespace wwl {

// Whether standard input and output are both a console.
bool on_console();

// Standard input and output, when they are a console. Only one exists at a time: it owns the
// console's modes and the handler of the events that end the game.
class WindowsConsoleBackend : public Backend {
public:
    WindowsConsoleBackend();
    ~WindowsConsoleBackend() override;

    WindowsConsoleBackend(const WindowsConsoleBackend&) = delete;
    WindowsConsoleBackend& operator=(const WindowsConsoleBackend&) = delete;

    void write(std::string_view bytes) override;
    bool interactive() const override { return true; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;

private:
    std::wstring typed_line();
    std::wstring typed_key();

    std::wstring pending_;  // lines typed ahead, read with an earlier line, not yet taken
};

}  // namespace wwl

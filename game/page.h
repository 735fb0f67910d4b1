// The browser page as the console's backend: what the game prints goes to the page's terminal,
// with the short range scan in colour, and every read asks the page for bytes, telling it
// whether the game waits for a line or for one key, so that the page edits a line or answers at
// the first key. Built for the page only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console.h"
#include "screen.h"

namespace wwl {

class PageBackend : public Backend {
public:
    PageBackend();
    ~PageBackend() override;
    PageBackend(const PageBackend&) = delete;
    PageBackend& operator=(const PageBackend&) = delete;

    void write(std::string_view bytes) override;
    bool interactive() const override { return true; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;
    void first_game_ended(const GameResult& result) override;

    // The bytes the page gave, for take_line and take_key, during a read of the kind waited
    // for.
    int next();
    int peek();

private:
    // What the game waits for; the page's script knows the same numbers.
    enum class Waiting { line = 0, key = 1 };

    bool fill();
    void show_prompt(std::string_view prompt);

    Colourer colourer_;
    std::string shown_;

    Waiting waiting_ = Waiting::line;
    char buffer_[1 << 12];
    std::size_t start_ = 0, end_ = 0;  // the bytes of buffer_ read but not yet taken
};

}  // namespace wwl

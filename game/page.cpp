#include "page.h"

#include <cstdio>

#include "commands.h"
#include "platform.h"

// The page's side, in web/page-library.js. A write gives the page the bytes the game wrote, which
// it keeps, and the bytes to show, coloured. A read waits, without blocking the page, until the
// page has bytes for the game: the line typed with its newline, the first byte of a key, or
// whatever a script fed; it gives none at the end of input. The page is told the command words
// that its line editor completes, and how the run's first game ended, in words.
extern "C" {
void whiskerwanderlux_page_commands(const char* words, std::size_t length);
void whiskerwanderlux_page_write(const char* bytes, std::size_t length, const char* shown,
                                 std::size_t shown_length);
std::size_t whiskerwanderlux_page_read(int waiting, char* buffer, std::size_t capacity);
void whiskerwanderlux_page_result(const char* text, std::size_t length);
std::uint32_t whiskerwanderlux_page_local_date(double seconds);
}

namespace wwl {

// The words Tab completes at the command prompt, separated by blanks.
PageBackend::PageBackend()
{
    std::string words;
    for (std::string_view word : commands_beginning("")) {
        if (!words.empty()) words += ' ';
        words += word;
    }
    whiskerwanderlux_page_commands(words.data(), words.size());
}

// What the colourer still holds at the end is shown as it is.
PageBackend::~PageBackend()
{
    show_prompt("");
}

void PageBackend::write(std::string_view bytes)
{
    if (bytes.empty()) return;
    shown_.clear();
    colourer_.colour(bytes, shown_);
    whiskerwanderlux_page_write(bytes.data(), bytes.size(), shown_.data(), shown_.size());
}

// Before a read the colourer lets go of what it holds, and the prompt follows as it is.
void PageBackend::show_prompt(std::string_view prompt)
{
    shown_.clear();
    colourer_.release(shown_);
    shown_ += prompt;
    if (!shown_.empty()) {
        whiskerwanderlux_page_write(prompt.data(), prompt.size(), shown_.data(), shown_.size());
    }
}

// The bytes are taken as from a stream: a key read takes one byte and leaves the rest of what
// the page gave for the next read, as a pipe would. False at the end of the input.
bool PageBackend::fill()
{
    if (start_ < end_) return true;
    end_ = whiskerwanderlux_page_read(static_cast<int>(waiting_), buffer_, sizeof buffer_);
    start_ = 0;
    return end_ > 0;
}

int PageBackend::next()
{
    return fill() ? static_cast<unsigned char>(buffer_[start_++]) : EOF;
}

int PageBackend::peek()
{
    return fill() ? static_cast<unsigned char>(buffer_[start_]) : EOF;
}

bool PageBackend::read_line(std::string& text, std::string_view prompt)
{
    show_prompt(prompt);
    waiting_ = Waiting::line;
    return take_line(*this, text);
}

int PageBackend::read_key(std::string_view prompt)
{
    show_prompt(prompt);
    waiting_ = Waiting::key;
    return take_key(*this);
}

// The browser knows the player's time zone.
std::uint32_t local_date(std::time_t now)
{
    return whiskerwanderlux_page_local_date(static_cast<double>(now));
}

void PageBackend::first_game_ended(const GameResult& result)
{
    std::string text = describe(result);
    whiskerwanderlux_page_result(text.data(), text.size());
}

}  // namespace wwl

#include "screen.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

namespace wwl {

namespace {

// The short range scan: a line of 24 dashes, eight rows of eight cells of three characters
// with the status panel beside them, and the line of dashes again. The condition is the value
// of the panel's second line.
constexpr std::size_t scan_width = 24;
constexpr std::size_t cell_width = 3;
constexpr int map_rows = 8;
constexpr int condition_row = 1;
constexpr std::size_t condition_column = 48;

constexpr int tab_width = 8;
constexpr char escape = '\033';
constexpr std::string_view reverse_video = "\033[7m";

struct Painted {
    std::string_view text;
    std::string_view colour;
};
constexpr Painted tokens[] = {
    {"<*>", colours::ship},
    {"+K+", colours::dogstar},
    {">!<", colours::felinebase},
};
constexpr Painted conditions[] = {
    {"GREEN", colours::green},
    {"YELLOW", colours::yellow},
    {"*RED*", colours::red},
    {"DOCKED", colours::docked},
};

void paint(std::string_view text, std::string_view colour, std::string& out)
{
    out += colour;
    out += text;
    out += colours::reset;
}

// Appends the text in its colour if it is one of the painted texts, else as it is.
void paint_if_known(std::string_view text, std::span<const Painted> painted, std::string& out)
{
    for (const Painted& known : painted) {
        if (text == known.text) {
            paint(text, known.colour, out);
            return;
        }
    }
    out += text;
}

}  // namespace

void Colourer::colour(std::string_view bytes, std::string& out)
{
    for (char byte : bytes)
        take(byte, out);
}

void Colourer::release(std::string& out)
{
    if (held_.empty()) return;
    out += held_;
    held_.clear();
    scan_row_ = -1;
    plain_line_ = true;
}

void Colourer::take(char byte, std::string& out)
{
    if (byte != '\n') {
        if (scan_row_ < 0) {
            take_outside(byte, out);
        } else if (scan_row_ < map_rows) {
            take_map_row(byte, out);
        } else {
            out += byte;
        }
        ++column_;
        return;
    }
    if (scan_row_ < 0) {
        bool frame = !plain_line_ && column_ == scan_width;
        out += held_;
        held_.clear();
        if (frame) scan_row_ = 0;
    } else if (scan_row_ < map_rows) {
        if (scan_row_ == condition_row && column_ >= condition_column) {
            end_condition(out);
        } else {
            out += held_;
            held_.clear();
        }
        ++scan_row_;
    } else {
        scan_row_ = -1;
    }
    out += '\n';
    column_ = 0;
    plain_line_ = false;
}

// A line that begins with dashes may be the scan's first line: they wait for its end.
void Colourer::take_outside(char byte, std::string& out)
{
    if (!plain_line_ && byte == '-' && column_ < scan_width) {
        held_ += byte;
        return;
    }
    out += held_;
    held_.clear();
    plain_line_ = true;
    out += byte;
}

void Colourer::take_map_row(char byte, std::string& out)
{
    if (column_ < scan_width) {
        held_ += byte;
        if ((column_ + 1) % cell_width == 0) end_cell(out);
    } else if (scan_row_ == condition_row && column_ >= condition_column) {
        held_ += byte;
    } else {
        out += byte;
    }
}

// A star is painted alone, without the blanks of its cell.
void Colourer::end_cell(std::string& out)
{
    if (held_ == " * ") {
        out += ' ';
        paint("*", colours::star, out);
        out += ' ';
    } else {
        paint_if_known(held_, tokens, out);
    }
    held_.clear();
}

void Colourer::end_condition(std::string& out)
{
    paint_if_known(held_, conditions, out);
    held_.clear();
}

Screen::Screen(ScreenDevice& device, bool colour) : device_(device), colour_(colour) {}

void Screen::write(std::string_view bytes)
{
    if (ended_) return;
    size_ = device_.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Effect effect = effect_of(static_cast<unsigned char>(bytes[i]));
        // The last row stays free for the more-prompt.
        if (would_push(effect, size_.rows - 1)) {
            pass(bytes.substr(start, i - start));
            start = i;
            pause();
        }
        advance(effect);
    }
    pass(bytes.substr(start));
}

void Screen::before_read(std::string_view prompt)
{
    if (colour_) {
        coloured_.clear();
        colourer_.release(coloured_);
        if (!coloured_.empty()) device_.show(coloured_);
    }
    size_ = device_.size();
    Cursor before = cursor_;
    bool fits = true;
    for (char byte : prompt) {
        Effect effect = effect_of(static_cast<unsigned char>(byte));
        if (would_push(effect, size_.rows)) {
            fits = false;
            break;
        }
        advance(effect);
    }
    cursor_ = before;
    if (!fits) pause();
    // The player reads what is shown while they answer; the answer ends with a new row.
    new_page();
}

Screen::Effect Screen::effect_of(unsigned char byte)
{
    switch (cursor_.escape) {
        case Escape::none:
            break;
        case Escape::begun:
            if (byte == '[') {
                cursor_.escape = Escape::control;
            } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
                cursor_.escape = Escape::string;
            } else {
                cursor_.escape = Escape::none;
            }
            return Effect::none;
        case Escape::control:
            if (byte >= 0x40 && byte <= 0x7e) cursor_.escape = Escape::none;
            return Effect::none;
        case Escape::string:
            if (byte == 0x07) cursor_.escape = Escape::none;
            if (byte == escape) cursor_.escape = Escape::string_end;
            return Effect::none;
        case Escape::string_end:
            cursor_.escape = Escape::none;
            return Effect::none;
    }
    switch (byte) {
        case escape:
            cursor_.escape = Escape::begun;
            return Effect::none;
        case '\n':
            return Effect::line_feed;
        case '\r':
            return Effect::carriage_return;
        case '\t':
            return Effect::tab;
        default:
            break;
    }
    // Controls take no cell, nor do the bytes that continue a UTF-8 character.
    if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xc0)) return Effect::none;
    return Effect::cell;
}

// Whether the byte's effect would take the cursor to the row `limit` or below it, or a line
// feed push the page's first row off the top.
bool Screen::would_push(Effect effect, int limit) const
{
    if (size_.rows < 2 || size_.columns < 1) return false;
    switch (effect) {
        case Effect::cell:
            return (cursor_.column >= size_.columns ? cursor_.row + 1 : cursor_.row) >= limit;
        case Effect::tab:
            return cursor_.row >= limit;
        case Effect::line_feed:
            return cursor_.row + 1 >= size_.rows;
        default:
            return false;
    }
}

// A screen wraps a full row when the next character comes, and a tab stops at the last column.
void Screen::advance(Effect effect)
{
    switch (effect) {
        case Effect::cell:
            if (cursor_.column >= size_.columns) {
                ++cursor_.row;
                cursor_.column = 0;
            }
            ++cursor_.column;
            break;
        case Effect::tab:
            if (cursor_.column < size_.columns)
                cursor_.column =
                    std::min((cursor_.column / tab_width + 1) * tab_width, size_.columns - 1);
            break;
        case Effect::line_feed:
            ++cursor_.row;
            cursor_.column = 0;
            break;
        case Effect::carriage_return:
            cursor_.column = 0;
            break;
        case Effect::none:
            break;
    }
}

void Screen::pass(std::string_view bytes)
{
    if (!colour_) {
        if (!bytes.empty()) device_.show(bytes);
        return;
    }
    coloured_.clear();
    colourer_.colour(bytes, coloured_);
    if (!coloured_.empty()) device_.show(coloured_);
}

// Keys typed ahead are the player's answers to come: they are not taken for the more-prompt.
void Screen::pause()
{
    if (!device_.input_waiting()) {
        std::string prompt(reverse_video);
        prompt +=
            more_prompt_text.substr(0, static_cast<std::size_t>(std::max(size_.columns - 1, 0)));
        prompt += colours::reset;
        device_.show(prompt);
        bool key = device_.wait_key(prompt);
        device_.show(erase_row);
        if (!key) {
            ended_ = true;
            throw InputExhausted{};
        }
    }
    size_ = device_.size();
    new_page();
}

void Screen::new_page()
{
    cursor_.row = 0;
    cursor_.column = 0;
}

ColouredBackend::ColouredBackend(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

// Bytes still held at the end are shown as they are; nothing can be reported any more.
ColouredBackend::~ColouredBackend()
{
    try {
        release();
    } catch (const IoError&) {
    }
}

void ColouredBackend::write(std::string_view bytes)
{
    coloured_.clear();
    colourer_.colour(bytes, coloured_);
    if (!coloured_.empty()) backend_->write(coloured_);
}

bool ColouredBackend::read_line(std::string& text, std::string_view prompt)
{
    release();
    return backend_->read_line(text, prompt);
}

int ColouredBackend::read_key(std::string_view prompt)
{
    release();
    return backend_->read_key(prompt);
}

void ColouredBackend::release()
{
    coloured_.clear();
    colourer_.release(coloured_);
    if (!coloured_.empty()) backend_->write(coloured_);
}

std::size_t seed_line(std::uint32_t seed, std::span<char> line)
{
    return seed_line(seed, "whiskerwanderlux", line);
}

std::size_t seed_line(std::uint32_t seed, std::string_view command, std::span<char> line)
{
    int length = std::snprintf(line.data(), line.size(),
                               "Galaxy seed %u; play it again with: %.*s --seed %u\n",
                               static_cast<unsigned>(seed), static_cast<int>(command.size()),
                               command.data(), static_cast<unsigned>(seed));
    return length > 0 && static_cast<std::size_t>(length) < line.size()
               ? static_cast<std::size_t>(length)
               : 0;
}

}  // namespace wwl

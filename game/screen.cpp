#include "screen.h"

#include <algorithm>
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

Screen::Screen(ScreenDevice& device, bool colour, bool paging)
    : device_(device), colour_(colour), paging_(paging)
{
}

void Screen::write(std::string_view bytes)
{
    if (ended_) return;
    if (!paging_ || to_next_read_) {
        pass(bytes);
        return;
    }
    size_ = device_.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Effect effect = effect_of(static_cast<unsigned char>(bytes[i]));
        Cursor next = advanced(cursor_, effect);
        // The more-prompt needs a row of its own below the text.
        if (!shows_unseen_text(next, true)) {
            pass(bytes.substr(start, i - start));
            start = i;
            pause();
            if (to_next_read_) {
                pass(bytes.substr(start));
                return;
            }
            next = advanced(cursor_, effect);
        }
        cursor_ = next;
    }
    pass(bytes.substr(start));
}

std::string Screen::before_read(std::string_view prompt, Read read)
{
    if (colour_) {
        coloured_.clear();
        colourer_.release(coloured_);
        if (!coloured_.empty()) device_.show(coloured_);
    }
    if (paging_ && !ended_) {
        size_ = device_.size();
        Cursor after = cursor_;
        bool fits = true;
        for (char byte : prompt) {
            after = advanced(after, effect_of(static_cast<unsigned char>(byte)));
            fits = fits && shows_unseen_text(after, false);
        }
        if (!fits) pause();
    }
    // The player reads what is shown while they answer; the answer ends with a new row.
    new_page();
    to_next_read_ = false;
    std::string kept = std::exchange(kept_, {});
    return read == Read::line ? kept : std::string();
}

Screen::Effect Screen::effect_of(unsigned char byte)
{
    switch (escape_) {
        case Escape::none:
            break;
        case Escape::begun:
            if (byte == '[') {
                escape_ = Escape::control;
            } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
                escape_ = Escape::string;
            } else {
                escape_ = Escape::none;
            }
            return Effect::none;
        case Escape::control:
            if (byte >= 0x40 && byte <= 0x7e) escape_ = Escape::none;
            return Effect::none;
        case Escape::string:
            if (byte == 0x07) escape_ = Escape::none;
            if (byte == escape) escape_ = Escape::string_end;
            return Effect::none;
        case Escape::string_end:
            escape_ = Escape::none;
            return Effect::none;
    }
    switch (byte) {
        case escape:
            escape_ = Escape::begun;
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

// A screen wraps a full row when the next character comes, and a tab stops at the last column.
// A tab marks its row as text: a more-prompt there, erased, would take the tab's blanks along.
Screen::Cursor Screen::advanced(Cursor cursor, Effect effect) const
{
    switch (effect) {
        case Effect::cell:
            if (cursor.column >= size_.columns) {
                ++cursor.row;
                cursor.column = 0;
            }
            ++cursor.column;
            break;
        case Effect::tab:
            if (cursor.column < size_.columns)
                cursor.column =
                    std::min((cursor.column / tab_width + 1) * tab_width, size_.columns - 1);
            break;
        case Effect::line_feed:
            ++cursor.row;
            cursor.column = 0;
            cursor.row_has_text = false;
            return cursor;
        case Effect::carriage_return:
            cursor.column = 0;
            return cursor;
        case Effect::none:
            return cursor;
    }
    cursor.row_has_text = true;
    if (cursor.first_text_row < 0) cursor.first_text_row = cursor.row;
    return cursor;
}

// Whether the screen, its last row at the cursor's (or, for a more-prompt, the row where it
// would stand: the cursor's when that row is still empty, else the next), still shows the
// page's first row with text. A page without text loses nothing, however far it scrolls.
bool Screen::shows_unseen_text(const Cursor& cursor, bool with_more_prompt) const
{
    if (size_.rows < 2 || size_.columns < 1 || cursor.first_text_row < 0) return true;
    int last_row = cursor.row;
    if (with_more_prompt && cursor.row_has_text) ++last_row;
    return last_row - cursor.first_text_row < size_.rows;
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
        std::string key = device_.wait_key(prompt);
        device_.show(erase_row);
        if (key.empty()) {
            ended_ = true;
            throw InputExhausted{};
        }
        take_key(std::move(key));
    }
    size_ = device_.size();
    new_page();
}

void Screen::take_key(std::string key)
{
    if (key == " " || key == "\r" || key == "\n") return;
    to_next_read_ = true;
    if (key != "q") kept_ = std::move(key);
}

void Screen::new_page()
{
    cursor_ = Cursor{};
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

namespace {

// The characters that a POSIX shell takes as they are in a command word, wherever they stand.
bool plain_in_shell(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-./+,:@").find(c) != std::string_view::npos;
}

}  // namespace

std::string posix_command(std::string_view program)
{
    if (program.empty()) return "whiskerwanderlux";
    if (std::all_of(program.begin(), program.end(), plain_in_shell)) return std::string(program);
    std::string quoted = "'";
    for (char c : program) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string seed_line(std::uint32_t seed, std::string_view command)
{
    std::string number = std::to_string(seed);
    std::string line = "Galaxy seed " + number + "; play it again with: ";
    line += command;
    return line + " --seed " + number + "\n";
}

}  // namespace wwl

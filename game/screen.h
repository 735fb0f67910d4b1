// What a screen makes of the bytes the game writes: the short range scan in colour, and the
// output held a screenful at a time behind a more-prompt. The module works on bytes alone,
// taken in pieces of any size; a terminal, the page or a console gives it its device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console.h"

namespace wwl {

// The Select Graphic Rendition of each coloured token, chosen to read well on dark and on
// light backgrounds: bold red, green and magenta, and tokens that bring their own background.
namespace colours {
inline constexpr std::string_view ship = "\033[1;32m";
inline constexpr std::string_view dogstar = "\033[1;31m";
inline constexpr std::string_view felinebase = "\033[1;35m";
inline constexpr std::string_view star = "\033[1;33;40m";
inline constexpr std::string_view green = "\033[30;42m";
inline constexpr std::string_view yellow = "\033[30;43m";
inline constexpr std::string_view red = "\033[1;37;41m";
inline constexpr std::string_view docked = "\033[1;37;44m";
inline constexpr std::string_view reset = "\033[0m";
}  // namespace colours

// Shown on the last row when the game writes more than the screen can show, in reverse video;
// it names the keys that do something of their own there.
inline constexpr std::string_view more_prompt_text = "-- more: Space next page, q the rest --";

// Takes the cursor to the start of its row and clears the row: where a more-prompt stood.
inline constexpr std::string_view erase_row = "\r\033[K";

// The program as a POSIX shell takes it for a command: `program` as it was started (argv[0]),
// in single quotes when it holds any character that the shell treats specially, each single
// quote in it written '\''; "whiskerwanderlux" when it is empty.
std::string posix_command(std::string_view program);

// The line, with its newline, that names the run's seed and the command that plays the same
// galaxy again, for the end of a run at a screen. `command` is the program as the player's
// shell takes it. A backend makes it when the run begins, so that a signal handler only writes
// it.
std::string seed_line(std::uint32_t seed, std::string_view command);

// The screen as the module sees it. A test scripts one of any size; a terminal, the page or a
// console implements it.
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;

    // Puts the bytes on the screen as they are.
    virtual void show(std::string_view bytes) = 0;
    // Whether input is already waiting: a key typed ahead, or a paste still arriving.
    virtual bool input_waiting() = 0;
    // Waits for one key while `prompt` is shown (shown again if the wait is interrupted) and
    // gives its bytes: a character of several bytes, an escape sequence or a key typed with Alt
    // whole, Enter as "\r" or "\n"; the beginning of a paste is a key too. Empty at the end of
    // input. The screen decides what the key does (see Screen).
    virtual std::string wait_key(std::string_view prompt) = 0;
    // Rows and columns now; 0 rows when the size is unknown.
    struct Size {
        int rows;
        int columns;
    };
    virtual Size size() = 0;
};

// Colours the ship, the Dogstars, the FelineBases and the stars of the short range scan's map,
// and its condition; every other byte passes as it came. A byte that may still turn out to be
// part of a token is held back until the token is whole.
class Colourer {
public:
    // Appends the bytes to `out`, coloured, but for those held back.
    void colour(std::string_view bytes, std::string& out);
    // Appends the bytes held back, as they are: a read begins, and they are its prompt's.
    void release(std::string& out);

private:
    void take(char byte, std::string& out);
    void take_outside(char byte, std::string& out);
    void take_map_row(char byte, std::string& out);
    void end_cell(std::string& out);
    void end_condition(std::string& out);

    // Where the next byte stands: outside the scan (scan_row_ < 0), on one of its eight map
    // rows (0 to 7), or on its closing line (8).
    int scan_row_ = -1;
    std::size_t column_ = 0;   // bytes of the current line before the next one
    bool plain_line_ = false;  // the rest of the line passes as it is
    std::string held_;
};

// Holds the output a screenful at a time: when the game writes more between two reads than
// the screen can show, it stops where the next row would push off the top a row with text that
// the player has not yet seen, and waits for a key behind a more-prompt on the last row, which
// it then erases. Blank rows go off the top without a pause. Rows are counted as the screen
// fills them: a line wider than the screen takes the rows it wraps to, a tab moves to the next
// multiple of 8, escape sequences take no cell and a UTF-8 character takes one. No pause is made
// while input waits: keys typed ahead and pastes go on at once.
//
// The key at a more-prompt: Space and Enter show the next screen and are taken; `q` is taken
// and shows the rest of the output up to the next read without a pause; any other key shows
// the rest too and is kept for the next read, whose first key it is when that read is a line
// (before_read gives it to the backend) and which drops it when it is a single key, since a
// question of one key waits for a key of its own. The end of input ends the run.
class Screen {
public:
    // Colours the scan when `colour` is set; holds the output a screenful at a time when
    // `paging` is set, else shows it as it comes.
    Screen(ScreenDevice& device, bool colour, bool paging);

    // Shows bytes the game wrote. Throws InputExhausted when the input ends at a more-prompt;
    // from then on nothing more is shown.
    void write(std::string_view bytes);

    // What the read that begins takes.
    enum class Read { line, key };
    // A read begins and shows `prompt` (its caller or its line editor does): a pause comes
    // first if the prompt does not fit below what is unseen, and then everything on the screen
    // counts as seen. Gives the key kept from a more-prompt when the read is a line, for the
    // backend to take as the line's first key; empty otherwise.
    std::string before_read(std::string_view prompt, Read read);

private:
    // What a byte does to the cursor.
    enum class Effect { none, cell, tab, line_feed, carriage_return };
    // The cursor since the page began: the rows it has left, its column on the present row
    // (the screen's width when it waits to wrap), whether that row has text, and the first row
    // of the page that has.
    struct Cursor {
        int row = 0;
        int column = 0;
        bool row_has_text = false;
        int first_text_row = -1;
    };
    Effect effect_of(unsigned char byte);
    Cursor advanced(Cursor cursor, Effect effect) const;
    bool shows_unseen_text(const Cursor& cursor, bool with_more_prompt) const;
    void pass(std::string_view bytes);
    void pause();
    void take_key(std::string key);
    void new_page();

    ScreenDevice& device_;
    bool colour_;
    bool paging_;
    Colourer colourer_;
    std::string coloured_;
    ScreenDevice::Size size_{0, 0};
    bool ended_ = false;
    bool to_next_read_ = false;  // a key at a more-prompt asked for the rest without a pause
    std::string kept_;           // that key, when the next read is a line's to take
    // Escape sequences in progress: after ESC, inside a control sequence, inside a string.
    enum class Escape { none, begun, control, string, string_end };
    Escape escape_ = Escape::none;
    Cursor cursor_;
};

// A backend whose output goes through the colourer: standard output coloured on request.
class ColouredBackend : public Backend {
public:
    explicit ColouredBackend(std::unique_ptr<Backend> backend);
    ~ColouredBackend() override;

    ColouredBackend(const ColouredBackend&) = delete;
    ColouredBackend& operator=(const ColouredBackend&) = delete;

    void write(std::string_view bytes) override;
    bool interactive() const override { return backend_->interactive(); }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;

private:
    void release();

    std::unique_ptr<Backend> backend_;
    Colourer colourer_;
    std::string coloured_;
};

}  // namespace wwl

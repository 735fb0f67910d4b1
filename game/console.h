// The console: line, integer, real and single-character input, and printf-style output.
//
// The console formats and buffers what the game prints; a backend moves the bytes to and from
// what the player uses: a pair of streams, a terminal, a page, or a test's script.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "format.h"
#include "result.h"

namespace wwl {

// Thrown by a read that finds the input exhausted; the run then ends quietly.
struct InputExhausted {};

// Thrown when the bytes cannot be read or written: the run then ends with the error reported.
struct IoError {
    const char* what;  // "read error" or "write error"
    int error;         // errno
};

constexpr std::size_t max_line = 4096;  // characters of a line kept; the rest is dropped

// The seam between the console and what the player uses.
class Backend {
public:
    virtual ~Backend() = default;

    // Writes bytes the game printed, all of them, or throws IoError.
    virtual void write(std::string_view bytes) = 0;
    // Whether a player waits at each prompt: the console then writes everything printed before
    // every read. Input read from a file is not waited for, and its output is written in large
    // pieces only.
    virtual bool interactive() const = 0;
    // Reads one line into `text` without its newline, keeping at most max_line characters of
    // it; false at the end of input. `prompt` is what was printed since the last newline and
    // not yet written: the backend shows it before it waits (a line editor as its prompt).
    virtual bool read_line(std::string& text, std::string_view prompt) = 0;
    // Reads one key and gives its first byte, or EOF at the end of input. A stream gives the
    // next character and leaves the rest of its line for the next read.
    virtual int read_key(std::string_view prompt) = 0;
    // Names the question that the next line answers, where its prompt alone does not tell it
    // from another's: a line editor keeps the answers of each question apart.
    virtual void name_question(std::string_view name) { static_cast<void>(name); }
    // The run's first game has ended so: a screen names it when the run ends. Only the first
    // galaxy of a run is its seed's alone; a later one follows from everything before it.
    virtual void first_game_ended(const GameResult& result) { static_cast<void>(result); }
};

// Standard input and output as streams of bytes, through pipes, files or a plain terminal.
class StreamBackend : public Backend {
public:
    StreamBackend(int in, int out);

    void write(std::string_view bytes) override;
    bool interactive() const override { return interactive_; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;

    // The bytes read, for take_line and take_key.
    int next();
    int peek();

private:
    bool fill();
    void end_line_at_terminal();

    int in_;
    int out_;
    bool interactive_ = true;
    char buffer_[1 << 12];
    std::size_t start_ = 0, end_ = 0;  // the bytes of buffer_ read but not yet taken
};

// A test's input, given as text, and everything printed, kept.
class ScriptBackend : public Backend {
public:
    explicit ScriptBackend(std::string script) : script_(std::move(script)) {}

    void write(std::string_view bytes) override { captured_ += bytes; }
    bool interactive() const override { return true; }
    bool read_line(std::string& text, std::string_view prompt) override;
    int read_key(std::string_view prompt) override;

    void feed(const std::string& more) { script_ += more; }
    std::string& captured() { return captured_; }

    // The script's bytes, for take_line and take_key.
    int next() { return position_ < script_.size() ? byte(position_++) : EOF; }
    int peek() { return position_ < script_.size() ? byte(position_) : EOF; }

private:
    int byte(std::size_t at) const { return static_cast<unsigned char>(script_[at]); }

    std::string script_;
    std::size_t position_ = 0;
    std::string captured_;
};

class Console {
public:
    static constexpr std::size_t max_line = wwl::max_line;

    // Talks through the given backend.
    explicit Console(std::unique_ptr<Backend> backend);
    // Reads from and writes to the given file descriptors as streams.
    Console(int in, int out);
    // Reads the given text as its input and keeps everything printed, for output().
    explicit Console(std::string script);

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::string line();  // one line without its newline
    int integer();       // a line read as a decimal integer, 0 without digits
    double real();       // a line read as a decimal real, 0 without a number
    // The same, for the question of that name, which the backend keeps apart from others whose
    // prompt reads alike.
    double real(std::string_view question);
    char key();  // one character; the rest of its line stays unread

    // Prints the format text with its arguments, as printf would; the text is checked against
    // the arguments when the program is compiled.
    template <typename... Args>
    WWL_INLINE_CONVERSION void print(Format<std::type_identity_t<Args>...> format, Args... args)
    {
        format.write(*this, args...);
    }
    // Writes everything printed so far.
    void flush();
    // Tells the backend how the run's first game ended.
    void first_game_ended(const GameResult& result) { backend_->first_game_ended(result); }

    // Adds bytes to what is printed as they are: where the formatter puts its text.
    void append(const char* text, std::size_t length)
    {
        if (length < sizeof buffer_ - used_) {
            std::memcpy(buffer_ + used_, text, length);
            used_ += length;
        } else {
            append_filling(text, length);
        }
    }

    // A scripted console: more text to read, and what it has printed so far.
    void feed(const std::string& more) { script_->feed(more); }
    const std::string& output();
    std::string take_output();

private:
    void append_filling(const char* text, std::size_t length);
    std::string_view hand_over_prompt();

    std::unique_ptr<Backend> backend_;
    ScriptBackend* script_ = nullptr;  // the backend, when it is a script
    // What is printed and not yet written; a full buffer is written whole. During a read on an
    // interactive backend it holds the prompt, the unwritten end of the last line.
    char buffer_[1 << 16];
    std::size_t used_ = 0;
};

// The conversions of integer and real input, on a line already read.
int parse_integer(const std::string& text);
double parse_real(const std::string& text);

// Writes all the bytes to the file descriptor, or throws IoError.
void write_all(int fd, std::string_view bytes);

// How every backend that reads bytes splits them: a line ends at a line feed, or at a carriage
// return just before one (a file saved with CRLF line ends plays as one with LF), and a key is
// one byte, but for the carriage return of a line end, which a key read takes with its line
// feed. A carriage return anywhere else is a byte like any other. `Source` gives its next byte
// with next() and shows it without taking it with peek(), each EOF at the end.
template <typename Source>
bool take_line(Source& source, std::string& text)
{
    int ch = source.next();
    if (ch == EOF) return false;
    while (ch != EOF && ch != '\n') {
        if (ch == '\r' && source.peek() == '\n') {
            source.next();
            break;
        }
        if (text.size() < max_line) text.push_back(static_cast<char>(ch));
        ch = source.next();
    }
    return true;
}

template <typename Source>
int take_key(Source& source)
{
    int ch = source.next();
    if (ch == '\r' && source.peek() == '\n') return source.next();
    return ch;
}

}  // namespace wwl

// The console: line, integer, real and single-character input, and printf-style output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace wwl {

// Thrown by a read that finds the input exhausted; the run then ends quietly.
struct InputExhausted {};

class Console {
public:
    static constexpr std::size_t max_line = 4096;  // characters of a line kept; the rest is dropped

    // Reads from and writes to the given streams.
    Console(std::FILE* in, std::FILE* out);
    // Reads the given text as its input and keeps everything printed, for output().
    explicit Console(std::string script);

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::string line();  // one line without its newline
    int integer();       // a line read as a decimal integer, 0 without digits
    double real();       // a line read as a decimal real, 0 without a number
    char key();          // one character; the rest of its line stays unread

    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A scripted console: more text to read, and what it has printed so far.
    void feed(const std::string& more) { script_ += more; }
    const std::string& output() const { return captured_; }
    std::string take_output() { return std::exchange(captured_, {}); }

private:
    int next_char();
    void flush_before_read();

    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    bool flush_on_read_ = true;  // false when the input is a regular file: nobody waits at a prompt
    std::string script_;
    std::size_t script_pos_ = 0;
    std::string captured_;
};

// The conversions of integer and real input, on a line already read.
int parse_integer(const std::string& text);
double parse_real(const std::string& text);

}  // namespace wwl

// Single keys and escape sequences at the terminal: the bytes of one key read whole, the
// markers of a paste told from keys, and what a key leaves on the screen.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "editing.h"
#include "terminal.h"

namespace wwl {

namespace {

constexpr int sequence_wait_ms = 100;  // the longest pause between the bytes of one key

// The bytes that follow a UTF-8 lead byte.
int continuation_bytes(int lead)
{
    if (lead >= 0xc2 && lead <= 0xdf) return 1;
    if (lead >= 0xe0 && lead <= 0xef) return 2;
    if (lead >= 0xf0 && lead <= 0xf4) return 3;
    return 0;
}

// What the player sees of a key: a character as typed; an arrow, Escape or a control key
// leaves nothing on the screen.
bool shows(const std::string& key)
{
    auto first = static_cast<unsigned char>(key[0]);
    if (first >= 0x20 && first < 0x7f) return true;
    return continuation_bytes(first) > 0 &&
           key.size() == static_cast<std::size_t>(continuation_bytes(first)) + 1;
}

}  // namespace

// The screen looks as it did after the key and Enter at a line-buffered terminal.
void TerminalBackend::echo_key(const std::string& key)
{
    if (shows(key)) show(key);
    show("\n");
}

// The markers around a paste are no keys: they only tell that a paste is being read.
bool TerminalBackend::took_paste_marker(const std::string& key)
{
    if (key == paste_begins) {
        pasting_ = true;
    } else if (key == paste_ends) {
        pasting_ = false;
    } else {
        return false;
    }
    return true;
}

// One byte of input, the key kept from a more-prompt first, waiting at most wait_ms (for ever
// when negative): no_byte when none came in time, end_of_input_byte at the end of input or
// after a failed read (its errno kept).
int TerminalBackend::next_byte(int wait_ms)
{
    if (pushed_back_ >= 0) return std::exchange(pushed_back_, -1);
    if (!kept_.empty()) {
        auto byte = static_cast<unsigned char>(kept_.front());
        kept_.erase(0, 1);
        return byte;
    }
    for (;;) {
        if (wait_ms >= 0) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            int ready = poll(&input, 1, wait_ms);
            if (ready == 0) return no_byte;
            if (ready < 0 && errno != EINTR) {
                read_error_ = errno;
                return end_of_input_byte;
            }
        }
        unsigned char byte = 0;
        ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got == 0) return end_of_input_byte;
        if (errno != EINTR) {
            read_error_ = errno;
            return end_of_input_byte;
        }
        redraw_after_continue();
    }
}

// An escape sequence (an arrow, Home, a function key), a character of several bytes, or a key
// with Alt held down arrive as several bytes: they are one key.
void TerminalBackend::read_rest_of_key(int first, std::string& key)
{
    key.push_back(static_cast<char>(first));
    if (first == escape) {
        read_rest_of_sequence(key);
        return;
    }
    for (int left = continuation_bytes(first); left > 0; --left) {
        int next = next_byte(sequence_wait_ms);
        if (next < 0) return;
        if ((next & 0xc0) != 0x80) {
            pushed_back_ = next;  // not part of this character: the next key's
            return;
        }
        key.push_back(static_cast<char>(next));
    }
}

// After Escape: "[" or "O" begins a sequence that ends at its final byte; any other byte is a
// key typed with Alt held down; nothing in time is Escape alone.
void TerminalBackend::read_rest_of_sequence(std::string& key)
{
    int next = next_byte(sequence_wait_ms);
    if (next < 0) return;
    key.push_back(static_cast<char>(next));
    if (next == escape) {
        read_rest_of_sequence(key);
        return;
    }
    if (next != '[' && next != 'O') return;
    bool final_only = next == 'O';
    for (bool first = true;; first = false) {
        next = next_byte(sequence_wait_ms);
        if (next < 0) return;
        if (next < 0x20 || next > 0x7e) {
            pushed_back_ = next;
            return;
        }
        key.push_back(static_cast<char>(next));
        // The Linux console's F1 to F5: a second "[" and a letter.
        if (first && next == '[') {
            final_only = true;
            continue;
        }
        if (final_only || next >= 0x40) return;
    }
}

}  // namespace wwl

#include "windows_console.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace wwl {

namespace {

constexpr wchar_t end_of_file_key = 0x1a;  // Ctrl-Z
constexpr wchar_t escape = 0x1b;
constexpr DWORD read_chunk = 1024;  // UTF-16 units taken from the console at a time

// What the handler of Ctrl-C, Ctrl-Break and the closing window knows of the console; it runs
// on a thread of its own, and reaches only what is global.
struct ConsoleState {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD input_mode = 0;  // the modes as the game found them, given back after every read
    DWORD output_mode = 0;
    UINT output_code_page = 0;
    bool ending = false;   // the handler has given the modes back: no read sets them again
    bool waiting = false;  // a read waits, its prompt shown
    bool pausing = false;  // the read that waits is the more-prompt's
    // The line that names the run's seed, made when the run begins; empty when standard error
    // is not the console.
    std::string seed_line;
    std::size_t seed_line_length = 0;
    SRWLOCK lock = SRWLOCK_INIT;
};

ConsoleState console;

class Locked {
public:
    Locked() { AcquireSRWLockExclusive(&console.lock); }
    ~Locked() { ReleaseSRWLockExclusive(&console.lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

void give_back_modes()
{
    SetConsoleMode(console.input, console.input_mode);
    SetConsoleMode(console.output, console.output_mode);
    SetConsoleOutputCP(console.output_code_page);
}

void put(DWORD handle, std::string_view bytes)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
              nullptr);
}

void show_seed_line()
{
    put(STD_ERROR_HANDLE, std::string_view(console.seed_line.data(), console.seed_line_length));
}

// The run ends in the middle of a read: the cursor stands after its prompt, or on a
// more-prompt, which goes.
void end_run_at_event()
{
    if (console.pausing) {
        put(STD_OUTPUT_HANDLE, erase_row);
    } else if (console.waiting && console.seed_line_length != 0) {
        put(STD_ERROR_HANDLE, "\n");
    }
    show_seed_line();
}

// The event then takes its usual course, which ends the process.
BOOL WINAPI on_ending_event(DWORD)
{
    Locked locked;
    console.ending = true;
    // The more-prompt is erased while the console still reads the erasing sequence.
    end_run_at_event();
    give_back_modes();
    return FALSE;
}

// A read that waits: the console is in the read's mode until it ends, then the player's modes
// come back.
class Waiting {
public:
    explicit Waiting(DWORD mode, bool pausing = false)
    {
        Locked locked;
        if (console.ending) return;
        SetConsoleMode(console.input, mode);
        console.waiting = true;
        console.pausing = pausing;
    }
    ~Waiting()
    {
        Locked locked;
        if (console.ending) return;
        console.waiting = false;
        console.pausing = false;
        SetConsoleMode(console.input, console.input_mode);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// Keys arrive as key events, not as the sequences of a terminal; Ctrl-C and Ctrl-Break still
// reach the handler.
constexpr DWORD key_events_only = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                  ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_MOUSE_INPUT |
                                  ENABLE_WINDOW_INPUT;

// The console's own line editing and history, with the player's insert and selection modes.
DWORD line_mode()
{
    return (console.input_mode & ~key_events_only) | ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
           ENABLE_ECHO_INPUT;
}

DWORD key_mode()
{
    return (console.input_mode & ~key_events_only) | ENABLE_PROCESSED_INPUT;
}

[[noreturn]] void read_failed()
{
    throw IoError{"read error", EIO};
}

// Shift, Ctrl, Alt and the lock keys make no key of their own.
bool is_modifier(WORD key)
{
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

bool is_key_press(const INPUT_RECORD& record)
{
    return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           !is_modifier(record.Event.KeyEvent.wVirtualKeyCode);
}

// The character of the next key pressed; a key without one, an arrow, Home or a function key,
// gives 0.
wchar_t next_key_character()
{
    for (;;) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (ReadConsoleInputW(console.input, &record, 1, &got) == 0) read_failed();
        if (got == 1 && is_key_press(record)) return record.Event.KeyEvent.uChar.UnicodeChar;
    }
}

bool is_high_surrogate(wchar_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

std::string utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// What the player sees of a key: a character as typed; an arrow or a control key leaves
// nothing on the screen.
bool shows(wchar_t first)
{
    return first >= 0x20 && first != 0x7f;
}

// Takes the first line of `typed`, without its line end, and leaves the rest.
std::wstring take_line(std::wstring& typed)
{
    std::size_t end = typed.find(L'\n');
    std::wstring line = typed.substr(0, end);
    typed.erase(0, end == std::wstring::npos ? end : end + 1);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    return line;
}

}  // namespace

bool on_console()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0 &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

namespace {

// Takes the console as the game found it, and sets its output for the game: UTF-8, and the
// sequences of a terminal where the console handles them. Whether it does is returned.
bool take_console()
{
    console.input = GetStdHandle(STD_INPUT_HANDLE);
    console.output = GetStdHandle(STD_OUTPUT_HANDLE);
    GetConsoleMode(console.input, &console.input_mode);
    GetConsoleMode(console.output, &console.output_mode);
    console.output_code_page = GetConsoleOutputCP();
    // The game's bytes are UTF-8, as the characters typed reach it.
    SetConsoleOutputCP(CP_UTF8);
    return SetConsoleMode(console.output,
                          console.output_mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// The program as the seed line names it.
constexpr std::string_view program_name = "whiskerwanderlux";

void make_seed_line(std::uint32_t seed)
{
    DWORD mode = 0;
    bool to_console = GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
    if (to_console) console.seed_line = seed_line(seed, program_name);
    console.seed_line_length = console.seed_line.size();
}

}  // namespace

WindowsConsoleBackend::WindowsConsoleBackend(std::uint32_t seed, bool colour)
    : virtual_terminal_(take_console()),
      seed_(seed),
      screen_(*this, colour && virtual_terminal_, true)
{
    make_seed_line(seed);
    SetConsoleCtrlHandler(on_ending_event, TRUE);
}

WindowsConsoleBackend::~WindowsConsoleBackend()
{
    SetConsoleCtrlHandler(on_ending_event, FALSE);
    Locked locked;
    if (console.ending) return;
    give_back_modes();
    show_seed_line();
    console.seed_line_length = 0;
}

// The line is made before the handler's thread may see it, and replaced under its lock.
void WindowsConsoleBackend::first_game_ended(const GameResult& result)
{
    if (console.seed_line_length == 0) return;
    std::string line = seed_line(seed_, program_name, result);
    Locked locked;
    if (console.ending) return;
    console.seed_line = std::move(line);
    console.seed_line_length = console.seed_line.size();
}

void WindowsConsoleBackend::write(std::string_view bytes)
{
    if (virtual_terminal_) {
        screen_.write(bytes);
    } else {
        show(bytes);
    }
}

// What reads show, and the more-prompt, go to the console as they are.
void WindowsConsoleBackend::show(std::string_view bytes)
{
    write_all(1, bytes);
}

bool WindowsConsoleBackend::input_waiting()
{
    if (!pending_.empty()) return true;
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (PeekConsoleInputW(console.input, records, 64, &got) == 0) return false;
    return std::any_of(records, records + got, is_key_press);
}

// The key at the more-prompt, for the screen to tell what it does; Ctrl-Z ends the input there.
// A key without a character is an escape.
std::string WindowsConsoleBackend::wait_key(std::string_view)
{
    std::wstring key;
    {
        Waiting waiting(key_mode(), true);
        key = typed_key();
    }
    if (key[0] == end_of_file_key) return {};
    if (key[0] == 0) key[0] = escape;
    return utf8(key);
}

ScreenDevice::Size WindowsConsoleBackend::size()
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(console.output, &info) == 0) return {0, 0};
    return {info.srWindow.Bottom - info.srWindow.Top + 1,
            info.srWindow.Right - info.srWindow.Left + 1};
}

// Up to the line's end, which the console echoes: the next output starts on a line of its own.
std::wstring WindowsConsoleBackend::typed_line()
{
    while (pending_.find(L'\n') == std::wstring::npos) {
        wchar_t chunk[read_chunk];
        DWORD got = 0;
        if (ReadConsoleW(console.input, chunk, read_chunk, &got, nullptr) == 0) {
            // Ctrl-C aborts the read; its handler is ending the game meanwhile.
            if (GetLastError() == ERROR_OPERATION_ABORTED) continue;
            read_failed();
        }
        pending_.append(chunk, got);
    }
    return take_line(pending_);
}

// A key typed ahead with an earlier line comes first.
std::wstring WindowsConsoleBackend::typed_key()
{
    std::wstring key;
    if (!pending_.empty()) {
        key.assign(1, pending_[0]);
        pending_.erase(0, 1);
        return key;
    }
    key.assign(1, next_key_character());
    if (is_high_surrogate(key[0])) key.push_back(next_key_character());
    return key;
}

bool WindowsConsoleBackend::read_line(std::string& text, std::string_view prompt)
{
    if (virtual_terminal_) screen_.before_read(prompt, Screen::Read::line);
    std::wstring line;
    {
        Waiting waiting(line_mode());
        show(prompt);
        line = typed_line();
    }
    if (!line.empty() && line[0] == end_of_file_key) return false;
    text.assign(utf8(line).substr(0, max_line));
    return true;
}

int WindowsConsoleBackend::read_key(std::string_view prompt)
{
    if (virtual_terminal_) screen_.before_read(prompt, Screen::Read::key);
    std::wstring key;
    {
        // The key's mode comes first: the console echoes nothing typed after the prompt.
        Waiting waiting(key_mode());
        show(prompt);
        key = typed_key();
    }
    // The screen looks as it does after the key and Enter at a line-buffered console.
    if (key[0] == end_of_file_key) {
        show("\n");
        return EOF;
    }
    if (key[0] == 0) key[0] = escape;
    if (shows(key[0])) show(utf8(key));
    show("\n");
    return static_cast<unsigned char>(utf8(key)[0]);
}

}  // namespace wwl

#include "windows_console.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace wwl {

namespace {

constexpr wchar_t end_of_file_key = 0x1a;  // Ctrl-Z
constexpr char escape = 0x1b;
constexpr DWORD read_chunk = 1024;  // UTF-16 units taken from the console at a time

constexpr std::string_view close_prompt = "Press Enter to close this window.";

// What the handler of Ctrl-C, Ctrl-Break and the closing window knows of the console; it runs
// on a thread of its own, and reaches only what is global. The lock is held by the handler,
// by every write to the console and by every change of the console's modes: once the handler
// has given the modes back, nothing more is written and no mode is set again, so no write
// meets the console half-way through a change of its modes.
struct ConsoleState {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    bool screen_output = false;  // the output's mode and code page are the game's to give back
    DWORD input_mode = 0;        // the modes as the game found them, given back after every read
    DWORD output_mode = 0;
    UINT output_code_page = 0;
    bool ending = false;   // the modes are given back for good: nothing sets or writes any more
    bool waiting = false;  // a read waits, its prompt shown
    bool pausing = false;  // the read that waits is the more-prompt's
    // The line that names the run's seed, made when the run begins, written in UTF-16 whatever
    // the code page; empty when standard error is not the console.
    wchar_t seed_line[2048] = {};
    int seed_line_length = 0;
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
    if (!console.screen_output) return;
    SetConsoleMode(console.output, console.output_mode);
    SetConsoleOutputCP(console.output_code_page);
}

void put(std::string_view bytes)
{
    DWORD written = 0;
    WriteFile(console.output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void put_error(const wchar_t* text, int length)
{
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written,
                  nullptr);
}

void show_seed_line()
{
    if (console.seed_line_length != 0) put_error(console.seed_line, console.seed_line_length);
}

// The run ends in the middle of a read: the cursor stands after its prompt, or on a
// more-prompt, which goes.
void end_run_at_event()
{
    if (console.pausing) {
        put(erase_row);
    } else if (console.waiting && console.seed_line_length != 0) {
        put_error(L"\n", 1);
    }
    show_seed_line();
}

// Bytes for standard output; at the console, none once the handler is ending the game.
void show_output(std::string_view bytes)
{
    if (!console.screen_output) {
        write_all(1, bytes);
        return;
    }
    Locked locked;
    if (!console.ending) write_all(1, bytes);
}

// The event then takes its usual course, which ends the process.
BOOL WINAPI on_ending_event(DWORD)
{
    Locked locked;
    if (console.ending) return FALSE;
    console.ending = true;
    // The more-prompt is erased while the console still interprets the erasing sequence.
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

std::string utf8(std::wstring_view text)
{
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring utf16(std::string_view bytes)
{
    if (bytes.empty()) return {};
    int size =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
    return text;
}

// What the player sees of a key: a character as typed; an arrow or a control key leaves
// nothing on the screen.
bool shows(char first)
{
    return static_cast<unsigned char>(first) >= 0x20 && first != 0x7f;
}

bool is_console(DWORD handle)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(handle), &mode) != 0;
}

// Whether a console window would go with the game: no other program, a shell among them,
// shares it. Asked when the run begins, before a test's probe may join the console.
bool console_of_its_own()
{
    DWORD programs[2];
    return GetConsoleProcessList(programs, 2) == 1;
}

// The program's path, and the folder it is started from, as the shell's prompt shows them.
std::wstring program_path()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

std::wstring current_folder()
{
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    DWORD length = GetCurrentDirectoryW(size, folder.data());
    folder.resize(length);
    return folder;
}

std::wstring without_final_backslash(std::wstring folder)
{
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

// The command that starts this program again, as PowerShell runs it, and cmd too unless a
// space needs the call operator: `.\` before a program of the current folder, which PowerShell
// does not look for there, and the full path for a program elsewhere.
std::string play_again_command()
{
    std::wstring path = program_path();
    std::size_t name_start = path.rfind(L'\\') + 1;
    std::wstring folder = without_final_backslash(path.substr(0, name_start));
    std::wstring here = without_final_backslash(current_folder());
    bool same_folder =
        CompareStringOrdinal(folder.data(), static_cast<int>(folder.size()), here.data(),
                             static_cast<int>(here.size()), TRUE) == CSTR_EQUAL;
    std::wstring command = same_folder ? L".\\" + path.substr(name_start) : path;
    if (command.find(L' ') != std::wstring::npos) command = L"& \"" + command + L"\"";
    return utf8(command);
}

// Puts the line where the handler writes it from; once the handler may run, under its lock. A
// line too long for the room keeps the one before.
void keep_seed_line(const std::string& line)
{
    std::wstring text = utf16(line);
    if (text.size() >= std::size(console.seed_line)) return;
    std::copy(text.begin(), text.end(), console.seed_line);
    console.seed_line_length = static_cast<int>(text.size());
}

void make_seed_line(std::uint32_t seed)
{
    console.seed_line_length = 0;
    if (is_console(STD_ERROR_HANDLE)) keep_seed_line(seed_line(seed, play_again_command()));
}

// Whether the console interprets the sequences of a terminal. Some consoles accept the mode
// that asks for it and print the sequences as text: a sequence that moves nothing is written
// on a screen buffer of its own, never shown, and the cursor must stay where it was. The
// tests set WHISKERWANDERLUX_CONSOLE_INTERPRETS where their terminal, around a console that
// prints the sequences, interprets them.
bool interprets_sequences()
{
    if (std::getenv("WHISKERWANDERLUX_CONSOLE_INTERPRETS") != nullptr) return true;
    HANDLE scratch =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (scratch == INVALID_HANDLE_VALUE) return false;
    constexpr std::string_view nothing = "\033[0m";
    CONSOLE_SCREEN_BUFFER_INFO before{};
    CONSOLE_SCREEN_BUFFER_INFO after{};
    DWORD written = 0;
    bool interprets = SetConsoleMode(scratch, ENABLE_PROCESSED_OUTPUT |
                                                  ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 &&
                      GetConsoleScreenBufferInfo(scratch, &before) != 0 &&
                      WriteConsoleA(scratch, nothing.data(), static_cast<DWORD>(nothing.size()),
                                    &written, nullptr) != 0 &&
                      GetConsoleScreenBufferInfo(scratch, &after) != 0 &&
                      after.dwCursorPosition.X == before.dwCursorPosition.X &&
                      after.dwCursorPosition.Y == before.dwCursorPosition.Y;
    CloseHandle(scratch);
    return interprets;
}

// Takes the console as the game found it: its modes are noted, and the handler that gives
// them back is in place, before any of them changes. The output, when it is the console, is
// set for the game: UTF-8, and the sequences of a terminal where the console interprets them.
// Whether it does is returned.
bool take_console(std::uint32_t seed)
{
    console.input = GetStdHandle(STD_INPUT_HANDLE);
    console.output = GetStdHandle(STD_OUTPUT_HANDLE);
    console.screen_output = on_console();
    GetConsoleMode(console.input, &console.input_mode);
    if (console.screen_output) {
        GetConsoleMode(console.output, &console.output_mode);
        console.output_code_page = GetConsoleOutputCP();
        make_seed_line(seed);
    }
    SetConsoleCtrlHandler(on_ending_event, TRUE);
    if (!console.screen_output) return false;
    Locked locked;
    // The game's bytes are UTF-8, as the characters typed reach it.
    SetConsoleOutputCP(CP_UTF8);
    if (SetConsoleMode(console.output, console.output_mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) ==
        0)
        return false;
    if (interprets_sequences()) return true;
    SetConsoleMode(console.output, console.output_mode);
    return false;
}

}  // namespace

bool input_is_console()
{
    return is_console(STD_INPUT_HANDLE);
}

bool on_console()
{
    return is_console(STD_INPUT_HANDLE) && is_console(STD_OUTPUT_HANDLE);
}

WindowsConsoleBackend::WindowsConsoleBackend(std::uint32_t seed, bool colour)
    : seed_(seed),
      screen_output_(on_console()),
      own_window_(screen_output_ && console_of_its_own()),
      virtual_terminal_(take_console(seed)),
      screen_(*this, colour && virtual_terminal_, true)
{
}

// The handler goes last, once every mode is given back.
WindowsConsoleBackend::~WindowsConsoleBackend()
{
    {
        Locked locked;
        if (console.ending) return;
        show_seed_line();
        console.seed_line_length = 0;
    }
    if (own_window_) wait_to_close();
    {
        Locked locked;
        if (!console.ending) give_back_modes();
        console.ending = true;
    }
    SetConsoleCtrlHandler(on_ending_event, FALSE);
}

// The window would close with the game, before the player has read its end. Keys typed before
// the question are not its answer.
void WindowsConsoleBackend::wait_to_close()
{
    FlushConsoleInputBuffer(console.input);
    typed_.clear();
    pending_.clear();
    try {
        Waiting waiting(line_mode());
        show_output(close_prompt);
        fill();
    } catch (const IoError&) {
        // The console is gone: there is nothing more to wait for.
    }
}

// The line is made before the handler may see it, and replaced under its lock.
void WindowsConsoleBackend::first_game_ended(const GameResult& result)
{
    if (console.seed_line_length == 0) return;
    std::string line = seed_line(seed_, play_again_command(), result);
    Locked locked;
    if (!console.ending) keep_seed_line(line);
}

void WindowsConsoleBackend::write(std::string_view bytes)
{
    if (virtual_terminal_) {
        screen_.write(bytes);
    } else {
        show(bytes);
    }
}

// What reads show, and the more-prompt, go out as they are.
void WindowsConsoleBackend::show(std::string_view bytes)
{
    show_output(bytes);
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
std::string WindowsConsoleBackend::wait_key(std::string_view)
{
    std::string key;
    {
        Waiting waiting(key_mode(), true);
        key = typed_key();
    }
    if (key[0] == end_of_file_key) return {};
    return key;
}

// Rows are the window's; a line wraps at the buffer's width, which may be wider.
ScreenDevice::Size WindowsConsoleBackend::size()
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(console.output, &info) == 0) return {0, 0};
    return {info.srWindow.Bottom - info.srWindow.Top + 1, info.dwSize.X};
}

// The key kept from a more-prompt is the first key of the line the console edits: it goes into
// the console's input ahead of the keys already typed after it, as key events that carry only
// their character (the cooked read goes by it). A key without a character does nothing at the
// start of a line, and is dropped.
void WindowsConsoleBackend::type_first(std::string_view key)
{
    std::vector<INPUT_RECORD> events;
    for (wchar_t unit : utf16(key)) {
        if (unit < 0x20) continue;
        INPUT_RECORD event{};
        event.EventType = KEY_EVENT;
        event.Event.KeyEvent.bKeyDown = TRUE;
        event.Event.KeyEvent.wRepeatCount = 1;
        event.Event.KeyEvent.uChar.UnicodeChar = unit;
        events.push_back(event);
        event.Event.KeyEvent.bKeyDown = FALSE;
        events.push_back(event);
    }
    if (events.empty()) return;
    DWORD typed_after = 0;
    GetNumberOfConsoleInputEvents(console.input, &typed_after);
    std::size_t first = events.size();
    events.resize(first + typed_after);
    DWORD got = 0;
    if (typed_after > 0) ReadConsoleInputW(console.input, events.data() + first, typed_after, &got);
    events.resize(first + got);
    DWORD written = 0;
    WriteConsoleInputW(console.input, events.data(), static_cast<DWORD>(events.size()), &written);
}

// Reads on until the console has given a whole line, which the console echoes: the next output
// starts on a line of its own. Only whole lines become bytes: a character of two UTF-16 units
// split between two reads is converted whole.
void WindowsConsoleBackend::fill()
{
    while (typed_.find(L'\n') == std::wstring::npos) {
        wchar_t chunk[read_chunk];
        DWORD got = 0;
        if (ReadConsoleW(console.input, chunk, read_chunk, &got, nullptr) == 0) {
            // Ctrl-C aborts the read; its handler is ending the game meanwhile.
            if (GetLastError() == ERROR_OPERATION_ABORTED) continue;
            read_failed();
        }
        typed_.append(chunk, got);
    }
    std::size_t end = typed_.rfind(L'\n') + 1;
    pending_ += utf8(std::wstring_view(typed_).substr(0, end));
    typed_.erase(0, end);
}

int WindowsConsoleBackend::next()
{
    if (pending_.empty()) fill();
    int byte = static_cast<unsigned char>(pending_[0]);
    pending_.erase(0, 1);
    return byte;
}

// Within the lines typed, the byte after a carriage return is always there: a line is taken
// only once its line feed has come.
int WindowsConsoleBackend::peek()
{
    if (pending_.empty()) fill();
    return static_cast<unsigned char>(pending_[0]);
}

// Ctrl-Z at the start of a line ends the input; the rest of its line goes with it.
bool WindowsConsoleBackend::at_end_of_input()
{
    if (peek() != end_of_file_key) return false;
    pending_.erase(0, pending_.find('\n') + 1);
    return true;
}

// A key typed ahead with an earlier line comes first, a whole character of it.
std::string WindowsConsoleBackend::typed_key()
{
    if (!pending_.empty()) {
        std::string key(1, static_cast<char>(take_key(*this)));
        while (!pending_.empty() && (static_cast<unsigned char>(pending_[0]) & 0xc0) == 0x80)
            key += static_cast<char>(next());
        return key;
    }
    std::wstring key(1, next_key_character());
    if (is_high_surrogate(key[0])) key.push_back(next_key_character());
    return key[0] == 0 ? std::string(1, escape) : utf8(key);
}

bool WindowsConsoleBackend::read_line(std::string& text, std::string_view prompt)
{
    std::string kept;
    if (virtual_terminal_) kept = screen_.before_read(prompt, Screen::Read::line);
    Waiting waiting(line_mode());
    if (!kept.empty()) type_first(kept);
    show(prompt);
    if (at_end_of_input()) return false;
    return take_line(*this, text);
}

// With the output redirected the keyboard gives whole lines, of which a key is the first byte,
// as a terminal in its line mode gives them: the rest of the line stays for the next read.
int WindowsConsoleBackend::read_key_of_line(std::string_view prompt)
{
    Waiting waiting(line_mode());
    show(prompt);
    if (at_end_of_input()) return EOF;
    return take_key(*this);
}

int WindowsConsoleBackend::read_key(std::string_view prompt)
{
    if (!screen_output_) return read_key_of_line(prompt);
    if (virtual_terminal_) screen_.before_read(prompt, Screen::Read::key);
    std::string key;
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
    if (shows(key[0])) show(key);
    show("\n");
    return static_cast<unsigned char>(key[0]);
}

}  // namespace wwl

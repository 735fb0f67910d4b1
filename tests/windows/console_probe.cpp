// Runs a program at the console it was started at and reports the console's modes before and
// after it, and the program's exit status, into a file; then writes what the console's cells
// hold, row by row, into the same file with ".cells" added to its name:
//
//   console_probe REPORT [--keys-at TEXT KEYS] PROGRAM [ARGUMENT...]
//
// With --keys-at, once the console's cells show TEXT the probe puts key events into the
// console's input, as a keyboard would: KEYS is a list separated by commas, of "shift" (Shift
// pressed and released alone) and of texts whose characters are typed one by one.
//
// Ctrl-C and Ctrl-Break reach every program of the console: the probe outlives them to report.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD keys_timeout_ms = 30000;

BOOL WINAPI outlive(DWORD)
{
    return TRUE;
}

void report_modes(std::FILE* report, const char* when)
{
    DWORD input = 0;
    DWORD output = 0;
    GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &input);
    GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &output);
    std::fprintf(report, "%s: input mode 0x%lx, output mode 0x%lx, output code page %u\n", when,
                 input, output, GetConsoleOutputCP());
}

// The console's whole buffer, its rows without their blanks at the end, in UTF-8.
std::string cells()
{
    HANDLE output =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::string all;
    if (output == INVALID_HANDLE_VALUE || GetConsoleScreenBufferInfo(output, &info) == 0)
        return all;
    std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterW(output, row.data(), info.dwSize.X, COORD{0, y}, &got);
        while (got > 0 && row[got - 1] == L' ')
            --got;
        char bytes[4096];
        int length = WideCharToMultiByte(CP_UTF8, 0, row.data(), static_cast<int>(got), bytes,
                                         sizeof bytes, nullptr, nullptr);
        all.append(bytes, static_cast<std::size_t>(length));
        all += '\n';
    }
    CloseHandle(output);
    return all;
}

INPUT_RECORD key_event(WORD key, wchar_t character, bool down, DWORD state)
{
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = key;
    record.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(key, 0));
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    record.Event.KeyEvent.dwControlKeyState = state;
    return record;
}

std::vector<INPUT_RECORD> key_events(const std::string& keys)
{
    std::vector<INPUT_RECORD> events;
    std::size_t start = 0;
    while (start <= keys.size()) {
        std::size_t end = keys.find(',', start);
        if (end == std::string::npos) end = keys.size();
        std::string key = keys.substr(start, end - start);
        if (key == "shift") {
            events.push_back(key_event(VK_SHIFT, 0, true, SHIFT_PRESSED));
            events.push_back(key_event(VK_SHIFT, 0, false, 0));
        } else {
            for (char ch : key) {
                WORD code = static_cast<WORD>(VkKeyScanW(static_cast<wchar_t>(ch)) & 0xff);
                events.push_back(key_event(code, static_cast<wchar_t>(ch), true, 0));
                events.push_back(key_event(code, static_cast<wchar_t>(ch), false, 0));
            }
        }
        start = end + 1;
    }
    return events;
}

// Waits until the cells show the text, then types the keys; false if the text never shows.
bool type_at(HANDLE process, const std::string& text, const std::string& keys)
{
    DWORD waited = 0;
    while (cells().find(text) == std::string::npos) {
        if (waited >= keys_timeout_ms || WaitForSingleObject(process, 100) == WAIT_OBJECT_0)
            return false;
        waited += 100;
    }
    std::vector<INPUT_RECORD> events = key_events(keys);
    DWORD written = 0;
    return WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), events.data(),
                              static_cast<DWORD>(events.size()), &written) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    std::string report_path = argv[1];
    int first = 2;
    std::string keys_at, keys;
    if (std::string(argv[2]) == "--keys-at" && argc >= 6) {
        keys_at = argv[3];
        keys = argv[4];
        first = 5;
    }
    std::FILE* report = std::fopen(report_path.c_str(), "wb");
    if (report == nullptr) return 2;
    std::string command;
    for (int i = first; i < argc; ++i)
        command += std::string(i > first ? " \"" : "\"") + argv[i] + "\"";
    SetConsoleCtrlHandler(outlive, TRUE);
    report_modes(report, "before");
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &start, &process) == 0) {
        std::fprintf(report, "could not start %s\n", command.c_str());
        return 2;
    }
    if (!keys_at.empty() && !type_at(process.hProcess, keys_at, keys))
        std::fprintf(report, "never shown: %s\n", keys_at.c_str());
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::FILE* screen = std::fopen((report_path + ".cells").c_str(), "wb");
    if (screen != nullptr) {
        std::string all = cells();
        std::fwrite(all.data(), 1, all.size(), screen);
        std::fclose(screen);
    }
    std::fprintf(report, "status %lu\n", status);
    report_modes(report, "after");
    std::fclose(report);
    return 0;
}

// Runs a program at the console it was started at and reports the console's modes before and
// after it, and the program's exit status, into a file:
//
//   console_probe REPORT PROGRAM [ARGUMENT...]
//
// Ctrl-C and Ctrl-Break reach every program of the console: the probe outlives them to report.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    std::FILE* report = std::fopen(argv[1], "wb");
    if (report == nullptr) return 2;
    std::string command;
    for (int i = 2; i < argc; ++i)
        command += std::string(i > 2 ? " \"" : "\"") + argv[i] + "\"";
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
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::fprintf(report, "status %lu\n", status);
    report_modes(report, "after");
    std::fclose(report);
    return 0;
}

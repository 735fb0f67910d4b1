// The built program run by the Windows way: CreateProcess with the standard handles given to
// it, the input from a file or through a pipe, the output into files. No peak memory is
// measured: Wine tells none for a process that has ended.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "program.h"

namespace wwl::testing {

namespace {

namespace fs = std::filesystem;

constexpr DWORD lifetime_ms = 60'000;  // a program that never stops reading is ended then

std::string contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

fs::path scratch_directory()
{
    static std::atomic<int> count = 0;
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("whiskerwanderlux-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(count++));
    fs::create_directories(dir);
    return dir;
}

HANDLE inheritable(HANDLE handle)
{
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

HANDLE open_file(const fs::path& path, DWORD access, DWORD disposition)
{
    return inheritable(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The handles the program starts with; INVALID_HANDLE_VALUE for one it has not.
struct Handles {
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    HANDLE err = INVALID_HANDLE_VALUE;
};

// Starts the program with the arguments, closes the handles given to it and waits for its end.
void run_with(const std::string& arguments, Handles handles, ProgramRun& run)
{
    std::string command = "\"" WHISKERWANDERLUX_PROGRAM "\" " + arguments;
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = handles.in;
    start.hStdOutput = handles.out;
    start.hStdError = handles.err;
    PROCESS_INFORMATION process{};
    bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &start, &process) != 0;
    for (HANDLE handle : {handles.in, handles.out, handles.err})
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!started) {
        ADD_FAILURE() << "the program could not start: " << command;
        return;
    }
    if (WaitForSingleObject(process.hProcess, lifetime_ms) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 124);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    run.status = static_cast<int>(status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The input given through a pipe, written by a thread of its own while the program reads.
HANDLE piped_input(const std::string& input, std::thread& writer)
{
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, nullptr, 0) == 0) return INVALID_HANDLE_VALUE;
    writer = std::thread([write_end, input] {
        DWORD written = 0;
        for (std::size_t at = 0; at < input.size(); at += written) {
            auto piece = static_cast<DWORD>(std::min<std::size_t>(input.size() - at, 1 << 16));
            if (WriteFile(write_end, input.data() + at, piece, &written, nullptr) == 0) break;
        }
        CloseHandle(write_end);
    });
    return inheritable(read_end);
}

enum class Input { file, pipe, none, null_device };
enum class Output { file, closed_pipe, none };

ProgramRun run(const std::string& arguments, const std::string& input, Input from, Output output)
{
    ProgramRun run;
    const fs::path dir = scratch_directory();
    std::ofstream(dir / "in", std::ios::binary) << input;
    Handles handles;
    std::thread writer;
    if (from == Input::file) handles.in = open_file(dir / "in", GENERIC_READ, OPEN_EXISTING);
    if (from == Input::pipe) handles.in = piped_input(input, writer);
    if (from == Input::null_device) handles.in = open_file("NUL", GENERIC_READ, OPEN_EXISTING);
    if (output == Output::file) {
        handles.out = open_file(dir / "out", GENERIC_WRITE, CREATE_ALWAYS);
    } else if (output == Output::closed_pipe) {
        HANDLE read_end = nullptr;
        if (CreatePipe(&read_end, &handles.out, nullptr, 0) != 0) {
            CloseHandle(read_end);
            inheritable(handles.out);
        }
    }
    handles.err = open_file(dir / "err", GENERIC_WRITE, CREATE_ALWAYS);
    run_with(arguments, handles, run);
    if (writer.joinable()) writer.join();
    run.out = contents(dir / "out");
    run.err = contents(dir / "err");
    fs::remove_all(dir);
    return run;
}

}  // namespace

ProgramRun run_program(const std::string& arguments, const std::string& input, bool through_pipe)
{
    return run(arguments, input, through_pipe ? Input::pipe : Input::file, Output::file);
}

// A closed pipe raises no signal here: the flag has no meaning.
ProgramRun run_into_closed_pipe(const std::string& arguments, const std::string& input, bool)
{
    return run(arguments, input, Input::file, Output::closed_pipe);
}

ProgramRun run_from_null_device(const std::string& arguments)
{
    return run(arguments, "", Input::null_device, Output::file);
}

ProgramRun run_without(Missing missing, const std::string& arguments, const std::string& input)
{
    return run(arguments, input, missing == Missing::input ? Input::none : Input::file,
               missing == Missing::output ? Output::none : Output::file);
}

}  // namespace wwl::testing

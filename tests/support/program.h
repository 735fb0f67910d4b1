// The built program, run as a player runs it: its arguments, its input from a file or through a
// pipe, and what comes out on stdout and stderr, with its exit status and its peak memory.
#pragma once

#include <string>

namespace wwl::testing {

struct ProgramRun {
    int status = -1;  // the exit status; 124 when the program did not end within a minute, and
                      // -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    std::string out;
    std::string err;
    long peak_kib = 0;  // the peak resident memory, as /usr/bin/time measures it
};

// The arguments are words of the shell (on Windows, of its command line); the input is given as
// a file unless through_pipe. On Windows no peak memory is measured.
ProgramRun run_program(const std::string& arguments, const std::string& input,
                       bool through_pipe = false);

// Runs a command of the shell in which $PROGRAM stands for the program with the arguments, $IN
// for a file that holds the input, $OUT for the file read back as the output and $DIR for an
// empty directory. Where the program's output goes is the command's to say; its standard error
// is kept. No peak memory is measured.
ProgramRun run_in_shell(std::string command, const std::string& arguments,
                        const std::string& input);

// The program, with the input from a file, writing into a pipe whose reading end is already
// closed, with SIGPIPE ignored or at its default (on Windows, which has no SIGPIPE, either).
ProgramRun run_into_closed_pipe(const std::string& arguments, const std::string& input,
                                bool ignore_sigpipe);

#ifdef _WIN32
enum class Missing { input, output };
// The program started without a standard input or output; the other reads the input from a
// file or writes into one.
ProgramRun run_without(Missing missing, const std::string& arguments, const std::string& input);
// The program with its input from the NUL device, as cmd's "<NUL" gives it.
ProgramRun run_from_null_device(const std::string& arguments);
#endif

}  // namespace wwl::testing

// The built program, run as a player runs it: its arguments, its input from a file or through a
// pipe, and what comes out on stdout and stderr, with its exit status and its peak memory.
#pragma once

#include <string>

namespace wwl::testing {

struct ProgramRun {
    int status = -1;  // the exit status; 124 when the program did not end within a minute
    std::string out;
    std::string err;
    long peak_kib = 0;  // the peak resident memory, as /usr/bin/time measures it
};

// The arguments are words of the shell; the input is given as a file unless through_pipe.
ProgramRun run_program(const std::string& arguments, const std::string& input,
                       bool through_pipe = false);

}  // namespace wwl::testing

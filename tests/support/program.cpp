#include "program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace wwl::testing {

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A path as one word of the shell.
std::string quoted(const fs::path& path)
{
    std::string word(1, '\'');
    word += path.string();
    word += '\'';
    return word;
}

}  // namespace

// A program that never stops reading is cut off by timeout after a minute.
ProgramRun run_program(const std::string& arguments, const std::string& input, bool through_pipe)
{
    ProgramRun run;
    std::string pattern = ::testing::TempDir() + "whiskerwanderlux-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary directory for the program's files";
        return run;
    }
    const fs::path dir = pattern;
    std::ofstream(dir / "in", std::ios::binary) << input;

    std::string program = "/usr/bin/time -f %M -o " + quoted(dir / "peak") +
                          " timeout 60 '" WHISKERWANDERLUX_PROGRAM "' " + arguments;
    std::string command = through_pipe ? "cat " + quoted(dir / "in") + " | " + program
                                       : program + " < " + quoted(dir / "in");
    command += " > " + quoted(dir / "out") + " 2> " + quoted(dir / "err");
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = contents(dir / "out");
    run.err = contents(dir / "err");
    // After a status other than 0 the figure follows a line that tells the status.
    std::istringstream peak(contents(dir / "peak"));
    for (std::string line; std::getline(peak, line);)
        run.peak_kib = std::atol(line.c_str());
    fs::remove_all(dir);
    return run;
}

}  // namespace wwl::testing

#include "program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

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

// A program that never stops reading is cut off by timeout after a minute.
std::string program_words(const std::string& arguments)
{
    return "timeout 60 '" WHISKERWANDERLUX_PROGRAM "' " + arguments;
}

// How the shell that runs the command starts: SIGPIPE ignored or not (an ignored signal stays
// ignored in the program), and standard output given or the shell's own.
struct Start {
    bool ignore_sigpipe = false;
    int out = -1;
};

// Runs the command of the shell in a scratch directory of its own, with the placeholders of
// run_in_shell given their meaning, $PROGRAM standing for `program` and $PEAK for the file of
// the peak memory.
ProgramRun run(std::string command, const std::string& program, const std::string& input,
               Start start = {})
{
    ProgramRun run;
    std::string pattern = ::testing::TempDir() + "whiskerwanderlux-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary directory for the program's files";
        return run;
    }
    const fs::path dir = pattern;
    std::ofstream(dir / "in", std::ios::binary) << input;
    fs::create_directory(dir / "dir");
    const std::pair<std::string, std::string> meanings[] = {
        {"$PROGRAM", program},           {"$IN", quoted(dir / "in")},
        {"$OUT", quoted(dir / "out")},   {"$DIR", quoted(dir / "dir")},
        {"$PEAK", quoted(dir / "peak")},
    };
    for (const auto& [name, meaning] : meanings) {
        for (std::size_t at = command.find(name); at != std::string::npos;
             at = command.find(name, at + meaning.size()))
            command.replace(at, name.size(), meaning);
    }
    command += " 2> " + quoted(dir / "err");

    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGPIPE, start.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        if (start.out >= 0) dup2(start.out, STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
    if (start.out >= 0) close(start.out);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the shell could not run: " << command;
        status = 0;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.out = contents(dir / "out");
    run.err = contents(dir / "err");
    // After a status other than 0 the figure follows a line that tells the status.
    std::istringstream peak(contents(dir / "peak"));
    for (std::string line; std::getline(peak, line);)
        run.peak_kib = std::atol(line.c_str());
    fs::remove_all(dir);
    return run;
}

}  // namespace

ProgramRun run_program(const std::string& arguments, const std::string& input, bool through_pipe)
{
    std::string measured = "/usr/bin/time -f %M -o $PEAK " + program_words(arguments);
    return run(through_pipe ? "cat $IN | $PROGRAM > $OUT" : "$PROGRAM < $IN > $OUT", measured,
               input);
}

ProgramRun run_in_shell(std::string command, const std::string& arguments, const std::string& input)
{
    return run(std::move(command), program_words(arguments), input);
}

ProgramRun run_into_closed_pipe(const std::string& arguments, const std::string& input,
                                bool ignore_sigpipe)
{
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe for the program";
        return {};
    }
    close(ends[0]);
    return run("exec $PROGRAM < $IN", "'" WHISKERWANDERLUX_PROGRAM "' " + arguments, input,
               {.ignore_sigpipe = ignore_sigpipe, .out = ends[1]});
}

}  // namespace wwl::testing

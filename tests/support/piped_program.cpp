/*
 * Runs the program as a child process and talks to it through two pipes, with its standard error
 * going to a temporary file. A caller alternates read_until_prompt and answer, then calls finish
 * for the exit status. All output gathers in transcript_, and screen_start_ marks where the part
 * since the last answer begins, which keeps an old prompt from being taken for a new one. Each
 * wait ends at a deadline, and a failure of the run is put into trouble_, after which read_some
 * reads no more.
 */
#include "piped_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "screen_readers.h"

extern char** environ;

namespace wwl::testing {

namespace {

// waiting_at compares these in order with the end of the output and takes the first that fits, so
// each text must match to the last space. Several texts may share one Prompt, as the four
// coordinates do; a caller that must tell them apart looks at the text.
const PromptText prompt_texts[] = {
    {Prompt::instructions, "Do you need instructions (y/n): ", false},
    {Prompt::orders, "Hit any key to accept command. ", true},
    {Prompt::command, "\n\nCommand? ", false},
    {Prompt::course, "Course (0-9): ", false},
    {Prompt::warp, "Warp Factor (0-8): ", false},
    {Prompt::warp, "Warp Factor (0-0.2): ", false},
    {Prompt::phaser_units, "Number of units to fire: ", false},
    {Prompt::shield_units, "Input number of units to shields: ", false},
    {Prompt::computer, "Computer active and awating command: ", false},
    {Prompt::coordinate, "Please enter initial X coordinate: ", false},
    {Prompt::coordinate, "Please enter initial Y coordinate: ", false},
    {Prompt::coordinate, "Please enter final X coordinate: ", false},
    {Prompt::coordinate, "Please enter final Y coordinate: ", false},
    {Prompt::repair, "Will you authorize the repair order (Y/N)? ", true},
    {Prompt::volunteer, "   enter 'MEYAOU': ", false},
};

}  // namespace

PipedProgram::PipedProgram(unsigned seed)
{
    // A program that has ended must not take the test down with it when answered.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // The old action is kept so that the destructor can put it back. While the signal is ignored,
    // a write to a closed pipe fails with an error that answer can handle.
    sigaction(SIGPIPE, &ignore, &old_sigpipe_);
    spawn(seed);
    end_of_life_ = Clock::now() + lifetime;
}

PipedProgram::~PipedProgram()
{
    // pid_ is -1 after a failed start and once finish has reaped the program. The test matters
    // because kill with -1 would signal every process it may reach.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close_pipe(to_program_);
    close_pipe(from_program_);
    if (errors_ != nullptr) std::fclose(errors_);
    sigaction(SIGPIPE, &old_sigpipe_, nullptr);
}

std::optional<PromptText> PipedProgram::read_until_prompt()
{
    // The earlier limit wins: 55 seconds into the run only 5 remain, not the full 10.
    Clock::time_point deadline = std::min(Clock::now() + patience, end_of_life_);
    for (;;) {
        if (std::optional<PromptText> waiting = waiting_at()) return waiting;
        if (!read_some(deadline)) return std::nullopt;
    }
}

void PipedProgram::answer(const std::string& keys)
{
    // Moved before the keys go out, so whatever the program prints in reply belongs to the new
    // screen.
    screen_start_ = transcript_.size();
    std::size_t sent = 0;
    while (sent < keys.size()) {
        // A pipe may take only part of the keys, so the loop goes on from the first byte not yet
        // sent.
        ssize_t written = write(to_program_, keys.data() + sent, keys.size() - sent);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return;  // it has stopped reading: the next read finds its end
        sent += static_cast<std::size_t>(written);
    }
}

int PipedProgram::finish()
{
    // The program sees the end of its input instead of waiting for another answer.
    close_pipe(to_program_);
    Clock::time_point deadline = std::min(Clock::now() + patience, end_of_life_);
    // The output is drained before the wait, since a program blocked on a full pipe could not
    // exit.
    while (read_some(deadline)) {
    }
    while (pid_ > 0 && Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once reaped, the number may be given to another process, so the destructor must not
            // signal it.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(1000);
    }
    return -1;
}

std::string PipedProgram::errors() const
{
    std::string text;
    if (errors_ == nullptr) return text;
    // The file position is shared with the program's standard error and stands after its last
    // write, so reading has to go back to the start.
    std::rewind(errors_);
    for (int ch = std::fgetc(errors_); ch != EOF; ch = std::fgetc(errors_))
        text.push_back(static_cast<char>(ch));
    return text;
}

void PipedProgram::spawn(unsigned seed)
{
    int input[2], output[2];
    errors_ = std::tmpfile();
    // The close-on-exec flag keeps the program from inheriting the test's ends of the pipes.
    // Holding the writing end of its own input, it would never see that input end. The copies made
    // by dup2 below do not carry the flag.
    if (errors_ == nullptr || pipe2(input, O_CLOEXEC) != 0) {
        trouble_ = "no pipes for the program";
        return;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        trouble_ = "no pipes for the program";
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors_), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t restored;
    sigemptyset(&restored);
    sigaddset(&restored, SIGPIPE);
    // An ignored signal stays ignored across exec, so the program would otherwise inherit the
    // setting made in the constructor.
    posix_spawnattr_setsigdefault(&attributes, &restored);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::string program = WHISKERWANDERLUX_PROGRAM, option = "--seed",
                number = std::to_string(seed);
    char* arguments[] = {program.data(), option.data(), number.data(), nullptr};
    int failed = posix_spawn(&pid_, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The test gives up the program's ends. If it kept output[1] open, read_some would never meet
    // the end of the output.
    close(input[0]);
    close(output[1]);
    to_program_ = input[1];
    from_program_ = output[0];
    if (failed != 0) {
        pid_ = -1;
        trouble_ = "cannot start " + program;
    }
}

std::optional<PromptText> PipedProgram::waiting_at() const
{
    // Without new output the transcript still ends with the prompt just answered, which would
    // match again.
    if (transcript_.size() == screen_start_) return std::nullopt;
    for (const PromptText& prompt : prompt_texts) {
        if (ends_with(transcript_, prompt.text)) return prompt;
    }
    return std::nullopt;
}

// False at the end of the output, and when the program is out of time or prints too much.
bool PipedProgram::read_some(Clock::time_point deadline)
{
    if (from_program_ < 0 || !trouble_.empty()) return false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{from_program_, POLLIN, 0};
        // A negative timeout would make poll wait forever, so a deadline already past becomes 0.
        int polled = poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (polled < 0 && errno == EINTR) continue;
        // Time and size are checked before the read, so the transcript can pass most_output by at
        // most one buffer.
        if (polled <= 0 || left.count() <= 0 || transcript_.size() > most_output) {
            trouble_ =
                "the program stopped at no known prompt, or went on too long; its last "
                "words:\n" +
                transcript_.substr(transcript_.size() -
                                   std::min<std::size_t>(transcript_.size(), 400));
            return false;
        }
        char buffer[65536];
        ssize_t got = read(from_program_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        transcript_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
}

void PipedProgram::close_pipe(int& fd)
{
    // Setting the descriptor to -1 lets finish and the destructor both close the same pipe without
    // closing a reused number.
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace wwl::testing

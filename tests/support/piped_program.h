// The program under a seed, its standard input and output each through a pipe, as a player at
// the console plays it: the output read until the program waits at a prompt, then the answer.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

namespace wwl::testing {

// The prompts at which the program waits for its player.
enum class Prompt {
    instructions,
    orders,
    command,
    course,
    warp,
    phaser_units,
    shield_units,
    computer,
    coordinate,
    repair,
    volunteer,
};

struct PromptText {
    Prompt prompt;
    const char* text;  // how the output ends while the program waits
    bool single_key;   // answered by one character, not by a line
};

class PipedProgram {
public:
    using Clock = std::chrono::steady_clock;

    // How long the program may take over one answer, and over its whole run; and how much it
    // may print.
    static constexpr auto patience = std::chrono::seconds(10);
    static constexpr auto lifetime = std::chrono::seconds(60);
    static constexpr std::size_t most_output = 64 << 20;

    explicit PipedProgram(unsigned seed);
    ~PipedProgram();
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    // Reads until the program waits at a prompt; nothing once its output has ended.
    std::optional<PromptText> read_until_prompt();
    // Types the keys; what the program prints next starts a new screen.
    void answer(const std::string& keys);
    // Ends the input, reads what is left and reaps the program: its exit status, or -1 when it
    // did not exit by itself in time.
    int finish();
    const std::string& transcript() const { return transcript_; }
    std::string screen() const { return transcript_.substr(screen_start_); }
    // What went wrong with the run itself: empty while the program behaves.
    const std::string& trouble() const { return trouble_; }
    // What the program wrote to its standard error.
    std::string errors() const;

private:
    void spawn(unsigned seed);
    std::optional<PromptText> waiting_at() const;
    bool read_some(Clock::time_point deadline);
    static void close_pipe(int& fd);

    pid_t pid_ = -1;
    int to_program_ = -1;
    int from_program_ = -1;
    std::FILE* errors_ = nullptr;
    struct sigaction old_sigpipe_ {};
    std::string transcript_;
    std::size_t screen_start_ = 0;
    Clock::time_point end_of_life_;
    std::string trouble_;
};

}  // namespace wwl::testing

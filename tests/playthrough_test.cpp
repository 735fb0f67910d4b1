// Whole games played through pipes, as a player at the console plays them: the player reads the
// short and long range scans and the computer's torpedo data to steer and to aim, and every game
// is played to its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

bool ends_with(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int count_of(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// The number printed right after the last occurrence of a label, if the label occurs.
std::optional<int> number_after_last(const std::string& text, const std::string& label)
{
    std::size_t at = text.rfind(label);
    int value = 0;
    if (at == std::string::npos || std::sscanf(text.c_str() + at + label.size(), "%d", &value) != 1)
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------------------------
// The program under a seed, its standard input and output each through a pipe.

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

class Session {
public:
    // How long the program may take over one answer, and over its whole run; and how much it
    // may print.
    static constexpr auto patience = std::chrono::seconds(10);
    static constexpr auto lifetime = std::chrono::seconds(60);
    static constexpr std::size_t most_output = 64 << 20;

    explicit Session(unsigned seed)
    {
        // A program that has ended must not take the test down with it when answered.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &old_sigpipe_);
        spawn(seed);
        end_of_life_ = Clock::now() + lifetime;
    }

    ~Session()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close_pipe(to_program_);
        close_pipe(from_program_);
        if (errors_ != nullptr) std::fclose(errors_);
        sigaction(SIGPIPE, &old_sigpipe_, nullptr);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads until the program waits at a prompt; nothing once its output has ended.
    std::optional<PromptText> read_until_prompt()
    {
        Clock::time_point deadline = std::min(Clock::now() + patience, end_of_life_);
        for (;;) {
            if (std::optional<PromptText> waiting = waiting_at()) return waiting;
            if (!read_some(deadline)) return std::nullopt;
        }
    }

    // Types the keys; what the program prints next starts a new screen.
    void answer(const std::string& keys)
    {
        screen_start_ = transcript_.size();
        std::size_t sent = 0;
        while (sent < keys.size()) {
            ssize_t written = write(to_program_, keys.data() + sent, keys.size() - sent);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return;  // it has stopped reading: the next read finds its end
            sent += static_cast<std::size_t>(written);
        }
    }

    // Ends the input, reads what is left and reaps the program: its exit status, or -1 when it
    // did not exit by itself in time.
    int finish()
    {
        close_pipe(to_program_);
        Clock::time_point deadline = std::min(Clock::now() + patience, end_of_life_);
        while (read_some(deadline)) {
        }
        while (pid_ > 0 && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(1000);
        }
        return -1;
    }

    const std::string& transcript() const { return transcript_; }
    std::string screen() const { return transcript_.substr(screen_start_); }
    // What went wrong with the run itself: empty while the program behaves.
    const std::string& trouble() const { return trouble_; }

    std::string errors() const
    {
        std::string text;
        if (errors_ == nullptr) return text;
        std::rewind(errors_);
        for (int ch = std::fgetc(errors_); ch != EOF; ch = std::fgetc(errors_))
            text.push_back(static_cast<char>(ch));
        return text;
    }

private:
    void spawn(unsigned seed)
    {
        int input[2], output[2];
        errors_ = std::tmpfile();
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
        posix_spawnattr_setsigdefault(&attributes, &restored);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

        std::string program = WHISKERWANDERLUX_PROGRAM, option = "--seed",
                    number = std::to_string(seed);
        char* arguments[] = {program.data(), option.data(), number.data(), nullptr};
        int failed = posix_spawn(&pid_, program.c_str(), &actions, &attributes, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(input[0]);
        close(output[1]);
        to_program_ = input[1];
        from_program_ = output[0];
        if (failed != 0) {
            pid_ = -1;
            trouble_ = "cannot start " + program;
        }
    }

    std::optional<PromptText> waiting_at() const
    {
        if (transcript_.size() == screen_start_) return std::nullopt;
        for (const PromptText& prompt : prompt_texts) {
            if (ends_with(transcript_, prompt.text)) return prompt;
        }
        return std::nullopt;
    }

    // False at the end of the output, and when the program is out of time or prints too much.
    bool read_some(Clock::time_point deadline)
    {
        if (from_program_ < 0 || !trouble_.empty()) return false;
        for (;;) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{from_program_, POLLIN, 0};
            int polled = poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0)));
            if (polled < 0 && errno == EINTR) continue;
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

    static void close_pipe(int& fd)
    {
        if (fd >= 0) close(fd);
        fd = -1;
    }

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

// ---------------------------------------------------------------------------------------------
// What the player reads from the screens.

const std::string scan_rule = "------------------------\n";

struct Scan {
    std::string condition;
    int quadrant_row = 0, quadrant_column = 0;
    int torpedoes = 0, total_energy = 0, shields = 0;
    int sector_row = 0, sector_column = 0;
    std::array<std::string, 8> map;  // the picture: 8 rows of 8 cells of 3 characters
    int dogstars_here = 0, bases_here = 0, stars_here = 0;  // tokens in the picture
    std::size_t end = 0;                                    // where the scan ends in the screen
};

// The last short range scan in a text: the picture of eight rows, each 24 characters of the
// sector map followed by a line of the status panel.
std::optional<Scan> last_scan(const std::string& text)
{
    std::size_t first_row = text.rfind("    kittydate           ");
    if (first_row == std::string::npos || first_row < 24 + scan_rule.size()) return std::nullopt;
    first_row -= 24;
    if (text.compare(first_row - scan_rule.size(), scan_rule.size(), scan_rule) != 0)
        return std::nullopt;
    Scan scan;
    std::size_t at = first_row;
    std::array<std::string, 8> panel;
    for (std::size_t row = 0; row < 8; ++row) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos || end < at + 24) return std::nullopt;
        scan.map[row] = text.substr(at, 24);
        for (std::size_t cell = 0; cell < 24; cell += 3) {
            std::string token = scan.map[row].substr(cell, 3);
            scan.dogstars_here += token == "+K+";
            scan.bases_here += token == ">!<";
            scan.stars_here += token == " * ";
        }
        panel[row] = text.substr(at + 24, end - at - 24);
        at = end + 1;
    }
    char condition[16] = "";
    bool read =
        std::sscanf(panel[1].c_str(), "    Condition           %15s", condition) == 1 &&
        std::sscanf(panel[2].c_str(), "    Quadrant            %d, %d", &scan.quadrant_row,
                    &scan.quadrant_column) == 2 &&
        std::sscanf(panel[3].c_str(), "    Sector              %d, %d", &scan.sector_row,
                    &scan.sector_column) == 2 &&
        std::sscanf(panel[4].c_str(), "    Photon Torpedoes    %d", &scan.torpedoes) == 1 &&
        std::sscanf(panel[5].c_str(), "    Total Energy        %d", &scan.total_energy) == 1 &&
        std::sscanf(panel[6].c_str(), "    Shields             %d", &scan.shields) == 1;
    if (!read) return std::nullopt;
    scan.condition = condition;
    scan.end = at;
    return scan;
}

// Where the report of the last move ends: the scan that ends every move, which is a single line
// while the short range sensors are out. 0 when the screen shows no move.
std::size_t last_move_end(const std::string& text)
{
    const std::string sensors_out = "\n*** Short Range Sensors are out ***\n";
    std::size_t out = text.rfind(sensors_out);
    std::optional<Scan> scan = last_scan(text);
    return std::max(out == std::string::npos ? 0 : out + sensors_out.size(), scan ? scan->end : 0);
}

// The quadrant codes around the ship from the last long range scan; -1 outside the galaxy.
using Neighbours = std::array<std::array<int, 3>, 3>;

std::optional<Neighbours> last_long_range_scan(const std::string& text, int& row, int& column)
{
    const std::string heading = "Long Range Scan for Quadrant ";
    std::size_t at = text.rfind(heading);
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at + heading.size(), "%d, %d", &row, &column) != 2)
        return std::nullopt;
    Neighbours codes{};
    for (std::array<int, 3>& codes_row : codes) {
        at = text.find("\n:", at);
        if (at == std::string::npos || text.size() < at + 20) return std::nullopt;
        for (int j = 0; j < 3; ++j) {
            std::string cell = text.substr(at + 3 + 6 * static_cast<std::size_t>(j), 3);
            codes_row[static_cast<std::size_t>(j)] = cell == "***" ? -1 : std::stoi(cell);
        }
        at += 2;
    }
    return codes;
}

// The directions the computer gives to each Dogstar, as it printed them.
std::vector<std::string> torpedo_directions(const std::string& text)
{
    std::vector<std::string> directions;
    std::size_t at = text.rfind("From Catniprise to Dogstar battlecriuser");
    if (at == std::string::npos) return directions;
    const std::string label = "  DIRECTION = ";
    for (at = text.find(label, at); at != std::string::npos; at = text.find(label, at)) {
        at += label.size();
        std::string value = text.substr(at, text.find('\n', at) - at);
        directions.push_back(value.substr(value.find_first_not_of(' ')));
    }
    return directions;
}

// The quadrant that the last announcement names, such as Vega IV: the name tells the row and
// the half of the galaxy, the numeral the column within that half.
std::optional<std::pair<int, int>> announced_quadrant(const std::string& text)
{
    static const char* const west[] = {"Antares", "Rigel",  "Procyon",     "Vega",
                                       "Canopus", "Altair", "Sagittarius", "Pollux"};
    static const char* const east[] = {"Sirius",    "Deneb",   "Capella",  "Betelgeuse",
                                       "Aldebaran", "Regulus", "Arcturus", "Spica"};
    static const char* const numerals[] = {"I", "II", "III", "IV"};
    static const std::regex announcement(
        "(?:Now entering |in the galactic quadrant )([A-Za-z]+) ([IV]+)(?: "
        "quadrant\\.\\.\\.|\\.)\n");
    std::optional<std::pair<int, int>> quadrant;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), announcement);
         found != std::sregex_iterator(); ++found) {
        for (int row = 1; row <= 8; ++row) {
            for (int part = 1; part <= 4; ++part) {
                if ((*found)[2] != numerals[part - 1]) continue;
                if ((*found)[1] == west[row - 1]) quadrant = {row, part};
                if ((*found)[1] == east[row - 1]) quadrant = {row, part + 4};
            }
        }
    }
    return quadrant;
}

const char* const device_names[] = {
    "Warp Engines", "Short Range Sensors", "Long Range Sensors", "Phaser Control",
    "Photon Tubes", "Damage Control",      "Sheild Control",     "Library-Computer",
};

// What a command prints when its device is out of action.
const std::pair<const char*, const char*> refusals[] = {
    {"*** Short Range Sensors are out ***", "Short Range Sensors"},
    {"Long Range Sensors are inoperable.", "Long Range Sensors"},
    {"Phasers Inoperative", "Phaser Control"},
    {"Photon Tubes not operational", "Photon Tubes"},
    {"Damage Control report not available.", "Damage Control"},
    {"Sheild Control inoperable", "Sheild Control"},
    {"Library Computer inoperable", "Library-Computer"},
};

// ---------------------------------------------------------------------------------------------
// The player.

struct Heading {
    int course;
    int rows, columns;  // the step across the galaxy, in quadrants
};

const Heading headings[] = {{1, 0, 1},  {2, -1, 1}, {3, -1, 0}, {4, -1, -1},
                            {5, 0, -1}, {6, 1, -1}, {7, 1, 0},  {8, 1, 1}};

// Rows and columns of quadrants in the galaxy, and of sectors in a quadrant.
bool on_grid(int row, int column)
{
    return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

// A game that is still going after this many commands is resigned with "xxx".
constexpr int command_limit = 3000;

class Player {
public:
    explicit Player(std::vector<std::string> offers) : offers_(std::move(offers)) {}

    std::string respond(Prompt prompt, const std::string& screen)
    {
        switch (prompt) {
            case Prompt::instructions:
                return "n";
            case Prompt::orders:
                return start_game();
            case Prompt::command:
                return command_after(screen);
            case Prompt::course:
                return course_;
            case Prompt::warp:
                return ends_with(screen, "(0-0.2): ") ? "0.2" : warp_;
            case Prompt::phaser_units:
                return phaser_units(screen);
            case Prompt::shield_units:
                return shield_units(screen);
            case Prompt::computer:
                return computer_option_;
            case Prompt::coordinate:
                return next_coordinate();
            case Prompt::repair:
                return "y";
            case Prompt::volunteer:
                return volunteer(screen);
        }
        return "";
    }

    int aimed_torpedoes() const { return aimed_torpedoes_; }
    int aimed_kills() const { return aimed_kills_; }
    const std::vector<bool>& resigned() const { return resigned_; }
    // Disagreements between the game's reports that the player noticed.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    using Galaxy = std::array<std::array<int, 9>, 9>;  // quadrant codes; -1 where not seen

    // What the player knows of the ship and the galaxy.
    struct Ship {
        bool scan_fresh = false;  // the last short range scan still shows the ship as it is
        bool docked = false;
        int shields = 0, total_energy = 3000, torpedoes = 10;
        int row = 0, column = 0;       // the quadrant; 0 while not known
        std::set<std::string> broken;  // devices known to be out of action
        Galaxy known = unknown_galaxy();
        std::set<std::pair<int, int>> given_up;  // quadrants whose Dogstars were left alone
        bool short_of_energy = false;            // the engines refused for want of free energy
    };

    // What the player knows of the quadrant the ship is in.
    struct Here {
        int dogstars = -1;  // -1: some, how many not known
        bool scanned_around = false;
        std::vector<std::string> directions;  // to each Dogstar, from the computer
        std::optional<std::pair<std::string, std::string>> route;  // course, warp from the computer
        int torpedo_misses = 0;
        int phaser_rounds = 0;
        std::optional<Scan> scan;       // the last short range scan of this quadrant
        std::set<std::string> blocked;  // courses of moves that an object stopped
        bool leaving = false;
        bool damage_report_read = false;
    };

    static Galaxy unknown_galaxy()
    {
        Galaxy galaxy;
        for (std::array<int, 9>& row : galaxy)
            row.fill(-1);
        return galaxy;
    }

    std::string start_game()
    {
        ship_ = Ship{};
        here_ = Here{};
        commands_ = 0;
        last_command_.clear();
        resigned_.push_back(false);
        return "\n";
    }

    std::string volunteer(const std::string& screen)
    {
        observe(screen);
        if (offers_.empty()) return "no";
        std::string answer = offers_.front();
        offers_.erase(offers_.begin());
        return answer;
    }

    std::string next_coordinate()
    {
        if (coordinates_.empty()) return "0";
        std::string coordinate = std::to_string(coordinates_.front());
        coordinates_.erase(coordinates_.begin());
        return coordinate;
    }

    std::string command_after(const std::string& screen)
    {
        observe(screen);
        aimed_ = false;
        last_command_ = next_command();
        return last_command_;
    }

    std::string next_command()
    {
        if (++commands_ > command_limit) {
            resigned_.back() = true;
            return "xxx";
        }
        if (!ship_.scan_fresh && last_command_ != "srs" && !broken("Short Range Sensors"))
            return "srs";
        if (wants_shields()) return "she";
        if (ship_.docked && !ship_.broken.empty() && !here_.damage_report_read) {
            here_.damage_report_read = true;
            return "dam";
        }
        if (here_.dogstars != 0 && !here_.leaving) {
            if (std::optional<std::string> attack = attack_command()) return *attack;
        }
        return navigation_command();
    }

    bool broken(const std::string& device) const { return ship_.broken.count(device) != 0; }

    bool computer_answered(const char* option) const
    {
        return last_command_ == "com" && computer_option_ == option;
    }

    // Shields are kept up to two fifths of the energy, up to 1000 units, and raised when they
    // fall below half of that; a docked ship is under the FelineBase's shields.
    static int shield_target(int total_energy) { return std::min(1000, total_energy * 2 / 5); }

    bool wants_shields() const
    {
        if (last_command_ == "she" || broken("Sheild Control")) return false;
        if (ship_.short_of_energy) return ship_.shields > 0;
        return !ship_.docked && ship_.shields < shield_target(ship_.total_energy) / 2;
    }

    std::string shield_units(const std::string& screen)
    {
        int total = number_after_last(screen, "Energy available = ").value_or(ship_.total_energy);
        ship_.total_energy = total;
        if (ship_.short_of_energy) {
            ship_.short_of_energy = false;
            return std::to_string(std::max(0, total - 80));
        }
        return std::to_string(shield_target(total));
    }

    static std::string phaser_units(const std::string& screen)
    {
        int free_energy = number_after_last(screen, "Energy available = ").value_or(0);
        return std::to_string(std::max(0, std::min(500, free_energy - 200)));
    }

    // A torpedo along each of the computer's directions in turn until one destroys nothing,
    // then a few rounds of phasers; nothing when the Dogstars here are better left.
    std::optional<std::string> attack_command()
    {
        if (!computer_answered("2") && !broken("Library-Computer")) {
            computer_option_ = "2";
            return "com";
        }
        if (here_.dogstars == 0) return std::nullopt;
        if (computer_answered("2") && here_.directions.empty()) {
            // Dogstars spent by their own fire show on the scan but not in the computer.
            return leave();
        }
        if (static_cast<std::size_t>(here_.torpedo_misses) < here_.directions.size() &&
            ship_.torpedoes > 0 && !broken("Photon Tubes")) {
            course_ = here_.directions[static_cast<std::size_t>(here_.torpedo_misses)];
            aimed_ = true;
            return "tor";
        }
        if (here_.phaser_rounds < 3 && !broken("Phaser Control") &&
            ship_.total_energy - ship_.shields > 300) {
            ++here_.phaser_rounds;
            return "pha";
        }
        return leave();
    }

    std::optional<std::string> leave()
    {
        here_.leaving = true;
        ship_.given_up.insert({ship_.row, ship_.column});
        return std::nullopt;
    }

    // Toward the nearest quadrant known to hold Dogstars, along the course and distance the
    // computer works out when it lies further than next door; else one or two quadrants
    // toward the most quadrants not scanned yet.
    std::string navigation_command()
    {
        if (!here_.scanned_around && last_command_ != "lrs" && !broken("Long Range Sensors"))
            return "lrs";
        if (here_.route && here_.blocked.empty()) {
            course_ = here_.route->first;
            warp_ = here_.route->second;
            here_.route.reset();
            return "nav";
        }
        std::optional<std::pair<int, int>> target = distant_dogstars();
        if (target && here_.blocked.empty() && !computer_answered("4") &&
            !broken("Library-Computer") && !broken("Warp Engines")) {
            computer_option_ = "4";
            coordinates_ = {ship_.row, ship_.column, target->first, target->second};
            return "com";
        }
        std::pair<int, int> heading = choose_heading();
        course_ = std::to_string(heading.first);
        warp_ = std::to_string(heading.second);
        return "nav";
    }

    int& known_code(int row, int column)
    {
        return ship_.known[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    int known_code(int row, int column) const
    {
        return ship_.known[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    bool holds_dogstars(int row, int column) const
    {
        return known_code(row, column) >= 100 && !ship_.given_up.count({row, column});
    }

    int distance_to(int row, int column) const
    {
        return std::max(std::abs(row - ship_.row), std::abs(column - ship_.column));
    }

    std::optional<std::pair<int, int>> distant_dogstars() const
    {
        if (ship_.row == 0) return std::nullopt;
        std::optional<std::pair<int, int>> nearest;
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 8; ++column) {
                if (!holds_dogstars(row, column) || distance_to(row, column) == 0) continue;
                if (!nearest ||
                    distance_to(row, column) < distance_to(nearest->first, nearest->second))
                    nearest = {row, column};
            }
        }
        if (nearest && distance_to(nearest->first, nearest->second) == 1) return std::nullopt;
        return nearest;
    }

    int unknown_around(int row, int column) const
    {
        int unknown = 0;
        for (int i = row - 1; i <= row + 1; ++i) {
            for (int j = column - 1; j <= column + 1; ++j) {
                if (on_grid(i, j) && known_code(i, j) < 0) ++unknown;
            }
        }
        return unknown;
    }

    // Whether a star or the FelineBase stands between the ship and the edge of the quadrant.
    bool path_blocked(const Heading& heading) const
    {
        if (!here_.scan) return false;
        int row = here_.scan->sector_row + heading.rows;
        int column = here_.scan->sector_column + heading.columns;
        for (; on_grid(row, column); row += heading.rows, column += heading.columns) {
            std::string cell = here_.scan->map[static_cast<std::size_t>(row - 1)].substr(
                3 * static_cast<std::size_t>(column - 1), 3);
            if (cell == " * " || cell == ">!<") return true;
        }
        return false;
    }

    // Course and warp of the best move of one or two quadrants along a clear path.
    std::pair<int, int> choose_heading() const
    {
        struct Option {
            int score, course, warp;
        };
        std::vector<Option> options;
        for (const Heading& heading : headings) {
            if (here_.blocked.count(std::to_string(heading.course)) || path_blocked(heading))
                continue;
            if (ship_.row == 0) {
                options.push_back({0, heading.course, 1});
                continue;
            }
            for (int warp : {1, 2}) {
                int row = ship_.row + warp * heading.rows;
                int column = ship_.column + warp * heading.columns;
                if (!on_grid(row, column)) continue;
                int score = (holds_dogstars(row, column) && warp == 1 ? 100 : 0) +
                            unknown_around(row, column);
                options.push_back({score, heading.course, warp});
            }
        }
        if (options.empty()) return {1 + commands_ % 8, 1};
        std::stable_sort(options.begin(), options.end(),
                         [](const Option& a, const Option& b) { return a.score > b.score; });
        return {options[0].course, options[0].warp};
    }

    // ---- reading the screen -----------------------------------------------------------------

    void observe(const std::string& screen)
    {
        score_attack(screen);
        if (contains(screen, "Now entering ") || contains(screen, "Your mission begins"))
            enter_quadrant(screen);
        learn_devices(screen);
        learn_shields(screen);
        learn_from_scan(screen);
        learn_from_computer(screen);
        learn_from_long_range_scan(screen);
        if (contains(screen, "Shiny Object in View Screen") && last_command_ == "nav")
            here_.blocked.insert(course_);
        if (contains(screen, "Insufficient energy available for maneuvering"))
            ship_.short_of_energy = true;
        if (contains(screen, "All photon torpedoes expended")) ship_.torpedoes = 0;
    }

    void score_attack(const std::string& screen)
    {
        int kills = count_of(screen, "*** Dogstar Destroyed ***");
        if (aimed_) {
            ++aimed_torpedoes_;
            aimed_kills_ += kills;
        }
        if (last_command_ == "tor" && kills == 0) ++here_.torpedo_misses;
        // The Dogstars' fire moves nothing, but a kill takes one of the directions away.
        if (last_command_ == "tor" || last_command_ == "pha") here_.directions.clear();
        if (here_.dogstars > 0) here_.dogstars = std::max(0, here_.dogstars - kills);
    }

    void enter_quadrant(const std::string& screen)
    {
        here_ = Here{};
        here_.dogstars = contains(screen, "Combat Area  Condition Red") ? -1 : 0;
        std::optional<std::pair<int, int>> quadrant = announced_quadrant(screen);
        ship_.row = quadrant ? quadrant->first : 0;
        ship_.column = quadrant ? quadrant->second : 0;
    }

    void learn_devices(const std::string& screen)
    {
        std::vector<std::pair<std::size_t, std::pair<std::string, bool>>> events;  // at, change
        auto collect = [&](const std::string& text, const std::string& device, bool out) {
            for (std::size_t at = screen.find(text); at != std::string::npos;
                 at = screen.find(text, at + 1))
                events.push_back({at, {device, out}});
        };
        for (const auto& [text, device] : refusals)
            collect(text, device, true);
        for (const char* device : device_names) {
            std::string name = device;
            collect("    " + name + " damaged\n", name, true);
            collect("   '" + name + "' damaged by hit\n", name, true);
            collect("    " + name + " repair completed\n", name, false);
            collect("    " + name + " state of repair improved\n", name, false);
        }
        std::sort(events.begin(), events.end());
        for (const auto& [at, change] : events) {
            if (change.second)
                ship_.broken.insert(change.first);
            else
                ship_.broken.erase(change.first);
        }
        learn_damage_report(screen);
    }

    void learn_damage_report(const std::string& screen)
    {
        std::size_t at = screen.rfind("Device            State of Repair\n");
        if (at == std::string::npos) return;
        for (const char* device : device_names) {
            std::size_t line = screen.find(std::string("\n") + device, at);
            double state = 0;
            if (line == std::string::npos ||
                std::sscanf(screen.c_str() + line + 1 + std::string(device).size(), "%lf",
                            &state) != 1)
                continue;
            if (state < 0)
                ship_.broken.insert(device);
            else
                ship_.broken.erase(device);
        }
    }

    void learn_shields(const std::string& screen)
    {
        std::size_t down = screen.rfind("<Shields down to ");
        std::size_t set = screen.rfind("Shields now at ");
        std::size_t dropped = screen.rfind("Shields dropped for docking purposes.");
        std::size_t last = std::string::npos;
        for (std::size_t at : {down, set, dropped}) {
            if (at != std::string::npos && (last == std::string::npos || at > last)) last = at;
        }
        if (last == std::string::npos) return;
        if (last == dropped) {
            ship_.shields = 0;
            ship_.docked = true;
            ship_.total_energy = 3000;
            ship_.torpedoes = 10;
        } else {
            std::sscanf(screen.c_str() + last,
                        last == down ? "<Shields down to %d" : "Shields now at %d", &ship_.shields);
        }
    }

    void learn_from_scan(const std::string& screen)
    {
        std::optional<Scan> scan = last_scan(screen);
        if (scan && scan->end < last_move_end(screen)) scan.reset();  // a move came after it
        if (!scan) {
            bool harmless = last_command_ == "she" || last_command_ == "lrs" ||
                            last_command_ == "com" || last_command_ == "dam";
            if (!harmless || contains(screen, "Extra Tuna Rations")) ship_.scan_fresh = false;
            return;
        }
        ship_.scan_fresh = !contains(screen.substr(last_move_end(screen)), "Extra Tuna Rations");
        ship_.docked = scan->condition == "DOCKED";
        ship_.shields = scan->shields;
        ship_.total_energy = scan->total_energy;
        ship_.torpedoes = scan->torpedoes;
        ship_.row = scan->quadrant_row;
        ship_.column = scan->quadrant_column;
        here_.dogstars = scan->dogstars_here;
        here_.scan = scan;
        int& code = known_code(ship_.row, ship_.column);
        code = scan->dogstars_here * 100 + std::max(code, 0) % 100;
    }

    // Only what the computer said after the last move counts.
    void learn_from_computer(const std::string& screen)
    {
        std::string since_move = screen.substr(last_move_end(screen));
        if (computer_answered("2")) {
            here_.directions = torpedo_directions(since_move);
            if (contains(since_move, "Sensors show no enemy ships in this quadrant."))
                here_.dogstars = 0;
        }
        std::size_t at = since_move.rfind("  DIRECTION = ");
        if (computer_answered("4") && at != std::string::npos) {
            char course[16] = "", warp[16] = "";
            if (std::sscanf(since_move.c_str() + at, "  DIRECTION = %15s\n  DISTANCE = %15s",
                            course, warp) == 2)
                here_.route = {course, warp};
        }
    }

    void learn_from_long_range_scan(const std::string& screen)
    {
        std::string since_move = screen.substr(last_move_end(screen));
        int row = 0, column = 0;
        std::optional<Neighbours> codes = last_long_range_scan(since_move, row, column);
        if (!codes) return;
        check_code_against_picture((*codes)[1][1]);
        here_.scanned_around = true;
        ship_.row = row;
        ship_.column = column;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                if (on_grid(row + i, column + j))
                    known_code(row + i, column + j) =
                        (*codes)[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(j + 1)];
            }
        }
    }

    // The code of the ship's quadrant counts what its picture shows.
    void check_code_against_picture(int code)
    {
        if (!ship_.scan_fresh || !here_.scan) return;
        const Scan& scan = *here_.scan;
        int counted = 100 * scan.dogstars_here + 10 * scan.bases_here + scan.stars_here;
        if (code != counted) {
            faults_.push_back("the long range scan shows " + std::to_string(code) +
                              " for a quadrant whose picture holds " + std::to_string(counted));
        }
    }

    std::vector<std::string> offers_;  // answers to the offers of a new game, in turn
    Ship ship_;
    Here here_;
    int commands_ = 0;
    std::string last_command_;
    std::string course_, warp_ = "1";  // for the prompts of the move or torpedo under way
    std::string computer_option_ = "2";
    std::vector<int> coordinates_;  // for the direction and distance calculator
    bool aimed_ = false;            // the torpedo under way flies along a direction of the computer
    int aimed_torpedoes_ = 0;
    int aimed_kills_ = 0;
    std::vector<bool> resigned_;  // per game: resigned at the command limit
    std::vector<std::string> faults_;
};

// ---------------------------------------------------------------------------------------------
// What a player checks in the closing report of each game.

enum class Ending { victory, destroyed, stranded, deadline, resigned };

const char* name_of(Ending ending)
{
    switch (ending) {
        case Ending::victory:
            return "victory";
        case Ending::destroyed:
            return "destroyed";
        case Ending::stranded:
            return "stranded";
        case Ending::deadline:
            return "deadline";
        case Ending::resigned:
            return "resigned";
    }
    return "";
}

struct GameRecord {
    int dogstars = 0, bases = 0, start = 0, deadline = 0;  // from the orders
    int kills = 0;
    int last_panel_date = 0;
    std::optional<Ending> ending;
    std::optional<int> closing_date;  // the kittydate of the closing report of a loss
    std::vector<std::string> faults;
};

const std::string orders_heading = "Your orders are as follows:\n\n";
const std::string offer_text =
    "The Kittynation is in need of a new starship commander"
    "   We will settle on you.\n"
    "If there is a volunteer, let him step forward and"
    "   enter 'MEYAOU': ";
const std::string victory_text =
    "Congradulations, Captain!  The last Dogstar Battle Cruiser\n"
    "menacing the Kittynation has been destoyed.\n\n";
const std::string destroyed_text =
    "The Catniprise has been destroyed. The Kittynation will be conquered.\n\n";
const std::string stranded_text =
    "\n** MEYAOU MEYAOU MEYAOU **   \n\n"
    "You've just stranded your ship in space.\n\n"
    "\tYou have insufficient kitty energy,\n"
    "all the fuzzy mice have run away,\n"
    "\tand Shield Control is presently\n"
    "shocking all the felines in the engine room!!\n\n";

std::string tail_of(const std::string& text)
{
    return text.substr(text.size() - std::min<std::size_t>(text.size(), 600));
}

std::vector<std::string> games_of(const std::string& transcript)
{
    std::vector<std::string> games;
    for (std::size_t at = transcript.find(orders_heading); at != std::string::npos;) {
        std::size_t next = transcript.find(orders_heading, at + orders_heading.size());
        games.push_back(transcript.substr(at, next - at));
        at = next;
    }
    return games;
}

void read_orders(const std::string& game, GameRecord& record)
{
    int days = 0;
    std::size_t date = game.find(" on kittydate ");
    std::size_t bases = game.find(" FelineBase");
    bool read = std::sscanf(game.c_str(), "Your orders are as follows:\n\n   Destroy the %d",
                            &record.dogstars) == 1 &&
                date != std::string::npos &&
                std::sscanf(game.c_str() + date, " on kittydate %d. This gives you %d days.",
                            &record.deadline, &days) == 2 &&
                bases != std::string::npos &&
                std::sscanf(game.c_str() + game.rfind('\n', bases) + 1, " %d", &record.bases) == 1;
    if (!read) record.faults.push_back("unreadable orders:\n" + game.substr(0, 400));
    record.start = record.deadline - days;
}

// Every status panel shows the Dogstars of the orders less those destroyed so far.
void follow_dogstar_count(const std::string& game, GameRecord& record)
{
    const std::string panel = "    Dogstars Remaining  ", kill = "*** Dogstar Destroyed ***\n\n",
                      date = "    kittydate           ";
    for (std::size_t at = 0;;) {
        std::size_t next_panel = game.find(panel, at), next_kill = game.find(kill, at);
        if (next_panel == std::string::npos && next_kill == std::string::npos) break;
        if (next_kill < next_panel) {
            ++record.kills;
            at = next_kill + kill.size();
            continue;
        }
        int shown = -1;
        std::sscanf(game.c_str() + next_panel + panel.size(), "%d", &shown);
        if (shown != record.dogstars - record.kills && record.faults.empty()) {
            record.faults.push_back("the panel shows " + std::to_string(shown) +
                                    " Dogstars after " + std::to_string(record.kills) + " of " +
                                    std::to_string(record.dogstars) + " were destroyed:\n" +
                                    tail_of(game.substr(0, next_panel + 30)));
        }
        std::sscanf(game.c_str() + game.rfind(date, next_panel) + date.size(), "%d",
                    &record.last_panel_date);
        at = next_panel + panel.size();
    }
}

// The rating is 1000 × (Dogstars / days)², and the days lie within a day after the kittydate
// of the last panel.
void check_rating(const std::string& rating_line, GameRecord& record)
{
    int days = record.last_panel_date - record.start;
    if (rating_line.empty()) {
        if (days != 0) record.faults.push_back("no efficiency rating after days of play");
        return;
    }
    double rating = std::atof(rating_line.c_str() + rating_line.find_first_of("0123456789"));
    double most = days > 0 ? 1000.0 * record.dogstars * record.dogstars / (days * days) : 1e300;
    double least = 1000.0 * record.dogstars * record.dogstars / ((days + 1.0) * (days + 1.0));
    if (rating < least - 0.005 || rating > most + 0.005)
        record.faults.push_back(rating_line + " after " + std::to_string(days) + " days");
}

// Strips a known text from the end of the report; false when the report does not end with it.
bool strip(std::string& report, const std::string& ending)
{
    if (!ends_with(report, ending)) return false;
    report.resize(report.size() - ending.size());
    return true;
}

// The closing report: the ending's own text; for a loss its kittydate; except after a victory
// the tally of Dogstars left; and the offer of a new game while FelineBases remain.
void read_ending(std::string report, bool resigned, GameRecord& record)
{
    int bases_left = record.bases - count_of(report, "*** FelineBase Destroyed ***");
    if (bases_left > 0 && !strip(report, offer_text + "\n")) {
        record.faults.push_back("no offer of a new game at the end of\n" + tail_of(report));
        return;
    }
    static const std::regex rating("Your efficiency rating is +[0-9]+\\.[0-9][0-9]\n$");
    std::smatch found;
    std::string rating_line;
    if (std::regex_search(report, found, rating)) {
        rating_line = found.str();
        strip(report, rating_line);
    }
    if (strip(report, victory_text)) {
        record.ending = Ending::victory;
        if (record.kills != record.dogstars) record.faults.push_back("victory with Dogstars left");
        check_rating(rating_line, record);
        return;
    }
    std::string tally = "There were " + std::to_string(record.dogstars - record.kills) +
                        " Dogstar Battlecruisers left at the end of your mission.\n\n";
    if (!rating_line.empty() || !strip(report, tally)) {
        record.faults.push_back("expected " + tally + "at the end of\n" + tail_of(report));
        return;
    }
    if (ends_with(report, "\n\nCommand? \n")) {
        record.ending = Ending::resigned;
        if (!resigned) record.faults.push_back("resigned without xxx");
        return;
    }
    if (resigned) record.faults.push_back("xxx did not resign");
    record.closing_date = number_after_last(report, "It is kittydate ");
    if (!record.closing_date ||
        !strip(report, "It is kittydate " + std::to_string(*record.closing_date) + ".\n\n")) {
        record.faults.push_back("no kittydate before the tally in\n" + tail_of(report));
        return;
    }
    if (strip(report, destroyed_text)) {
        record.ending = Ending::destroyed;
        std::string last_line = report.substr(report.rfind('\n', report.size() - 3) + 1);
        if (!contains(last_line, " unit hit on Catniprise from sector "))
            record.faults.push_back("destroyed after " + last_line);
    } else if (strip(report, stranded_text)) {
        record.ending = Ending::stranded;
    } else {
        record.ending = Ending::deadline;
        if (*record.closing_date < record.deadline)
            record.faults.push_back("lost on time before the deadline:\n" + tail_of(report));
    }
}

// ---------------------------------------------------------------------------------------------
// A run of the program, played by the player to its end.

struct Played {
    unsigned seed = 0;
    std::string transcript;
    std::vector<GameRecord> games;
    std::vector<std::string> faults;  // of the run as a whole
    int aimed_torpedoes = 0, aimed_kills = 0;
};

Played play(unsigned seed, std::vector<std::string> offers = {})
{
    Played played;
    played.seed = seed;
    Session session(seed);
    Player player(std::move(offers));
    while (std::optional<PromptText> prompt = session.read_until_prompt()) {
        std::string answer = player.respond(prompt->prompt, session.screen());
        session.answer(prompt->single_key ? answer.substr(0, 1) : answer + "\n");
    }
    std::string trouble = session.trouble();
    int status = session.finish();
    if (!trouble.empty()) played.faults.push_back(trouble);
    if (status != 0) played.faults.push_back("exit status " + std::to_string(status));
    if (!session.errors().empty()) played.faults.push_back("errors: " + session.errors());
    played.transcript = session.transcript();
    static const std::regex not_a_number("\\b-?(nan|inf)\\b", std::regex::icase);
    if (std::regex_search(played.transcript, not_a_number))
        played.faults.push_back("a number printed as nan or inf");

    std::vector<std::string> games = games_of(played.transcript);
    if (games.size() != player.resigned().size())
        played.faults.push_back("the orders of " + std::to_string(player.resigned().size()) +
                                " games were accepted, " + std::to_string(games.size()) +
                                " were printed");
    for (std::size_t i = 0; i < games.size() && i < player.resigned().size(); ++i) {
        GameRecord record;
        read_orders(games[i], record);
        follow_dogstar_count(games[i], record);
        read_ending(games[i], player.resigned()[i], record);
        played.games.push_back(record);
    }
    played.faults.insert(played.faults.end(), player.faults().begin(), player.faults().end());
    played.aimed_torpedoes = player.aimed_torpedoes();
    played.aimed_kills = player.aimed_kills();
    return played;
}

std::string listed(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

// ---------------------------------------------------------------------------------------------

// Seeds played to the end, each refusing the offer of a new game, and what each shows:
const unsigned seeds[] = {
    1823,  // victory over 12 Dogstars, the last one by phasers, with an efficiency rating
    672,   // the deadline passes after 9 of 21 kills; the ship docks, is protected by the
           // FelineBase and authorises a repair order; a random warp stopped by an object
    2095,  // Dogstar fire destroys the ship after 14 of 19 kills; damaged warp engines and short
           // range sensors; phasers that leave Dogstars damaged or unharmed
    116,   // a tuna ration strands the ship after 9 of 15 kills
};

const std::vector<Played>& seeded_games()
{
    static const std::vector<Played> played = [] {
        std::vector<Played> runs;
        for (unsigned seed : seeds)
            runs.push_back(play(seed));
        return runs;
    }();
    return played;
}

TEST(Playthrough, EveryGameEndsWithTheClosingReportOfItsEnding)
{
    for (const Played& run : seeded_games()) {
        EXPECT_EQ(listed(run.faults), "") << "seed " << run.seed;
        ASSERT_EQ(run.games.size(), 1u) << "seed " << run.seed;
        const GameRecord& game = run.games[0];
        EXPECT_EQ(listed(game.faults), "") << "seed " << run.seed;
        EXPECT_TRUE(game.ending) << "seed " << run.seed << " ends with\n"
                                 << tail_of(run.transcript);
    }
}

TEST(Playthrough, TheSeedsReachVictoryDestructionStrandingAndTheDeadline)
{
    std::set<Ending> reached;
    for (const Played& run : seeded_games()) {
        for (const GameRecord& game : run.games) {
            if (game.ending) reached.insert(*game.ending);
        }
    }
    for (Ending ending : {Ending::victory, Ending::destroyed, Ending::stranded, Ending::deadline})
        EXPECT_TRUE(reached.count(ending))
            << "no seed ends in " << name_of(ending) << " any more: pick seeds that do";
    EXPECT_FALSE(reached.count(Ending::resigned));
}

// Stars in the line of fire and the rounding of the track spoil some shots, but most of the
// torpedoes fired along the computer's directions destroy a Dogstar.
TEST(Playthrough, TorpedoesAimedByTheComputerDestroyDogstars)
{
    int aimed = 0, destroyed = 0;
    for (const Played& run : seeded_games()) {
        aimed += run.aimed_torpedoes;
        destroyed += run.aimed_kills;
    }
    EXPECT_GT(destroyed, 0);
    EXPECT_GT(2 * destroyed, aimed) << destroyed << " of " << aimed;
}

// Between them the seeds meet what a player meets on the way, and play through it to the end.
TEST(Playthrough, TheSeedsMeetRandomEventsObstaclesDamageAndFelineBases)
{
    const char* const met[] = {
        "Extra Tuna Rations brings out the inner Kitty!!!",
        "WAIT!!! CAPTAIN!!!  WE HAVE DETECT FUZZYMICE!!! ",
        " due to Shiny Object in View Screen.",
        "Permission to attempt crossing of galactic perimeter",
        "' damaged by hit",
        "\n*** Short Range Sensors are out ***\n",
        "Warp Factor (0-0.2): ",
        "Shields dropped for docking purposes.",
        "FelineBase shields protect the Catniprise",
        "Will you authorize the repair order (Y/N)? ",
        "Star at ",
        "Direction/Distance Calculator",
        "   (Sensors show ",
        "Sensors show no damage to enemy at ",
    };
    for (const char* text : met) {
        bool seen = false;
        for (const Played& run : seeded_games())
            seen = seen || contains(run.transcript, text);
        EXPECT_TRUE(seen) << "no seed shows \"" << text << "\" any more: pick seeds that do";
    }
}

// Seed 17: the first game ends with the ship destroyed; the second starts at the kittydate of
// that loss with a fresh galaxy, a fresh ship and new orders, and is played to its deadline.
TEST(Playthrough, AVolunteerPlaysASecondGameFromTheKittydateTheFirstEnded)
{
    Played run = play(17, {"MEYAOU", "no"});
    EXPECT_EQ(listed(run.faults), "");
    ASSERT_EQ(run.games.size(), 2u);
    for (const GameRecord& game : run.games) {
        EXPECT_EQ(listed(game.faults), "");
        EXPECT_TRUE(game.ending);
    }
    ASSERT_TRUE(run.games[0].closing_date);
    EXPECT_EQ(run.games[1].start, *run.games[0].closing_date);

    std::string second = games_of(run.transcript)[1];
    std::size_t first_scan_end = second.find(scan_rule + "\n");
    ASSERT_NE(first_scan_end, std::string::npos);
    std::optional<Scan> first_scan = last_scan(second.substr(0, first_scan_end + 1));
    ASSERT_TRUE(first_scan);
    EXPECT_EQ(first_scan->torpedoes, 10);
    EXPECT_EQ(first_scan->total_energy, 3000);
    EXPECT_EQ(first_scan->shields, 0);
}

}  // namespace

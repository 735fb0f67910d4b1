// The player: answers every prompt of the program from what the screens show, steers by the
// scans, aims torpedoes by the computer, and notes where the game's reports disagree.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "piped_program.h"
#include "screen_readers.h"

namespace wwl::testing {

// A course that the player steers, and the step it makes across the galaxy.
struct Heading {
    int course;
    int rows, columns;  // the step across the galaxy, in quadrants
};

class Player {
public:
    // The answers to the offers of a new game, in turn; once they run out, the offer is refused.
    explicit Player(std::vector<std::string> offers) : offers_(std::move(offers)) {}

    // The answer to the prompt at the end of the screen, the text printed since the last answer.
    std::string respond(Prompt prompt, const std::string& screen);
    // Torpedoes fired along the computer's directions, and the Dogstars they destroyed.
    int aimed_torpedoes() const { return aimed_torpedoes_; }
    int aimed_kills() const { return aimed_kills_; }
    // For each game, whether the player resigned it at the command limit.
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

    static Galaxy unknown_galaxy();

    // ---- answering the prompts --------------------------------------------------------------
    std::string start_game();
    std::string volunteer(const std::string& screen);
    std::string next_coordinate();
    std::string command_after(const std::string& screen);

    // ---- choosing the command ---------------------------------------------------------------
    std::string next_command();
    bool broken(const std::string& device) const { return ship_.broken.count(device) != 0; }
    bool computer_answered(const char* option) const;
    // Shields are kept up to two fifths of the energy, up to 1000 units, and raised when they
    // fall below half of that; a docked ship is under the FelineBase's shields.
    static int shield_target(int total_energy) { return std::min(1000, total_energy * 2 / 5); }
    bool wants_shields() const;
    std::string shield_units(const std::string& screen);
    static std::string phaser_units(const std::string& screen);
    std::optional<std::string> attack_command();
    std::optional<std::string> leave();
    std::string navigation_command();
    int& known_code(int row, int column);
    int known_code(int row, int column) const;
    bool holds_dogstars(int row, int column) const;
    int distance_to(int row, int column) const;
    std::optional<std::pair<int, int>> distant_dogstars() const;
    int unknown_around(int row, int column) const;
    bool path_blocked(const Heading& heading) const;
    std::pair<int, int> choose_heading() const;

    // ---- reading the screen -----------------------------------------------------------------
    void observe(const std::string& screen);
    void score_attack(const std::string& screen);
    void enter_quadrant(const std::string& screen);
    void learn_devices(const std::string& screen);
    void learn_damage_report(const std::string& screen);
    void learn_shields(const std::string& screen);
    void learn_from_scan(const std::string& screen);
    void learn_from_computer(const std::string& screen);
    void learn_from_long_range_scan(const std::string& screen);
    void check_code_against_picture(int code);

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

}  // namespace wwl::testing

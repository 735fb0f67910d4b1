// The game: its state and every routine that works on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console.h"
#include "random.h"
#include "state.h"

namespace wwl {

// Thrown when a game has ended; run() then starts the next game or ends the process.
struct GameOver {
    bool volunteer;  // true: a new game starts at the present kittydate
};

// The game's routines take no parameters: they work on the state they inherit and hand each
// other values through its scratch variables. Only the random helpers, the sector map's helpers,
// function_d and a few steps of routines take parameters. The console and the random generator
// come from outside, so a test can script both.
class Game : public State {
public:
    // The run's seed comes from outside too, so that whoever starts the run can name it; a
    // test whose chances are scripted leaves it out.
    Game(Console& console, Random& random, std::uint32_t seed = 0);

    // Plays games until one ends without a volunteer or the input is exhausted; returns the
    // process's exit status.
    int run();

    // Start-up and command loop.
    void intro();
    [[noreturn]] void new_game();
    void play_turn();
    bool ship_can_go_on() const;
    void roll_random_event();
    void run_command(const std::string& line);
    [[noreturn]] void stranded();

    // Random numbers.
    void randomize();
    int get_rand(int highest);  // 1..highest
    int function_r();
    double rnd();

    // Endings: none of them returns.
    [[noreturn]] void ship_destroyed();
    [[noreturn]] void end_of_time();
    [[noreturn]] void resign_commision();
    [[noreturn]] void won_game();
    [[noreturn]] void end_of_game();
    void end_as(Outcome outcome);  // the first ending of the chain names how the game ended
    void record_result();

    // Sector map.
    static bool in_quadrant(int row, int column);  // the sector lies inside the quadrant
    void insert_in_quadrant();
    void string_compare();
    void find_empty_place();
    static void mid_str(std::string& dst, const std::string& src, int start, int count);
    bool holds(const char* token);            // tests the sector z1, z2
    void place_at_random(const char* token);  // the sector drawn is left in r1, r2
    void put_in_ship_sector(const char* token);
    bool is_ship_sector(int row, int column) const;

    // Galaxy and quadrant.
    void initialize();
    void new_quadrant();
    void quadrant_name();
    void announce();

    // Navigation.
    void course_vector(double course);
    // A course typed at "Course (0-9): " for the question named (the ship's or a torpedo's,
    // whose answers the line editor recalls apart); 9 is course 1.
    double ask_course(std::string_view question);
    void course_control();
    void complete_maneuver();
    void exceed_quadrant_limits();
    void maneuver_energy();
    void hearding_cats_course_control();
    enum class MoveEnd { all_steps, obstacle, left_quadrant };
    MoveEnd move_along(double course);  // the Dogstars' turn, repairs, then the ship's steps
    std::optional<double> read_course();
    bool read_warp_factor();
    bool energy_suffices();
    bool clamp_to_galaxy();

    // Ship systems.
    void short_range_scan();
    void long_range_scan();
    void sheild_control();
    void get_device_name();
    void repair_damage();
    void damage_control();
    double repair_estimate() const;
    void offer_repairs();
    void print_damage_report();
    void set_condition();
    void dock();
    void show_quadrant();

    // Combat.
    void Dogstars_move();
    void Dogstars_shoot();
    int function_d(int i) const;
    void phaser_control();
    void photon_torpedoes();
    void torpedo_hit();
    void Dogstar_fires(int i);
    void damage_by_hit(long long hit);
    void phaser_hit(int i, int share);
    void phasers_destroy(int i);
    void fly_torpedo();
    void torpedo_destroys_Dogstar(int row, int column);
    void torpedo_destroys_FelineBase();

    // Library computer.
    void library_computer();
    void galactic_record();
    void status_report();
    void compute_vector();
    void sub1();
    void sub2();
    void torpedo_data();
    void nav_data();
    void dirdist_calc();
    void galaxy_map();

    // Texts and diversions.
    void print_inst();
    void print_nav_inst();
    void eat_tuna();

    Console& con;  // where the game reads and prints
    Random& rng;   // where every chance comes from

private:
    std::uint32_t seed_;  // what the generator is seeded with when the run begins
};

}  // namespace wwl

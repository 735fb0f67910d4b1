// The game state: every variable of a run of the game, under its own short name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "result.h"

namespace wwl {

// The device table d, by device number; entry 0 is no device.
namespace device {
constexpr int warp_engines = 1;
constexpr int short_range_sensors = 2;
constexpr int long_range_sensors = 3;
constexpr int phaser_control = 4;
constexpr int photon_tubes = 5;
constexpr int damage_control = 6;
constexpr int sheild_control = 7;
constexpr int library_computer = 8;
}  // namespace device

// A row of the Dogstar table k: the Dogstar's sector and its shield energy; column 0 is unused.
namespace dogstar {
constexpr int row = 1;
constexpr int column = 2;
constexpr int energy = 3;
}  // namespace dogstar

// A table over the galaxy, indexed [row][column] 1..8; row 0 and column 0 stay unused.
using GalaxyTable = std::array<std::array<int, 9>, 9>;
// The Dogstars of the current quadrant: rows 1..3, columns 1..3; row 0 and column 0 stay 0.
using DogstarTable = std::array<std::array<int, 4>, 4>;

struct State {
    // Fixed data.
    static constexpr int e0 = 3000;  // full free energy, given at game start and on docking
    static constexpr int p0 = 10;    // full load of photon torpedoes, likewise
    // The course table: row steps (row 1) and column steps (row 2) of each integer course
    // 0..9; entries 0 and 9 repeat course 1 so that fractional courses blend round the dial.
    static constexpr int c[3][10] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, -1, -1, -1, 0, 1, 1, 1, 0},
        {1, 1, 1, 0, -1, -1, -1, 0, 1, 1},
    };

    // The clock: drawn at start-up, then carried from each game into the next. Every move
    // advances it, and so does an authorised repair.
    double t = 0;  // the kittydate

    // Ship and mission, set afresh for each game by galaxy generation.
    int e = 0;   // free energy: tuna rations may raise it past e0, and torpedoes and tuna
                 // may take it below 0
    int s = 0;   // shield energy
    int p = 0;   // photon torpedoes left
    int d0 = 0;  // 1 while the last short range scan found a FelineBase next to the ship;
                 // a torpedo that destroys the FelineBase clears it
    std::array<double, 9> d{};  // device states by device number; below 0 means damaged
    int q1 = 0, q2 = 0;         // ship's quadrant row, column, 1..8
    double s1 = 0, s2 = 0;      // ship's sector row, column position, with the fractions that
                                // moves leave; truncated, they give its sector
    int t0 = 0;                 // kittydate at the start of the current game, truncated
    int t9 = 0;                 // days allowed: the game is lost once t passes t0 + t9

    // Galaxy, per game.
    GalaxyTable g{};  // quadrant code of every quadrant: 100 x Dogstars + 10 x FelineBases +
                      // stars; phasers and torpedoes lower the code of the current quadrant
    GalaxyTable z{};  // galactic record: codes the ship has learnt, 0 = never learnt
    int k9 = 0;       // Dogstars left in the galaxy
    int k7 = 0;       // Dogstars in the galaxy at the start of the game
    int b9 = 0;       // FelineBases left in the galaxy

    // Current quadrant, laid out afresh at each quadrant entry.
    int k3 = 0;          // Dogstar tokens in the current quadrant, 0..3, spent ones included
    int b3 = 0;          // FelineBases in the current quadrant, 0 or 1
    int s3 = 0;          // stars in the current quadrant, 1..8
    DogstarTable k{};    // Dogstar table: rows 1..3 hold the sector and the shield energy of
                         // each Dogstar; a Dogstar lives while its energy is above 0
    int b4 = 0, b5 = 0;  // sector row, column of the quadrant's FelineBase; set only where there
                         // is one, so they are an earlier quadrant's while b3 is 0
    std::string sQ;      // sector map: 64 cells of 3 characters, row by row, then one blank
    double d4 = 0;       // extra repair time drawn on entry, 0.0002..0.02

    // Scratch variables: arguments and results handed between routines.
    int n = 0;              // number of steps of the current move: 8 x warp factor, rounded
    double w1 = 0;          // warp factor of the current move; the computer's target row
    double x1 = 0, x2 = 0;  // row and column step of the course vector
    double x = 0, y = 0;    // row, column where a move's steps began, galactic once the ship
                            // has left the quadrant; a torpedo's running position; x is also
                            // the computer's target column, then its column difference
    double c1 = 0, a = 0;   // the computer's start row and column, then its base direction
                            // and row difference
    int z1 = 0, z2 = 0;     // sector row and column argument of the sector routines
    std::string sA;         // sector token argument, three characters
    int z3 = 0;             // sector test result: 1 when the sector holds sA
    int s8 = 0;             // 1-based position in sQ of the cell last addressed
    int r1 = 0, r2 = 0;     // empty cell found by find_empty_place; r1 also the device number
                            // of get_device_name
    int z4 = 0, z5 = 0;     // quadrant row and column argument of quadrant_name, which leaves
                            // in z5 the column within the half of the galaxy
    int g5 = 0;             // 1: quadrant_name gives the region name alone
    std::string sG2;        // text result of get_device_name and quadrant_name
    std::string sC;         // condition of the short range scan: GREEN, YELLOW, *RED*, DOCKED

    // How the current game ended, set by its endings, and the games of the run that have.
    GameResult result{};
    int games_ended = 0;
};

// Stores a wide result into a 32-bit state variable. Tuna rations may raise the free energy
// without bound and a player may type a number of any length, so a sum or a hit may pass the
// 32-bit range: it stops at the nearer limit rather than wrap round.
constexpr int saturate(std::int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace wwl

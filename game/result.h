// How a game ended: what the end of a run tells of its first game, in one line.
#pragma once

#include <string>

namespace wwl {

// The ways a game ends; none while it runs.
enum class Outcome { none, victory, destroyed, out_of_time, stranded, resigned, relieved };

struct GameResult {
    Outcome outcome = Outcome::none;
    bool rated = false;  // a victory after time had passed has an efficiency rating
    double rating = 0;
    int destroyed = 0;  // Dogstars destroyed
    int dogstars = 0;   // Dogstars in the galaxy at the start of the game
    int days = 0;       // whole kittydates the game lasted
};

// The result as one line without its newline, such as "victory, rating 722.50 (17 of 17
// Dogstars, 20 days)"; a rating above 99999999.99 is written as above it.
std::string describe(const GameResult& result);
// The same without the counts in brackets: "victory, rating 722.50".
std::string describe_outcome(const GameResult& result);

}  // namespace wwl

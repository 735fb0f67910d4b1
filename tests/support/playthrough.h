// A run of the program played by the player to its end, and what the player checks in the
// closing report of each of its games.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wwl::testing {

// How a game ended, as its closing report tells.
enum class Ending { victory, destroyed, stranded, deadline, resigned };

const char* name_of(Ending ending);

// What the player read of one game: its orders, its kills and its closing report, and the
// faults found in them.
struct GameRecord {
    int dogstars = 0, bases = 0, start = 0, deadline = 0;  // from the orders
    int kills = 0;
    int last_panel_date = 0;
    std::optional<Ending> ending;
    std::optional<int> closing_date;  // the kittydate of the closing report of a loss
    std::vector<std::string> faults;
};

// A run of the program played to its end: what it printed, and what the player found.
struct Played {
    unsigned seed = 0;
    std::string transcript;
    std::vector<GameRecord> games;
    std::vector<std::string> faults;  // of the run as a whole
    int aimed_torpedoes = 0, aimed_kills = 0;
};

// Plays the program under the seed to its end; the offers of a new game are answered in turn,
// and refused once the answers run out.
Played play(unsigned seed, std::vector<std::string> offers = {});

// The text of each game of a transcript, from its orders on.
std::vector<std::string> games_of(const std::string& transcript);

// The faults, one a line: empty when there are none.
std::string listed(const std::vector<std::string>& faults);

}  // namespace wwl::testing

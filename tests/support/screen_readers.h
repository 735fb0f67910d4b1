// What a player reads from the screens the program prints: pieces of text, the short range
// scan, the long range scan, the computer's directions and the quadrant announced.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wwl::testing {

bool contains(const std::string& text, const std::string& piece);
bool ends_with(const std::string& text, const std::string& suffix);
// How often the piece occurs, counted without overlaps.
int count_of(const std::string& text, const std::string& piece);

// The number printed right after the last occurrence of a label, if the label occurs.
std::optional<int> number_after_last(const std::string& text, const std::string& label);

// The end of a text, enough of it to show where something went wrong.
std::string tail_of(const std::string& text);

// The rule above and below the picture of the short range scan.
inline const std::string scan_rule = "------------------------\n";

// A short range scan as the player reads it: the picture and the status panel beside it.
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
std::optional<Scan> last_scan(const std::string& text);

// Where the report of the last move ends: the scan that ends every move, which is a single line
// while the short range sensors are out. 0 when the screen shows no move.
std::size_t last_move_end(const std::string& text);

// The quadrant codes around the ship from the last long range scan; -1 outside the galaxy.
using Neighbours = std::array<std::array<int, 3>, 3>;

std::optional<Neighbours> last_long_range_scan(const std::string& text, int& row, int& column);

// The directions the computer gives to each Dogstar, as it printed them.
std::vector<std::string> torpedo_directions(const std::string& text);

// The quadrant that the last announcement names, such as Vega IV: the name tells the row and
// the half of the galaxy, the numeral the column within that half.
std::optional<std::pair<int, int>> announced_quadrant(const std::string& text);

}  // namespace wwl::testing

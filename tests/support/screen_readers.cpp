/*
 * Picks figures and pieces out of the text the program has printed. The readers of scans,
 * directions and labelled numbers search from the end backwards, so that they see the latest
 * screen and not an older one still in the text. They report nothing themselves: a missing or
 * broken piece comes back as an empty result, and the caller decides what it means. The layout is
 * matched by fixed widths and labels, so a change in the printed screens must be followed here.
 */
#include "screen_readers.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace wwl::testing {

bool contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

bool ends_with(const std::string& text, const std::string& suffix)
{
    // The sizes are compared first, as the unsigned subtraction would wrap round for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The piece must not be empty, because the search moves on by its length. In "aaaa" the piece "aa"
// is counted twice.
int count_of(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

std::optional<int> number_after_last(const std::string& text, const std::string& label)
{
    std::size_t at = text.rfind(label);
    int value = 0;
    // Blanks and newlines before the number are skipped by %d. If no number follows the last
    // label, earlier ones are not tried.
    if (at == std::string::npos || std::sscanf(text.c_str() + at + label.size(), "%d", &value) != 1)
        return std::nullopt;
    return value;
}

std::string tail_of(const std::string& text)
{
    // At most 600 characters; a shorter text is returned whole.
    return text.substr(text.size() - std::min<std::size_t>(text.size(), 600));
}

// Finds the scan by the first row of its panel, steps back over the 24 characters of map to the
// row's start, and reads eight rows from there. If the last such panel is incomplete the result is
// empty, even when an earlier scan was whole.
std::optional<Scan> last_scan(const std::string& text)
{
    std::size_t first_row = text.rfind("    kittydate           ");
    // Makes sure that both the map row and the rule above it fit before the position, so the
    // subtractions below cannot wrap round.
    if (first_row == std::string::npos || first_row < 24 + scan_rule.size()) return std::nullopt;
    first_row -= 24;
    // The rule must stand directly above the first row, or the label found does not belong to a
    // scan.
    if (text.compare(first_row - scan_rule.size(), scan_rule.size(), scan_rule) != 0)
        return std::nullopt;
    Scan scan;
    std::size_t at = first_row;
    std::array<std::string, 8> panel;
    for (std::size_t row = 0; row < 8; ++row) {
        std::size_t end = text.find('\n', at);
        // A row cut off before its newline, or shorter than the map, spoils the whole scan.
        if (end == std::string::npos || end < at + 24) return std::nullopt;
        scan.map[row] = text.substr(at, 24);
        for (std::size_t cell = 0; cell < 24; cell += 3) {
            std::string token = scan.map[row].substr(cell, 3);
            // Each comparison adds 1 or 0. Tokens are compared whole, blanks included, so the
            // steps of three must stay in line with the cells.
            scan.dogstars_here += token == "+K+";
            scan.bases_here += token == ">!<";
            scan.stars_here += token == " * ";
        }
        panel[row] = text.substr(at + 24, end - at - 24);
        at = end + 1;
    }
    // Fifteen characters and the closing null, in keeping with the width in the format below.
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
    // The position just after the newline of the eighth row, ahead of whatever is printed below
    // the picture.
    scan.end = at;
    return scan;
}

std::size_t last_move_end(const std::string& text)
{
    const std::string sensors_out = "\n*** Short Range Sensors are out ***\n";
    std::size_t out = text.rfind(sensors_out);
    std::optional<Scan> scan = last_scan(text);
    // The later of the two wins, and a missing one counts as 0: a sensor message ending at 900
    // after a scan ending at 400 gives 900.
    return std::max(out == std::string::npos ? 0 : out + sensors_out.size(), scan ? scan->end : 0);
}

// The row and column may already have been overwritten when the result is empty, so they count
// only together with a result.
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
            // The cells start 3, 9 and 15 characters after the newline, and each is three wide. A
            // code such as 008 is read as decimal 8.
            std::string cell = text.substr(at + 3 + 6 * static_cast<std::size_t>(j), 3);
            codes_row[static_cast<std::size_t>(j)] = cell == "***" ? -1 : std::stoi(cell);
        }
        // Steps past the newline and colon just found, so that the next search reaches the
        // following row.
        at += 2;
    }
    return codes;
}

std::vector<std::string> torpedo_directions(const std::string& text)
{
    std::vector<std::string> directions;
    // Starting at the last heading leaves out the directions of earlier calculations.
    std::size_t at = text.rfind("From Catniprise to Dogstar battlecriuser");
    if (at == std::string::npos) return directions;
    const std::string label = "  DIRECTION = ";
    for (at = text.find(label, at); at != std::string::npos; at = text.find(label, at)) {
        at += label.size();
        std::string value = text.substr(at, text.find('\n', at) - at);
        // Only the leading blanks go; the value stays text, so its digits are kept just as
        // printed.
        directions.push_back(value.substr(value.find_first_not_of(' ')));
    }
    return directions;
}

// The place of a name in its list gives the row, and the eastern half adds 4 to the numeral. Vega
// IV is row 4, column 4; Deneb II is row 2, column 2 + 4 = 6.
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
    // Goes through the announcements from first to last, each known name replacing the one before.
    // A name in neither list leaves the earlier result standing.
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

}  // namespace wwl::testing

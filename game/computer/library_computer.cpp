// The library computer: its menu, the galactic record and the status report.
#include "game.h"

namespace wwl {

namespace {

// The computer's functions, by their option digit.
constexpr void (Game::*options[])() = {
    &Game::galactic_record, &Game::status_report, &Game::torpedo_data,
    &Game::nav_data,        &Game::dirdist_calc,  &Game::galaxy_map,
};

// The digits printed here must follow the order of the options array, since the digit typed is the
// index into it.
void list_functions(Console& con)
{
    con.print("Functions available from Library-Computer:\n\n");
    con.print("   0 = Cumulative Galactic Record\n");
    con.print("   1 = Status Report\n");
    con.print("   2 = Photon Torpedo Data\n");
    con.print("   3 = FelineBase Nav Data\n");
    con.print("   4 = Direction/Distance Calculator\n");
    con.print("   5 = Galaxy 'Region Name' Map\n\n");
}

// A count of 0 takes no "s" either, so with no enemies left the report reads "Dogstar Left: 0".
const char* plural(int count)
{
    return count > 1 ? "s" : "";
}

}  // namespace

// Runs one function per call and then returns to the caller; a damaged computer, with a negative
// device value, refuses before anything is read.
void Game::library_computer()
{
    if (d[device::library_computer] < 0) {
        con.print("Library Computer inoperable\n");
        return;
    }
    con.print("Computer active and awating command: ");
    std::string answer = con.line();
    con.print("\n");
    // Only the first character counts, so "3x" runs option 3. The empty test comes first, and the
    // range test keeps the index within the six entries of options.
    if (answer.empty() || answer[0] < '0' || answer[0] > '5') {
        list_functions(con);
        return;
    }
    (this->*options[answer[0] - '0'])();
}

void Game::galactic_record()
{
    con.print("\n     Computer Record of Galaxy for Quadrant %d,%d\n\n", q1, q2);
    con.print("     1     2     3     4     5     6     7     8\n");
    for (int i = 1; i <= 8; ++i) {
        con.print("   ----- ----- ----- ----- ----- ----- ----- -----\n");
        con.print("%d", i);
        for (int j = 1; j <= 8; ++j) {
            con.print("   ");
            // A record of 0 prints as stars. Other values are 100 per Dogstar, 10 per FelineBase
            // and 1 per star, padded to three digits: one base and four stars give 014.
            if (z[i][j] == 0) {
                con.print("***");
            } else {
                con.print("%3.3d", z[i][j]);
            }
        }
        con.print("\n");
    }
    con.print("   ----- ----- ----- ----- ----- ----- ----- -----\n\n");
}

void Game::status_report()
{
    con.print("   Status Report:\n\n");
    con.print("Dogstar%s Left: %d\n", plural(k9), k9);
    // The time left is cut to tenths, never rounded up.
    int tenths = static_cast<int>(((t0 + t9) - t) * 10);
    // With 12.37 left, tenths is 123 and 12.3 is printed; formatting the raw difference would
    // round 12.37 to 12.4.
    con.print("Mission must be completed in %4.1f kittystandarddatetimes\n", tenths * 0.1);
    if (b9 <= 0) {
        con.print("Your stupidity has left you on your own in the galaxy\n");
        con.print(" -- you have no FelineBases left!\n");
    } else {
        con.print("The Kittynation is maintaining %d FelineBase%s in the galaxy\n", b9, plural(b9));
    }
    con.print("\n");
}

}  // namespace wwl

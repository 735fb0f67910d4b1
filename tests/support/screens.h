// Texts the game prints in many places, as the players see them.
#pragma once

#include <string>

namespace wwl::testing {

// Holds the expected console output that several tests share: string constants, plus two small
// functions for the lines that carry a number. A test joins these pieces with its own text in the
// order the game prints them and compares the result with printed(). The comparison is exact, so
// spelling, blanks, tabs and newlines all count, and a change in the game's wording has to be made
// here too. The strings are inline so that several test files can include this header and share
// one object for each.
inline const std::string banner =
    "\n\n"
    " *************************************\n"
    " *                                   *\n"
    " *                                   *\n"
    " *      * * Whiskerwanderlux * *      *\n"
    " *                                   *\n"
    " *                                   *\n"
    " *************************************\n\n\n\n\n";
// Ends in a blank and no newline, so the expected text that follows has to bring its own line
// break if there is one.
inline const std::string instructions_question = "\nDo you need instructions (y/n): ";
// The full instructions, 102 lines, odd spacing and all.
inline const std::string instructions_text =
    "1. When you see _Command?_ printed, enter one of the legal commands\n"
    "   (nav, srs, lrs, pha, tor, she, dam, com, or xxx).\n"
    "\n"
    "2. If you should type in an illegal command, you'll get a short list of\n"
    "   the legal commands printed out.\n"
    "\n"
    "3. Some commands require you to enter data (for example, the 'nav' command\n"
    "   comes back with 'Course(1-9) ?'.) If you type in illegal data (like\n"
    "   negative numbers), that command will be aborted.\n"
    "\n"
    "  The galaxy is divided into an 8 X 8 quadrant grid, and each quadrant\n"
    "is further divided into an 8 x 8 sector grid.\n"
    "\n"
    "  You will be assigned a starting point somewhere in the galaxy to begin\n"
    "a tour of duty as commander of the starship _Catniprise_; your mission:\n"
    "to seek out and destroy the fleet of Dogstar warships which are menacing\n"
    "the United Kittynation of Planets.\n"
    "\n"
    "  You have the following commands available to you as Captain of the Starship\n"
    "Catniprise:\n"
    "\n"
    "*nav* Command = Warp Engine Control --\n"
    "\n"
    "  Course is in a circular numerical vector            4  3  2\n"
    "  arrangement as shown. Integer and real               . . .\n"
    "  values may be used. (Thus course 1.5 is               ...\n"
    "  half-way between 1 and 2.                         5 ---*--- 1\n"
    "                                                        ...\n"
    "  Values may approach 9.0, which itself is             . . .\n"
    "  equivalent to 1.0.                                  6  7  8\n"
    "\n"
    "  One warp factor is the size of one quadrant.        COURSE\n"
    "  Therefore, to get from quadrant 6,5 to 5,5\n"
    "  you would use course 3, warp factor 1.\n"
    "\n"
    "*srs* Command = Short Range Sensor Scan\n"
    "\n"
    "  Shows you a scan of your present quadrant.\n"
    "\n"
    "  Symbology on your sensor screen is as follows:\n"
    "    <*> = Your starship's position\n"
    "    +K+ = Dogstar battlecruiser\n"
    "    >!< = Kittynation FelineBase (Refuel/Repair/Re-Arm here)\n"
    "     *  = Star\n"
    "\n"
    "  A condensed 'Status Report' will also be presented.\n"
    "\n"
    "*lrs* Command = Long Range Sensor Scan\n"
    "\n"
    "  Shows conditions in space for one quadrant on each side of the Catniprise\n"
    "  (which is in the middle of the scan). The scan is coded in the form *###*\n"
    "  where the units digit is the number of stars, the tens digit is the number\n"
    "  of FelineBases, and the hundreds digit is the number of Dogstars.\n"
    "\n"
    "  Example - 207 = 2 Dogstars, No FelineBases, & 7 stars.\n"
    "\n"
    "*pha* Command = Phaser Control.\n"
    "\n"
    "  Allows you to destroy the Dogstar Battle Cruisers by zapping them with\n"
    "  suitably large units of energy to deplete their shield power. (Remember,\n"
    "  Dogstars have phasers, too!)\n"
    "\n"
    "*tor* Command = Photon Torpedo Control\n"
    "\n"
    "  Torpedo course is the same  as used in warp engine control. If you hit\n"
    "  the Dogstar vessel, he is destroyed and cannot fire back at you. If you\n"
    "  miss, you are subject to the phaser fire of all other Dogstars in the\n"
    "  quadrant.\n"
    "\n"
    "  The Library-Computer (*com* command) has an option to compute torpedo\n"
    "  trajectory for you (option 2).\n"
    "\n"
    "*she* Command = Shield Control\n"
    "\n"
    "  Defines the number of energy units to be assigned to the shields. Energy\n"
    "  is taken from total ship's energy. Note that the status display total\n"
    "  energy includes shield energy.\n"
    "\n"
    "*dam* Command = Damage Control report\n"
    "  Gives the state of repair of all devices. Where a negative 'State of Repair'\n"
    "  shows that the device is temporarily damaged.\n"
    "\n"
    "*com* Command = Library-Computer\n"
    "  The Library-Computer contains six options:\n"
    "  Option 0 = Cumulative Galactic Record\n"
    "    This option shows computer memory of the results of all previous\n"
    "    short and long range sensor scans.\n"
    "  Option 1 = Status Report\n"
    "    This option shows the number of Dogstars, stardates, and FelineBases\n"
    "    remaining in the game.\n"
    "  Option 2 = Photon Torpedo Data\n"
    "    Which gives directions and distance from Catniprise to all Dogstars\n"
    "    in your quadrant.\n"
    "  Option 3 = FelineBase Nav Data\n"
    "    This option gives direction and distance to any FelineBase in your\n"
    "    quadrant.\n"
    "  Option 4 = Direction/Distance Calculator\n"
    "    This option allows you to enter coordinates for direction/distance\n"
    "    calculations.\n"
    "  Option 5 = Galactic /Region Name/ Map\n"
    "    This option prints the names of the sixteen major galactic regions\n"
    "    referred to in the game.\n";
// Inside a literal two backslashes stand for one, so the four in the hull's lower edge print as
// two. That source line is two columns longer than its output; judge the drawing by what is
// printed when changing it.
inline const std::string ship_art =
    "\n\n\n\n\n\n\n"
    "                         ------*------\n"
    "         --->^.^<m----   `---  ------'\n"
    "         `-------- --'      / /\n"
    "                  \\\\-------  --\n"
    "                  '-----------'\n"
    "\n       The USS Catniprise --- PXR - 3920\n\n\n";
// Eleven commands: the nine that rule 1 of the full instructions names, plus nvh and ins. The
// blank lines after the heading and at the end belong to the text.
inline const std::string command_list =
    "Enter one of the following:\n\n"
    "  nav - To Set Course\n"
    "  srs - Short Range Sensors\n"
    "  lrs - Long Range Sensors\n"
    "  pha - Phasers\n"
    "  tor - Photon Torpedoes\n"
    "  she - Sheild Control\n"
    "  dam - Damage Control\n"
    "  com - Library Computer\n"
    "  nvh - Navigation Instructions\n"
    "  ins - Full Instructions\n"
    "  xxx - Chase Fuzzymice\n"
    "\n";
// The closing reports: the text of each ending, the kittydate of a loss, the tally of the
// Dogstars left, and the offer of a new game.
inline const std::string victory_text =
    "Congradulations, Captain!  The last Dogstar Battle Cruiser\n"
    "menacing the Kittynation has been destoyed.\n\n";
// Holds the loss alone. The date and the tally come from the two functions below, so a test
// appends just the parts its ending prints.
inline const std::string destroyed_text =
    "The Catniprise has been destroyed. The Kittynation will be conquered.\n\n";
// The indented lines begin with a real tab, and the three blanks after the last asterisks are
// printed too. Both are easily lost when the text is copied from a terminal, and the comparison
// would then fail.
inline const std::string stranded_text =
    "\n** MEYAOU MEYAOU MEYAOU **   \n\n"
    "You've just stranded your ship in space.\n\n"
    "\tYou have insufficient kitty energy,\n"
    "all the fuzzy mice have run away,\n"
    "\tand Shield Control is presently\n"
    "shocking all the felines in the engine room!!\n\n";
// Takes a whole number, while tests also set dates with fractions. Passing 2424.9 would cut it to
// 2424 at the call, since the conversion to int drops the fraction.
inline std::string kittydate_line(int kittydate)
{
    // The argument has to stay an integer: std::to_string gives 2400 for an int but 2400.000000
    // for a double.
    return "It is kittydate " + std::to_string(kittydate) + ".\n\n";
}
inline std::string dogstars_left(int count)
{
    // The wording does not change with the count, so 1 also gives "There were 1 Dogstar
    // Battlecruisers left".
    return "There were " + std::to_string(count) +
           " Dogstar Battlecruisers left at the end of your mission.\n\n";
}
// Four literals make two printed lines: the source breaks after "commander" and "and" are not
// newlines, just the three blanks that open the next literal. The text ends in a blank, as the
// reply is typed on the same line.
inline const std::string offer_text =
    "The Kittynation is in need of a new starship commander"
    "   We will settle on you.\n"
    "If there is a volunteer, let him step forward and"
    "   enter 'MEYAOU': ";
// With the short range sensors damaged, the scan that ends every move is this one line.
inline const std::string sensors_out = "\n*** Short Range Sensors are out ***\n";

}  // namespace wwl::testing

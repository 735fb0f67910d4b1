// Texts the game prints in many places, as the players see them.
#pragma once

#include <string>

namespace wwl::testing {

inline const std::string banner =
    "\n\n"
    " *************************************\n"
    " *                                   *\n"
    " *                                   *\n"
    " *      * * Whiskerwanderlux * *      *\n"
    " *                                   *\n"
    " *                                   *\n"
    " *************************************\n\n\n\n\n";
inline const std::string instructions_question = "\nDo you need instructions (y/n): ";
inline const std::string ship_art =
    "\n\n\n\n\n\n\n"
    "                         ------*------\n"
    "         --->^.^<m----   `---  ------'\n"
    "         `-------- --'      / /\n"
    "                  \\\\-------  --\n"
    "                  '-----------'\n"
    "\n       The USS Catniprise --- PXR - 3920\n\n\n";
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
inline const std::string offer_text =
    "The Kittynation is in need of a new starship commander"
    "   We will settle on you.\n"
    "If there is a volunteer, let him step forward and"
    "   enter 'MEYAOU': ";
// With the short range sensors damaged, the scan that ends every move is this one line.
inline const std::string sensors_out = "\n*** Short Range Sensors are out ***\n";

}  // namespace wwl::testing

// The command words: one table that the command loop dispatches on, that lists the commands
// after an unknown one, and that line editing completes from.
#pragma once

#include <string_view>
#include <vector>

#include "game.h"

namespace wwl {

struct Command {
    const char* word;  // the three letters that name it
    void (Game::*action)();
    const char* listing;  // its line in the command list; null for the hidden command

    // Neither listed nor offered to the player: found only by typing it.
    bool hidden() const { return listing == nullptr; }
};

inline constexpr Command commands[] = {
    {"nav", &Game::course_control, "  nav - To Set Course\n"},
    {"srs", &Game::short_range_scan, "  srs - Short Range Sensors\n"},
    {"lrs", &Game::long_range_scan, "  lrs - Long Range Sensors\n"},
    {"pha", &Game::phaser_control, "  pha - Phasers\n"},
    {"tor", &Game::photon_torpedoes, "  tor - Photon Torpedoes\n"},
    {"she", &Game::sheild_control, "  she - Sheild Control\n"},
    {"dam", &Game::damage_control, "  dam - Damage Control\n"},
    {"tun", &Game::eat_tuna, nullptr},
    {"com", &Game::library_computer, "  com - Library Computer\n"},
    {"nvh", &Game::print_nav_inst, "  nvh - Navigation Instructions\n"},
    {"ins", &Game::print_inst, "  ins - Full Instructions\n"},
    {"xxx", &Game::resign_commision, "  xxx - Chase Fuzzymice\n"},
};

// The words of the commands that are not hidden and begin with `beginning`, in the table's
// order.
std::vector<std::string_view> commands_beginning(std::string_view beginning);

}  // namespace wwl

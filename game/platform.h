// The few things about the standard streams, and the local date, that differ between the
// systems the game runs on.
#pragma once

#include <cstdint>
#include <ctime>

namespace wwl {

// Makes the standard streams carry their bytes as they are, with no translation of line ends.
void use_binary_streams();

// Whether the file descriptor is a terminal or a console that a player types at.
bool is_terminal(int fd);

// The calendar date that holds `now` in the player's own time zone, written as a number:
// 20261231 for 31 December 2026; 0 for a time outside every calendar the system knows.
std::uint32_t local_date(std::time_t now);

constexpr std::uint32_t date_number(int year, int month, int day)
{
    return static_cast<std::uint32_t>(year) * 10000 + static_cast<std::uint32_t>(month) * 100 +
           static_cast<std::uint32_t>(day);
}

}  // namespace wwl

// The few things about the standard streams that differ between the systems the game runs on.
#pragma once

namespace wwl {

// Makes the standard streams carry their bytes as they are, with no translation of line ends.
void use_binary_streams();

// Whether the file descriptor is a terminal or a console that a player types at.
bool is_terminal(int fd);

}  // namespace wwl

/*
 * POSIX streams translate no line ends, so only the terminal test does work.
 */
#include <unistd.h>

#include "platform.h"

namespace wwl {

void use_binary_streams() {}

bool is_terminal(int fd)
{
    return isatty(fd) != 0;
}

}  // namespace wwl

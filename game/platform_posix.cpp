#include <unistd.h>

#include "platform.h"

namespace wwl {

void use_binary_streams() {}

bool is_terminal(int fd)
{
    return isatty(fd) != 0;
}

// The page's is the browser's (game/page.cpp): the C library would carry the time zones' rules
// into the page's download for a date the page's own link names.
#ifndef __EMSCRIPTEN__
std::uint32_t local_date(std::time_t now)
{
    std::tm date{};
    if (localtime_r(&now, &date) == nullptr) return 0;
    return date_number(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}
#endif

}  // namespace wwl

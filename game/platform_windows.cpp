#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <initializer_list>

#include "platform.h"

namespace wwl {

// Text mode would write every "\n" as "\r\n" and take Ctrl-Z in the input as its end.
void use_binary_streams()
{
    for (int fd : {0, 1, 2})
        _setmode(fd, _O_BINARY);
}

// isatty is true for any character device, the NUL device too: only a console has a mode.
bool is_terminal(int fd)
{
    // The C runtime gives the handle as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

std::uint32_t local_date(std::time_t now)
{
    std::tm date{};
    if (localtime_s(&date, &now) != 0) return 0;
    return date_number(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

}  // namespace wwl

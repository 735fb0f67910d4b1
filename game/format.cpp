#include "format.h"

namespace wwl::format {

std::size_t real_text(char* text, double value, int precision)
{
    return static_cast<std::size_t>(
        std::to_chars(text, text + longest_real, value, std::chars_format::fixed, precision).ptr -
        text);
}

}  // namespace wwl::format

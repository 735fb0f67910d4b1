/*
 * Finds command words by prefix in one pass over the table; the views point into string literals
 * and stay valid.
 */
#include "commands.h"

namespace wwl {

std::vector<std::string_view> commands_beginning(std::string_view beginning)
{
    std::vector<std::string_view> words;
    for (const Command& command : commands) {
        std::string_view word(command.word);
        if (!command.hidden() && word.starts_with(beginning)) words.push_back(word);
    }
    return words;
}

}  // namespace wwl

/*
 * Supplies the rules line editing works by: which prompts share a history, which keep none, what
 * completion adds and which key sequences count as line keys.
 */
#include "editing.h"

#include <algorithm>

namespace wwl {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string history_name(std::string_view prompt)
{
    std::string name;
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        char c = prompt[i];
        // A point goes only when a digit follows, so "0.5" vanishes whole while a full stop ending
        // a sentence stays.
        bool decimal_point = c == '.' && i + 1 < prompt.size() && is_digit(prompt[i + 1]);
        if (!is_digit(c) && !decimal_point) name.push_back(c);
    }
    return name;
}

bool keeps_history(std::string_view prompt)
{
    return prompt != "Do you need instructions (y/n): " && !prompt.ends_with("enter 'MEYAOU': ");
}

// Expects words that all begin with `beginning`: for "n", "nav" and "nvh" share only "n", so
// nothing is added; for "na", "nav" alone adds "v".
std::string completion_of(std::string_view beginning, const std::vector<std::string_view>& words)
{
    if (words.empty()) return {};
    std::string_view common = words.front();
    for (std::string_view word : words) {
        auto differ = std::mismatch(common.begin(), common.end(), word.begin(), word.end());
        common = common.substr(0, static_cast<std::size_t>(differ.first - common.begin()));
    }
    if (common.size() <= beginning.size()) return {};
    return std::string(common.substr(beginning.size()));
}

bool is_line_key(std::string_view sequence)
{
    return std::any_of(std::begin(line_keys), std::end(line_keys),
                       [sequence](const LineKey& key) { return sequence == key.sequence; });
}

}  // namespace wwl

// What line editing knows of the game's prompts and of the keys that edit a line: which
// history a prompt recalls, where Tab completes a command, and the escape sequences that a
// line read takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wwl {

// The prompt whose lines are commands, the only one where Tab completes.
inline constexpr std::string_view command_prompt = "Command? ";

// The name of the history a prompt recalls: its text without the numbers in it, so that
// "Warp Factor (0-8): " and "Warp Factor (0-0.2): " share one.
std::string history_name(std::string_view prompt);

// Whether what is typed at the prompt is kept for Up and Down: not the answers to the
// questions of the instructions and of a new game, which are asked once each.
bool keeps_history(std::string_view prompt);

// What Tab adds to `beginning`, given the words it may complete to: their longest common
// beginning, past what is typed.
std::string completion_of(std::string_view beginning, const std::vector<std::string_view>& words);

// An escape sequence that a line read passes to the editor, and what the editor does with it.
struct LineKey {
    const char* sequence;
    const char* function;  // the editor's name of what it does
};

// Arrows, Home, End and Delete as the common terminals send them, in either cursor mode, and
// the arrows with Ctrl held down for a word at a time.
inline constexpr LineKey line_keys[] = {
    {"\033[A", "ed-prev-history"},      {"\033OA", "ed-prev-history"},
    {"\033[B", "ed-next-history"},      {"\033OB", "ed-next-history"},
    {"\033[C", "ed-next-char"},         {"\033OC", "ed-next-char"},
    {"\033[D", "ed-prev-char"},         {"\033OD", "ed-prev-char"},
    {"\033[1;5C", "em-next-word"},      {"\033[1;5D", "ed-prev-word"},
    {"\033[H", "ed-move-to-beg"},       {"\033OH", "ed-move-to-beg"},
    {"\033[1~", "ed-move-to-beg"},      {"\033[7~", "ed-move-to-beg"},
    {"\033[F", "ed-move-to-end"},       {"\033OF", "ed-move-to-end"},
    {"\033[4~", "ed-move-to-end"},      {"\033[8~", "ed-move-to-end"},
    {"\033[3~", "ed-delete-next-char"},
};

// The editor's own keys that would take the player away from the line: its command line
// (Alt-x, Alt-X and Esc :), from which its other mode is one command away; its incremental
// search, behind a prompt of its own (Ctrl-R); and the count that repeats the next key
// (Alt-0 to Alt-9). They mean nothing at a line read.
inline constexpr const char* leaving_keys[] = {
    "\033x", "\033X", "\033:", "\022",  "\0330", "\0331", "\0332",
    "\0333", "\0334", "\0335", "\0336", "\0337", "\0338", "\0339",
};

// Whether a whole escape sequence is one of line_keys; every other one means nothing to a
// line read.
bool is_line_key(std::string_view sequence);

// The markers that a terminal in bracketed paste mode puts around what is pasted.
inline constexpr std::string_view paste_begins = "\033[200~";
inline constexpr std::string_view paste_ends = "\033[201~";

}  // namespace wwl

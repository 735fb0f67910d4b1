// Start-up and the command loop.
#include <cstring>

#include "commands.h"
#include "game.h"

namespace wwl {

void Game::intro()
{
    con.print("\n\n");
    con.print(" *************************************\n");
    con.print(" *                                   *\n");
    con.print(" *                                   *\n");
    con.print(" *      * * Whiskerwanderlux * *      *\n");
    con.print(" *                                   *\n");
    con.print(" *                                   *\n");
    con.print(" *************************************\n\n\n\n\n");

    con.print("\nDo you need instructions (y/n): ");
    std::string answer = con.line();
    if (!answer.empty() && (answer[0] == 'y' || answer[0] == 'Y')) print_inst();

    con.print("\n\n\n\n\n\n\n");
    con.print("                         ------*------\n");
    con.print("         --->^.^<m----   `---  ------'\n");
    con.print("         `-------- --'      / /\n");
    con.print("                  \\\\-------  --\n");
    con.print("                  '-----------'\n");
    con.print("\n       The USS Catniprise --- PXR - 3920\n\n\n");

    randomize();
    // The clock is drawn here and not in new_game, because it carries on from one game to the
    // next.
    t = 2000 + 100 * get_rand(20);
}

// The loop has no exit condition: a game ends only when something called within a turn takes
// control out of it.
void Game::new_game()
{
    // Clears the last game's ending; games_ended lies outside the result and keeps its count.
    result = GameResult{};
    initialize();
    new_quadrant();
    short_range_scan();
    for (;;)
        play_turn();
}

void Game::play_turn()
{
    // The check comes before the random event, so energy the event costs is first judged on the
    // next turn.
    if (!ship_can_go_on()) stranded();
    roll_random_event();
    con.print("\n\nCommand? ");
    std::string line = con.line();
    con.print("\n");
    run_command(line);
}

bool Game::ship_can_go_on() const
{
    // Summed in 64 bits, since tuna rations can bring e near the int limit. With e = 10 and s = 0
    // the sum is not above 10, so the ship goes on only while shield control works.
    return std::int64_t{e} + s > 10 || (e > 9 && d[device::sheild_control] >= 0);
}

void Game::roll_random_event()
{
    // One draw serves both events, six values each; any other value leaves the turn without one.
    int v = get_rand(100);
    if (v >= 75 && v <= 80) {
        eat_tuna();
    } else if (v >= 15 && v <= 20) {
        hearding_cats_course_control();
    }
}

// The first three characters name the command, case-sensitively; the rest of the line is
// ignored.
void Game::run_command(const std::string& line)
{
    // memcmp reads three bytes, so a shorter line, an empty one included, goes straight to the
    // list.
    if (line.size() >= 3) {
        for (const Command& command : commands) {
            if (std::memcmp(line.data(), command.word, 3) == 0) {
                (this->*command.action)();
                return;
            }
        }
    }
    con.print("Enter one of the following:\n\n");
    for (const Command& command : commands) {
        // Hidden commands still run when typed; they are only left off the list.
        if (!command.hidden()) con.print("%s", command.listing);
    }
    con.print("\n");
}

void Game::stranded()
{
    // Recorded before the text, as a write can throw when input ends at a more-prompt.
    end_as(Outcome::stranded);
    con.print("\n** MEYAOU MEYAOU MEYAOU **   \n\n");
    con.print("You've just stranded your ship in space.\n\n");
    con.print("\tYou have insufficient kitty energy,\n");
    con.print("all the fuzzy mice have run away,\n");
    con.print("\tand Shield Control is presently\n");
    con.print("shocking all the felines in the engine room!!\n\n");
    end_of_time();
}

}  // namespace wwl

// Game endings: a chain of closing reports, each handing on to the next, down to the offer
// of a new game. The first link of the chain names how the game ended.
#include <algorithm>

#include "game.h"

namespace wwl {

void Game::ship_destroyed()
{
    end_as(Outcome::destroyed);
    con.print("The Catniprise has been destroyed. ");
    con.print("The Kittynation will be conquered.\n\n");
    end_of_time();
}

void Game::end_of_time()
{
    end_as(Outcome::out_of_time);
    con.print("It is kittydate %d.\n\n", static_cast<int>(t));
    resign_commision();
}

void Game::resign_commision()
{
    end_as(Outcome::resigned);
    con.print("There were %d Dogstar Battlecruisers left at the", k9);
    con.print(" end of your mission.\n\n");
    end_of_game();
}

void Game::won_game()
{
    con.print("Congradulations, Captain!  The last Dogstar Battle Cruiser\n");
    con.print("menacing the Kittynation has been destoyed.\n\n");
    end_as(Outcome::victory);
    double days = t - t0;
    if (days > 0) {
        double ratio = k7 / days;
        result.rated = true;
        result.rating = 1000 * (ratio * ratio);
        con.print("Your efficiency rating is %4.2f\n", result.rating);
    }
    end_of_game();
}

void Game::end_as(Outcome outcome)
{
    if (result.outcome == Outcome::none) result.outcome = outcome;
}

// Before the offer of a new game: a run that ends at the offer has its game's result.
void Game::record_result()
{
    result.destroyed = k7 - k9;
    result.dogstars = k7;
    // Whole days, as the kittydate is shown; an authorised repair may add more days than an
    // int holds.
    result.days = static_cast<int>(std::min(t - t0, 1e9));
    if (++games_ended == 1) con.first_game_ended(result);
}

void Game::end_of_game()
{
    record_result();
    if (b9 > 0) {
        con.print("The Kittynation is in need of a new starship commander");
        con.print("   We will settle on you.\n");
        con.print("If there is a volunteer, let him step forward and");
        con.print("   enter 'MEYAOU': ");
        std::string answer = con.line();
        con.print("\n");
        if (answer.compare(0, 3, "MEY") == 0) throw GameOver{true};
    }
    throw GameOver{false};
}

}  // namespace wwl

// Game endings: a chain of closing reports, each handing on to the next, down to the offer
// of a new game.
#include "game.h"

namespace wwl {

// A destroyed ship passes through end_of_time and resign_commision to end_of_game, each adding its
// report, while a win goes straight to the last. end_of_game leaves by throwing GameOver, whose
// flag tells run() whether to start another game.
void Game::ship_destroyed()
{
    con.print("The Catniprise has been destroyed. ");
    con.print("The Kittynation will be conquered.\n\n");
    end_of_time();
}

void Game::end_of_time()
{
    con.print("It is kittydate %d.\n\n", static_cast<int>(t));
    resign_commision();
}

void Game::resign_commision()
{
    con.print("There were %d Dogstar Battlecruisers left at the", k9);
    con.print(" end of your mission.\n\n");
    end_of_game();
}

void Game::won_game()
{
    con.print("Congradulations, Captain!  The last Dogstar Battle Cruiser\n");
    con.print("menacing the Kittynation has been destoyed.\n\n");
    double days = t - t0;
    if (days > 0) {
        // Twelve Dogstars destroyed in 24 days give 0.5, squared and scaled to 250.00.
        double ratio = k7 / days;
        con.print("Your efficiency rating is %4.2f\n", 1000 * (ratio * ratio));
    }
    end_of_game();
}

void Game::end_of_game()
{
    if (b9 > 0) {
        con.print("The Kittynation is in need of a new starship commander");
        con.print("   We will settle on you.\n");
        con.print("If there is a volunteer, let him step forward and");
        con.print("   enter 'MEYAOU': ");
        std::string answer = con.line();
        con.print("\n");
        // The first three letters decide, in capitals: MEYAOU and MEY pass, ME or an empty line
        // ends the run.
        if (answer.compare(0, 3, "MEY") == 0) throw GameOver{true};
    }
    throw GameOver{false};
}

}  // namespace wwl

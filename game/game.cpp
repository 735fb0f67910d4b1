#include "game.h"

namespace wwl {

Game::Game(Console& console, Random& random, std::optional<std::uint32_t> fixed_seed)
    : con(console), rng(random), fixed_seed_(fixed_seed)
{
}

// A game that ends throws GameOver; the next game starts here, from a fresh call, so a run
// may play any number of games in constant stack.
int Game::run()
{
    try {
        intro();
        for (;;) {
            try {
                new_game();
            } catch (const GameOver& over) {
                if (!over.volunteer) return 0;
            }
        }
    } catch (const InputExhausted&) {
        return 0;
    }
}

}  // namespace wwl

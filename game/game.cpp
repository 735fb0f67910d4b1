#include "game.h"

namespace wwl {

Game::Game(Console& console, Random& random, std::uint32_t seed)
    : con(console), rng(random), seed_(seed)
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

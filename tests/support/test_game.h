// A game for tests: scripted input, captured output and scripted raw draws.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <string>

#include "game.h"

namespace wwl::testing {

// Raw draws handed out in the order given; running out is a test failure.
class ScriptedRandom final : public Random {
public:
    void seed(std::uint32_t) override {}
    int raw() override
    {
        if (draws_.empty()) {
            ADD_FAILURE() << "the game drew more random numbers than the test scripted";
            return 0;
        }
        int value = draws_.front();
        draws_.pop_front();
        return value;
    }
    void push(std::initializer_list<int> raws) { draws_.insert(draws_.end(), raws); }
    std::size_t left() const { return draws_.size(); }
    void clear() { draws_.clear(); }

private:
    std::deque<int> draws_;
};

// The raw draw that makes get_rand(n) give `result` (for any n above result - 1).
constexpr int rand_gives(int result)
{
    return result - 1;
}
// The raw draw that makes rnd() give r, to the nearest 1/32767.
inline int rnd_gives(double r)
{
    return static_cast<int>(std::lround(r * 32767));
}
// The raw draw that makes rnd() give 1.0: the repair roll of a move then damages or improves
// no device.
constexpr int no_repair_event = 32767;

class GameTest : public ::testing::Test {
protected:
    GameTest() { clear_map(); }

    void TearDown() override
    {
        EXPECT_EQ(random.left(), 0u) << "the game drew fewer random numbers than the test scripted";
    }

    void type(const std::string& text) { console.feed(text); }
    void draws(std::initializer_list<int> raws) { random.push(raws); }
    // Everything printed since the last call.
    std::string printed() { return console.take_output(); }

    // An empty sector map, and a token put into one sector of it.
    void clear_map() { game.sQ.assign(193, ' '); }
    void put(int row, int column, const char* token)
    {
        game.sQ.replace(static_cast<std::size_t>(24 * (row - 1) + 3 * (column - 1)), 3, token);
    }
    std::string cell(int row, int column) const
    {
        return game.sQ.substr(static_cast<std::size_t>(24 * (row - 1) + 3 * (column - 1)), 3);
    }

    // The ship at a real position, its token in the sector the position truncates to.
    void place_ship(double row, double column)
    {
        game.s1 = row;
        game.s2 = column;
        put(static_cast<int>(row), static_cast<int>(column), "<*>");
    }
    // One more Dogstar in the quadrant: the next row of the Dogstar table, its token in the map.
    void add_Dogstar(int row, int column, int energy)
    {
        game.k3 = game.k3 + 1;
        game.k[game.k3] = {0, row, column, energy};
        put(row, column, "+K+");
    }

    ScriptedRandom random;
    Console console{""};
    Game game{console, random};
};

// Runs a routine that must end the game, and tells whether a volunteer stepped forward.
#define EXPECT_GAME_OVER(statement, volunteered)      \
    do {                                              \
        try {                                         \
            statement;                                \
            ADD_FAILURE() << "the game did not end";  \
        } catch (const ::wwl::GameOver& over) {       \
            EXPECT_EQ(over.volunteer, (volunteered)); \
        }                                             \
    } while (false)

}  // namespace wwl::testing

/*
 * Checks the quadrant map, one string of 193 characters in which each sector of the 8 by 8 grid
 * owns a cell of three. The tests set the sector in z1 and z2 and the token in sA, call a Game
 * method, and read the result from sQ, s8 or z3. These members are shared by the methods, so they
 * have to be set before each call.
 */
#include "test_game.h"

namespace wwl::testing {
namespace {

class SectorMap : public GameTest {};

TEST_F(SectorMap, InsertRewritesOnlyTheCellOfItsSector)
{
    struct Case {
        int row, column;
        const char* token;
        std::size_t first;  // 0-based position of the cell's first character
    };
    // The 1-based position is 3 * column + 24 * row - 26. Sector 3, 5 gives 15 + 72 - 26 = 61, so
    // its first character is at 60. Sector 8, 8 ends at 191, and the last character of the string
    // belongs to no cell.
    const Case cases[] = {
        {1, 1, "<*>", 0},
        {8, 8, " * ", 189},
        {3, 5, "+K+", 60},
        {2, 8, ">!<", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        clear_map();
        game.z1 = c.row;
        game.z2 = c.column;
        game.sA = c.token;
        game.insert_in_quadrant();

        std::string expected(193, ' ');
        expected.replace(c.first, 3, c.token);
        EXPECT_EQ(game.sQ, expected);
        EXPECT_EQ(game.sQ.size(), 193u);
        EXPECT_EQ(game.s8, static_cast<int>(c.first) + 1);
    }
}

TEST_F(SectorMap, StringCompareMatchesTheWholeToken)
{
    put(2, 3, "<*>");
    put(4, 4, " * ");
    put(8, 8, "+K+");
    struct Case {
        int row, column;
        const char* token;
        int found;
    };
    const Case cases[] = {
        {4, 4, " * ", 1}, {2, 3, " * ", 0}, {2, 3, "<*>", 1}, {4, 4, "   ", 0},
        {5, 5, "   ", 1}, {8, 8, "+K+", 1}, {8, 8, ">!<", 0}, {1, 1, "   ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " '" + c.token + "'");
        game.z1 = c.row;
        game.z2 = c.column;
        game.sA = c.token;
        // Neither result is 7, so a call that failed to set z3 would show.
        game.z3 = 7;
        game.string_compare();
        EXPECT_EQ(game.z3, c.found);
        EXPECT_EQ(game.s8, 3 * c.column + 24 * c.row - 26);
        EXPECT_EQ(game.z1, c.row);
        EXPECT_EQ(game.z2, c.column);
    }
}

TEST_F(SectorMap, SectorsOutsideTheQuadrantAreNeitherWrittenNorFound)
{
    const std::string before = game.sQ;
    // Rows 0 and 9 compute positions off the string, but the bad columns land inside it: 4, 0
    // gives 70, the cell of 3, 8, and 4, 9 gives 97, the cell of 5, 1. Checking the position alone
    // would therefore touch a neighbour.
    const int outside[][2] = {{0, 1}, {9, 8}, {4, 0}, {4, 9}};
    for (const auto& sector : outside) {
        game.z1 = sector[0];
        game.z2 = sector[1];
        game.sA = "+K+";
        game.insert_in_quadrant();
        EXPECT_EQ(game.sQ, before);

        game.z1 = sector[0];
        game.z2 = sector[1];
        game.sA = "   ";
        game.string_compare();
        EXPECT_EQ(game.z3, 0);
    }
}

TEST_F(SectorMap, MidStrStopsAtTheEndOfItsSource)
{
    struct Case {
        int start, count;
        const char* extracted;
    };
    // Starts count from 1. A count that runs past the end is cut short, and a start just past it
    // gives an empty string; either way the old contents are replaced.
    const Case cases[] = {
        {1, 3, "abc"}, {3, 2, "cd"}, {5, 3, "e"}, {6, 3, ""}, {2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.count));
        std::string dst = "old contents";
        Game::mid_str(dst, "abcde", c.start, c.count);
        EXPECT_EQ(dst, c.extracted);
    }
}

TEST_F(SectorMap, FindEmptyPlaceDrawsAgainUntilTheCellIsEmpty)
{
    put(1, 1, "<*>");
    put(2, 3, " * ");
    const std::string before = game.sQ;
    // The draws come in pairs, row first: 1, 1 holds the ship and 2, 3 a star, so the third pair,
    // 6, 7, is taken. The search leaves the map unchanged and z3 at 0.
    draws(
        {rand_gives(1), rand_gives(1), rand_gives(2), rand_gives(3), rand_gives(6), rand_gives(7)});
    game.find_empty_place();

    EXPECT_EQ(game.r1, 6);
    EXPECT_EQ(game.r2, 7);
    EXPECT_EQ(game.z1, 6);
    EXPECT_EQ(game.z2, 7);
    EXPECT_EQ(game.sA, "   ");
    EXPECT_EQ(game.z3, 0);
    EXPECT_EQ(game.sQ, before);
}

}  // namespace
}  // namespace wwl::testing

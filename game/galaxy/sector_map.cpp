// Sector map: the text picture of the current quadrant, one three-character cell per sector.
#include "game.h"

namespace wwl {

bool Game::in_quadrant(int row, int column)
{
    return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

// A sector outside the quadrant has no cell: the map is left as it is.
void Game::insert_in_quadrant()
{
    if (!in_quadrant(z1, z2)) return;
    int cell = 24 * (z1 - 1) + 3 * (z2 - 1);
    s8 = cell + 1;
    for (int i = 0; i < 3; ++i)
        sQ[cell + i] = sA[i];
}

// A sector outside the quadrant holds nothing.
void Game::string_compare()
{
    z1 = static_cast<int>(z1 + 0.5);
    z2 = static_cast<int>(z2 + 0.5);
    if (!in_quadrant(z1, z2)) {
        z3 = 0;
        return;
    }
    s8 = 3 * z2 + 24 * z1 - 26;
    std::string tmp;
    mid_str(tmp, sQ, s8, 3);
    z3 = tmp.compare(0, 3, sA, 0, 3) == 0 ? 1 : 0;
}

void Game::find_empty_place()
{
    do {
        r1 = function_r();
        r2 = function_r();
        sA = "   ";
        z1 = r1;
        z2 = r2;
        string_compare();
    } while (z3 == 0);
    z3 = 0;
}

// Copying stops at the end of the source: the index equal to its length is the terminator.
void Game::mid_str(std::string& dst, const std::string& src, int start, int count)
{
    dst.clear();
    int length = static_cast<int>(src.size());
    for (int i = start - 1; i <= start + count - 2; ++i) {
        if (i >= length) break;
        dst.push_back(src[i]);
    }
}

bool Game::holds(const char* token)
{
    sA = token;
    string_compare();
    return z3 == 1;
}

// Puts the token into an empty sector drawn at random, left in r1, r2.
void Game::place_at_random(const char* token)
{
    find_empty_place();
    sA = token;
    z1 = r1;
    z2 = r2;
    insert_in_quadrant();
}

// The ship's sector is its position truncated; the position keeps its fractions.
void Game::put_in_ship_sector(const char* token)
{
    sA = token;
    z1 = static_cast<int>(s1);
    z2 = static_cast<int>(s2);
    insert_in_quadrant();
}

bool Game::is_ship_sector(int row, int column) const
{
    return row == static_cast<int>(s1) && column == static_cast<int>(s2);
}

}  // namespace wwl

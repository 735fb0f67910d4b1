// Region names: every quadrant is a region with a star's name and a numeral.
#include "game.h"

namespace wwl {

namespace {

// West regions of rows 1..8, then east regions of rows 1..8.
constexpr const char* quad_name[17] = {
    "",           "Antares",     "Rigel",   "Procyon",  "Vega",  "Canopus",
    "Altair",     "Sagittarius", "Pollux",  "Sirius",   "Deneb", "Capella",
    "Betelgeuse", "Aldebaran",   "Regulus", "Arcturus", "Spica",
};

// The numeral of quadrant columns n and n + 4.
constexpr const char* sect_name[5] = {"", " I", " II", " III", " IV"};

}  // namespace

void Game::quadrant_name()
{
    if (z4 < 1 || z4 > 8 || z5 < 1 || z5 > 8) {
        sG2 = "Unknown";
        return;
    }
    sG2 = z5 <= 4 ? quad_name[z4] : quad_name[z4 + 8];
    if (g5 == 1) return;
    if (z5 > 4) z5 -= 4;
    sG2 += sect_name[z5];
}

}  // namespace wwl

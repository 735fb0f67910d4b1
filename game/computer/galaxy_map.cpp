// The galaxy region map.
#include "game.h"

namespace wwl {

// Each row shows its west region centred in a field of 23 characters, then its east region.
void Game::galaxy_map()
{
    g5 = 1;
    con.print("\n                   The Galaxy\n\n");
    con.print("    1     2     3     4     5     6     7     8\n");
    for (int i = 1; i <= 8; ++i) {
        con.print("  ----- ----- ----- ----- ----- ----- ----- -----\n");
        con.print("%d ", i);
        z4 = i;
        z5 = 1;
        quadrant_name();
        int length = static_cast<int>(sG2.size());
        int west = 11 - length / 2;
        con.print("%*s%s%*s", west, "", sG2.c_str(), west + (length % 2 == 0 ? 1 : 0), "");
        z5 = 5;
        quadrant_name();
        int east = 12 - static_cast<int>(sG2.size()) / 2;
        con.print("%*s%s\n", east, "", sG2.c_str());
    }
    con.print("  ----- ----- ----- ----- ----- ----- ----- -----\n\n");
}

}  // namespace wwl

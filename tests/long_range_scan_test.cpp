/*
 * Places the ship in a quadrant, runs long_range_scan and checks both results: the printed three
 * by three table and the codes copied from game.g to game.z. Taking the text with printed also
 * empties it, so each scan is compared on its own.
 */
#include "test_game.h"

namespace wwl::testing {
namespace {

class LongRangeScan : public GameTest {
protected:
    // Every quadrant gets a code of its own, so a wrong copy shows.
    void fill_galaxy()
    {
        // Quadrant 2, 3 gets 200 + 10 + 3 = 213. No code is 0, so a recorded quadrant can be told
        // from an untouched one.
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                game.g[i][j] = 100 * (i % 4) + 10 * (j % 2) + j;
    }
};

TEST_F(LongRangeScan, ShowsTheCornerQuadrantWithTheGalaxyEdgeStarred)
{
    game.q1 = 1;
    game.q2 = 1;
    game.g[1][1] = 207;
    game.g[1][2] = 105;
    game.g[2][1] = 2;
    game.g[2][2] = 118;
    game.long_range_scan();
    EXPECT_EQ(printed(),
              "Long Range Scan for Quadrant 1, 1\n\n"
              "--------------------\n"
              ": *** : *** : *** :\n"
              "--------------------\n"
              ": *** : 207 : 105 :\n"
              "--------------------\n"
              ": *** : 002 : 118 :\n"
              "--------------------\n\n");
}

TEST_F(LongRangeScan, ShowsTheFarCornerWithItsLastRowAndColumnStarred)
{
    game.q1 = 8;
    game.q2 = 8;
    // Codes below 100 show that the table pads to three digits: 1 prints as 001 and 15 as 015.
    game.g[7][7] = 1;
    game.g[7][8] = 318;
    game.g[8][7] = 15;
    game.g[8][8] = 203;
    game.long_range_scan();
    EXPECT_EQ(printed(),
              "Long Range Scan for Quadrant 8, 8\n\n"
              "--------------------\n"
              ": 001 : 318 : *** :\n"
              "--------------------\n"
              ": 015 : 203 : *** :\n"
              "--------------------\n"
              ": *** : *** : *** :\n"
              "--------------------\n\n");
}

TEST_F(LongRangeScan, RecordsExactlyTheShownQuadrantsInsideTheGalaxy)
{
    fill_galaxy();
    const struct {
        int q1, q2;
    } ships[] = {{1, 1}, {8, 8}, {4, 4}, {1, 5}, {6, 8}};
    // The record is emptied for each ship; otherwise quadrants seen from the previous position
    // would count as wrongly recorded.
    for (const auto& ship : ships) {
        game.z = {};
        game.q1 = ship.q1;
        game.q2 = ship.q2;
        game.long_range_scan();
        printed();
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1; j <= 8; ++j) {
                bool shown = std::abs(i - ship.q1) <= 1 && std::abs(j - ship.q2) <= 1;
                EXPECT_EQ(game.z[i][j], shown ? game.g[i][j] : 0)
                    << "ship at " << ship.q1 << "," << ship.q2 << ", quadrant " << i << "," << j;
            }
        }
        // Row 0 and column 0 lie outside the galaxy but inside the array, so a scan from 1, 1
        // could write there unnoticed.
        for (int i = 0; i <= 8; ++i) {
            EXPECT_EQ(game.z[i][0], 0);
            EXPECT_EQ(game.z[0][i], 0);
        }
    }
}

TEST_F(LongRangeScan, DamagedSensorsReportAndLeaveTheRecordAlone)
{
    fill_galaxy();
    game.q1 = 4;
    game.q2 = 4;
    // Differs from the 4 that fill_galaxy put in this quadrant, so a copy made despite the damage
    // would show.
    game.z[4][4] = 7;
    game.d[device::long_range_sensors] = -1;
    GalaxyTable before = game.z;
    game.long_range_scan();
    EXPECT_EQ(printed(), "Long Range Sensors are inoperable.\n");
    EXPECT_EQ(game.z, before);
}

}  // namespace
}  // namespace wwl::testing

/*
 * Checks the courses and distances the game prints, from the calculator that asks for two points
 * and from the torpedo and navigation reports that measure from the ship. Each test sets positions
 * or types answers, runs one report and compares what was printed. Expected vectors come from one
 * shared helper, so every report that gives one is held to the same layout.
 */
#include "test_game.h"

namespace wwl::testing {
namespace {

class DirectionDistance : public GameTest {
protected:
    // Runs the calculator from one point to another and gives what follows its prompts.
    std::string calculate(const std::string& answers)
    {
        type(answers);
        game.dirdist_calc();
        std::string output = printed();
        std::string last_prompt = "Please enter final Y coordinate: ";
        return output.substr(output.find(last_prompt) + last_prompt.size());
    }
};

std::string vector(const char* direction, const char* distance)
{
    return std::string("  DIRECTION = ") + direction + "\n  DISTANCE = " + distance + "\n\n";
}

TEST_F(DirectionDistance, GivesCourseAndDistanceBetweenTwoPoints)
{
    // Direction runs from 1 (right) through 3 (up), 5 (left) and 7 (down), with fractions between;
    // distance is the larger of the row and column differences, not the straight line. From 5,5 to
    // 3,6 is two rows up and one column right: 3 - 1/2 = 2.50, distance 2. The answers x and empty
    // count as 0.
    const struct {
        const char* answers;
        const char* direction;
        const char* distance;
    } cases[] = {
        {"5\n5\n5\n8\n", "1.00", "3.00"}, {"5\n5\n2\n5\n", "3.00", "3.00"},
        {"5\n5\n5\n2\n", "5.00", "3.00"}, {"5\n5\n8\n5\n", "7.00", "3.00"},
        {"5\n5\n3\n6\n", "2.50", "2.00"}, {"5\n5\n7\n6\n", "7.50", "2.00"},
        {"5\n5\n6\n7\n", "8.50", "2.00"}, {"5\n5\n4\n4\n", "4.00", "1.00"},
        {"5\n5\n6\n4\n", "6.00", "1.00"}, {"5\n5\n6\n6\n", "8.00", "1.00"},
        {"5\n5\n4\n6\n", "2.00", "1.00"}, {"1\n1\n8\n8\n", "8.00", "7.00"},
        {"8\n1\n1\n8\n", "2.00", "7.00"}, {"5\n5\n4\n7\n", "1.50", "2.00"},
        {"x\n\n0\n3\n", "1.00", "3.00"},  {"-20\n0\n40\n-7\n", "6.88", "60.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calculate(c.answers), vector(c.direction, c.distance))
            << "answers " << ::testing::PrintToString(std::string(c.answers));
    }
}

TEST_F(DirectionDistance, CalculatorShowsWhereTheShipIsAndAsksRowThenColumn)
{
    game.q1 = 2;
    game.q2 = 7;
    game.s1 = 3.9;
    game.s2 = 8.0;
    // Only the second number changes, from 2 to 4, and the course is 1.00, so X is the row and Y
    // the column. The position line above the prompts cuts 3.9 to 3 instead of rounding it.
    type("1\n2\n1\n4\n");
    game.dirdist_calc();
    EXPECT_EQ(printed(),
              "Direction/Distance Calculator\n\n"
              "You are at quadrant 2,7 sector 3,8\n\n"
              "Please enter initial X coordinate: "
              "Please enter initial Y coordinate: "
              "Please enter final X coordinate: "
              "Please enter final Y coordinate: " +
                  vector("1.00", "2.00"));
    EXPECT_EQ(game.w1, 1);
    EXPECT_EQ(game.c1, 1);
    EXPECT_EQ(game.a, 0);
    EXPECT_EQ(game.x, 2);
}

TEST_F(DirectionDistance, CoincidingPointsKeepTheBaseDirection)
{
    // Both differences are 0, so no quotient can be formed and a fixed 5.00 is given, the same
    // figure as straight left.
    EXPECT_EQ(calculate("4\n6\n4\n6\n"), vector("5.00", "0.00"));
}

class TorpedoData : public GameTest {
protected:
    void dogstar(int slot, int row, int column, int energy)
    {
        game.k[slot][dogstar::row] = row;
        game.k[slot][dogstar::column] = column;
        game.k[slot][dogstar::energy] = energy;
    }
};

TEST_F(TorpedoData, MeasuresFromTheShipsExactPosition)
{
    // 2.5 rows up and 2 columns right give 3 - 2/2.5 = 2.20. Measured from sector 3 it would be
    // 2.00.
    game.s1 = 3.5;
    game.s2 = 2.0;
    game.k3 = 1;
    dogstar(1, 1, 4, 200);
    game.torpedo_data();
    EXPECT_EQ(printed(), "From Catniprise to Dogstar battlecriuser:\n\n" + vector("2.20", "2.50"));
}

TEST_F(TorpedoData, GivesEveryLivingDogstarInSlotOrder)
{
    game.s1 = 5;
    game.s2 = 5;
    // Slot 1 has no energy and is passed over, yet slot 3 is reported although this is 2, so the
    // walk must not stop at this number.
    game.k3 = 2;
    dogstar(1, 5, 8, 0);
    dogstar(2, 2, 5, 150);
    dogstar(3, 6, 7, 1);
    game.torpedo_data();
    EXPECT_EQ(printed(), "From Catniprise to Dogstar battlecriusers:\n\n" + vector("3.00", "3.00") +
                             vector("8.50", "2.00"));
}

TEST_F(TorpedoData, VarrickReportsAnEmptyQuadrant)
{
    game.k3 = 0;
    dogstar(1, 5, 8, 100);  // a stale slot is not read
    game.torpedo_data();
    EXPECT_EQ(printed(),
              "Science Officer Varrick reports:\n"
              "  'Sensors show no enemy ships in this quadrant.'\n\n");
}

TEST_F(DirectionDistance, NavDataPointsToTheFelineBase)
{
    // 1.3 rows down and 0.8 columns right give 7 + 0.8/1.3 = 7.62.
    game.s1 = 5.7;
    game.s2 = 5.2;
    game.b3 = 1;
    game.b4 = 7;
    game.b5 = 6;
    game.nav_data();
    EXPECT_EQ(printed(), vector("7.62", "1.30"));
}

TEST_F(DirectionDistance, NavDataWithoutAFelineBase)
{
    game.b3 = 0;
    game.nav_data();
    EXPECT_EQ(printed(),
              "Mr. Tavessa reports,\n"
              "  'Sensors show no FelineBases in this quadrant.'\n\n");
}

}  // namespace
}  // namespace wwl::testing

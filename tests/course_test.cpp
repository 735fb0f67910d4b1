#include "test_game.h"

namespace wwl::testing {
namespace {

using CourseVector = GameTest;

struct CourseCase {
    double course;
    double row_step;
    double column_step;
};

// Whole courses point along the dial; fractions blend linearly towards the next course,
// and courses below 1 point straight right.
TEST_F(CourseVector, BlendsNeighbouringDirectionsAroundTheDial)
{
    const CourseCase cases[] = {
        {0, 0, 1},        {0.7, 0, 1},      {1, 0, 1},       {1.5, -0.5, 1},    {2, -1, 1},
        {2.25, -1, 0.75}, {3, -1, 0},       {3.5, -1, -0.5}, {4, -1, -1},       {4.5, -0.5, -1},
        {5, 0, -1},       {5.25, 0.25, -1}, {6, 1, -1},      {6.75, 1, -0.25},  {7, 1, 0},
        {7.5, 1, 0.5},    {8, 1, 1},        {8.5, 0.5, 1},   {8.999, 0.001, 1},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.course);
        game.course_vector(c.course);
        EXPECT_NEAR(game.x1, c.row_step, 1e-12);
        EXPECT_NEAR(game.x2, c.column_step, 1e-12);
    }
}

}  // namespace
}  // namespace wwl::testing

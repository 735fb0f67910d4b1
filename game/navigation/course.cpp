// Course vectors: a course on the dial of eight directions becomes a row and a column step.
#include <cassert>

#include "game.h"

namespace wwl {

// A fractional course blends the steps of its two neighbouring integer courses; the vector
// is not rescaled, so one of its steps is always a whole sector. Every caller turns a course of
// 9 into 1 and refuses one off the dial, so the table is never read past entry 9.
void Game::course_vector(double course)
{
    assert(course >= 0 && course < 9);
    int i = static_cast<int>(course);
    double f = course - i;
    x1 = c[1][i] + (c[1][i + 1] - c[1][i]) * f;
    x2 = c[2][i] + (c[2][i + 1] - c[2][i]) * f;
}

// Both the warp engines and the photon tubes ask for their course this way.
double Game::ask_course(std::string_view question)
{
    con.print("Course (0-9): ");
    double course = con.real(question);
    con.print("\n");
    return course == 9 ? 1 : course;
}

}  // namespace wwl

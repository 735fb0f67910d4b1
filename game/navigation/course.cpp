// Course vectors: a course on the dial of eight directions becomes a row and a column step.
#include "game.h"

namespace wwl {

void Game::course_vector(double) {}

}  // namespace wwl

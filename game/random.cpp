#include "random.h"

#include <cstdint>

namespace wwl {

int cint(double x)
{
    double rounded = x + 0.5;
    if (!(rounded < 2147483648.0)) return INT32_MAX;
    if (rounded <= -2147483649.0) return INT32_MIN;
    return static_cast<int>(rounded);
}

}  // namespace wwl

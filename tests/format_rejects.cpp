// Format texts that do not fit their arguments, each of which must fail to compile; the test
// chooses one by its definition. With none chosen, the file compiles.
#include "console.h"

void print(wwl::Console& con)
{
#if defined(TwoConversionsOneArgument)
    con.print("%d, %d\n", 4);
#elif defined(OneConversionTwoArguments)
    con.print("%d\n", 4, 7);
#elif defined(AnArgumentWithoutConversions)
    con.print("Command? ", 1);
#elif defined(ARealForAnInteger)
    con.print("Energy available = %d units\n\n", 2.5);
#elif defined(AnIntForALongLong)
    con.print("%lld unit hit on Dogstar at sector ", 300);
#elif defined(AStringObjectForAText)
    con.print("   '%s' damaged by hit\n\n", std::string("Warp Engines"));
#elif defined(ARealForAWidth)
    con.print("%*s", 2.0, "");
#elif defined(ALongInteger)
    con.print("%ld", 5L);
#elif defined(AFlag)
    con.print("%03d", 5);
#elif defined(APercentSignAtTheEnd)
    con.print("100%", 5);
#elif defined(AWidthOf100)
    con.print("%100d", 5);
#else
    con.print("%d, %d %s %.24s %*s %3.3d %4.1f %4.2f %lld\n", 1, 2, "x", "y", 4, "", 5, 0.5, 0.25,
              3LL);
#endif
}

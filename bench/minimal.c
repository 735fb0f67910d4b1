/* The yardstick for start-up: writes the bytes the game prints up to its first prompt, and
   does nothing else. bench/run generates first_prompt.h from the game's own output. */
#include <stdio.h>

#include "first_prompt.h"

int main(void)
{
    fwrite(first_prompt, 1, sizeof first_prompt, stdout);
    return 0;
}

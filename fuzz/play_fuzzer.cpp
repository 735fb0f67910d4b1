// Plays whole games from arbitrary bytes: the first four choose the seed, the rest is what
// the player types. Any crash, sanitizer report or abort below is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game.h"

namespace {

constexpr std::size_t seed_bytes = 4;

// The seed bytes are little-endian, as the sessions of the corpus are written.
std::uint32_t seed_from(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t seed = 0;
    for (std::size_t i = 0; i < size && i < seed_bytes; ++i)
        seed |= std::uint32_t{data[i]} << (8 * i);
    return seed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t skipped = size < seed_bytes ? size : seed_bytes;
    wwl::Console console(
        std::string(reinterpret_cast<const char*>(data) + skipped, size - skipped));
    wwl::MersenneRandom random;
    wwl::Game game(console, random, seed_from(data, size));
    if (game.run() != 0) std::abort();
    // A number that went astray would show up in the text as "nan".
    if (console.output().find("nan") != std::string::npos) std::abort();
    return 0;
}

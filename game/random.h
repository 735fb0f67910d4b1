// The source of chance: raw draws, each an evenly distributed int from 0 to 32767.
#pragma once

#include <cstdint>
#include <random>

namespace wwl {

class Random {
public:
    virtual ~Random() = default;
    virtual void seed(std::uint32_t value) = 0;
    virtual int raw() = 0;  // 0..32767
};

// The game's generator: the top 15 bits of a Mersenne twister seeded with one integer,
// so a seed plays the same game on every platform.
class MersenneRandom final : public Random {
public:
    void seed(std::uint32_t value) override { engine_.seed(value); }
    int raw() override { return static_cast<int>(engine_() >> 17); }

private:
    std::mt19937 engine_;
};

// The game's only rounding: add one half and truncate toward zero.
int cint(double x);

}  // namespace wwl

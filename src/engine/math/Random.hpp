#pragma once

#include "engine/math/Math.hpp"

#include <cstdint>

namespace engine {

// The world's random source. The stream for a seed is the same on every platform: the generator is
// xoshiro256** seeded through splitmix64, and every mapping to a range is done here with exact
// integer steps rather than through the standard library's distributions.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;

    explicit Random(std::uint64_t seed = kDefaultSeed);

    void SetSeed(std::uint64_t seed);

    // The raw 64-bit stream.
    std::uint64_t NextBits();
    // An integer in [min, maxExclusive); min itself when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // A real number between min and max with both ends possible (in either order).
    float Range(float min, float max);
    // A real number in [0, 1], both ends possible, in steps of 2^-24.
    float Value();

    // Uniform over the disc and the ball of radius 1, and over the sphere's surface.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    // Uniform in [0, bound) without modulo bias; bound must be positive.
    std::uint64_t Below(std::uint64_t bound);

    std::uint64_t state_[4] = {};
};

}  // namespace engine

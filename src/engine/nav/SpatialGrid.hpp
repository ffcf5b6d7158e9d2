#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

// Uniform grid over the ground plane, wrapped onto a table of about two cells per point, so that points far
// apart cost nothing extra while neighbouring cells stay neighbours in memory. Build sorts the points into
// grid order ("slots"): walking the slots walks the ground row by row, which keeps neighbour lookups in
// cache. Rebuilt from scratch each step; once its buffers have grown, a rebuild allocates nothing.
class SpatialGrid {
public:
    // cellSize must be at least the largest range a query asks for.
    void Build(std::span<const Vector2> points, float cellSize);

    int size() const { return static_cast<int>(entries_.size()); }
    // Index in the built points of the point in this slot.
    int Source(int slot) const { return entries_[slot].source; }

    // Calls visit(slot) for every point within `range` of p (range at most the cell size), each once.
    template <class Visit>
    void ForEachWithin(Vector2 p, float range, Visit&& visit) const {
        if (entries_.empty()) return;
        const float rangeSq = range * range;
        const int cx = CellOf(p.x);
        const int cz = CellOf(p.y);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t bucket = Bucket(cx + dx, cz + dz);
                for (std::uint32_t slot = bucketStart_[bucket], end = bucketStart_[bucket + 1]; slot < end; ++slot) {
                    const Entry& entry = entries_[slot];
                    // A far cell may wrap onto the same bucket; skipping it also keeps a point from being seen
                    // twice.
                    if (entry.cx != cx + dx || entry.cz != cz + dz) continue;
                    if (SqrMagnitude(entry.position - p) < rangeSq) visit(static_cast<int>(slot));
                }
            }
        }
    }

private:
    struct Entry {
        Vector2 position;
        int source;
        int cx;
        int cz;
    };

    int CellOf(float coordinate) const {
        // Clamped so that stray or huge coordinates stay in range instead of overflowing the conversion.
        constexpr float kLimit = 1.0e9f;
        const float cell = std::floor(coordinate * inverseCell_);
        if (!(cell > -kLimit)) return static_cast<int>(-kLimit);  // also NaN
        if (cell > kLimit) return static_cast<int>(kLimit);
        return static_cast<int>(cell);
    }
    // Row-major within a table of columns x rows, wrapping around both ways.
    std::uint32_t Bucket(int cx, int cz) const {
        return (static_cast<std::uint32_t>(cx) & columnMask_) |
               ((static_cast<std::uint32_t>(cz) & rowMask_) << columnBits_);
    }

    float inverseCell_ = 1.0f;
    std::uint32_t columnBits_ = 0;
    std::uint32_t columnMask_ = 0;
    std::uint32_t rowMask_ = 0;
    std::vector<Entry> entries_;              // in slot order: sorted by bucket, then by point index
    std::vector<Entry> unsorted_;             // this build's points with their cells
    std::vector<std::uint32_t> bucketStart_;  // one past the last bucket too
};

}  // namespace engine

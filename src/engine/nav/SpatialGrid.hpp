#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

// Uniform grid over the ground plane, wrapped onto a table of about two cells per point, so that its size
// follows the number of points rather than the ground they cover, while neighbouring cells stay neighbours
// in memory; far cells that wrap onto the same bucket are told apart by their cell. Build sorts the points into
// grid order ("slots"): walking the slots walks the ground row by row, which keeps neighbour lookups in
// cache. Rebuilt from scratch each step; once its buffers have grown, a rebuild allocates nothing.
class SpatialGrid {
public:
    // Points less than cellSize apart end up in neighbouring cells.
    void Build(std::span<const Vector2> points, float cellSize);
    // Room for building over this many points without allocating.
    void Reserve(std::size_t points);

    int size() const { return static_cast<int>(cells_.size()); }
    // Index in the built points of the point in this slot.
    int Source(int slot) const { return sources_[slot]; }
    Vector2 Position(int slot) const { return positions_[slot]; }

    // A run of slots [begin, end).
    struct Run {
        std::uint32_t begin;
        std::uint32_t end;
    };
    static constexpr int kMaxRuns = 9;
    // Fills `runs` with the runs of slots that hold the 3 x 3 cells around `slot`'s own (its own slot
    // included), row by row and then column by column, and returns how many there are. Within a run, a slot
    // may be from a far cell that wrapped onto the same bucket: those fail Near().
    int RunsNear(int slot, Run (&runs)[kMaxRuns]) const {
        const Cell home = cells_[slot];
        const std::uint32_t column = static_cast<std::uint32_t>(home.x) & columnMask_;
        // Away from the table's edge the three columns are neighbouring buckets, so each row is one run.
        const bool joined = column != 0 && column != columnMask_;
        int count = 0;
        for (int dz = -1; dz <= 1; ++dz) {
            if (joined) {
                const std::uint32_t left = Bucket(home.x - 1, home.z + dz);
                runs[count++] = Run{bucketStart_[left], bucketStart_[left + 3]};
                continue;
            }
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t bucket = Bucket(home.x + dx, home.z + dz);
                runs[count++] = Run{bucketStart_[bucket], bucketStart_[bucket + 1]};
            }
        }
        return count;
    }
    // Whether a run may hold slots from far cells at all; when not, every slot in it passes Near().
    bool mayWrap() const { return mayWrap_; }
    // Whether `other` lies in one of the 3 x 3 cells around `slot`'s own.
    bool Near(int slot, int other) const {
        const Cell a = cells_[slot];
        const Cell b = cells_[other];
        // Both tests always made: in a crowd a branch on them would be guessed wrong half the time.
        return (static_cast<std::uint32_t>(b.x - a.x + 1) <= 2u) & (static_cast<std::uint32_t>(b.z - a.z + 1) <= 2u);
    }

private:
    struct Cell {
        int x;
        int z;
    };

    Cell CellOf(Vector2 p) const { return Cell{CellOf(p.x), CellOf(p.y)}; }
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
    bool mayWrap_ = false;
    // In slot order: sorted by bucket, then by point index.
    std::vector<Vector2> positions_;
    std::vector<Cell> cells_;
    std::vector<int> sources_;
    std::vector<Cell> pointCells_;            // by point index
    std::vector<std::uint32_t> bucketStart_;  // one past the last bucket too
};

}  // namespace engine

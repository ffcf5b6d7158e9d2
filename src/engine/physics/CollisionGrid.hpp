#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Cells an item covers on the ground plane, both ends included; x0 > x1 means none.
struct CellRange {
    int x0 = 0;
    int z0 = 0;
    int x1 = -1;
    int z1 = -1;

    bool empty() const { return x0 > x1 || z0 > z1; }
    std::int64_t cellCount() const { return empty() ? 0 : (std::int64_t{x1} - x0 + 1) * (std::int64_t{z1} - z0 + 1); }
    bool operator==(const CellRange&) const = default;
};

// Uniform grid over x and z (columns of unbounded height). Rebuilt whole from the items' cell ranges.
// Items that lie close together are kept in a dense block of cells over their extent, so a lookup is an
// index; items spread wide are kept as a hash of the occupied cells, so an open field of any extent costs
// only what is in it. Memory grows to the largest load seen and is then reused; the dense block grows
// only in Reserve, so a build never allocates for it.
class CollisionGrid {
public:
    explicit CollisionGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

    float cellSize() const { return cellSize_; }
    // Ranges from the old size are stale: rebuild before the next lookup.
    void SetCellSize(float size);
    // The cell of a coordinate, clamped far out so huge or odd values stay in integer range.
    int CellOf(float coordinate) const {
        constexpr float kCellLimit = 1 << 28;
        const float cell = coordinate / cellSize_;
        if (!(cell > -kCellLimit)) return -static_cast<int>(kCellLimit);  // also catches NaN
        if (cell > kCellLimit) return static_cast<int>(kCellLimit);
        // Rounds down as floor does, without a library call: within the limits the cast is exact or truncates.
        const int whole = static_cast<int>(cell);
        return static_cast<float>(whole) > cell ? whole - 1 : whole;
    }
    CellRange RangeOf(float minX, float minZ, float maxX, float maxZ) const {
        return {CellOf(minX), CellOf(minZ), CellOf(maxX), CellOf(maxZ)};
    }

    // Makes room for this many items in a cell or two each.
    void Reserve(std::size_t items);
    // Between frames: room for the dense block a build wanted but had no room for. Lookups stay valid.
    void GrowAhead() {
        if (denseStart_.size() < denseWanted_ + 1) denseStart_.resize(denseWanted_ + 1);
    }
    // Item i covers ranges[i]; items with an empty range are left out.
    void Build(const std::vector<CellRange>& ranges);
    // The items in one cell, in item order.
    std::span<const std::uint32_t> Cell(int x, int z) const {
        if (!dense_) return SparseCell(x, z);
        const auto column = static_cast<std::uint32_t>(x - denseX0_);
        const auto row = static_cast<std::uint32_t>(z - denseZ0_);
        if (column >= denseWidth_ || row >= denseDepth_) return {};
        const std::uint32_t cell = column * denseDepth_ + row;
        return {items_.data() + denseStart_[cell], denseStart_[cell + 1] - denseStart_[cell]};
    }

private:
    struct Slot {
        int x = 0;
        int z = 0;
        std::uint32_t stamp = 0;  // the slot is in use when it equals the grid's stamp
        std::uint32_t start = 0;
        std::uint32_t count = 0;
    };

    std::uint32_t Find(int x, int z) const;  // slot index, or the table size when absent
    Slot& FindOrInsert(int x, int z);
    std::uint32_t Hash(int x, int z) const;
    std::span<const std::uint32_t> SparseCell(int x, int z) const;
    void BuildSparse(const std::vector<CellRange>& ranges, std::int64_t references);
    void BuildDense(const std::vector<CellRange>& ranges, const CellRange& extent);

    float cellSize_;
    std::uint32_t stamp_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> used_;  // slots in use, in the order they were taken
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> singleSlots_;  // per item in one cell: its slot, found while counting

    bool dense_ = false;  // the last build filled the dense block
    int denseX0_ = 0;
    int denseZ0_ = 0;
    std::uint32_t denseWidth_ = 0;  // cells along x
    std::uint32_t denseDepth_ = 0;  // cells along z
    std::vector<std::uint32_t> denseStart_;  // per cell, x-major, where its items begin; one more at the end
    std::size_t denseWanted_ = 0;  // cells a build would have used densely, for the next Reserve
};

}  // namespace engine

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

// Uniform grid over x and z (columns of unbounded height), stored as a hash of the occupied cells, so
// an open field of any extent costs only what is in it. Rebuilt whole from the items' cell ranges;
// memory grows to the largest load seen and is then reused.
class CollisionGrid {
public:
    explicit CollisionGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

    float cellSize() const { return cellSize_; }
    // Ranges from the old size are stale: rebuild before the next lookup.
    void SetCellSize(float size);
    // The cell of a coordinate, clamped far out so huge or odd values stay in integer range.
    int CellOf(float coordinate) const;
    CellRange RangeOf(float minX, float minZ, float maxX, float maxZ) const;

    // Makes room for this many items in a cell or two each.
    void Reserve(std::size_t items);
    // Item i covers ranges[i]; items with an empty range are left out.
    void Build(const std::vector<CellRange>& ranges);
    // The items in one cell, in item order.
    std::span<const std::uint32_t> Cell(int x, int z) const;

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

    float cellSize_;
    std::uint32_t stamp_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> used_;  // slots in use, in the order they were taken
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> singleSlots_;  // per item in one cell: its slot, found while counting
};

}  // namespace engine

/*
 * Sorts item indices into the grid cells their ranges cover, so that the items of one cell come
 * out as one contiguous span. Build measures the joint extent of the non-empty ranges and picks a
 * layout: a dense block of cell starts when the extent is small enough and the block already has
 * room for it, otherwise an open-addressed hash of the occupied cells. Both layouts count
 * references per cell, turn the counts into offsets and then fill items_ in item order, so a span
 * is ascending. Spans point into items_ and go stale at the next Build.
 */
#include "engine/physics/CollisionGrid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A dense block is used while it has at most this many cells per item, or this many cells in all.
constexpr std::int64_t kDenseCellsPerItem = 16;
constexpr std::int64_t kDenseCellsAlways = 4096;

}  // namespace

void CollisionGrid::SetCellSize(float size) {
    // Zero, negative, infinite and NaN sizes leave the old size in place, since CellOf divides by
    // it.
    if (size > 0.0f && std::isfinite(size)) cellSize_ = size;
}

std::uint32_t CollisionGrid::Hash(int x, int z) const {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    // Folds high bits down, because the mask at the end keeps only low ones. That mask stands in
    // for a modulo and needs a power-of-two table, which doubling from 16 provides.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & static_cast<std::uint32_t>(slots_.size() - 1);
}

std::uint32_t CollisionGrid::Find(int x, int z) const {
    const auto size = static_cast<std::uint32_t>(slots_.size());
    // An empty table has no slot to probe. The 0 returned equals the table size, so callers read
    // it as absent.
    if (size == 0) return 0;
    for (std::uint32_t i = Hash(x, z);; i = (i + 1) & (size - 1)) {
        const Slot& slot = slots_[i];
        // Nothing is removed within a build, so the first slot with another stamp proves that the
        // cell was not inserted.
        if (slot.stamp != stamp_) return size;
        if (slot.x == x && slot.z == z) return i;
    }
}

// Ends only if a free slot or the cell itself is met, so the table must be large enough
// beforehand; it does not grow here, which keeps returned references valid through the build.
CollisionGrid::Slot& CollisionGrid::FindOrInsert(int x, int z) {
    const auto size = static_cast<std::uint32_t>(slots_.size());
    for (std::uint32_t i = Hash(x, z);; i = (i + 1) & (size - 1)) {
        Slot& slot = slots_[i];
        if (slot.stamp != stamp_) {
            slot = {x, z, stamp_, 0, 0};
            used_.push_back(i);
            return slot;
        }
        if (slot.x == x && slot.z == z) return slot;
    }
}

void CollisionGrid::Reserve(std::size_t items) {
    std::size_t capacity = 16;
    // Four slots per item keep two references each at half load: 1024 items give 4096 slots.
    while (capacity < items * 4)
        capacity *= 2;
    if (slots_.size() < capacity) {
        slots_.assign(capacity, Slot{});
        stamp_ = 0;
    }
    used_.reserve(items * 2);
    items_.reserve(items * 2);
    singleSlots_.reserve(items);
}

void CollisionGrid::Build(const std::vector<CellRange>& ranges) {
    std::int64_t references = 0;
    CellRange extent;
    for (const CellRange& range : ranges) {
        if (range.empty()) continue;
        references += range.cellCount();
        // The first non-empty range replaces the default extent; merging with it would pull the
        // extent towards cell 0.
        if (extent.empty()) {
            extent = range;
            continue;
        }
        extent.x0 = std::min(extent.x0, range.x0);
        extent.z0 = std::min(extent.z0, range.z0);
        extent.x1 = std::max(extent.x1, range.x1);
        extent.z1 = std::max(extent.z1, range.z1);
    }
    const std::int64_t cells = extent.cellCount();
    const auto items = static_cast<std::int64_t>(ranges.size());
    dense_ = false;
    // With 100 ranges the limit is 4096 cells, as 1600 is less; with 1000 it is 16000. Empty
    // ranges count as items here.
    if (cells > 0 && cells <= std::max(kDenseCellsAlways, items * kDenseCellsPerItem)) {
        if (static_cast<std::size_t>(cells) + 1 <= denseStart_.size()) {
            BuildDense(ranges, extent);
            return;
        }
        // No room yet: the hash serves this build, and the block grows before the next frame.
        denseWanted_ = std::max(denseWanted_, static_cast<std::size_t>(cells) * 2);
    }
    BuildSparse(ranges, references);
}

void CollisionGrid::BuildDense(const std::vector<CellRange>& ranges, const CellRange& extent) {
    dense_ = true;
    denseX0_ = extent.x0;
    denseZ0_ = extent.z0;
    denseWidth_ = static_cast<std::uint32_t>(extent.x1 - extent.x0 + 1);
    denseDepth_ = static_cast<std::uint32_t>(extent.z1 - extent.z0 + 1);
    const std::size_t cells = std::size_t{denseWidth_} * denseDepth_;
    std::fill(denseStart_.begin(), denseStart_.begin() + static_cast<std::ptrdiff_t>(cells) + 1, 0u);
    auto cellOf = [this](int x, int z) {
        return static_cast<std::size_t>(x - denseX0_) * denseDepth_ + static_cast<std::size_t>(z - denseZ0_);
    };
    // Counted one cell ahead, so that after the running sum each entry is where its cell begins.
    for (const CellRange& range : ranges) {
        if (range.empty()) continue;
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z)
                ++denseStart_[cellOf(x, z) + 1];
        }
    }
    // Counts of 2, 0 and 1 are stored as 0,2,0,1 and sum to 0,2,2,3. Filling moves that to
    // 2,2,3,3, and the shift below restores 0,2,2,3.
    for (std::size_t cell = 1; cell <= cells; ++cell)
        denseStart_[cell] += denseStart_[cell - 1];
    items_.resize(denseStart_[cells]);
    // Filled by moving each cell's start along, then moved back one cell: starts again.
    for (std::size_t item = 0; item < ranges.size(); ++item) {
        const CellRange& range = ranges[item];
        if (range.empty()) continue;
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z)
                items_[denseStart_[cellOf(x, z)]++] = static_cast<std::uint32_t>(item);
        }
    }
    // Runs from the back so that an entry is copied on before it is overwritten.
    for (std::size_t cell = cells; cell > 0; --cell)
        denseStart_[cell] = denseStart_[cell - 1];
    denseStart_[0] = 0;
}

void CollisionGrid::BuildSparse(const std::vector<CellRange>& ranges, std::int64_t references) {
    // At most half full, so probes stay short and always end.
    std::size_t capacity = 16;
    while (capacity < static_cast<std::size_t>(references) * 2)
        capacity *= 2;
    if (slots_.size() < capacity) {
        slots_.assign(capacity, Slot{});
        stamp_ = 0;
    }
    // A new stamp frees the whole table without touching it. When the counter wraps to 0, old
    // stamps could match again, so they are cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        for (Slot& slot : slots_)
            slot.stamp = 0;
        stamp_ = 1;
    }
    used_.clear();

    // Most items sit in one cell: their slot is kept from the count for the fill.
    singleSlots_.resize(ranges.size());
    for (std::size_t item = 0; item < ranges.size(); ++item) {
        const CellRange& range = ranges[item];
        if (range.empty()) continue;
        if (range.x0 == range.x1 && range.z0 == range.z1) {
            Slot& slot = FindOrInsert(range.x0, range.z0);
            ++slot.count;
            singleSlots_[item] = static_cast<std::uint32_t>(&slot - slots_.data());
            continue;
        }
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z)
                ++FindOrInsert(x, z).count;
        }
    }
    std::uint32_t offset = 0;
    for (const std::uint32_t index : used_) {
        Slot& slot = slots_[index];
        slot.start = offset;
        offset += slot.count;
        // The count now serves as the fill cursor and is back at its full value once the items are
        // placed.
        slot.count = 0;  // refilled below
    }
    items_.resize(offset);
    for (std::size_t item = 0; item < ranges.size(); ++item) {
        const CellRange& range = ranges[item];
        if (range.empty()) continue;
        if (range.x0 == range.x1 && range.z0 == range.z1) {
            Slot& slot = slots_[singleSlots_[item]];
            items_[slot.start + slot.count++] = static_cast<std::uint32_t>(item);
            continue;
        }
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z) {
                // Cannot miss: the counting pass inserted this cell under the same stamp.
                Slot& slot = slots_[Find(x, z)];
                items_[slot.start + slot.count++] = static_cast<std::uint32_t>(item);
            }
        }
    }
}

std::span<const std::uint32_t> CollisionGrid::SparseCell(int x, int z) const {
    const std::uint32_t index = Find(x, z);
    if (index >= slots_.size()) return {};
    const Slot& slot = slots_[index];
    return {items_.data() + slot.start, slot.count};
}

}  // namespace engine

#include "engine/physics/CollisionGrid.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr float kCellLimit = 1 << 28;

}  // namespace

void CollisionGrid::SetCellSize(float size) {
    if (size > 0.0f && std::isfinite(size)) cellSize_ = size;
}

int CollisionGrid::CellOf(float coordinate) const {
    const float cell = coordinate / cellSize_;
    if (!(cell > -kCellLimit)) return -static_cast<int>(kCellLimit);  // also catches NaN
    if (cell > kCellLimit) return static_cast<int>(kCellLimit);
    // Rounds down as floor does, without a library call: within the limits the cast is exact or truncates.
    const int whole = static_cast<int>(cell);
    return static_cast<float>(whole) > cell ? whole - 1 : whole;
}

CellRange CollisionGrid::RangeOf(float minX, float minZ, float maxX, float maxZ) const {
    return {CellOf(minX), CellOf(minZ), CellOf(maxX), CellOf(maxZ)};
}

std::uint32_t CollisionGrid::Hash(int x, int z) const {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & static_cast<std::uint32_t>(slots_.size() - 1);
}

std::uint32_t CollisionGrid::Find(int x, int z) const {
    const auto size = static_cast<std::uint32_t>(slots_.size());
    if (size == 0) return 0;
    for (std::uint32_t i = Hash(x, z);; i = (i + 1) & (size - 1)) {
        const Slot& slot = slots_[i];
        if (slot.stamp != stamp_) return size;
        if (slot.x == x && slot.z == z) return i;
    }
}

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
    for (const CellRange& range : ranges)
        references += range.cellCount();

    // At most half full, so probes stay short and always end.
    std::size_t capacity = 16;
    while (capacity < static_cast<std::size_t>(references) * 2)
        capacity *= 2;
    if (slots_.size() < capacity) {
        slots_.assign(capacity, Slot{});
        stamp_ = 0;
    }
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
                Slot& slot = slots_[Find(x, z)];
                items_[slot.start + slot.count++] = static_cast<std::uint32_t>(item);
            }
        }
    }
}

std::span<const std::uint32_t> CollisionGrid::Cell(int x, int z) const {
    const std::uint32_t index = Find(x, z);
    if (index >= slots_.size()) return {};
    const Slot& slot = slots_[index];
    return {items_.data() + slot.start, slot.count};
}

}  // namespace engine

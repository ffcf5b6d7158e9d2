#include "engine/nav/SpatialGrid.hpp"

#include <algorithm>

namespace engine {

void SpatialGrid::Reserve(std::size_t points) {
    std::size_t buckets = 16;
    while (buckets < 2 * points)
        buckets *= 2;
    positions_.reserve(points);
    cells_.reserve(points);
    sources_.reserve(points);
    pointCells_.reserve(points);
    bucketStart_.reserve(buckets + 1);
}

void SpatialGrid::Build(std::span<const Vector2> points, float cellSize) {
    inverseCell_ = 1.0f / (cellSize > 1e-4f ? cellSize : 1e-4f);

    // About two buckets per point keeps chains short; the table is as square as a power of two allows.
    std::uint32_t bits = 4;
    while ((1u << bits) < 2 * points.size())
        ++bits;
    columnBits_ = (bits + 1) / 2;
    columnMask_ = (1u << columnBits_) - 1;
    rowMask_ = (1u << (bits - columnBits_)) - 1;
    const std::uint32_t buckets = 1u << bits;

    pointCells_.resize(points.size());
    bucketStart_.assign(buckets + 1, 0);
    Cell low{0, 0};
    Cell high{0, 0};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Cell cell = CellOf(points[i]);
        pointCells_[i] = cell;
        ++bucketStart_[Bucket(cell.x, cell.z) + 1];
        low = i == 0 ? cell : Cell{std::min(low.x, cell.x), std::min(low.z, cell.z)};
        high = i == 0 ? cell : Cell{std::max(high.x, cell.x), std::max(high.z, cell.z)};
    }
    // Far cells can share a bucket with the cells around a point only when the points, with a cell to spare
    // on either side, span more than the table.
    const auto span = [](int from, int to) { return static_cast<std::int64_t>(to) - from + 2; };
    mayWrap_ = span(low.x, high.x) > static_cast<std::int64_t>(columnMask_) + 1 ||
               span(low.z, high.z) > static_cast<std::int64_t>(rowMask_) + 1;
    for (std::uint32_t b = 0; b < buckets; ++b)
        bucketStart_[b + 1] += bucketStart_[b];

    // Counting sort, stable in point order; bucketStart_ serves as the write cursor, then is shifted back.
    positions_.resize(points.size());
    cells_.resize(points.size());
    sources_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Cell cell = pointCells_[i];
        const std::uint32_t slot = bucketStart_[Bucket(cell.x, cell.z)]++;
        positions_[slot] = points[i];
        cells_[slot] = cell;
        sources_[slot] = static_cast<int>(i);
    }
    for (std::uint32_t b = buckets; b > 0; --b)
        bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
}

}  // namespace engine

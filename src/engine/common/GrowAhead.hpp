#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Between frames: room for `expected` entries with as many again to spare (and at least `least`), so
// that the next frames do not grow the buffer.
template <class T>
void GrowAhead(std::vector<T>& buffer, std::size_t expected, std::size_t least = 16) {
    const std::size_t want = std::max(least, 2 * expected);
    if (buffer.capacity() < want) buffer.reserve(want);
}

}  // namespace engine

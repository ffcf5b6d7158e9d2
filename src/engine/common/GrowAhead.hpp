#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Between frames: once a buffer has less than half as many entries again as `expected` to spare, room
// for twice `expected` (and at least `least`), so that the next frames do not grow it and a buffer that
// grows a little each frame is regrown only now and then.
template <class T>
void GrowAhead(std::vector<T>& buffer, std::size_t expected, std::size_t least = 16) {
    const std::size_t want = std::max(least, 2 * expected);
    if (buffer.capacity() < want - want / 4) buffer.reserve(want);
}

}  // namespace engine

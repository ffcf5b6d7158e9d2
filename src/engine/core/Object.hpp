#pragma once

#include <cstdint>
#include <vector>

namespace engine {

namespace detail {

// Main-thread only, like every other part of the engine. A slot's generation moves on when its object
// dies and is handed out again only with the slot, so a handle matches its slot's generation exactly while
// its object lives. Kept in the header so that every handle read is a compare in line.
struct HandleTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeList;
};
inline HandleTable handleTable;

}  // namespace detail

// Base of everything a Ref can point at. Each object holds a slot in a process-wide handle table;
// the slot's generation moves on when the object dies, so stale handles read as null.
class Object {
public:
    Object();
    Object(const Object&);             // a copy is a new object with a slot of its own
    Object& operator=(const Object&);  // keeps this object's own slot
    virtual ~Object();

    std::uint32_t HandleIndex() const { return handleIndex_; }
    std::uint32_t HandleGeneration() const { return handleGeneration_; }

    // True while the slot still belongs to the object it was taken from.
    static bool IsAlive(std::uint32_t index, std::uint32_t generation) {
        const std::vector<std::uint32_t>& generations = detail::handleTable.generations;
        return index < generations.size() && generations[index] == generation;
    }
    // Slots made so far: every handle index is below it.
    static std::uint32_t HandleSlots() {
        return static_cast<std::uint32_t>(detail::handleTable.generations.size());
    }

private:
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
};

}  // namespace engine

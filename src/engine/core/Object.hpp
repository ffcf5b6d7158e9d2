#pragma once

#include <cstdint>

namespace engine {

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
    static bool IsAlive(std::uint32_t index, std::uint32_t generation);
    // Slots made so far: every handle index is below it.
    static std::uint32_t HandleSlots();

private:
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
};

}  // namespace engine

/*
 * Takes a slot from the shared handle table for each new object and gives it back on destruction,
 * reusing the slot freed last.
 */
#include "engine/core/Object.hpp"

namespace engine {

Object::Object() {
    detail::HandleTable& table = detail::handleTable;
    if (!table.freeList.empty()) {
        handleIndex_ = table.freeList.back();
        table.freeList.pop_back();
    } else {
        // Generations start at 1, so a zeroed handle never matches a slot.
        handleIndex_ = static_cast<std::uint32_t>(table.generations.size());
        table.generations.push_back(1);
    }
    handleGeneration_ = table.generations[handleIndex_];
}

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) { return *this; }

Object::~Object() {
    detail::HandleTable& table = detail::handleTable;
    // Raised before the slot is offered again: handles holding generation 1 go stale, and the next
    // object gets 2.
    ++table.generations[handleIndex_];
    table.freeList.push_back(handleIndex_);
}

}  // namespace engine

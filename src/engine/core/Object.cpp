#include "engine/core/Object.hpp"

#include <vector>

namespace engine {
namespace {

struct Slot {
    std::uint32_t generation = 1;
    bool used = false;
};

// Main-thread only, like every other part of the engine.
struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;

    std::uint32_t Acquire(std::uint32_t& generation) {
        std::uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].used = true;
        generation = slots[index].generation;
        return index;
    }

    void Release(std::uint32_t index) {
        Slot& slot = slots[index];
        slot.used = false;
        ++slot.generation;
        freeList.push_back(index);
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() { handleIndex_ = Table().Acquire(handleGeneration_); }

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) { return *this; }

Object::~Object() { Table().Release(handleIndex_); }

std::uint32_t Object::HandleSlots() {
    return static_cast<std::uint32_t>(Table().slots.size());
}

bool Object::IsAlive(std::uint32_t index, std::uint32_t generation) {
    const HandleTable& table = Table();
    return index < table.slots.size() && table.slots[index].used && table.slots[index].generation == generation;
}

}  // namespace engine

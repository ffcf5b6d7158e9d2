#pragma once

#include <cstdint>

namespace platform {

// SQLite here is built without its per-connection lookaside, so every statement step takes a few small
// blocks from the heap and gives them back. At several saves a second that is steady churn, and under the
// address sanitizer freed blocks are held in quarantine, so the process grows with every save. This hands
// SQLite blocks from free lists by size class instead: once warm, a save takes nothing from the heap.
class SaveStoreMemory {
public:
    // Installs the free lists as SQLite's allocator if SQLite has not started yet (or was shut down); false
    // when it runs on another allocator.
    static bool Install();
    // Blocks taken from the system heap so far (the free lists only grow when none of a size is free).
    static std::int64_t HeapAllocations();
};

}  // namespace platform

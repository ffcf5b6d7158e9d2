/*
 * Gives SQLite a malloc replacement that recycles blocks through one free list per size class, all
 * under one mutex. The usable size stands in a 16-byte header before each block, and that is how a
 * release finds its list again and a resize knows whether it can stay in place. A block of a class
 * size is never returned to the heap, so memory settles at the peak use of each class. Install has
 * to come before SQLite starts, because SQLite refuses a new allocator once it is running.
 */
#include "platform/SaveStoreMemory.hpp"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Classes at 2^k and 1.5 * 2^k bytes, so a page of the page cache wastes little; larger blocks (the page
// cache's first bulk allocation) go straight to the heap and back.
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kLargest = 256 * 1024;
// Keeps the block that follows aligned for any type.
constexpr std::size_t kHeader = 16;

// Fifteen powers of two from 16 to 262144, plus a midpoint after each but the last, make 29
// classes. The table below repeats the same test, and the two must stay in step for it to be
// filled exactly.
constexpr std::size_t kClassCount = [] {
    std::size_t count = 0;
    for (std::size_t size = kSmallest; size <= kLargest; size *= 2)
        count += size + size / 2 <= kLargest ? 2 : 1;
    return count;
}();

constexpr std::array<std::size_t, kClassCount> kClassSizes = [] {
    std::array<std::size_t, kClassCount> sizes{};
    std::size_t i = 0;
    for (std::size_t size = kSmallest; size <= kLargest; size *= 2) {
        sizes[i++] = size;
        if (size + size / 2 <= kLargest) sizes[i++] = size + size / 2;
    }
    return sizes;
}();

// The link overwrites the first bytes of the freed block itself, so the smallest class must be
// able to hold a pointer. The header before it stays intact, which lets a reused block keep its
// size.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex gMutex;
std::array<FreeBlock*, kClassCount> gFree{};
std::atomic<std::int64_t> gHeapAllocations{0};

// The first class that holds `size`, or kClassCount when none does.
std::size_t ClassOf(std::size_t size) {
    std::size_t i = 0;
    while (i < kClassCount && kClassSizes[i] < size)
        ++i;
    return i;
}

std::size_t& UsableSize(void* block) {
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader);
}

// The counter goes up before malloc is tried, so a failed attempt counts too.
void* FromHeap(std::size_t usable) {
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    char* raw = static_cast<char*>(std::malloc(kHeader + usable));
    if (raw == nullptr) return nullptr;
    void* block = raw + kHeader;
    UsableSize(block) = usable;
    return block;
}

void* Allocate(int requested) {
    if (requested <= 0) return nullptr;
    const std::size_t size = static_cast<std::size_t>(requested);
    const std::size_t cls = ClassOf(size);
    // Sizes above the last class are rounded up to a multiple of 8: 262145 becomes 262152.
    if (cls == kClassCount) return FromHeap((size + 7) / 8 * 8);
    {
        const std::lock_guard<std::mutex> lock(gMutex);
        if (FreeBlock* block = gFree[cls]) {
            gFree[cls] = block->next;
            return block;
        }
    }
    return FromHeap(kClassSizes[cls]);
}

void Release(void* block) {
    if (block == nullptr) return;
    const std::size_t usable = UsableSize(block);
    const std::size_t cls = ClassOf(usable);
    // A size that is not exactly a class came straight from the heap and goes back there.
    if (cls == kClassCount || kClassSizes[cls] != usable) {
        std::free(static_cast<char*>(block) - kHeader);
        return;
    }
    const std::lock_guard<std::mutex> lock(gMutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = gFree[cls];
    gFree[cls] = freed;
}

void* Resize(void* block, int requested) {
    if (block == nullptr) return Allocate(requested);
    if (requested <= 0) {
        Release(block);
        return nullptr;
    }
    const std::size_t usable = UsableSize(block);
    // A request for 100 bytes got a block of 128, so growing to 120 stays in place and 129 moves
    // to a block of 192. Shrinking never moves a block.
    if (static_cast<std::size_t>(requested) <= usable) return block;
    void* grown = Allocate(requested);
    // The old block is still valid here and stays with the caller, as SQLite expects of a failed
    // realloc.
    if (grown == nullptr) return nullptr;
    std::memcpy(grown, block, usable);
    Release(block);
    return grown;
}

int SizeOf(void* block) {
    return block == nullptr ? 0 : static_cast<int>(UsableSize(block));
}

// Must agree with what Allocate hands out, since SQLite plans its requests by this answer: 100
// gives 128, and 0 gives 16.
int Roundup(int requested) {
    const std::size_t size = static_cast<std::size_t>(requested < 1 ? 1 : requested);
    const std::size_t cls = ClassOf(size);
    return static_cast<int>(cls == kClassCount ? (size + 7) / 8 * 8 : kClassSizes[cls]);
}

int Init(void*) {
    return SQLITE_OK;
}

// The lists keep their blocks, so SQLite can reuse them if it is started again.
void Shutdown(void*) {}

}  // namespace

bool SaveStoreMemory::Install() {
    static const sqlite3_mem_methods methods = {Allocate, Release, Resize, SizeOf, Roundup, Init, Shutdown, nullptr};
    static std::mutex installing;
    static bool installed = false;
    const std::lock_guard<std::mutex> lock(installing);
    // A refused attempt leaves the flag false, so a later call tries again; after a success SQLite
    // is not asked twice.
    if (!installed) installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return installed;
}

std::int64_t SaveStoreMemory::HeapAllocations() {
    return gHeapAllocations.load(std::memory_order_relaxed);
}

}  // namespace platform

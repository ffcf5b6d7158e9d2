#pragma once

#include <cstdint>

// Counts heap allocations made through operator new in this binary since it was constructed. Linking
// this file replaces the global allocation functions of the binary (tests and benchmarks).
class AllocationCounter {
public:
    AllocationCounter() : start_(Total()) {}
    std::int64_t count() const { return Total() - start_; }

    static std::int64_t Total();

private:
    std::int64_t start_;
};

/*
 * Checks a callable wrapper that keeps its capture in a fixed buffer inside itself. Compile-time
 * checks settle which captures fit and that the wrapper cannot be copied; the run-time tests call
 * it, move it and reset it while Tracked counts live captures.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine/tween/InplaceFunction.hpp"

using namespace engine;

namespace {

using Small = InplaceFunction<int(int), 16>;

// A capture that does not fit is refused at compile time rather than put on the heap.
struct Big {
    std::array<char, 17> bytes{};
    int operator()(int value) const { return value + bytes[0]; }
};
struct Fits {
    // Exactly the capacity of Small, so this one fits; one byte more, as in Big, does not.
    std::array<char, 16> bytes{};
    int operator()(int value) const { return value + bytes[0]; }
};
static_assert(!std::is_constructible_v<Small, Big>);
static_assert(std::is_constructible_v<Small, Fits>);
static_assert(!std::is_copy_constructible_v<Small>);

// Counts live copies, to see that moves and resets destroy exactly what they should.
struct Tracked {
    explicit Tracked(int& live) : live(&live) { ++live; }
    // A moved-from object is still destroyed later, so the move has to count as one more live copy
    // or the total would fall below the truth.
    Tracked(Tracked&& other) noexcept : live(other.live) { ++*live; }
    ~Tracked() { --*live; }
    int* live;
};

TEST(InplaceFunctionTest, CallsWhatItHolds) {
    int base = 40;
    Small add = [base](int value) { return base + value; };
    ASSERT_TRUE(add);
    EXPECT_EQ(add(2), 42);
    Small empty;
    EXPECT_FALSE(empty);
}

TEST(InplaceFunctionTest, MutableStateLivesInTheFunction) {
    InplaceFunction<int(), 16> counter = [count = 0]() mutable { return ++count; };
    counter();
    EXPECT_EQ(counter(), 2);
}

TEST(InplaceFunctionTest, MoveCarriesTheCaptureAndEmptiesTheSource) {
    int live = 0;
    {
        InplaceFunction<int(), 32> first = [tracked = Tracked(live)] { return *tracked.live; };
        EXPECT_EQ(live, 1);
        // A count of 1 after the move means the source's capture was destroyed too; a leftover one
        // would give 2.
        InplaceFunction<int(), 32> second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(live, 1);
        EXPECT_EQ(second(), 1);
        InplaceFunction<int(), 32> third;
        third = std::move(second);
        EXPECT_EQ(live, 1);
        third = nullptr;
        EXPECT_EQ(live, 0);
        // An emptied function can be filled again, and leaving the scope must destroy this last
        // capture.
        third = [tracked = Tracked(live)] { return 0; };
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

}  // namespace

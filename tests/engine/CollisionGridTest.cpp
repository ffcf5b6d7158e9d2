#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CollisionGrid.hpp"

namespace {

using engine::CellRange;
using engine::CollisionGrid;

std::vector<std::uint32_t> ItemsIn(const CollisionGrid& grid, int x, int z) {
    const auto cell = grid.Cell(x, z);
    return {cell.begin(), cell.end()};
}

struct Layout {
    const char* name;
    std::vector<CellRange> ranges;
};

// Close together (one dense block), spread wide (the hash) and an empty range among them: every cell
// lists its items in item order, and cells around them are empty.
TEST(CollisionGrid, EveryCellListsItsItemsInItemOrderHoweverTheyAreSpread) {
    const Layout layouts[] = {
        {"close", {{0, 0, 1, 1}, {1, 1, 1, 1}, {}, {-2, 1, 1, 1}}},
        {"wide", {{0, 0, 1, 1}, {1, 1, 1, 1}, {}, {-2, 1, 1, 1}, {100000, -100000, 100000, -100000}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        CollisionGrid grid;
        grid.Reserve(8);
        grid.GrowAhead();
        grid.Build(layout.ranges);  // the first build of a dense layout has no block yet
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(ItemsIn(grid, 1, 1), (std::vector<std::uint32_t>{0, 1, 3}));
            EXPECT_EQ(ItemsIn(grid, 0, 0), (std::vector<std::uint32_t>{0}));
            EXPECT_EQ(ItemsIn(grid, -2, 1), (std::vector<std::uint32_t>{3}));
            EXPECT_TRUE(ItemsIn(grid, -2, 0).empty());
            EXPECT_TRUE(ItemsIn(grid, 2, 1).empty());
            EXPECT_TRUE(ItemsIn(grid, 50, 50).empty());
            if (layout.ranges.size() > 4) {
                EXPECT_EQ(ItemsIn(grid, 100000, -100000), (std::vector<std::uint32_t>{4}));
            }
            // Room made between frames: the next build may take the dense block, with the same answers.
            grid.GrowAhead();
            grid.Build(layout.ranges);
        }
    }
}

// A field that moves far between builds: nothing of the last build is left in the cells.
TEST(CollisionGrid, ARebuildForgetsWhereItemsWereBefore) {
    CollisionGrid grid;
    grid.Reserve(4);
    for (int pass = 0; pass < 3; ++pass) {
        grid.Build({{5, 5, 6, 6}, {6, 6, 6, 6}});
        grid.GrowAhead();
    }
    grid.Build({{40, 40, 40, 40}});
    EXPECT_TRUE(ItemsIn(grid, 6, 6).empty());
    EXPECT_EQ(ItemsIn(grid, 40, 40), (std::vector<std::uint32_t>{0}));
    grid.Build({});
    EXPECT_TRUE(ItemsIn(grid, 40, 40).empty());
}

}  // namespace

/*
 * Draws the found treasure boxes as coloured icons over a grey row. RefreshColor greys everything
 * first, so a flag that has gone back to false loses its colour.
 */
#include "game/core/ui/FindedTreasure.hpp"

#include "engine/math/Color.hpp"
#include "game/core/SaveManager.hpp"

namespace {

// Fire wand, freeze, wind and lightning boxes.
const engine::Color kBoxColors[] = {engine::Color::red, engine::Color::blue, engine::Color::white,
                                    engine::Color::yellow};

void Grey(const std::vector<engine::Ref<engine::Image>>& icons) {
    for (const auto& icon : icons) {
        if (icon) icon->color = engine::Color::gray;
    }
}

}  // namespace

engine::Color FindedTreasure::ColorOf(int box) {
    // Boxes count from 1, the table from 0: box 3 reads entry 2, white.
    if (box < 1 || box > static_cast<int>(std::size(kBoxColors))) return engine::Color::gray;
    return kBoxColors[box - 1];
}

void FindedTreasure::Start() {
    Grey(icons);
    RefreshColor();
}

void FindedTreasure::RefreshColor() {
    Grey(icons);
    if (SaveManager::instance == nullptr) return;
    const std::vector<bool>& found = SaveManager::instance->findedTreasurebox;
    // Stops at the shortest of the three lists; icons beyond it stay grey.
    for (std::size_t i = 0; i < icons.size() && i < found.size() && i < std::size(kBoxColors); ++i) {
        if (found[i] && icons[i]) icons[i]->color = kBoxColors[i];
    }
}

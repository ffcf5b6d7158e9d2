#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/Image.hpp"

// The HUD row of the four found-box icons, coloured by the record's found flags.
class FindedTreasure final : public engine::Behaviour<FindedTreasure> {
public:
    std::vector<engine::Ref<engine::Image>> icons;  // in box order

    void Start() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit.Each(icons); }

    // Greys every icon, then colours the icon of each found box.
    void RefreshColor();
    // The colour of box `box` (1 to 4): red, blue, white, yellow; grey for any other number.
    static engine::Color ColorOf(int box);
};

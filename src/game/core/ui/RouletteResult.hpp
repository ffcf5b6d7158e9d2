#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

// The roulette's result card: the won reward's icon and its text.
class RouletteResult final : public engine::Behaviour<RouletteResult> {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> textLabel;

    void VisitRefs(engine::RefVisitor& visit) override {
        visit(image);
        visit(textLabel);
    }
};

#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

// The share button's caption, written in the player's language whenever the button is switched off.
class ShareText final : public engine::Behaviour<ShareText> {
public:
    engine::Ref<engine::Text> sharetext;

    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(sharetext); }
};

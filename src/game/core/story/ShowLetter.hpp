#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// The quest letter: a touch pops its quest panel in and puts the letter away.
class ShowLetter final : public engine::Behaviour<ShowLetter> {
public:
    engine::Ref<engine::Transform> quest;
    float popSeconds = 0.25f;

    void VisitRefs(engine::RefVisitor& visit) override { visit(quest); }
    void ShowQuest();
};

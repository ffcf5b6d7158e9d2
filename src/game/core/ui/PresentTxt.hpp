#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ui/Setting.hpp"

// The share present card's name of the drawn present, in the player's language each time the card shows.
class PresentTxt final : public engine::Behaviour<PresentTxt> {
public:
    engine::Ref<Setting> setting;
    std::vector<std::string> str;  // the presents' names, written when the card shows

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(setting); }
};

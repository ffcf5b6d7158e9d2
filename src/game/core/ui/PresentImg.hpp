#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ui/Setting.hpp"

// The share present card's picture: the drawn present's sprite each time the card shows.
class PresentImg final : public engine::Behaviour<PresentImg> {
public:
    engine::Ref<Setting> setting;
    std::vector<std::string> sprites;  // one per present

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(setting); }
};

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

    // Room for the three names, so writing them at a show allocates nothing.
    PresentTxt() : str(kPresents) {
        for (std::string& name : str) name.reserve(kNameRoom);
    }
    PresentTxt(const PresentTxt&) = default;
    static constexpr std::size_t kPresents = 3;
    static constexpr std::size_t kNameRoom = 32;

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(setting); }
};

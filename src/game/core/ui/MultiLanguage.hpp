#pragma once

#include <string>

#include "engine/core/Component.hpp"

// A scene label written in Korean that shows its Japanese or English form, whichever the player's language
// asks for, each time it is shown.
class MultiLanguage final : public engine::Behaviour<MultiLanguage> {
public:
    std::string jap;
    std::string eng;

    void OnEnable() override;
};

#pragma once

#include <string>

#include "engine/core/Component.hpp"

// A story object that leaves a note on the message line when it closes: the note `delay` real seconds
// after, in the player's language, cleared three seconds later.
class ShowDescText final : public engine::Behaviour<ShowDescText> {
public:
    std::string kor;
    std::string jap;
    std::string eng;
    float delay = 0.5f;
    float showFor = 3.0f;

    void OnDisable() override;
};

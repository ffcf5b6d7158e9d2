#pragma once

#include "engine/core/Component.hpp"

// A label of the information panel: the mage's hit points, its attack, or one magic's cooldown, written
// each time the panel shows.
class InfoText final : public engine::Behaviour<InfoText> {
public:
    enum class InfoType { HP = 0, Attack = 1, Fire = 2, Ice = 3, Wind = 4, Thunder = 5, Gravity = 6 };

    InfoType infoType = InfoType::HP;

    void OnEnable() override;
};

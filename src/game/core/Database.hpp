#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

// The per-magic tables the scene sets: one array per element and kind, indexed by tier - 1
// (`blackholeScale` also by the tier itself, so it has an entry at index 3).
class Database final : public engine::Behaviour<Database> {
public:
    std::vector<std::string> fireSprite;  // upgrade-row icons, by sprite name
    std::vector<std::string> iceSprite;
    std::vector<std::string> windSprite;
    std::vector<std::string> lightSprite;
    std::vector<std::string> blackholeSprite;
    std::vector<float> fireScale;
    std::vector<float> iceScale;
    std::vector<float> windScale;
    std::vector<float> lightningScale;
    std::vector<float> blackholeScale;
    std::vector<float> fireTimer;
    std::vector<float> iceTimer;
    std::vector<float> windTimer;
    std::vector<float> lightningTimer;
    std::vector<float> blackholeTimer;
    std::vector<int> fireMagicPower;
    std::vector<int> iceMagicPower;
    std::vector<int> windMagicPower;
    std::vector<int> lightningMagicPower;
    std::vector<int> blackholeMagicPower;
    static Database* instance;

    void Awake() override;
    void OnDestroy() override;
};

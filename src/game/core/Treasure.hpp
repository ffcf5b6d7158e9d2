#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"

// A hidden treasure box in the field: walking up to it shows its open button; opening it records the find
// for good, flies the box's icon to the HUD row, shows what it grants and revives the mage.
class Treasure final : public engine::Behaviour<Treasure> {
public:
    static constexpr int kBoxes = 4;
    static constexpr float kHideSqrDistance = 100.0f;

    int treasureIndex = 1;  // 1 to 4
    engine::Ref<engine::GameObject> buttonCanvas;
    engine::Ref<engine::GameObject> effect;  // the glow of an open box
    engine::Ref<engine::GameObject> npc;     // hidden when the box opens
    std::vector<engine::Ref<engine::Image>> treasueIcon;  // the HUD row, in box order
    engine::Ref<engine::Transform> icon;  // flies to the HUD; its parent hides when it lands
    float appearIconDis = 0.0f;           // squared

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The open button.
    void OnBoxClick();
    // The box's find in the record; false for a box number outside 1..4.
    bool found() const;

private:
    void ShowOpen();
    void PulseHudIcon();
    void FlyIcon();
    void ShowMessage();
};

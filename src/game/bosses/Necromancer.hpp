#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/bosses/CasterBoss.hpp"

// A caster that marks the ground under the mage three times in a row, casts poison pools around it, and
// after ten casts at the goal fires the laser. Neither its laser nor its spell can be pulled by gravity.
class Necromancer final : public engine::Behaviour<Necromancer, CasterBoss> {
public:
    static constexpr int kMarkers = 3;
    static constexpr int kPools = 3;

    engine::Ref<engine::GameObject> firePoint;
    // How far the pools fall around the mage, in whole metres (the upper end excluded).
    int poolSpreadMin = -10;
    int poolSpreadMax = 10;

    Necromancer();
    void VisitRefs(engine::RefVisitor& visit) override;
    // "Magic": the spell's pools; it lets the boss go on.
    void AnimationEvent(std::string_view str) override;

protected:
    bool Skills(float dt) override;
    void Attack() override;

private:
    void DropMarker();
};

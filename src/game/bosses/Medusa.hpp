#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/bosses/CasterBoss.hpp"

// A caster without skills: ten dark missiles from its hand, then the laser. Gravity pulls it even while
// the laser fires.
class Medusa final : public engine::Behaviour<Medusa, CasterBoss> {
public:
    static constexpr int kMissilePower = 10;

    engine::Ref<engine::GameObject> firePoint;  // the missiles' muzzle
    engine::Ref<engine::GameObject> spark;      // hidden when it falls

    Medusa();
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    // "Shoot": one dark missile.
    void AnimationEvent(std::string_view str) override;

protected:
    void Attack() override;
    void BeforeFall() override;
};

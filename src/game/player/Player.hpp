#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/player/Orbit.hpp"

// The single mage. Not built yet: movement, attacks, hits, mounts and the range sensor; what is here is
// what the progress record reads and writes.
class Player final : public engine::Behaviour<Player> {
public:
    static Player* instance;
    float fullHp = 0.0f;
    float currentHp = 0.0f;
    // Indexed by `Orbit::AttackType`.
    std::vector<engine::Ref<Orbit>> orbits;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit.Each(orbits); }

    // Detection radius = `SaveManager::attackRange` + 12.5.
    void RefreshAttackRange();
};

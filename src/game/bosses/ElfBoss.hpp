#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "game/bosses/FlyingBoss.hpp"

// A boss of the flying kind that fights on the ground: cycles of blows closed by a longbow attack, lightning
// markers around the mage on its timer, and a cast that calls common enemies around the mage.
class ElfBoss final : public engine::Behaviour<ElfBoss, FlyingBoss> {
public:
    // Scene values: whole-metre spreads around the mage (both ends), heights, counts and real-time spacing.
    struct Calls {
        int markers = 0;
        int markerSpreadMin = 0;
        int markerSpreadMax = 0;
        float markerHeight = 0.0f;
        int summons = 0;
        float summonEvery = 0.0f;
        int summonSpreadMin = 0;
        int summonSpreadMax = 0;
        float summonHeight = 0.0f;
    };

    engine::Ref<engine::Collider> attackCollider;  // its object is on between "AttackStart" and "AttackEnd"
    engine::Ref<engine::GameObject> skillEffect;   // shown by the cast; it ends itself
    float goalDistance = 0.0f;  // it stands and attacks once the walker has less than this left to go
    Calls calls;

    ElfBoss();
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    // "AttackStart", "AttackEnd" and "CastSpell01"; the longbow shot spawns nothing.
    void AnimationEvent(std::string_view str) override;

protected:
    void MeetingPose() override;
    void FightPose() override;

private:
    void DropMarkers();
    void Cast();
    void Summon(std::uint32_t life);
};

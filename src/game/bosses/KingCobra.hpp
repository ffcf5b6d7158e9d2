#pragma once

#include <string_view>

#include "game/bosses/GroundBoss.hpp"

// A cobra that bites close, spits poison from farther, and calls lightning down around its target. A
// gravity magic pulls it while it hurts.
class KingCobra final : public engine::Behaviour<KingCobra, GroundBoss> {
public:
    float biteSqrDistance = 0.0f;  // closer than this (squared) it bites, else it spits
    float lightningSpread = 0.0f;  // the markers fall this far around the target, either way on each axis
    int lightningMarkers = 0;

    KingCobra();

    // "Attack"/"EndAttack" open and close the bite, "Spit" spits, "Lightning" drops the markers.
    void AnimationEvent(std::string_view str) override;

protected:
    void Attack(float sqrDistance) override;

private:
    void Spit();
};

#pragma once

#include <string_view>

#include "game/bosses/GroundBoss.hpp"

// A tree that bites, raises a field of roots around its target, and throws a volley of seeds. Gravity
// cannot move it.
class Treant final : public engine::Behaviour<Treant, GroundBoss> {
public:
    int roots = 0;            // per root field
    float rootSpread = 0.0f;  // around the target, either way on each axis
    int seeds = 0;            // per volley

    Treant();

    // "Attack"/"EndAttack" open and close the bite, "Skill" raises the roots, "RootAttack" throws the seeds.
    void AnimationEvent(std::string_view str) override;

protected:
    void Attack(float sqrDistance) override;
};

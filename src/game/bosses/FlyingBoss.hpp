#pragma once

#include <string_view>

#include "game/bosses/DefaultBoss.hpp"

// What the two flying bosses of the Elf land share: they set themselves up on their first frame only (a
// later run finds them met, their timers and their place in the attack cycle as the last run left them,
// but never frozen), they face what they chase, and their attacks come in cycles of blows closed by a
// longbow shot; `attackCount` is the place in that cycle.
class FlyingBoss : public DefaultBoss {
public:
    engine::Vector3 dir{0.0f};  // not used
    float tempY = 0.0f;         // the hover clock, on game time; never reset
    int blowsPerCycle = 0;      // scene: blows before the shot of the first cycle

    void Start() override;

    // The boss's clip events; they act whether or not the boss is alive.
    void AnimationEvent(std::string_view str) override = 0;

protected:
    FlyingBoss();
    // The chase: face what is sensed, stand and attack at the goal (the boss's own test), fly on off it.
    void ChaseAndAttack(bool atGoal);
    // Met without the cinematic, it hovers where it is.
    void SightPose() override;

private:
    void Attack();
};

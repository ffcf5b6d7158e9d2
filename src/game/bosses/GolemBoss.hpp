#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "game/bosses/GroundBoss.hpp"

// A golem that punches twice and then with both fists, rains markers around its target, and strikes the
// ground: the world slows to a tenth and creeps back while a stunning shock wave runs out. Gravity cannot
// move it.
class GolemBoss final : public engine::Behaviour<GolemBoss, GroundBoss> {
public:
    engine::Ref<engine::Collider> rightFist;
    engine::Ref<engine::Collider> leftFist;
    std::int32_t attackCount = 0;  // where it stands in punch, punch, double punch
    int markers = 0;
    float markerSpread = 0.0f;  // around the target, either way on each axis
    float slowClock = 0.0f;     // the clock at the ground hit, creeping back to 1
    float slowSeconds = 0.0f;   // how long the creep takes, on the clock it sets
    int groundHits = 0;         // struck since the game began, for onlookers

    GolemBoss();

    // "RightAttack"/"LeftAttack" open a fist and "EndAttack" closes both, "Skill" rains the markers,
    // "HitGround" strikes the ground.
    void AnimationEvent(std::string_view str) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    void Init() override;
    void Attack(float sqrDistance) override;
    void CloseBlows() override;
    void MeetingPose(bool on) override;

private:
    void HitGround();
    void Fist(engine::Ref<engine::Collider>& fist, bool open);
};

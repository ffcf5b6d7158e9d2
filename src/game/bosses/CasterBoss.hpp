#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/fx/LineRenderer.hpp"
#include "engine/fx/Material.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/bosses/DefaultBoss.hpp"

// What the bosses that fight from range share: they meet the first thing they sense, turn to the mage as
// they run, stand at the goal and cast at it when the attack timer runs out, and fall by the "Die"
// trigger whatever felled them. Each states its skills, its attack and its clip events; two of them end
// every ten casts with the laser. `attackCount` counts the casts since the last laser; `waitUseSkill` holds
// the boss through a laser, a cast or an aim.
class CasterBoss : public DefaultBoss {
public:
    engine::Ref<engine::LineRenderer> line;  // the laser or the aim line; off but while it fires

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The clip events the boss handles; they act whether or not it is alive.
    void AnimationEvent(std::string_view str) override = 0;

protected:
    CasterBoss();

    // The bool the boss holds through its cinematic; none holds "Animation_int" at 4 as every boss does.
    std::string_view meetingBool;
    // A gravity magic pulls the boss also while a skill holds it.
    bool pulledDuringSkill = false;
    // The line's own material, put back when a laser ends; none keeps the firing look.
    engine::Ref<engine::Material> lineMaterial;

    // The skills on their timers, in the chase frame before the run; false when a skill ends the frame.
    virtual bool Skills(float dt);
    // At the goal, when the attack timer has run out.
    virtual void Attack();
    // Ten casts, then the laser.
    void AttackOrLaser();
    // Takes `tag` from the pool at `from`, turned about the vertical toward `toward`.
    engine::GameObject* SpawnFacing(std::string_view tag, const engine::Vector3& from,
                                    const engine::Vector3& toward) const;
    // The mage's position, or the boss's own when there is no mage.
    engine::Vector3 MagePoint() const;

    void MeetingPose() override;
    void FightPose() override;
    void SightPose() override { DefaultBoss::FightPose(); }
    void BeforeFall() override;
    void DeathPose(DeathKind kind) override;

private:
    void Chase();
    void StartLaser();
    void FireLaser();
    void BeamStep(float width);
    void EndLaser();
    void StopBeam();

    engine::TweenHandle beam_;
    bool laserFiring_ = false;
};

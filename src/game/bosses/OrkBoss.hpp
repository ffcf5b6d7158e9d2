#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "game/bosses/DefaultBoss.hpp"

// A charging boss: at the mage it spins, untouched by magic while it does, then stands stunned for a while;
// its clips raise pools of pollution around the mage. `waitUseSkill` is set while it stands stunned.
class OrkBoss final : public engine::Behaviour<OrkBoss, DefaultBoss> {
public:
    engine::Ref<engine::GameObject> stunEffect;   // shown while stunned
    engine::Ref<engine::GameObject> skillEffect;  // shown while it spins; carries the spin's hit
    bool stun = false;
    float fixedStunTimer = 0.0f;   // real seconds of the stun before the recovery second
    float fixedAttackTime = 0.0f;  // seconds of spinning at the goal
    // Scene values: the recovery after the stun (real seconds), the animator's pace while spinning, and
    // where the pools fall around the mage (whole metres, both ends).
    float stunRecovery = 0.0f;
    float spinAnimatorSpeed = 0.0f;
    int pollutionSpreadMin = 0;
    int pollutionSpreadMax = 0;
    float pollutionHeight = 0.0f;

    OrkBoss();
    void OnEnable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // "Magic"; it acts whether or not the boss is alive.
    void AnimationEvent(std::string_view str) override;
    // Magic does nothing to a spinning boss.
    void Damage(PlayerMagic& tempMagic) override;

    static constexpr int kPools = 3;

protected:
    bool MeetsWith(const engine::GameObject& seen) const override;
    void MeetingPose() override;
    void FightPose() override;
    // Met by distance it takes the skeleton's fight pose.
    void SightPose() override { DefaultBoss::FightPose(); }
    // A frost freeze ends a stun at once.
    void Frosted() override;

private:
    void ChaseAndSpin(float dt);
    void StartSpin();
    void StartStun();
    void WakeUp();
    void Recover();
    void EndStun();
    void RaisePollution();
    // Runs `step` after real seconds, unless this stun has ended or the boss has left this life.
    void AfterStunSeconds(float seconds, void (OrkBoss::*step)());
    bool Spinning() const;

    std::uint32_t stuns_ = 0;  // which stun a pending step belongs to
};
